// Stray markup characters as text (the parse of doc comments): what is a
// whole construct stays markup, any other "<" or "&" is text with a warning
// at its place, and an element whose end the schema never implies must be
// closed. The same texts read strictly give the errors they always gave.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/documents/schema.h"
#include "foundation/markup/markup_lookahead.h"
#include "foundation/markup/markup_parser.h"

using namespace vessaro;

namespace {

// Prepared once: a schema name can be prepared only once per process.
TSGML_DTD& CommentSchema() {
    // The lambda runs on the first call only, because a function-local static is initialised once.
    // The schema is never deleted, so a parsed element can still refer to it until the process
    // ends.
    static TSGML_DTD* schema = [] {
        auto* s = new TSGML_DTD("StrayTextComment");
        // Text is the target of the tests and stands in no list of allowed children. T is no
        // element at all, which is why "TList<T>" can serve as stray markup.
        s->AddElementType("Text", 0, kContentMixed)->SetAllowedSubElementsEx({"B", "I", "P", "Br"}, false);
        // B and I must be closed; a P ends where the next one starts.
        s->AddElementType("B", 1, kContentMixed)->SetAllowedSubElementsEx({"B", "I", "Br"}, false);
        s->AddElementType("I", 1, kContentMixed)->SetAllowedSubElementsEx({"B", "I", "Br"}, false);
        // P does not list itself, so a second "<p>" cannot nest in an open one and ends it:
        // "<p>one<p>two" gives P('one') P('two').
        s->AddElementType("P", 0, kContentMixed)->SetAllowedSubElementsEx({"B", "I", "Br"}, false);
        s->AddElementType("Br", 0, kContentEmpty);
        s->Prepare();
        return s;
    }();
    return *schema;
}

std::string DumpStrayTextItem(const TSGML_Item& item) {
    // Recursion writes the tree on one line: an element as its name with its children in brackets,
    // text in single quotes, anything else as its own markup. The quotes matter, since they tell a
    // text node 'a' from an unquoted &amp; or &lt; node beside it.
    if (const auto* element = dynamic_cast<const TSGML_element*>(&item)) {
        std::string text = element->GetName();
        // An element without children gets no brackets, so "<br/>" is dumped as Br.
        if (!element->HasSubItems()) return text;
        text += "(";
        for (int i = 0; i < element->GetSubItemCount(); ++i)
            text += (i ? " " : "") + DumpStrayTextItem(*element->GetSubItem(i));
        return text + ")";
    }
    // The kind is tested before the cast, as a static_cast checks nothing at run time. What is
    // left after elements and text must be a TSGML_NonElementItem, such as a comment, a CDATA
    // section or a reference.
    if (item.GetKind() == kNodeText) return "'" + static_cast<const TSGML_Data&>(item).Text + "'";
    return static_cast<const TSGML_NonElementItem&>(item).GetText();
}

struct TStrayTextParse {
    std::string tree;  // the children of the target
    std::vector<std::string> messages;
    bool withoutErrors = false;
};

TStrayTextParse ParseComment(const std::string& text, bool strayMarkupAsText) {
    // The target lives on the stack of this call, so the tree is turned into a string before the
    // return and no item leaves the function.
    TSGML_element target(CommentSchema().MustFindElement("Text")->InternedName);
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    parser->GetSettings()->SetStrayMarkupAsText(strayMarkupAsText);
    IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("comment", false, "", true));
    // The source gets a bare address and no ownership; the caller's string must stay alive and
    // unchanged until the parse is over.
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    TStrayTextParse parsed;
    // Warnings do not turn this result false: stray characters give messages of kind 1 and still a
    // parse without errors, while kinds 2 and 3 in the cases below go with false.
    parsed.withoutErrors =
        parser->ParseIntoElement(source, 0, static_cast<std::int32_t>(text.size()), &target, nullptr);
    parsed.tree = DumpStrayTextItem(target);
    const IntfPtr<IqsProcessingMessages> messages = parser->GetProcessingMessages();
    for (int i = 0; i < messages->Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
        // Written as "<kind>@<offset>+<length> <text>", with the offset counted in bytes from 0 at
        // the start of the text.
        parsed.messages.push_back(std::to_string(m->GetKind()) + "@" + std::to_string(m->GetOffset()) + "+" +
                                  std::to_string(m->GetLength()) + " " + m->GetText());
    }
    return parsed;
}

