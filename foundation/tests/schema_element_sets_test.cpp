// Element sets of schema files: how includes, excludes, wildcards, cycles,
// undefined and deeply chained sets resolve. Each case is a small schema
// file parsed against the meta-schema.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_element_sets.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// "NAME: ELEMENT ..." of each set in look-up order, "(wildcard)" after a
// name whose set has one.
std::string Dump(const TqsSchemaElementSets& sets) {
    std::string text;
    for (int i = 0; i < sets.Count(); ++i) {
        const TPrivate_ElementSetDef& set = sets.Set(i);
        text += set.name;
        if (set.wildcard) text += "(" + std::to_string(set.wildcard) + ")";
        text += ":";
        for (const std::string& name : set.elements) text += " " + name;
        text += "\n";
    }
    return text;
}

std::string Warnings(const TRecordingLogger& logger) {
    std::string text;
    for (const auto& entry : logger.entries)
        if (entry.kind == LogEntryKind::UserWarning) text += entry.text + "\n";
    return text;
}

class ElementSetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        savedParsers = SetDocumentParsers({});
        RegisterMarkupParser();
    }
    void TearDown() override { SetDocumentParsers(std::move(savedParsers)); }

    // The sets of a schema file whose SetDefs hold the given definitions.
    IntfPtr<TqsSchemaElementSets> SetsOf(const std::string& setDefs) {
        document = ParseDocumentText("sets.schema", "<QSSchema Name=\"Sets\"><SetDefs>" + setDefs + "</SetDefs></QSSchema>",
                                     &TheQSSchemaDTD());
        if (!document) throw std::runtime_error("the fixture does not parse");
        LoggerScope scope(logger);
        return IntfPtr<TqsSchemaElementSets>(new TqsSchemaElementSets(document->GetRootElement()));
    }

    DocumentParsers savedParsers;
    IntfPtr<IqsQ4RMLDocument> document;
    TRecordingLogger logger;
};

struct SetCase {
    const char* title;
    const char* setDefs;
    const char* sets;      // Dump of the resolved sets
    const char* warnings;  // user warnings, one a line
};

const SetCase kSetCases[] = {
    {"sets first, elements next, excluded elements last",
     R"(<ElementSetDef Name="A"><IncludeSet Name="B"/><IncludeElement Name="x"/><ExcludeElement Name="y"/></ElementSetDef>
        <ElementSetDef Name="B"><IncludeElement Name="z"/><IncludeElement Name="y"/></ElementSetDef>)",
     "A: x z\nB: y z\n", ""},
    {"an ExcludeSet removes only what included sets brought, not an IncludeElement",
     R"(<ElementSetDef Name="A"><IncludeElement Name="e"/><IncludeSet Name="B"/><ExcludeSet Name="C"/></ElementSetDef>
        <ElementSetDef Name="B"><IncludeElement Name="e"/><IncludeElement Name="f"/><IncludeElement Name="g"/></ElementSetDef>
        <ElementSetDef Name="C"><IncludeElement Name="E"/><IncludeElement Name="g"/></ElementSetDef>)",
     "A: e f\nB: e f g\nC: E g\n", ""},
    {"an ExcludeElement wins over an IncludeElement and an IncludeSet, whatever the order",
     R"(<ElementSetDef Name="A"><ExcludeElement Name="X"/><IncludeElement Name="x"/><IncludeSet Name="B"/></ElementSetDef>
        <ElementSetDef Name="B"><IncludeElement Name="x"/><IncludeElement Name="w"/></ElementSetDef>)",
     "A: w\nB: w x\n", ""},
    {"two sets including each other: the one resolved second lacks the other's elements",
     R"(<ElementSetDef Name="B"><IncludeSet Name="A"/><IncludeElement Name="b"/></ElementSetDef>
        <ElementSetDef Name="A"><IncludeSet Name="B"/><IncludeElement Name="a"/></ElementSetDef>)",
     "A: a b\nB: b\n", ""},
    {"a set including and excluding itself",
     R"(<ElementSetDef Name="Self"><IncludeSet Name="Self"/><ExcludeSet Name="self"/><IncludeElement Name="s"/></ElementSetDef>)",
     "Self: s\n", ""},
    {"undefined sets are named in a warning and add or remove nothing",
     R"(<ElementSetDef Name="A"><IncludeSet Name="Nowhere"/><IncludeElement Name="x"/><ExcludeSet Name="Gone"/></ElementSetDef>)",
     "A: x\n",
     "Undefined ElementSet: Nowhere referenced in definition of ElementSet: A\n"
     "Undefined ElementSet: Gone referenced in definition of ElementSet: A\n"},
    {"names of sets and elements ignore case; an element comes once; the list is sorted ignoring case",
     R"(<ElementSetDef Name="Inline"><IncludeSet Name="MORE"/><IncludeElement Name="b"/><IncludeElement Name="A"/><IncludeElement Name="C"/></ElementSetDef>
        <ElementSetDef Name="More"><IncludeElement Name="B"/></ElementSetDef>)",
     "Inline: A B C\nMore: B\n", ""},
    {"a wildcard given only on an included set is inherited, the first one included wins",
     R"(<ElementSetDef Name="A"><IncludeSet Name="Plain"/><IncludeSet Name="Other"/><IncludeSet Name="Local"/></ElementSetDef>
        <ElementSetDef Name="Local"><Any namespace="##local"/></ElementSetDef>
        <ElementSetDef Name="Other"><Any namespace="##OTHER"/></ElementSetDef>
        <ElementSetDef Name="Plain"><IncludeElement Name="p"/></ElementSetDef>)",
     "A(2): p\nLocal(3):\nOther(2):\nPlain: p\n", ""},
    {"a set's own wildcard stays; a later Any replaces an earlier one; Any without namespace is ##any",
     R"(<ElementSetDef Name="Own"><Any namespace="##other"/><Any namespace="##local"/><IncludeSet Name="Bare"/></ElementSetDef>
        <ElementSetDef Name="Bare"><Any/></ElementSetDef>)",
     "Bare(1):\nOwn(3):\n", ""},
    {"a wildcard reaches through a chain of included sets",
     R"(<ElementSetDef Name="A"><IncludeSet Name="B"/></ElementSetDef>
        <ElementSetDef Name="B"><IncludeSet Name="C"/></ElementSetDef>
        <ElementSetDef Name="C"><Any namespace="##local"/></ElementSetDef>)",
     "A(3):\nB(3):\nC(3):\n", ""},
};

