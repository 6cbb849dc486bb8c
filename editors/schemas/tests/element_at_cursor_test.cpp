// The element open at the caret: a table of texts before the caret over a
// small schema, with and without a context type, and the service over a
// memo with the caret at the start.

#include <gtest/gtest.h>

#include "editors/memo/syntax_memo.h"
#include "editors/schemas/element_at_cursor.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas_building.h"

namespace vessaro {
namespace {

using namespace schema_building;

// Book > Chapter > Para > Em; Chapter also takes Note and Rule (declared
// empty); an element named as the schema takes Book.
TSGML_DTD& CursorSchema() {
    static TSGML_DTD* schema = [] {
        auto* s = new TSGML_DTD("CursorDoc");
        TSGML_DTD_Element* t = Define(*s, "Book", kContentMixed, 0, "0000", "000");
        Allow(t, {"Chapter", "Para", "Rule"});
        t->IsRootCandidate = 1;
        Allow(Define(*s, "Chapter", kContentMixed, 0, "0000", "000"), {"Para", "Note", "Rule"});
        Allow(Define(*s, "Para", kContentMixed, 0, "0000", "000"), {"Em"});
        Allow(Define(*s, "Note", kContentMixed, 0, "0000", "000"), {"Em"});
        Define(*s, "Em", kContentMixed, 0, "0000", "000");
        Define(*s, "Rule", kContentEmpty, 0, "0000", "000");
        Allow(Define(*s, "CursorDoc", kContentMixed, 0, "0000", "000"), {"Book"});
        s->Prepare();
        return s;
    }();
    return *schema;
}

struct CursorCase {
    const char* text;
    const char* context;  // element type name, or nullptr
    const char* expected;
};

TEST(ElementAtCursor, TheInnermostOpenElementOfTheTextBeforeTheCaret) {
    const CursorCase cases[] = {
        {"<Book><Chapter>", nullptr, "Chapter"},                      // accepted child
        {"<Book><Chapter>some text</Chapter>", nullptr, "Book"},      // closed again
        {"<Book><Chapter>x</Chapter >", nullptr, "Book"},             // blank before ">"
        {"<Book><Rule/>", nullptr, "Book"},                           // empty-element tag
        {"<Book><Rule>", nullptr, "Book"},                            // declared empty
        {"<Book><Chapter><Para>x<Note>", nullptr, "Note"},            // Para closed implicitly
        {"<Book><Chapter><Para>x<Note>y</Note>", nullptr, "Chapter"}, // ... and stays closed
        {"<Book><Chapter><Para attr=\"1", nullptr, ""},               // unfinished start tag
        {"<Book><Chapter><Pa", nullptr, ""},                          // unfinished name
        {"<Book></Chapter>", nullptr, "Book"},                        // unmatched end tag ignored
        {"<Book><Zork>", nullptr, "Zork"},                            // unknown, pushed anyway
        {"plain text", nullptr, ""},                                  // nothing open
        {"plain text", "Chapter", "Chapter"},                         // context when nothing open
        {"<Em>", "Chapter", "Em"},                                    // nobody takes it: pushed anyway
        {"<Para><CursorDoc>", "Chapter", "CursorDoc"},                // the schema's name is always pushed
        {"<Para>", "Chapter", "Para"},                                // context accepts it
        {"<!-- <Chapter> --><Book>", nullptr, "Book"},                // comments are passed over
    };
    IntfPtr<TqsXMLFragmentParser> parser = MakeInterface<TqsXMLFragmentParser>();
    TSGML_DTD& schema = CursorSchema();
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.text);
        const TSGML_DTD_Element* context = c.context ? schema.FindElementType(c.context) : nullptr;
        std::string name = "stale";
        bool failed = true;
        parser->GetOpenElementName(c.text, &schema, name, failed, context);
        EXPECT_EQ(name, c.expected);
        EXPECT_FALSE(failed);
    }
    // One pooled element per nesting level reached, reused from scan to scan.
    EXPECT_EQ(parser->PoolSize(), 3);
}

TEST(ElementAtCursor, AnEmptyTextIsAProgrammingError) {
    IntfPtr<TqsXMLFragmentParser> parser = MakeInterface<TqsXMLFragmentParser>();
    std::string name;
    bool failed = false;
    EXPECT_THROW(parser->GetOpenElementName("", &CursorSchema(), name, failed, nullptr), Exception);
}

TEST(ElementAtCursor, TheServiceScansOnlyTheTextBeforeTheCaret) {
    TqsSyntaxMemo memo;
    memo.LoadFromBytes("<Book><Chapter>text</Chapter></Book>");
    IntfPtr<TqsSyntaxMemo_ElementAtCursorProvider> provider = MakeInterface<TqsSyntaxMemo_ElementAtCursorProvider>();
    TSGML_DTD& schema = CursorSchema();
    const TSGML_DTD_Element* chapter = schema.FindElementType("Chapter");
    const struct {
        int caret;
        const TSGML_DTD_Element* context;
        const char* expected;
    } cases[] = {
        {15, nullptr, "Chapter"},  // just after <Chapter>
        {6, nullptr, "Book"},      // just after <Book>
        {3, nullptr, ""},          // inside <Book
        {0, nullptr, ""},          // the very start
        {0, chapter, "Chapter"},   // the very start with a context type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caret);
        memo.SetSelection(c.caret, 0);
        std::string name = "stale";
        bool failed = true;
        provider->GetElementAtCursor(memo, &schema, name, failed, c.context);
        EXPECT_EQ(name, c.expected);
        EXPECT_FALSE(failed);
    }
    EXPECT_EQ(provider->GetName(), "TSyntaxMemoElementAtCursorProvider");
    EXPECT_EQ(provider->GetCaption(), "TSyntaxMemoElementAtCursorProvider");
}

}  // namespace
}  // namespace vessaro
