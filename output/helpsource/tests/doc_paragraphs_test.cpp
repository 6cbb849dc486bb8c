// The paragraphs of a description: blank lines outside every element start
// one, any other text comes back as it was.

#include <gtest/gtest.h>

#include <string>

#include "output/helpsource/doc_paragraphs.h"

namespace vessaro {
namespace {

// The line end before the blank lines stays, and the whole run of blank lines turns into one "<P>"
// with no end tag: "a\n \t \nb" gives "a\n<P>b". In such a break CR LF and a lone CR come out as a
// plain line feed. Blank lines at the very start or end of the text are kept and start nothing.
// Where the next text opens with P, UL, Note or H2, the blank line goes but no "<P>" is put in,
// and blanks before that tag stay.
TEST(DescriptionParagraphs, ABlankLineOutsideEveryElementStartsAParagraph) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    } const cases[] = {
        {"one paragraph", "a\nb <B>c</B>", "a\nb <B>c</B>"},
        {"two", "a\n\nb", "a\n<P>b"},
        {"blanks and tabs on the blank line", "a\n \t \nb", "a\n<P>b"},
        {"several blank lines are one break", "a\r\n\r\n   \r\n\r\nb\n\nc", "a\n<P>b\n<P>c"},
        {"a lone CR ends a line too", "a\r\rb", "a\n<P>b"},
        {"blank lines before and after", "\n\na\n\n", "\n\na\n\n"},
        {"inside a list", "<UL><LI>a</LI>\n\n<LI>b</LI></UL>", "<UL><LI>a</LI>\n\n<LI>b</LI></UL>"},
        {"inside a list, then after it", "<UL><LI>a</LI>\n\n<LI>b</LI></UL>\n\nc",
         "<UL><LI>a</LI>\n\n<LI>b</LI></UL>\n<P>c"},
        {"inside code", "<Code>x;\n\ny;</Code>", "<Code>x;\n\ny;</Code>"},
        {"an empty element opens nothing", "a<Br/>\n\nb", "a<Br/>\n<P>b"},
        {"a quoted '>' and '/>' in an attribute", "<A HREF=\"x>y/>\">a\n\nb</A>", "<A HREF=\"x>y/>\">a\n\nb</A>"},
        {"a comment opens nothing", "a<!-- <B> -->\n\nb", "a<!-- <B> -->\n<P>b"},
        {"a '<' that is no markup", "a < b\n\nc", "a < b\n<P>c"},
        {"an end tag without its start", "a</B>\n\nb", "a</B>\n<P>b"},
        // A paragraph opening with what a paragraph cannot hold gets none.
        {"written paragraphs", "<P>a</P>\n\n  <P>b</P>", "<P>a</P>\n  <P>b</P>"},
        {"a list, a note and a heading", "a\n\n<ul><LI>b</LI></ul>\n\n<Note>c</Note>\n\n<H2>d</H2>",
         "a\n<ul><LI>b</LI></ul>\n<Note>c</Note>\n<H2>d</H2>"},
        {"an element a paragraph holds", "a\n\n<B>b</B> c", "a\n<P><B>b</B> c"},
    };
    // The case name is printed on failure, as the texts differ mostly in line ends that are hard
    // to tell apart.
    for (const Case& c : cases) EXPECT_EQ(MarkDescriptionParagraphs(c.text), c.expected) << c.name;
}

}  // namespace
}  // namespace vessaro
