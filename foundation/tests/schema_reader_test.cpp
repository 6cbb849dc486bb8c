#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_element_sets.h"
#include "foundation/markup/schema_file.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

std::string Names(const TStringList* list) {
    if (!list) return "(none)";
    std::string names;
    for (int i = 0; i < list->Count(); ++i) names += (*list)[i] + " ";
    return names;
}

std::unique_ptr<TSGML_element> SetDefs() {
    return E("SetDefs", {},
             E("ElementSetDef", {{"Name", "Inline"}}, E("IncludeElement", {{"Name", "B"}}),
               E("IncludeElement", {{"Name", "I"}}), E("IncludeSet", {{"Name", "More"}}),
               E("Any", {{"namespace", "##local"}})),
             E("ElementSetDef", {{"Name", "More"}}, E("IncludeElement", {{"Name", "U"}}),
               E("IncludeElement", {{"Name", "X"}}), E("ExcludeElement", {{"Name", "x"}})),
             E("ElementSetDef", {{"Name", "Less"}}, E("IncludeSet", {{"Name", "Inline"}}),
               E("ExcludeSet", {{"Name", "More"}})),
             E("ElementSetDef", {{"Name", "Loop"}}, E("IncludeSet", {{"Name", "Loop"}}),
               E("IncludeElement", {{"Name", "Z"}})));
}

TEST(SchemaElementSets, ResolveIncludesAndExcludesInOrder) {
    auto setDefs = SetDefs();
    IntfPtr<TqsSchemaElementSets> sets(new TqsSchemaElementSets(setDefs.get()));
    EXPECT_EQ(Names(sets->GetElementSet("inline")), "B I U ");
    EXPECT_EQ(Names(sets->GetElementSet("Less")), "B I ");
    EXPECT_EQ(Names(sets->GetElementSet("Loop")), "Z ");
    EXPECT_EQ(Names(sets->GetElementSet("Missing")), "(none)");
    EXPECT_EQ(sets->GetElementSetWildcard("Inline", 9), 3);
    EXPECT_EQ(sets->GetElementSetWildcard("More", 9), 0);
    EXPECT_EQ(sets->GetElementSetWildcard("Missing", 9), 9);
}

class SchemaReader : public ::testing::Test {
protected:
    void Load(const TSGML_element& elementTypes) {
        auto setDefs = SetDefs();
        IntfPtr<TqsSchemaElementSets> sets(new TqsSchemaElementSets(setDefs.get()));
        LoggerScope scope(logger);
        schema.LoadElementTypes(elementTypes, *sets);
    }
    TSGML_DTD_Element* Type(const std::string& name) { return schema.MustFindElement(name); }

    TSGML_DTD schema{UniqueSchemaName("FromFile")};
    TRecordingLogger logger;
};

TEST_F(SchemaReader, ReadsElementTypesWhateverTheCaseOfTheVocabulary) {
    auto elementTypes =
        E("ElementTypes", {},
          E("ElementType", {{"Name", "Topic"}, {"IsRootCandidate", "yes"}, {"IsCollection", "1"}},
            E("Doc", {}, E("Summary", {}, T("A <b>topic</b>"))),
            E("displaynames", {}, E("ElementRef", {{"Name", "Title"}}), E("ATTREF", {{"Name", "ID"}})),
            E("Mixed", {}, E("IncludeElement", {{"Name", "Title"}}), E("IncludeSet", {{"Name", "Inline"}}),
              E("ExcludeElement", {{"Name", "I"}}))),
          E("ElementType", {{"Name", "Title"}}, E("Choice", {}, E("IncludeElement", {{"Name", "B"}}))),
          E("ElementType", {{"Name", "Br"}}, E("Empty", {})), E("ElementType", {{"Name", "Code"}}, E("CData", {})),
          E("ElementType", {{"Name", "Anything"}}, E("Any", {})),
          E("ElementType", {{"Name", "Others"}}, E("any", {{"namespace", "##other"}})),
          E("ElementType", {{"Name", "B"}}), E("ElementType", {{"Name", "I"}}), E("ElementType", {{"Name", "U"}}));
    Load(*elementTypes);

    EXPECT_EQ(schema.GetElementTypeCount(), 10);
    const TSGML_DTD_Element* topic = Type("Topic");
    EXPECT_EQ(topic->IsRootCandidate, 1);
    EXPECT_EQ(topic->IsCollection, 1);
    EXPECT_EQ(topic->Summary, "A <b>topic</b>");
    EXPECT_EQ(topic->ContentKind, kContentMixed);
    EXPECT_EQ(Names(topic->AllowedSubElements.get()), "B Title U ");
    EXPECT_EQ(topic->AllowedSubElements->Objects(1), Type("Title"));
    EXPECT_EQ(topic->NamespaceWildcard, kWildcardLocal);
    ASSERT_EQ(topic->DisplayNames.size(), 2u);
    EXPECT_EQ(topic->DisplayNames[0].ElementType, Type("Title"));
    EXPECT_EQ(topic->DisplayNames[1].IsAttributeRef, 1);
    EXPECT_EQ(topic->BlocksImplicitEnd, 1);
    EXPECT_EQ(topic->BreakBeforeStartTag + 2 * topic->BreakAfterStartTag + 4 * topic->BreakBeforeEndTag +
                  8 * topic->BreakAfterEndTag,
              1 + 8);
    EXPECT_EQ(Names(schema.RootElementType->AllowedSubElements.get()), schema.Name + " Topic ");

    struct Kind {
        const char* name;
        std::uint8_t kind, wildcard, edge, preserve;
    };
    for (const Kind& k : {Kind{"Title", kContentElementChoice, 0, 0, 0}, Kind{"Br", kContentEmpty, 0, 0, 0},
                          Kind{"Code", kContentCData, 0, 0, 0}, Kind{"Anything", kContentAny, 1, 0, 0},
                          Kind{"Others", kContentAny, 2, 0, 0}, Kind{"B", kContentMixed, 0, 0, 0}}) {
        const TSGML_DTD_Element* type = Type(k.name);
        EXPECT_EQ(type->ContentKind, k.kind) << k.name;
        EXPECT_EQ(type->NamespaceWildcard, k.wildcard) << k.name;
        EXPECT_EQ(type->EdgeWhitespaceMode, k.edge) << k.name;
        EXPECT_EQ(type->PreserveWhitespace, k.preserve) << k.name;
    }
    EXPECT_TRUE(logger.entries.empty());
}

