#include "foundation/documents/schema.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/markup_tags.h"
#include "foundation/markup/schema_info_provider.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/tests/tree_builder.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

template <class F>
std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no exception";
}

std::string Names(const TStringList& list) {
    std::string names;
    for (int i = 0; i < list.Count(); ++i) names += list[i] + " ";
    return names;
}

TEST(Schema, PrepareAddsTheRootTypeAllowingTheRootCandidatesAndTheSchemaName) {
    TSGML_DTD schema(UniqueSchemaName("Prep"));
    schema.AddElementType("zeta", 1, kContentMixed)->IsRootCandidate = 1;
    schema.AddElementType("Alpha", 1, kContentMixed);
    schema.AddElementType("Beta", 1, kContentMixed)->IsRootCandidate = 1;
    schema.Prepare();

    EXPECT_EQ(schema.GetElementTypeCount(), 4);
    TSGML_DTD_Element* root = schema.RootElementType;
    EXPECT_EQ(root->Name, schema.Name + " (Root Element)");
    EXPECT_EQ(root->ContentKind, kContentElementChoice);
    EXPECT_EQ(Names(*root->AllowedSubElements), "Beta " + schema.Name + " zeta ");
    EXPECT_EQ(schema.FindElementType(root->Name), root);

    for (int i = 0; i < schema.GetElementTypeCount(); ++i) {
        TSGML_DTD_Element* type = schema.GetElementType(i);
        EXPECT_EQ(type->Index, i);
        EXPECT_EQ(type->InternedName->GetUserData(), type);
        EXPECT_EQ(schema.FindElementTypeByUpperName(type->UpperName), type);
    }
    EXPECT_EQ(schema.GetElementType(0)->Name, "Alpha");
    EXPECT_EQ(schema.FindElementType("BETA")->Name, "Beta");
    EXPECT_EQ(schema.Namespace->GetURI(), schema.Name);
    EXPECT_EQ(schema.Namespace->GetUserData(), &schema);
    EXPECT_EQ(MessageOf([&] { schema.MustFindElement("Gamma"); }),
              "[TSGML_DTD.MustFindElement]\r\n Element type: Gamma is not defined in DTD: " + schema.Name);
}

TEST(Schema, ASecondSchemaOfAPreparedNameCannotBePrepared) {
    const std::string name = UniqueSchemaName("Twice");
    TSGML_DTD first(name);
    first.AddElementType("A", 1, kContentMixed);
    first.Prepare();
    TSGML_DTD second(name);
    second.AddElementType("A", 1, kContentMixed);
    EXPECT_THROW(second.Prepare(), EAssertionFailed);
    // The first schema still owns the interned names.
    EXPECT_EQ(first.FindElementType("A")->InternedName->GetUserData(), first.FindElementType("A"));
}

TEST(Schema, ElementTypesGetTheirWhitespaceModesAndTextFlagFromTheContentKind) {
    TSGML_DTD schema(UniqueSchemaName("Kinds"));
    struct Case {
        std::uint8_t kind;
        std::uint8_t edge, preserve, block, canContainText;
    };
    const Case cases[] = {{kContentMixed, 0, 0, 0, 1},         {kContentEmpty, 0, 0, 0, 0},
                          {kContentTextOnly, 0, 0, 0, 1},      {kContentCData, 3, 1, 0, 1},
                          {kContentElementChoice, 0, 0, 0, 0}, {kContentAny, 0, 0, 0, 1}};
    for (const Case& c : cases) schema.AddElementType("K" + std::to_string(c.kind), 1, c.kind);
    schema.Prepare();
    for (const Case& c : cases) {
        const TSGML_DTD_Element* type = schema.MustFindElement("K" + std::to_string(c.kind));
        EXPECT_EQ(type->EdgeWhitespaceMode, c.edge) << int(c.kind);
        EXPECT_EQ(type->PreserveWhitespace, c.preserve) << int(c.kind);
        EXPECT_EQ(type->IsBlock, c.block) << int(c.kind);
        EXPECT_EQ(type->CanContainText, c.canContainText) << int(c.kind);
    }
}

