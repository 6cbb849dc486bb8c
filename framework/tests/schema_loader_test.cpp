// The schema loader on real schema texts and files, parsed against the
// meta-schema: element sets, ExplicitSchemaName, and what leaves the loader.

#include <gtest/gtest.h>

#include <string>

#include "foundation/base/errors.h"
#include "foundation/documents/schema.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/tests/tree_builder.h"
#include "framework/resources/schema_services.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Joins the names with single spaces in list order, so the result also shows how the list is
// ordered. A null list and an empty one both give "", so an expectation on "" cannot tell them
// apart.
std::string Joined(const TStringList* list) {
    std::string text;
    if (list)
        for (const std::string& name : *list) text += (text.empty() ? "" : " ") + name;
    return text;
}

class SchemaLoaderTexts : public ::testing::Test {
protected:
    // Replacing the parsers with an empty set before registering leaves the markup parser as the
    // one these tests run with, whatever was registered before. The previous set is kept and put
    // back in TearDown, since the parsers are shared beyond this fixture.
    void SetUp() override {
        savedParsers = SetDocumentParsers({});
        RegisterMarkupParser();
    }
    void TearDown() override { SetDocumentParsers(std::move(savedParsers)); }

    // The recording logger is in force just for the duration of the load, but its entries stay in
    // the fixture, so a test reads them afterwards. They add up when a test loads more than once.
    std::unique_ptr<TSGML_DTD> FromMemory(const std::string& text) {
        LoggerScope scope(logger);
        return loader->LoadSchemaFromMemory("fixture.schema", text.data(), static_cast<int>(text.size()));
    }

    DocumentParsers savedParsers;
    IntfPtr<TqsSchemaLoader> loader{new TqsSchemaLoader(&TheQSSchemaDTD())};
    TRecordingLogger logger;
    ScratchDirectory scratch;
};

// A schema whose Topic takes the set Body: its own Para, the inline
// elements (but not U) and a wildcard inherited from Inline.
std::string TopicSchema(const std::string& name, const std::string& rootAttributes = "") {
    // The extra attributes are pasted straight after the closing quote of Name, so a nonempty
    // argument has to begin with a space.
    return "<QSSchema Name=\"" + name + "\"" + rootAttributes + R"(>
  <SetDefs>
    <ElementSetDef Name="Body"><IncludeSet Name="Inline"/><IncludeSet Name="Missing"/>
      <IncludeElement Name="Para"/><ExcludeElement Name="U"/></ElementSetDef>
    <ElementSetDef Name="Inline"><Any namespace="##other"/>
      <IncludeElement Name="I"/><IncludeElement Name="B"/><IncludeElement Name="U"/></ElementSetDef>
  </SetDefs>
  <ElementTypes>
    <ElementType Name="Topic" IsRootCandidate="yes"><Mixed><IncludeSet Name="body"/></Mixed></ElementType>
    <ElementType Name="Para"><Mixed><IncludeSet Name="Inline"/></Mixed></ElementType>
    <ElementType Name="B"><Mixed/></ElementType>
    <ElementType Name="I"><Mixed/></ElementType>
    <ElementType Name="U"><Mixed/></ElementType>
  </ElementTypes>
</QSSchema>)";
}

TEST_F(SchemaLoaderTexts, SetsOfTheFileShapeTheContentModels) {
    const std::string name = UniqueSchemaName("Topics");
    std::unique_ptr<TSGML_DTD> schema = FromMemory(TopicSchema(name));
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->Name, name);
    // The root has no ExplicitSchemaName attribute here, so 1 is the value a schema gets by
    // default.
    EXPECT_EQ(schema->ExplicitSchemaName, 1);
    const TSGML_DTD_Element* topic = schema->MustFindElement("Topic");
    // Body takes I, B and U from Inline, adds Para and drops U, which leaves I, B and Para. The
    // list comes back alphabetically, not in the order of the file. Topic refers to the set as
    // "body", so set names are matched without regard to case.
    EXPECT_EQ(Joined(topic->AllowedSubElements.get()), "B I Para");
    EXPECT_EQ(topic->NamespaceWildcard, kWildcardOther);
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].kind, LogEntryKind::UserWarning);
    // A reference to an undefined set contributes nothing and is logged as a user warning, while
    // the schema is still returned. It goes to the logger alone: the loader's own message list
    // stays empty.
    EXPECT_EQ(logger.entries[0].text, "Undefined ElementSet: Missing referenced in definition of ElementSet: Body");
    EXPECT_EQ(loader->GetProcessingMessages()->Count(), 0);
}

TEST_F(SchemaLoaderTexts, AFileLoadsAsItsTextDoes) {
    const std::string name = UniqueSchemaName("OnDisk");
    std::unique_ptr<TSGML_DTD> schema =
        loader->LoadSchemaFromFile(scratch.Write("topics.schema", TopicSchema(name, " ExplicitSchemaName=\"No\"")));
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->Name, name);
    // The attribute value "No" turns the default of 1 into 0, which also shows that the root
    // attributes survive the path through a file.
    EXPECT_EQ(schema->ExplicitSchemaName, 0);
    EXPECT_EQ(Joined(schema->MustFindElement("Topic")->AllowedSubElements.get()), "B I Para");
}

TEST_F(SchemaLoaderTexts, ASchemaWithoutElementTypesIsEmpty) {
    const std::string name = UniqueSchemaName("NoTypes");
    // The root is a single empty element, with neither sets nor element types. That is accepted:
    // the name and the flag are read, and looking up an element type gives null.
    std::unique_ptr<TSGML_DTD> schema = FromMemory("<QSSchema Name=\"" + name + "\" ExplicitSchemaName=\"yes\"/>");
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->Name, name);
    EXPECT_EQ(schema->ExplicitSchemaName, 1);
    EXPECT_EQ(schema->FindElementType("Topic"), nullptr);
}

TEST_F(SchemaLoaderTexts, SetsChainedTooDeepLeaveTheLoaderAsAnError) {
    const std::string name = UniqueSchemaName("Deep");
    std::string sets;
    // Builds 21 sets, A to U, where A includes B, B includes C and so on up to U, which includes
    // the undefined V. There is no cycle in this chain, so it is its length that makes the loader
    // give up.
    for (char c = 'A'; c <= 'U'; ++c)
        sets += std::string("<ElementSetDef Name=\"") + c + "\"><IncludeSet Name=\"" + static_cast<char>(c + 1) +
                "\"/></ElementSetDef>";
    const std::string text = "<QSSchema Name=\"" + name + "\"><SetDefs>" + sets + "</SetDefs></QSSchema>";
    try {
        FromMemory(text);
        // Reached when the load returns normally. ADD_FAILURE records the failure and lets the
        // test go on to the shorter chain below.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Probably recursion in the ElementSetDefs in schema, schema not loaded!");
    }
    // One link fewer loads, under the same name.
    const std::string shorter = "<QSSchema Name=\"" + name + "\"><SetDefs>" + sets.substr(sets.find("<ElementSetDef", 1)) +
                                "</SetDefs></QSSchema>";
    // The search from position 1 skips the match at 0 and finds the definition of B, so the
    // shorter text holds the 20 sets B to U. The undefined V does not stop the load. Success under
    // the same name also shows that the failed attempt did not leave the name taken.
    EXPECT_TRUE(FromMemory(shorter));
}

}  // namespace