TEST_F(SchemaReader, AttributeDefinitionsTakeTheirStateFromRequiredAndDefault) {
    auto elementTypes =
        E("ElementTypes", {},
          E("ElementType", {{"Name", "Item"}},
            E("AttDefs", {}, E("AttDef", {{"Name", "Implied"}, {"Required", "false"}}),
              E("AttDef", {{"Name", "Defaulted"}, {"Default", "d"}}),
              E("AttDef", {{"Name", "Required"}, {"Required", "TRUE"}, {"Default", "r"}}),
              E("AttDef", {{"Name", "Kind"}, {"Default", "plain"}}, E("Doc", {}),
                E("Enumeration", {}, E("EnumItem", {{"Name", "plain"}}), E("EnumItem", {{"Name", "fancy"}}))),
              E("Note", {}))));
    Load(*elementTypes);

    struct Case {
        const char* name;
        std::uint8_t state;
        const char* defaultValue;
        std::uint8_t freeText;
    };
    for (const Case& c : {Case{"Implied", kAttributeImplied, "", 1}, Case{"Defaulted", kAttributeDefault, "d", 1},
                          Case{"Required", kAttributeRequired, "r", 1}, Case{"Kind", kAttributeDefault, "plain", 0}}) {
        const TSGML_DTD_ElementAttribute* definition = Type("Item")->FindAttributeDef(c.name);
        ASSERT_TRUE(definition) << c.name;
        EXPECT_EQ(definition->State, c.state) << c.name;
        EXPECT_EQ(definition->DefaultValue, c.defaultValue) << c.name;
        EXPECT_EQ(definition->IsFreeText, c.freeText) << c.name;
        EXPECT_EQ(definition->InternedName->GetUserData(), definition) << c.name;
    }
    EXPECT_EQ(Names(Type("Item")->FindAttributeDef("kind")->Values.get()), "plain fancy ");
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].kind, LogEntryKind::UserWarning);
    EXPECT_EQ(logger.entries[0].text, "Expected to find AttDef element, but found: Note");
}

TEST_F(SchemaReader, ProblemsOfTheFileAreLoggedAndReadingGoesOn) {
    auto elementTypes =
        E("ElementTypes", {},
          E("ElementType", {{"Name", "Twice"}}, E("Choice", {}, E("IncludeElement", {{"Name", "A"}})),
            E("Mixed", {}, E("IncludeElement", {{"Name", "B"}})),
            E("DisplayNames", {}, E("Bogus", {}), E("AttRef", {{"Name", "Name"}}))),
          E("ElementType", {{"Name", "A"}}), E("ElementType", {{"Name", "a"}}), E("ElementType", {{"Name", "B"}}));
    Load(*elementTypes);

    const TSGML_DTD_Element* twice = Type("Twice");
    EXPECT_EQ(twice->ContentKind, kContentMixed);
    EXPECT_EQ(Names(twice->AllowedSubElements.get()), "B ");
    ASSERT_EQ(logger.entries.size(), 3u);
    EXPECT_EQ(logger.entries[0].kind, LogEntryKind::UserWarning);
    EXPECT_EQ(logger.entries[0].text, "Content model for element: Twice defined twice.");
    EXPECT_EQ(logger.entries[1].kind, LogEntryKind::DevWarning);
    EXPECT_EQ(logger.entries[1].text, "Unhandled element type: Bogus as DisplayNames element.");
    EXPECT_EQ(logger.entries[2].kind, LogEntryKind::UserWarning);
    EXPECT_EQ(logger.entries[2].text,
              "Tried to create two elements with the same name: a in defining a DTD named: " + schema.Name + ".");
    EXPECT_EQ(schema.GetElementTypeCount(), 5);
}

