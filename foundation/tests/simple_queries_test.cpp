/*
 * Checks which elements a simple query finds in a small tree, in what order, and under which keys.
 * MakeSchema and MakeTree build the schema and the tree afresh for each test, and Results turns a
 * query's findings into one line of text to compare. Execute filters by element name, by an
 * optional attribute value and by depth, and fills the query; the results then stay there until
 * the next Execute, Clear or ExtractResults.
 */
#include "foundation/documents/simple_queries.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

std::unique_ptr<TSGML_DTD> MakeSchema() {
    auto schema = std::make_unique<TSGML_DTD>(UniqueSchemaName("QueryTest"));
    schema->AddElementType("Doc", 1, kContentMixed);
    schema->AddElementType("Group", 1, kContentMixed);
    TSGML_DTD_Element* param = schema->AddElementType("Param", 1, kContentMixed);
    param->AddAttributeDef("Name", true, kAttributeImplied, "");
    // The default "in" lets a query match elements that never state a Kind, such as a, b and d in
    // the tree below.
    param->AddAttributeDef("Kind", true, kAttributeImplied, "in");
    schema->Prepare();
    return schema;
}

// Doc
//   Param b             depth 1
//     Param a           depth 2
//   Group
//     Param c, out      depth 2
//       Group
//         Param d       depth 4
//   Param e, OUT        depth 1
std::unique_ptr<TSGML_element> MakeTree(const TSGML_DTD& s) {
    // e spells its Kind in capitals to show that filtering and sorting ignore case while the key
    // keeps the spelling given.
    return TE(s, "Doc", {}, TE(s, "Param", {{"Name", "b"}}, TE(s, "Param", {{"Name", "a"}})),
              TE(s, "Group", {},
                 TE(s, "Param", {{"Name", "c"}, {"Kind", "out"}}, T("text"),
                    TE(s, "Group", {}, TE(s, "Param", {{"Name", "d"}})))),
              TE(s, "Param", {{"Name", "e"}, {"Kind", "OUT"}}));
}

// "key:name" of every result, in order.
std::string Results(const TSGML_SimpleQuery& query) {
    std::string text;
    // Without a key attribute the key is empty and an entry reads ":b"; a Group has no Name, so it
    // shows as a bare ":".
    for (int i = 0; i < query.GetCount(); ++i)
        text += (i ? " " : "") + query.GetKey(i) + ":" + query.GetElement(i)->GetAttributeValue("Name");
    return text;
}

class SimpleQuery : public ::testing::Test {
protected:
    // The order of these members matters: the tree is built from the schema, so the schema must
    // come first, and it is destroyed after the tree.
    std::unique_ptr<TSGML_DTD> schema = MakeSchema();
    std::unique_ptr<TSGML_element> root = MakeTree(*schema);
    TSGML_SimpleQuery query;
};

TEST_F(SimpleQuery, FindsByNameAttributeAndDepth) {
    struct Case {
        const char* name;
        const char* filterAttribute;
        const char* filterValue;
        const char* key;
        int depth;
        const char* results;
    };
    // Depth 1 means the root's children and 0 means no limit; -1 finds the same as 1. Depth 3 adds
    // nothing to depth 2, because d lies at depth 4. Results come in document order unless a key
    // is given; then they are sorted by key, and equal keys keep document order, as b, a, d do
    // under "in". An empty filter attribute switches the filter off, but an empty filter value is
    // compared as it stands and matches no Kind.
    const Case cases[] = {
        {"param", "", "", "", 1, ":b :e"},
        {"PARAM", "", "", "", 2, ":b :a :c :e"},
        {"Param", "", "", "", 3, ":b :a :c :e"},
        {"Param", "", "", "", 0, ":b :a :c :d :e"},
        {"Param", "", "", "", -1, ":b :e"},
        {"Group", "", "", "", 0, ": :"},
        // Kind is never given as "in": the schema default matches.
        {"Param", "Kind", "IN", "", 0, ":b :a :d"},
        {"Param", "kind", "out", "", 0, ":c :e"},
        {"Param", "Kind", "", "", 0, ""},
        {"Param", "", "", "Name", 0, "a:a b:b c:c d:d e:e"},
        {"Param", "", "", "Kind", 0, "in:b in:a in:d out:c OUT:e"},
        {"Other", "", "", "", 0, ""},
    };
    for (const Case& c : cases) {
        // One query object serves all cases, so each Execute must drop the results of the one
        // before.
        const int count = query.Execute(root.get(), c.name, c.filterAttribute, c.filterValue, c.key, c.depth);
        EXPECT_EQ(Results(query), c.results) << c.name << " " << c.filterAttribute << " " << c.key << " " << c.depth;
        EXPECT_EQ(count, query.GetCount());
    }
}

TEST_F(SimpleQuery, WithoutTheSortFlagKeyedResultsKeepDocumentOrderUntilClear) {
    query.SortResults = 0;
    query.Execute(root.get(), "Param", "", "", "Name", 0);
    EXPECT_EQ(Results(query), "b:b a:a c:c d:d e:e");
    // Clear also turns sorting back on, not just emptying the results: the same query below comes
    // out sorted by name.
    query.Clear();
    EXPECT_EQ(query.GetCount(), 0);
    query.Execute(root.get(), "Param", "", "", "Name", 0);
    EXPECT_EQ(Results(query), "a:a b:b c:c d:d e:e");
}

TEST_F(SimpleQuery, ExtractedResultsBelongToTheCallerAndTheQueryStartsEmpty) {
    IntfPtr<IqsSGMLSimpleQuery> wrapped(new TqsSGMLSimpleQuery);
    EXPECT_EQ(wrapped->Execute(root.get(), "Param", "Kind", "out", "Name", 0), 2);
    EXPECT_EQ(wrapped->GetKey(1), "e");
    // The list is handed over, not copied, and the query is left empty. Keys are its strings and
    // elements its objects, at matching indexes.
    std::unique_ptr<TStringList> results = wrapped->ExtractResults();
    EXPECT_EQ(wrapped->GetCount(), 0);
    ASSERT_EQ(results->Count(), 2);
    EXPECT_EQ((*results)[0], "c");
    EXPECT_EQ(static_cast<TSGML_element*>(results->Objects(1))->GetAttributeValue("Name"), "e");
    // The emptied query has no index 0, so access throws instead of returning null.
    EXPECT_THROW(wrapped->GetElement(0), EListError);
}

}  // namespace