struct TStrayTextCase {
    std::string text;
    std::string tree;
    std::vector<std::string> messages;
};

// In "name=Lukas&field1=some%20data" ten characters stand before the "&", and the name stops at
// "=", so the warning is 1@10+7 for "&field1". The range covers only the part that was read as a
// possible construct, and the text that follows goes on right after the single "&" or "<".
const TStrayTextCase kAuthorTextCases[] = {
    // Followed by a blank, or last, the characters were always text, and say nothing.
    {"a & b < c &", "Text('a ' &amp; ' b ' &lt; ' c ' &amp;)", {}},
    {"a&amp;b&#65;&#x41;&nbsp;", "Text('a' &amp; 'b' &#65; &#x41; &nbsp;)", {}},
    {"name=Lukas&field1=some%20data",
     "Text('name=Lukas' &amp; 'field1=some%20data')",
     {"1@10+7 \"&field1\" starts no complete reference; the \"&\" is kept as text"}},
    {"&#12a; &;",
     "Text(&amp; '#12a; ' &amp; ';')",
     {"1@0+5 \"&#12a\" starts no complete reference; the \"&\" is kept as text",
      "1@7+2 \"&;\" starts no complete reference; the \"&\" is kept as text"}},
    // What the strict reader refuses as a reference is text here.
    {"&#0; &#xD800;",
     "Text(&amp; '#0; ' &amp; '#xD800;')",
     {"1@0+3 \"&#0\" starts no complete reference; the \"&\" is kept as text",
      "1@5+7 \"&#xD800\" starts no complete reference; the \"&\" is kept as text"}},
    {"TList<T>", "Text('TList' &lt; 'T>')", {"1@5+2 \"<T\" names no element of the markup; the \"<\" is kept as text"}},
    {"\"someone\" <nobody@@somewhere.com>",
     "Text('\"someone\" ' &lt; 'nobody@@somewhere.com>')",
     {"1@10+7 \"<nobody\" names no element of the markup; the \"<\" is kept as text"}},
    // A name the schema knows, but no whole tag.
    {"if a<b then", "Text('if a' &lt; 'b then')", {"1@4+2 \"<b\" starts no complete tag; the \"<\" is kept as text"}},
    {"x</T> y</b", "Text('x' &lt; '/T> y' &lt; '/b')",
     {"1@1+3 \"</T\" names no element of the markup; the \"<\" is kept as text",
      "1@7+3 \"</b\" starts no complete tag; the \"<\" is kept as text"}},
    {"<!x <!-- open", "Text(&lt; '!x ' &lt; '!-- open')",
     {"1@0+3 \"<!x\" starts no complete markup; the \"<\" is kept as text",
      "1@4+4 \"<!--\" starts no complete markup; the \"<\" is kept as text"}},
    // Whole constructs stay markup.
    {"<b>bold</b> <i>it</i>", "Text(B('bold') ' ' I('it'))", {}},
    {"<!--c--><![CDATA[<y>]]><br/>", "Text(<!--c--> <![CDATA[<y>]]> Br)", {}},
    {"<p>one<p>two", "Text(P('one') P('two'))", {}},
};

TEST(MarkupStrayText, StrayMarkupOfAnAuthorIsTextWithAWarning) {
    for (const TStrayTextCase& c : kAuthorTextCases) {
        const TStrayTextParse parsed = ParseComment(c.text, true);
        // Tree and messages are both compared, since a character could be kept as text correctly
        // and yet be reported at the wrong place, or not at all.
        EXPECT_EQ(parsed.tree, c.tree) << c.text;
        EXPECT_EQ(parsed.messages, c.messages) << c.text;
        EXPECT_TRUE(parsed.withoutErrors) << c.text;
    }
}

// Real markup errors stay errors; the parse reports failure.
const TStrayTextCase kMarkupErrorCases[] = {
    {"Some <b>bold text.", "", {"2@6+1 Element: <B> is not closed (</B> expected)"}},
    {"<b><i>x</b></i>", "", {"2@9+1 EndTag: </b> not allowed in context: <Text><B><I>",
                             "2@1+1 Element: <B> is not closed (</B> expected)"}},
    {"<b foo='1'>x</b>", "", {"2@3+3 Unknown attribute \"foo\" found in element: <b>"}},
};