TEST(Schema, AcceptsNameAndTypeFallBackToTheWildcard) {
    TSGML_DTD schema(UniqueSchemaName("Wild"));
    TSGML_DTD_Element* parents[4];
    for (int w = 0; w < 4; ++w) {
        parents[w] = schema.AddElementType("P" + std::to_string(w), 1, kContentMixed);
        parents[w]->NamespaceWildcard = static_cast<std::uint8_t>(w);
        parents[w]->SetAllowedSubElementsEx({"Listed"}, false);
    }
    schema.AddElementType("Listed", 1, kContentMixed);
    schema.AddElementType("Defined", 1, kContentMixed);
    schema.Prepare();
    TSGML_DTD other(UniqueSchemaName("WildOther"));
    other.AddElementType("Foreign", 1, kContentMixed);
    other.Prepare();

    struct Case {
        int wildcard;
        bool listed, defined, undefined, definedType, foreignType;
    };
    for (const Case& c : {Case{0, true, false, false, false, false}, Case{1, true, true, true, true, true},
                          Case{2, true, false, true, false, true}, Case{3, true, true, false, true, false}}) {
        const TSGML_DTD_Element* parent = parents[c.wildcard];
        EXPECT_EQ(parent->AcceptsName("LISTED"), c.listed) << c.wildcard;
        EXPECT_EQ(parent->AcceptsName("defined"), c.defined) << c.wildcard;
        EXPECT_EQ(parent->AcceptsName("Undefined"), c.undefined) << c.wildcard;
        EXPECT_TRUE(parent->AcceptsType(schema.MustFindElement("Listed"))) << c.wildcard;
        EXPECT_EQ(parent->AcceptsType(schema.MustFindElement("Defined")), c.definedType) << c.wildcard;
        EXPECT_EQ(parent->AcceptsType(other.MustFindElement("Foreign")), c.foreignType) << c.wildcard;
    }
}

TEST(Schema, AllowedListsMergeTheCommonNamesAndStaySorted) {
    TSGML_DTD schema(UniqueSchemaName("Allowed"));
    auto common = std::make_unique<TStringList>();
    common->Add("b");
    common->Add("Em");
    schema.SetCommonSubElements(std::move(common));
    TSGML_DTD_Element* type = schema.AddElementType("T", 1, kContentMixed);
    type->SetAllowedSubElementsPlusCommon({"Zed", "B", "a"});
    EXPECT_EQ(Names(*type->AllowedSubElements), "a B Em Zed ");
    type->AddAllowedSubElements({"c", "ZED"});
    type->RemoveAllowedSubElements({"em", "missing"});
    EXPECT_EQ(Names(*type->AllowedSubElements), "a B c Zed ");
    EXPECT_TRUE(type->IsAllowedName("zed"));
    EXPECT_FALSE(type->IsAllowedName("Em"));
}

TEST(Schema, DisplayNamesComeFromTitleThenNameOrFromTheFirstChildElement) {
    TSGML_DTD schema(UniqueSchemaName("Display"));
    TSGML_DTD_Element* topic = schema.AddElementType("Topic", 1, kContentMixed);
    topic->AddAttributeDef("Name", true, kAttributeImplied, "");
    topic->AddAttributeDef("Title", true, kAttributeImplied, "");
    EXPECT_EQ(topic->NameAttribute, "Name");
    TSGML_DTD_Element* section = schema.AddElementType("Section", 1, kContentElementChoice);
    section->AddDisplayNameElementRef("Title");
    section->AddDisplayNameElementRef("Nowhere");
    schema.AddElementType("Title", 1, kContentMixed);
    schema.AddElementType("Body", 1, kContentMixed);
    TRecordingLogger logger;
    LoggerScope scope(logger);
    schema.Prepare();

    ASSERT_EQ(topic->DisplayNames.size(), 2u);
    EXPECT_EQ(topic->DisplayNames[0].Name, "Title");
    EXPECT_EQ(topic->DisplayNames[1].Name, "Name");
    EXPECT_EQ(TE(schema, "Topic", {{"Name", "n"}, {"Title", "t"}})->GetDisplayName(), "t");
    EXPECT_EQ(TE(schema, "Topic", {{"Name", "n"}, {"Title", ""}})->GetNameWithDisplayName(), "Topic n");
    EXPECT_EQ(TE(schema, "Topic", {})->GetNameWithDisplayName(), "Topic");

    EXPECT_EQ(
        TE(schema, "Section", {}, T(" "), TE(schema, "Title", {}, T("\r\n\t My <b>title</b> \x01")))->GetDisplayName(),
        "My <b>title</b>");
    EXPECT_EQ(TE(schema, "Section", {}, TE(schema, "Body", {}), TE(schema, "Title", {}, T("late")))->GetDisplayName(),
              "");
    ASSERT_EQ(logger.entries.size(), 1u);
    EXPECT_EQ(logger.entries[0].text, "Unable to find DTD Element with name: Nowhere in DTD: " + schema.Name);
}