class SchemaFile : public ::testing::Test {
protected:
    // A document whose root is a schema-file root element; the document's
    // own schema only gives the container.
    IntfPtr<IqsQ4RMLDocument> Document(std::unique_ptr<TSGML_element> root) {
        IntfPtr<IqsQ4RMLDocument> document(new TSGML_Document(&containerSchema));
        if (root) document->GetContainer()->AddSubItem(std::move(root));
        return document;
    }
    void SetUp() override { containerSchema.Prepare(); }

    TSGML_DTD containerSchema{UniqueSchemaName("SchemaDocs")};
};

TEST_F(SchemaFile, ASchemaDocumentBecomesAPreparedSchema) {
    const std::string name = UniqueSchemaName("Good");
    auto document =
        Document(E("QSSchema", {{"Name", name}, {"ExplicitSchemaName", "no"}}, SetDefs(),
                   E("ElementTypes", {},
                     E("ElementType", {{"Name", "Item"}}, E("Mixed", {}, E("IncludeSet", {{"Name", "Inline"}}))),
                     E("ElementType", {{"Name", "B"}}))));
    std::string problem = "stale";
    std::unique_ptr<TSGML_DTD> schema = ReadSchemaFromDocument(*document, problem);
    ASSERT_TRUE(schema);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(schema->Name, name);
    EXPECT_EQ(schema->ExplicitSchemaName, 0);
    EXPECT_EQ(Names(schema->MustFindElement("Item")->AllowedSubElements.get()), "B I U ");
    EXPECT_EQ(schema->Namespace->GetURI(), name);
}

TEST_F(SchemaFile, ExplicitSchemaNameIsClearedOnlyByAFalseValue) {
    const struct {
        const char* attribute;
        const char* value;  // nullptr: no attribute
        int flag;
    } cases[] = {{"ExplicitSchemaName", "no", 0},  {"ExplicitSchemaName", "NO", 0},    {"explicitschemaname", "False", 0},
                 {"ExplicitSchemaName", "0", 0},   {"ExplicitSchemaName", "yes", 1}, {"ExplicitSchemaName", "TRUE", 1},
                 {"ExplicitSchemaName", "1", 1},   {"ExplicitSchemaName", "maybe", 1}, {"ExplicitSchemaName", "", 1},
                 {"ExplicitSchemaName", nullptr, 1}};
    for (const auto& c : cases) {
        const std::string name = UniqueSchemaName("Explicit");
        Attrs attributes{{"Name", name}};
        if (c.value) attributes.emplace_back(c.attribute, c.value);
        std::string problem;
        std::unique_ptr<TSGML_DTD> schema = ReadSchemaFromDocument(*Document(E("QSSchema", attributes)), problem);
        ASSERT_TRUE(schema) << problem;
        EXPECT_EQ(schema->ExplicitSchemaName, c.flag) << (c.value ? c.value : "(none)");
    }
}

TEST_F(SchemaFile, WithoutElementTypesTheSchemaHasItsNameAndNoTypes) {
    const std::string name = UniqueSchemaName("Empty");
    std::string problem;
    std::unique_ptr<TSGML_DTD> schema =
        ReadSchemaFromDocument(*Document(E("QSSchema", {{"Name", name}}, SetDefs())), problem);
    ASSERT_TRUE(schema);
    EXPECT_EQ(schema->Name, name);
    TSGML_DTD empty(UniqueSchemaName("Reference"));
    empty.Prepare();
    EXPECT_EQ(schema->GetElementTypeCount(), empty.GetElementTypeCount());
    EXPECT_EQ(schema->FindElementType("B"), nullptr);
}

TEST_F(SchemaFile, ContentModelsTakeTheSetsWildcard) {
    const std::string name = UniqueSchemaName("Wild");
    auto document = Document(E(
        "QSSchema", {{"Name", name}},
        E("SetDefs", {}, E("ElementSetDef", {{"Name", "Outer"}}, E("IncludeSet", {{"Name", "Inner"}})),
          E("ElementSetDef", {{"Name", "Inner"}}, E("Any", {{"namespace", "##other"}}), E("IncludeElement", {{"Name", "B"}}))),
        E("ElementTypes", {},
          E("ElementType", {{"Name", "Item"}}, E("Mixed", {}, E("IncludeSet", {{"Name", "outer"}}))),
          E("ElementType", {{"Name", "B"}}))));
    std::string problem;
    std::unique_ptr<TSGML_DTD> schema = ReadSchemaFromDocument(*document, problem);
    ASSERT_TRUE(schema);
    EXPECT_EQ(Names(schema->MustFindElement("Item")->AllowedSubElements.get()), "B ");
    EXPECT_EQ(schema->MustFindElement("Item")->NamespaceWildcard, kWildcardOther);
}