TEST(MarkupStrayText, KnownElementsMisusedAreErrors) {
    for (const TStrayTextCase& c : kMarkupErrorCases) {
        const TStrayTextParse parsed = ParseComment(c.text, true);
        EXPECT_EQ(parsed.messages, c.messages) << c.text;
        EXPECT_FALSE(parsed.withoutErrors) << c.text;
    }
}

// With the option off the same stray characters are errors. The unclosed "<b>" at the end goes the
// other way: it fails with the option on and passes here.
TEST(MarkupStrayText, StrictReadingIsUnchanged) {
    const struct {
        const char* text;
        const char* firstMessage;
    } cases[] = {
        {"name=Lukas&field1=x", "2@10+7 Missing ';' to end the entity reference."},
        {"TList<T>", "2@6+1 Unknown element: <T>"},
        {"<nobody@@somewhere.com>", "3@7+1 Attribute name expected"},
    };
    for (const auto& c : cases) {
        const TStrayTextParse parsed = ParseComment(c.text, false);
        // ASSERT leaves the test when the list is empty, as front() needs at least one message.
        // Only the first message is fixed; others may follow it.
        ASSERT_FALSE(parsed.messages.empty()) << c.text;
        EXPECT_EQ(parsed.messages.front(), c.firstMessage) << c.text;
        EXPECT_FALSE(parsed.withoutErrors) << c.text;
    }
    // Left open, an element is closed at the end as ever.
    EXPECT_TRUE(ParseComment("Some <b>bold text.", false).withoutErrors);
}

TEST(MarkupLookahead, WholeConstructs) {
    // A quoted value may hold ">", as in d:e-like names with '>' as value, but an attribute
    // without a value, as in "<a x>", makes the tag incomplete.
    const struct {
        const char* text;
        bool whole;
    } starts[] = {
        {"<a>", true},           {"<a/>", true},       {"<a x='1'y=\"2\" z=3>", true}, {"<a:b c:d='>'>", true},
        {"<a", false},           {"<a/", false},       {"<a x>", false},               {"<a x='1>", false},
        {"<a x=>", false},       {"<1a>", false},      {"<a @>", false},
    };
    for (const auto& c : starts) {
        const std::string text = c.text;
        // The second pointer is one past the last character, so the check must decide within this
        // range and a tag cut off by it is not whole.
        EXPECT_EQ(IsWellFormedStartTag(text.data(), text.data() + text.size()), c.whole) << text;
    }
    // Limits worth keeping: U+10FFFF is 1114111 in decimal, so "&#1114112;" is the first number
    // too large. "<!-->" is not whole because the opening and closing dashes may not overlap,
    // while "<!---->" is an empty comment.
    const struct {
        const char* text;
        bool whole;
    } others[] = {
        {"&a;", true},  {"&#9;", true},  {"&#x1F;", true}, {"&a", false},      {"&#;", false},   {"&#x;", false},
        {"&#1a;", false}, {"&;", false}, {"</a >", true},  {"</a", false},     {"</ a>", false}, {"<!---->", true},
        {"&#0;", false},  {"&#xD800;", false}, {"&#xFFFE;", false}, {"&#x10FFFF;", true}, {"&#1114112;", false},
        {"&am\xFFp;", false}, {"&\xC9;", false},
        {"<!-->", false}, {"<![cdata[x]]>", true}, {"<![CDATA[x]>", false}, {"<?p ?>", true}, {"<?p >", false},
    };
    for (const auto& c : others) {
        const std::string text = c.text;
        const char* p = text.data();
        const char* end = p + text.size();
        // The first two characters choose the function: "&" a reference, "</" an end tag, the rest
        // comments, CDATA sections and instructions. A new row needs at least these two characters
        // to reach the intended check.
        const bool whole = text[0] == '&'   ? IsCompleteReference(p, end)
                           : text[1] == '/' ? IsWellFormedEndTag(p, end)
                                            : IsCompleteSpecialMarkup(p, end);
        EXPECT_EQ(whole, c.whole) << text;
    }
}

}  // namespace
