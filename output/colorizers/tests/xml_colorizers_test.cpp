/*
 * Fixes the exact RTF and HTML that the XML colorizers write, mostly through RTFXML and HTMLXML.
 * The RTF cases follow the style switches and the table entries they create, and the HTML ones the
 * escapes and the treatment of white space. The rest covers input that is empty or cannot be
 * tokenized, a colorizer with no writer, and the arguments the RTF Bind refuses.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/errors.h"
#include "output/colorizers/html_code_colorizer.h"
#include "output/colorizers/tests/colorizer_fixtures.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

const std::string kBlock = kHTMLXMLCodeBlockPrefix;
const std::string kEnd = kHTMLXMLCodeBlockSuffix;

struct XMLCase {
    const char* code;
    const char* expected;
};

}  // namespace

// Colours 0 and 1 are the file's own; the styles' colours follow from 2 in
// the order they are first used.
TEST(XMLColorizers, RTFSwitchesOnlyWhatDiffers) {
    // In "<a b=\"1\">x</a>" the opening "\cf2\f2" is the text style. The tag then adds "\cf3\b",
    // the attribute name only "\cf2" because it is bold too, the value only "\b0", and the closing
    // ">" again "\cf3\b".
    for (const XMLCase& c : {
             XMLCase{"<a b=\"1\">x</a>",
                     R"(\line{\cf2\f2\cf3\b <a\cf2  b=\b0 "1"\cf3\b >\cf2\b0 x\cf3\b </a>\line})"},
             XMLCase{"<br/>", R"(\line{\cf2\f2\cf3\b <br/>\line})"},
             XMLCase{"<a c='v'/>", R"(\line{\cf2\f2\cf3\b <a\cf2  c=\b0 'v'\cf3\b />\line})"},
             XMLCase{"<!-- {c} -->", R"(\line{\cf2\f2\cf3\b <!-- \{c\} -->\line})"},
             XMLCase{"<?pi x?>", R"(\line{\cf2\f2\cf3\b <?pi x?>\line})"},
             XMLCase{"<![CDATA[<x>]]>", R"(\line{\cf2\f2\cf3\b <![CDATA[\cf2\b0 <x>\cf3\b ]]>\line})"},
             XMLCase{"a &amp; &#60; b", R"(\line{\cf2\f2 a &amp; &#60; b\line})"},
             XMLCase{"<a>\r\n  </a>", R"(\line{\cf2\f2\cf3\b <a>\line   </a>\line})"},
             XMLCase{"a < b", R"(\line{\cf2\f2 a < b\line})"},
         })
        EXPECT_EQ(RTFXML(c.code), c.expected) << c.code;
    // The font appears twice: once from the inline prefix, once from the text style, which is
    // written in full at the start of a group.
    EXPECT_EQ(RTFXML("x", false), R"({\f2 \cf2\f2 x})");
}

TEST(XMLColorizers, RTFColoursComeFromTheFileTables) {
    const IntfPtr<IqsWriter> writer(new TqsRTFWriter);
    RTFTables tables;
    const IntfPtr<Iqs_XMLCodeColorizer> colorizer(new TqsRTFXMLCodeColorizer);
    colorizer->Bind(writer, &tables.fonts, &tables.colors);
    colorizer->Colorize("<!--c--><?p?><![CDATA[x]]>", true);
    // Black gets index 2 although no plain text comes first, because each text begins in the text
    // style. Green, magenta and red follow as 3, 4 and 5. The x inside the CDATA section uses
    // black again and adds no entry.
    EXPECT_EQ(tables.colors.GetRTF(),
              R"({\colortbl\red0\green196\blue0;\red0\green196\blue0;\red0\green0\blue0;)"
              R"(\red0\green128\blue0;\red255\green0\blue255;\red255\green0\blue0;})");
    // Bound to the tables of the next file, the styles are resolved anew.
    RTFTables next;
    // Moves the code font to number 0, so a style that kept its number from the first file would
    // show up as "\f2".
    next.fonts.Clear();
    colorizer->Bind(writer, &next.fonts, &next.colors);
    // Removes the first file's text, as binding the same writer again is not expected to do so.
    writer->Clear();
    colorizer->Colorize("<a/>", false);
    EXPECT_EQ(writer->GetText(), R"({\f0 \cf2\f0\cf3\b <a/>})");
}

TEST(XMLColorizers, HTMLWritesTagsInColourAndTextAsWritten) {
    // A browser collapses runs of white space, so the first of two blanks stays and the next
    // becomes "&nbsp;", as does a blank that begins a line; a tab becomes three. The ">" of a tag
    // is left as it is, while one inside a CDATA section is escaped.
    for (const XMLCase& c : {
             XMLCase{"<br/>", "<font color=\"blue\"><b>&lt;br/></b></font>"},
             XMLCase{"<a b=\"1\" c='&amp;'>x</a>",
                     "<font color=\"blue\"><b>&lt;a</b></font><font color=\"black\"> <b>b</b>=\"1\" "
                     "<b>c</b>='&amp;amp;'</font><font color=\"blue\"><b>></b></font>x"
                     "<font color=\"blue\"><b>&lt;/a></b></font>"},
             XMLCase{"<a x='1'/>",
                     "<font color=\"blue\"><b>&lt;a</b></font><font color=\"black\"> <b>x</b>='1'</font>"
                     "<font color=\"blue\"><b>/></b></font>"},
             XMLCase{"<!-- a<b -->", "<font color=\"green\"><b>&lt;!-- a&lt;b --></b></font>"},
             XMLCase{"<?pi a&b?>", "<font color=\"red\"><b>&lt;?pi a&amp;b?></b></font>"},
             XMLCase{"<![CDATA[</pre>]]>",
                     "<font color=\"red\"><b>&lt;![CDATA[</b></font>&lt;/pre&gt;<font color=\"red\"><b>]]&gt;</b>"
                     "</font>"},
             XMLCase{"a  b\tc\r\nd", "a &nbsp;b&nbsp;&nbsp;&nbsp;c<br>d"},
             XMLCase{"a \n b", "a <br>&nbsp;b"},
             XMLCase{"&amp; &#60; < &", "&amp;amp; &amp;#60; &lt; &amp;"},
         })
        EXPECT_EQ(HTMLXML(c.code), kBlock + c.expected + kEnd) << c.code;
    EXPECT_EQ(HTMLXML("x", false), "<Font Face=\"Courier New\">x</Font>");
}

TEST(XMLColorizers, AnEmptyTextOrNoWriterWritesNothing) {
    // Not even the prefix and suffix are written for an empty text.
    EXPECT_EQ(RTFXML(""), "");
    EXPECT_EQ(HTMLXML(""), "");
    const IntfPtr<Iqs_XMLCodeColorizer> colorizer(new TqsHTMLXMLCodeColorizer);
    // Colouring without a binding does nothing and raises no error.
    EXPECT_NO_THROW(colorizer->Colorize("<a/>", true));
}

TEST(XMLColorizers, MarkupTheTokenizerCannotReadIsShownWholeWithoutColours) {
    // An unclosed comment, a reference without its semicolon and an unclosed attribute value each
    // make the whole text plain, including the "<a>" that could be read.
    for (const XMLCase& c : {
             XMLCase{"x<!-- open", "x&lt;!-- open"},
             XMLCase{"<a>&b c</a>", "&lt;a&gt;&amp;b c&lt;/a&gt;"},
             XMLCase{"<a b=\"1", "&lt;a b=\"1"},
         })
        EXPECT_EQ(HTMLXML(c.code, false), "<Font Face=\"Courier New\">" + std::string(c.expected) + "</Font>")
            << c.code;
    // Only the opening "\cf2\f2" of the text style is present, and the line feed still becomes
    // "\line ".
    EXPECT_EQ(RTFXML("<a>&b;\n</a"), R"(\line{\cf2\f2 <a>&b;\line </a\line})");
}

TEST(XMLColorizers, RTFBindingNeedsAnRTFWriterAndBothTables) {
    RTFTables tables;
    const IntfPtr<Iqs_XMLCodeColorizer> colorizer(new TqsRTFXMLCodeColorizer);
    // A plain TqsWriter does not offer the RTF interface, so the cast in Bind gives null. The two
    // lines below each leave out one table.
    EXPECT_THROW(colorizer->Bind(IntfPtr<IqsWriter>(new TqsWriter), &tables.fonts, &tables.colors), EAssertionFailed);
    EXPECT_THROW(colorizer->Bind(IntfPtr<IqsWriter>(new TqsRTFWriter), nullptr, &tables.colors), EAssertionFailed);
    EXPECT_THROW(colorizer->Bind(IntfPtr<IqsWriter>(new TqsRTFWriter), &tables.fonts, nullptr), EAssertionFailed);
}