TEST_F(ElementSetFiles, ResolveAsTheCasesSay) {
    for (const SetCase& c : kSetCases) {
        logger.entries.clear();
        const IntfPtr<TqsSchemaElementSets> sets = SetsOf(c.setDefs);
        EXPECT_EQ(Dump(*sets), c.sets) << c.title;
        EXPECT_EQ(Warnings(logger), c.warnings) << c.title;
    }
}

TEST_F(ElementSetFiles, LookUpByNameIgnoringCaseAndTheFirstOfTwoSetsOfOneName) {
    const IntfPtr<TqsSchemaElementSets> sets = SetsOf(
        R"(<ElementSetDef Name="Twice"><IncludeElement Name="first"/><Any namespace="##other"/></ElementSetDef>
           <ElementSetDef Name="Only"><IncludeElement Name="o"/></ElementSetDef>
           <ElementSetDef Name="TWICE"><IncludeElement Name="second"/></ElementSetDef>)");
    ASSERT_TRUE(sets->GetElementSet("twice"));
    EXPECT_EQ(sets->GetElementSet("twice")->Text(), "first\r\n");
    EXPECT_EQ(sets->GetElementSetWildcard("TWICE", 9), kWildcardOther);
    EXPECT_EQ(sets->GetElementSetWildcard("only", 9), kWildcardNone);
    EXPECT_EQ(sets->GetElementSet("Missing"), nullptr);
    EXPECT_EQ(sets->GetElementSetWildcard("Missing", 9), 9);
}

// Sets named S01, S02, ...: each includes the next, the last one element.
std::string Chain(int length) {
    std::string text;
    for (int i = 1; i <= length; ++i) {
        const std::string name = (i < 10 ? "S0" : "S") + std::to_string(i);
        const std::string next = (i + 1 < 10 ? "S0" : "S") + std::to_string(i + 1);
        text += "<ElementSetDef Name=\"" + name + "\">";
        text += i < length ? "<IncludeSet Name=\"" + next + "\"/>" : "<IncludeElement Name=\"end\"/>";
        text += "</ElementSetDef>";
    }
    return text;
}

TEST_F(ElementSetFiles, AChainOfTwentySetsResolvesAndOfTwentyOneRaises) {
    const IntfPtr<TqsSchemaElementSets> twenty = SetsOf(Chain(20));
    EXPECT_EQ(twenty->GetElementSet("S01")->Text(), "end\r\n");
    try {
        SetsOf(Chain(21));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Probably recursion in the ElementSetDefs in schema, schema not loaded!");
    }
}

TEST_F(ElementSetFiles, AChainIsCountedFromTheFirstSetResolvedInNameOrder) {
    // The same 21 links named the other way round: S01 is the end of the
    // chain and resolves first, so no look-up goes deeper than two sets.
    std::string text;
    for (int i = 1; i <= 21; ++i) {
        const std::string name = (i < 10 ? "S0" : "S") + std::to_string(i);
        const std::string previous = (i - 1 < 10 ? "S0" : "S") + std::to_string(i - 1);
        text += "<ElementSetDef Name=\"" + name + "\">";
        text += i > 1 ? "<IncludeSet Name=\"" + previous + "\"/>" : "<IncludeElement Name=\"end\"/>";
        text += "</ElementSetDef>";
    }
    EXPECT_EQ(SetsOf(text)->GetElementSet("S21")->Text(), "end\r\n");
}

TEST(ElementSetPlaces, SetsAreReadAmongTheRootsChildrenAndGrandchildrenOnly) {
    auto root = E("QSSchema", {}, E("ElementSetDef", {{"Name", "Child"}}, E("IncludeElement", {{"Name", "c"}})),
                  E("SetDefs", {}, E("ElementSetDef", {{"Name", "Grandchild"}}, E("IncludeElement", {{"Name", "g"}}))),
                  E("Other", {}, E("ElementSetDef", {{"Name", "Cousin"}}),
                    E("Deeper", {}, E("ElementSetDef", {{"Name", "TooDeep"}}))),
                  E("elementsetdef", {{"Name", "AnyCase"}}, E("includeelement", {{"Name", "a"}}),
                    E("Unknown", {{"Name", "u"}}), T("text")));
    const IntfPtr<TqsSchemaElementSets> sets(new TqsSchemaElementSets(root.get()));
    EXPECT_EQ(Dump(*sets), "AnyCase: a\nChild: c\nCousin:\nGrandchild: g\n");
    EXPECT_EQ(IntfPtr<TqsSchemaElementSets>(new TqsSchemaElementSets(nullptr))->Count(), 0);
}

}  // namespace