TEST_F(SchemaFile, SetsChainedTooDeepRaiseAndLeaveTheNameFree) {
    const std::string name = UniqueSchemaName("Deep");
    auto setDefs = E("SetDefs", {});
    for (int i = 0; i <= TqsSchemaElementSets::kMaximumDepth; ++i)
        setDefs->AddSubItem(E("ElementSetDef", {{"Name", "S" + std::string(1, static_cast<char>('A' + i))}},
                              E("IncludeSet", {{"Name", "S" + std::string(1, static_cast<char>('B' + i))}})));
    std::string problem;
    try {
        ReadSchemaFromDocument(*Document(E("QSSchema", {{"Name", name}}, std::move(setDefs),
                                           E("ElementTypes", {}, E("ElementType", {{"Name", "Item"}})))),
                               problem);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Probably recursion in the ElementSetDefs in schema, schema not loaded!");
    }
    EXPECT_TRUE(ReadSchemaFromDocument(
        *Document(E("QSSchema", {{"Name", name}}, E("ElementTypes", {}, E("ElementType", {{"Name", "Item"}})))),
        problem));
}

TEST_F(SchemaFile, ARepeatedElementTypeNameGivesNoSchemaAndLeavesTheNameFree) {
    const std::string name = UniqueSchemaName("Repeats");
    auto types = [] {
        return E("ElementTypes", {},
                 E("ElementType", {{"Name", "Item"}}, E("AttDefs", {}, E("AttDef", {{"Name", "A"}}))),
                 E("ElementType", {{"Name", "Other"}}));
    };
    auto repeated = types();
    repeated->AddSubItem(E("ElementType", {{"Name", "ITEM"}}));
    std::string problem;
    EXPECT_EQ(ReadSchemaFromDocument(*Document(E("QSSchema", {{"Name", name}}, std::move(repeated))), problem),
              nullptr);
    EXPECT_EQ(problem, "the element type ITEM is defined more than once.");

    std::unique_ptr<TSGML_DTD> fixed =
        ReadSchemaFromDocument(*Document(E("QSSchema", {{"Name", name}}, types())), problem);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->ExplicitSchemaName, 1);
}

TEST_F(SchemaFile, TheNameOfAnExistingSchemaGivesNoSchema) {
    std::string problem;
    auto document = Document(E("QSSchema", {{"Name", containerSchema.Name}}, E("ElementTypes", {})));
    EXPECT_EQ(ReadSchemaFromDocument(*document, problem), nullptr);
    EXPECT_EQ(problem, "a schema named " + containerSchema.Name + " already exists.");
}

TEST_F(SchemaFile, ADocumentWithoutRootElementRaises) {
    std::string problem;
    auto document = Document(nullptr);
    try {
        ReadSchemaFromDocument(*document, problem);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "No Main Element in Schema file.");
    }
}

TEST_F(SchemaFile, DocumentationFillsSummariesOfKnownTypesAndAttributes) {
    TSGML_DTD schema(UniqueSchemaName("Documented"));
    TSGML_DTD_Element* item = schema.AddElementType("Item", 1, kContentMixed);
    item->AddAttributeDef("Title", true, kAttributeImplied, "");
    item->AddAttributeDef("Kept", true, kAttributeImplied, "");
    schema.Prepare();
    item->Summary = "old";
    item->FindAttributeDef("Kept")->Summary = "kept";
    auto document = Document(
        E("QSSchema", {},
          E("ElementTypes", {}, E("ElementType", {{"Name", "Unknown"}}, E("Doc", {}, E("Summary", {}, T("lost")))),
            E("ElementType", {{"Name", "item"}}, E("Doc", {}, E("Summary", {}, T("An <i>item</i>"))),
              E("AttDefs", {}, E("AttDef", {{"Name", "title"}}, E("Doc", {}, E("Summary", {}, T("Its title")))),
                E("AttDef", {{"Name", "Kept"}}), E("AttDef", {{"Name", "Missing"}}))))));
    schema.LoadDocumentation(document.get());
    EXPECT_EQ(item->Summary, "An <i>item</i>");
    EXPECT_EQ(item->FindAttributeDef("Title")->Summary, "Its title");
    EXPECT_EQ(item->FindAttributeDef("Kept")->Summary, "kept");
}

}  // namespace
