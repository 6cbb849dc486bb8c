/*
 * Checks whitespace normalisation on a single text run, on elements and on a whole document. The
 * run cases call TSGML_Data directly with three modes, while the element cases build trees from a
 * schema whose types differ in their whitespace settings. Normalising changes the tree in place
 * and can take text nodes out, so an index used after a call counts only the nodes that are left.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// expected is compared only when remains is true, so its empty string in the other rows is just a
// filler.
struct RunCase {
    const char* text;
    std::uint8_t leading;
    std::uint8_t collapse;
    std::uint8_t trailing;
    bool remains;
    const char* expected;
};

// Mode 3 acts only where a line break is met: " \ra" loses the blank and the break, while "  a\n"
// keeps its two blanks. At the end it works the same way backwards, so "a\r\n \t" becomes "a" but
// "a  " stays.
TEST(TextRunNormalisation, FollowsTheModesOfBothEnds) {
    const RunCase cases[] = {
        // leading mode 0: a run becomes one blank; whitespace only is one blank, or gone before mode 2
        {" \t\r\na", 0, 1, 1, true, " a"},
        {"a", 0, 1, 1, true, "a"},
        {" \r\n ", 0, 1, 1, true, " "},
        {" \r\n ", 0, 1, 0, true, " "},
        {" \r\n ", 0, 1, 2, false, ""},
        // leading mode 1 keeps, 2 removes everything
        {" \n a", 1, 1, 1, true, " \n a"},
        {" \n a", 2, 1, 1, true, "a"},
        {" \n ", 2, 1, 1, false, ""},
        // leading mode 3: blanks and tabs, then one line break
        {" \t\r\n\r\na", 3, 1, 1, true, "\r\na"},
        {" \ra", 3, 1, 1, true, "a"},
        {"\n\na", 3, 1, 1, true, "\na"},
        {"  a\n", 3, 1, 1, true, "  a\n"},
        {" \t ", 3, 0, 2, true, " \t "},
        // trailing modes
        {"a \t\n", 1, 1, 0, true, "a "},
        {"a \t\n", 1, 1, 2, true, "a"},
        {"a\r\n \t", 1, 1, 3, true, "a"},
        {"a\n\n", 1, 1, 3, true, "a\n"},
        {"a\r", 1, 1, 3, true, "a"},
        {"a  ", 1, 1, 3, true, "a  "},
        {"a\n b", 1, 1, 3, true, "a\n b"},
        // removals from both ends that meet leave nothing
        {"\r\n", 3, 1, 3, false, ""},
        {"  \n  ", 3, 1, 0, true, " "},
        // collapse 0: inner runs become one blank
        {" a \t\n  b ", 1, 0, 1, true, " a b "},
        {"\n  a  b\n", 2, 0, 2, true, "a b"},
        {"", 1, 1, 1, false, ""},
    };
    for (const RunCase& c : cases) {
        TSGML_Data run(c.text);
        EXPECT_EQ(run.NormalizeWhitespace(c.leading, c.collapse, c.trailing), c.remains)
            << '"' << c.text << "\" " << int(c.leading) << int(c.collapse) << int(c.trailing);
        if (c.remains) {
            EXPECT_EQ(run.Text, c.expected) << '"' << c.text << '"';
        }
    }
    // Both end modes stop at 3; a 4 at either end is refused with an assertion.
    TSGML_Data run("a");
    EXPECT_THROW(run.NormalizeWhitespace(4, 1, 1), EAssertionFailed);
    EXPECT_THROW(run.NormalizeWhitespace(1, 1, 4), EAssertionFailed);
}

class ElementNormalisation : public ::testing::Test {
protected:
    void SetUp() override {
        schema = std::make_unique<TSGML_DTD>(UniqueSchemaName("Normalise"));
        schema->AddElementType("Edge", 1, kContentMixed)->SetWhitespaceModes(2, 0, 1);
        schema->AddElementType("Pre", 1, kContentMixed)->SetWhitespacePreformatted();
        schema->AddElementType("Block", 1, kContentMixed)->SetWhitespaceBlock();
        schema->AddElementType("Inline", 1, kContentMixed);
        schema->AddElementType("Kept", 1, kContentMixed)->SetWhitespaceModes(2, 1, 1);
        schema->Prepare();
    }
    // The cast is unchecked, so index must name a text node; comments and elements count as
    // children too.
    std::string Text(const TSGML_element& element, int index) {
        return static_cast<TSGML_Data*>(element.GetSubItem(index))->Text;
    }
    std::unique_ptr<TSGML_DTD> schema;
};

TEST_F(ElementNormalisation, TheOnlyTextFollowsTheEdgeModeAndInnerRule) {
    auto edge = TE(*schema, "Edge", {}, T("\n  word   word\n"));
    // The flag shrinks the three inner blanks to one; without it, as below, only the ends are
    // stripped.
    edge->NormalizeWhitespace(kNormalizeInnerWhitespace);
    EXPECT_EQ(Text(*edge, 0), "word word");
    edge = TE(*schema, "Edge", {}, T("\n  word   word\n"));
    edge->NormalizeWhitespace(0);
    EXPECT_EQ(Text(*edge, 0), "word   word");

    // Preformatted text loses one line break at each end and keeps its indentation, with either
    // flag value.
    for (std::uint8_t flags : {0, 1}) {
        auto pre = TE(*schema, "Pre", {}, T("\n  word\n    word\n"));
        pre->NormalizeWhitespace(flags);
        EXPECT_EQ(Text(*pre, 0), "  word\n    word") << int(flags);
    }
}

TEST_F(ElementNormalisation, AWhitespaceOnlyRunAtABlockEdgeIsRemoved) {
    auto edge = TE(*schema, "Edge", {}, T(" \r\n\t"));
    edge->NormalizeWhitespace(kNormalizeInnerWhitespace);
    EXPECT_TRUE(edge->HasNoSubItems());

    // The call on the outer element reaches its child as well, and needs no flag to empty it.
    auto outer = TE(*schema, "Inline", {}, TE(*schema, "Edge", {}, T("  ")));
    outer->NormalizeWhitespace(0);
    EXPECT_TRUE(static_cast<TSGML_element*>(outer->GetSubItem(0))->HasNoSubItems());
}

TEST_F(ElementNormalisation, RunsBesideBlocksAreStrippedAndOthersFollowTheInnerRule) {
    auto edge = TE(*schema, "Edge", {}, T("\n  "), TE(*schema, "Block", {}, T(" b ")), T(" a \n "),
                   TE(*schema, "Inline", {}, T("i")), T(" x  y\n"), std::make_unique<TSGML_Comment>("c"), T("  z  "),
                   TE(*schema, "Block", {}), T("\n"));
    // Nine children go in and seven stay. The run " a \n " loses its blank after the block, and
    // its end before Inline shrinks to one blank, giving "a ".
    edge->NormalizeWhitespace(kNormalizeAroundBlocks);
    // The first and last runs went beside the blocks.
    ASSERT_EQ(edge->GetSubItemCount(), 7);
    EXPECT_EQ(Text(*static_cast<TSGML_element*>(edge->GetSubItem(0)), 0), "b");
    EXPECT_EQ(Text(*edge, 1), "a ");
    // Before a comment and after one nothing is stripped; before a block it is.
    EXPECT_EQ(Text(*edge, 3), " x  y\n");
    EXPECT_EQ(Text(*edge, 5), "  z");

    // Kept differs from Edge only in its second mode. The blanks after the block now stay, even
    // with the inner flag, while those at the element's end still go.
    auto kept = TE(*schema, "Kept", {}, T("a"), TE(*schema, "Block", {}), T("  b  "));
    kept->NormalizeWhitespace(kNormalizeAroundBlocks | kNormalizeInnerWhitespace);
    EXPECT_EQ(Text(*kept, 2), "  b");
}

TEST_F(ElementNormalisation, ADocumentNormalisesItsRootElementOnly) {
    auto other = std::make_unique<TSGML_DTD>(UniqueSchemaName("NormaliseDoc"));
    other->AddElementType(other->Name, 1, kContentMixed)->SetWhitespaceBlock();
    other->Prepare();
    IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(other.get()));
    // Before is the container's first child but not the root element, so its blanks must survive.
    document->GetContainer()->AddSubItem(E("Before", {}, T("  x  ")));
    document->GetContainer()->AddSubItem(TE(*other, other->Name, {}, T("  y  ")));
    document->NormalizeWhitespace(kNormalizeInnerWhitespace);
    EXPECT_EQ(Text(*static_cast<TSGML_element*>(document->GetContainer()->GetSubItem(0)), 0), "  x  ");
    EXPECT_EQ(Text(*document->GetRootElement(), 0), "y");
}

}  // namespace