TEST(Schema, UnlistedTypesCompareByTypeUpToFiveNamesAndByNameBeyond) {
    TSGML_DTD schema(UniqueSchemaName("Unlisted"));
    TSGML_DTD_Element* few = schema.AddElementType("Few", 1, kContentMixed);
    few->AddUnlistedSubElements({"A", "Ghost"});
    TSGML_DTD_Element* many = schema.AddElementType("Many", 1, kContentMixed);
    many->AddUnlistedSubElements({"g1", "g2", "g3", "g4", "g5", "B"});
    schema.AddElementType("A", 1, kContentMixed);
    schema.AddElementType("B", 1, kContentMixed);
    schema.Prepare();
    TSGML_DTD other(UniqueSchemaName("UnlistedOther"));
    other.AddElementType("Ghost", 1, kContentMixed);
    other.AddElementType("B", 1, kContentMixed);
    other.Prepare();

    EXPECT_TRUE(few->IsUnlisted(schema.MustFindElement("A")));
    EXPECT_FALSE(few->IsUnlisted(other.MustFindElement("Ghost")));
    EXPECT_TRUE(many->IsUnlisted(schema.MustFindElement("B")));
    EXPECT_TRUE(many->IsUnlisted(other.MustFindElement("B")));
    EXPECT_FALSE(many->IsUnlisted(schema.MustFindElement("A")));

    TStringList candidates, target;
    for (int i = 0; i < schema.GetElementTypeCount(); ++i)
        candidates.Add(schema.GetElementType(i)->Name, schema.GetElementType(i));
    candidates.Add("nil", nullptr);
    schema.MustFindElement("Many")->DeprecationNote = "Use Few instead";
    EXPECT_EQ(FillInsertableElementTypes(&schema, few, &candidates, &target), 3);
    EXPECT_EQ(Names(target), "B Few " + schema.Name + " (Root Element) ");
}

TEST(Schema, InsertableTypesSkipNamelessOnes) {
    TSGML_DTD schema(UniqueSchemaName("Nameless"));
    TSGML_DTD_Element nameless(&schema, "");
    TSGML_DTD_Element named(&schema, "ns:Local");
    TStringList candidates, target;
    target.Add("old");
    candidates.Add("", &nameless);
    candidates.Add("ns:Local", &named);
    EXPECT_EQ(FillInsertableElementTypes(nullptr, nullptr, &candidates, &target), 1);
    EXPECT_EQ(Names(target), "Local ");
}

TEST(Schema, NamespaceWildcardTexts) {
    for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{
             {"##any", 1}, {"##OTHER", 2}, {"##Local", 3}, {"any", 7}, {"", 7}, {" ##any", 7}})
        EXPECT_EQ(ParseNamespaceWildcard(text, 7), value) << text;
}

TEST(Schema, ContentCodesForTheTokenizer) {
    TSGML_DTD schema(UniqueSchemaName("Codes"));
    const std::pair<std::uint8_t, std::uint8_t> table[] = {{0, 3}, {1, 2}, {2, 3}, {3, 5}, {4, 4}, {5, 1}};
    for (const auto& [kind, code] : table) schema.AddElementType("K" + std::to_string(kind), 1, kind);
    schema.Prepare();
    IntfPtr<IqsQ4RML_LowLevelSchemaInfoProvider> provider(new TqsLowLevelSchemaInfoProvider_OldDTDs(&schema));
    TqsStartTagDuringParsing tag;
    const auto ask = [&](const std::string& name) {
        tag.Reset({name.data(), static_cast<std::int32_t>(name.size())}, 0, 0);
        std::uint8_t result = 99;
        provider->GetElementInfo(tag, result);
        return result;
    };
    for (const auto& [kind, code] : table) {
        EXPECT_EQ(ask("k" + std::to_string(kind)), code) << int(kind);
        EXPECT_EQ(tag.InternedName, schema.MustFindElement("K" + std::to_string(kind))->InternedName);
    }
    EXPECT_EQ(ask("Unknown"), 0);
    EXPECT_EQ(tag.InternedName, nullptr);
}

TEST(Schema, SchemaListsFindByNameIgnoringCase) {
    TSGML_DTD a("Zulu"), b("alpha");
    TSGML_DTDs list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.FindDTD("ALPHA"), &b);
    EXPECT_EQ(list.FindDTD("zulu"), &a);
    EXPECT_EQ(list.FindDTD("beta"), nullptr);
}

TEST(Schema, AnEmptyDocumentFileHoldsTheDocTypeAndAnEmptyRoot) {
    testing_support::ScratchDirectory scratch;
    TSGML_DTD("QSHelpSource").CreateEmptyDocumentFile(scratch.File("new/dir/a.topics"), false);
    EXPECT_EQ(scratch.Read("new/dir/a.topics"), "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource>\r\n</QSHelpSource>");
}

struct FakeProvider : TInterfacedObject, IqsDTDProvider {
    TSGML_DTD* schema = nullptr;
    TSGML_DTD* FindDTD(const std::string& name) override { return name == "Known" ? schema : nullptr; }
};

TEST(SchemaLookup, GoesThroughTheInstalledProvider) {
    EXPECT_THROW(FindDTDByName("Known"), EAssertionFailed);
    TSGML_DTD known("Known");
    IntfPtr<FakeProvider> provider(new FakeProvider);
    provider->schema = &known;
    SetDTDProviderLookup([provider] { return IntfPtr<IqsDTDProvider>(provider.get()); });
    EXPECT_EQ(GetDTDByName("Known"), &known);
    EXPECT_EQ(FindDTDByName("Other"), nullptr);
    EXPECT_EQ(MessageOf([] { GetDTDByName("Other"); }), "Unable to find XML schema: Other");
    SetDTDProviderLookup(nullptr);
}

}  // namespace
