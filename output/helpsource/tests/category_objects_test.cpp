// The category objects: categories of the build's system, one category's
// texts and entries by kind, entries, and categories named by tags.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/categoryobjects/category_objects.h"
#include "output/helpsource/documented_object_base.h"
#include "output/helpsource/tests/helpsource_fixture.h"
#include "sourceanalysis/doctags/javadoc_tags.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {
namespace {

using testing_support::HelpSourceTest;

// An output that holds no topic of any symbol.
class NoLinks final : public TInterfacedObject, public IVessaro_CombinedLinkTranslator {
public:
    // The empty string means "no topic". With it, a category's TopicURL comes out empty, while an
    // entry's falls back to the symbol's display text.
    std::string SymbolToHyperLink(TqsSymbolName&) override { return {}; }
};

// A declaration whose tags the test gives.
class TaggedDeclaration final : public TQ4R_TemplatoObject_Base {
public:
    std::string ClassName() const override { return "TaggedDeclaration"; }
    // Name and unit are constants, so the object needs no model behind them; its categories come
    // from the tags of the object passed to SetDocObject.
    std::string GetName() const override { return "MaxSize"; }
    std::string GetUnitName() const override { return "Units"; }
};

struct CategoryObjects : HelpSourceTest {
    IntfPtr<TqsCategorySystem> system{new TqsCategorySystem};

    // A category left without a title answers the Title query with its name: Add("Empty") is
    // written as "Empty".
    IntfPtr<IqsCategory> Add(const std::string& name, const std::string& title = {}) {
        IntfPtr<IqsCategory> category = system->CreateCategory(nullptr, name);
        category->SetTitle(title);
        return category;
    }
    // For a unit-level symbol or a class, owner holds the name and inner stays empty; for a
    // member, inner holds the member's name.
    void AddEntry(IqsCategory& category, TqsSymbolKind kind, const std::string& owner, const std::string& inner,
                  const std::string& text = {}) {
        auto symbol = std::make_unique<TqsSymbolName>();
        symbol->SetSymbol(kind, "Units", owner, inner);
        // The "display " prefix makes a fallback to this text recognisable in the output: TShape
        // and Draw give "display Draw". It has to be set before the symbol is moved into the entry
        // below.
        symbol->LinkText = "display " + (inner.empty() ? owner : inner);
        const IntfPtr<IqsCategoryEntry> entry = system->CreateEntry();
        entry->SetSymbol(std::move(symbol));
        entry->SetText(text);
        category.AddEntry(entry.get());
    }
    // Runs the template Run with the given others beside it.
    std::string Run(const std::string& text, const std::string& others = {},
                    IntfPtr<IVessaro_CombinedLinkTranslator> links = nullptr) {
        // The main template and its helpers go into one file, so the text can name the templates
        // in others as enumerator targets. The category system must be in the binding before
        // Prepare hands it to the engine.
        THelpSourceBinding binding = Binding(scratch.Write("Run.tpl", "<Template Name=Run>" + text + "</Template>" + others));
        binding.CategorySystem = system;
        // A null argument keeps the translator that the fixture's binding already has.
        if (links) binding.CombinedLinkTranslator = links;
        engine.ClearTemplates();
        engine.Prepare(binding);
        // Output collects in the engine, so it is emptied before the run; otherwise a second Run
        // in the same test would return the first one's text too.
        engine.ClearOutput();
        engine.RequireTemplate("Run").Execute();
        return engine.CollectedText();
    }
};

TEST_F(CategoryObjects, EnumCategoriesDeliversEveryCategoryEmptyOnesToo) {
    AddEntry(*Add("Drawing", "Drawing things"), TqsSymbolKind::Class, "TShape", "");
    Add("Empty");
    AddEntry(*Add("Io"), TqsSymbolKind::Routine, "ReadAll", "");
    // The first item counts as even, which gives the flags e, o, e. The category without entries
    // is still written, just without the "n", and ValidName is the name in lower case.
    EXPECT_EQ(Run("[%Categories.EnumCategories>>C%]",
                  "<Template Name=C>[[%Category.Title%]/[%Category.ValidName%]/"
                  "[%If Category.IsEven%]e[%Else%]o[%Endif%]/[%If Category.HasEntries%]n[%Endif%]]</Template>"),
              "[Drawing things/drawing/e/n][Empty/empty/o/][Io/io/e/n]");
    // One category with entries is enough for a yes, although "Empty" has none.
    EXPECT_EQ(Run("[%If Categories.HasAnyWithEntries%]yes[%Else%]no[%Endif%]"), "yes");
}

TEST_F(CategoryObjects, HasAnyWithEntriesIsFalseWithoutEntries) {
    // A category does exist here, so the "no" comes from its missing entries and not from an empty
    // system.
    Add("Empty");
    EXPECT_EQ(Run("[%If Categories.HasAnyWithEntries%]yes[%Else%]no[%Endif%]"), "no");
}

TEST_F(CategoryObjects, KindQueriesAndEnumeratorsTakeTheirKinds) {
    // One category mixes four kinds, with a class between the two properties, so an enumerator
    // that ignored kinds would show foreign entries. Properties of interfaces and of classes count
    // as the same kind of entry for HasProperties and EnumProperties.
    const IntfPtr<IqsCategory> mixed = Add("Mixed");
    AddEntry(*mixed, TqsSymbolKind::InterfaceProperty, "IShape", "Area", "the area");
    AddEntry(*mixed, TqsSymbolKind::Class, "TShape", "");
    AddEntry(*mixed, TqsSymbolKind::ClassProperty, "TShape", "Width");
    AddEntry(*mixed, TqsSymbolKind::Constant, "MaxSize", "");
    // Each row pairs a flag with the enumerator that must agree with it. Even and odd are counted
    // within the enumerated kind: TShape.Width is the third entry of the category but the second
    // property, hence "o", and MaxSize is the fourth entry but the first constant, hence "e". A
    // "no " row keeps the template's blank and shows that the enumerator wrote nothing.
    struct Case {
        const char* has;
        const char* enumerator;
        const char* expected;
    } const cases[] = {
        {"HasProperties", "EnumProperties", "yes IShape.Area,e,the area;TShape.Width,o,;"},
        {"HasClasses", "EnumClasses", "yes TShape,e,;"},
        {"HasGlobalConstants", "EnumConstants", "yes MaxSize,e,;"},
        {"HasMethods", "EnumMethods", "no "},
        {"HasEvents", "EnumEvents", "no "},
        {"HasUnits", "EnumUnits", "no "},
        {"HasInterfaces", "EnumInterfaces", "no "},
        {"HasRoutines", "EnumRoutines", "no "},
        {"HasOtherTypes", "EnumOtherTypes", "no "},
        {"HasGlobalVariables", "EnumVariables", "no "},
    };
    const std::string entry =
        "<Template Name=E>[%CategoryEntry.LinkText%],[%If CategoryEntry.IsEven%]e[%Else%]o[%Endif%],"
        "[%CategoryEntry.Summary%];</Template>";
    for (const Case& c : cases) {
        const std::string text = std::string("[%Categories.EnumCategories>>C%]");
        // The row's flag and enumerator are spliced into the template text, so a misspelt name in
        // the table would change what the template asks for.
        const std::string category = std::string("<Template Name=C>[%If Category.") + c.has +
                                     "%]yes[%Else%]no[%Endif%] [%Category." + c.enumerator + ">>E%]</Template>";
        EXPECT_EQ(Run(text, category + entry), c.expected) << c.has;
    }
}

TEST_F(CategoryObjects, TopicIdsAndLinksOfCategoriesAndEntries) {
    // The blank in the name shows how identifiers are formed: the category becomes
    // idh_cat_shape_tools, while the entry's identifier keeps the case of TShape and Draw.
    AddEntry(*Add("Shape Tools"), TqsSymbolKind::ClassMethod, "TShape", "Draw");
    // A TopicURL is the identifier with ".htm" when the output has the topic. With NoLinks the
    // category's TopicURL is empty, which leaves two blanks in a row in the second expected text.
    const std::string templates =
        "<Template Name=C>[%Category.TopicID%] [%Category.TopicURL%] [%Category.EnumMethods>>E%]</Template>"
        "<Template Name=E>[%CategoryEntry.TopicID%] [%CategoryEntry.TopicURL%]</Template>";
    EXPECT_EQ(Run("[%Categories.EnumCategories>>C%]", templates),
              "idh_cat_shape_tools idh_cat_shape_tools.htm IDH_TShape_Draw IDH_TShape_Draw.htm");
    // Without a topic in the output an entry's link is its display text.
    EXPECT_EQ(Run("[%Categories.EnumCategories>>C%]", templates, IntfPtr<IVessaro_CombinedLinkTranslator>(new NoLinks)),
              "idh_cat_shape_tools  IDH_TShape_Draw display Draw");
}

TEST_F(CategoryObjects, AnEntryObjectWithoutEntryWritesNothing) {
    // No enumerator surrounds these queries, so the entry object was never filled. The angle
    // brackets prove that the template ran and that the queries between them wrote nothing.
    EXPECT_EQ(Run("<[%CategoryEntry.LinkText%][%CategoryEntry.TopicURL%][%CategoryEntry.TopicID%]"
                  "[%If CategoryEntry.HasSummary%]x[%Endif%]>"),
              "<>");
}

TEST_F(CategoryObjects, SetFromTagFindsTheCategoryOrMakesOne) {
    const IntfPtr<IqsCategory> known = Add("Drawing", "Drawing things");
    known->SetDesc("How shapes are drawn");
    known->SetSummary("Shapes");
    AddEntry(*known, TqsSymbolKind::Class, "TShape", "");
    Run("");
    // The same category object serves both calls below, so values left over from the first tag
    // would show up in the second result.
    TqsTemplatoLanguage_Category& category = engine.Category();
    const std::string query = "[%Category.Title%]|[%Category.Description%]|[%Category.Summary%]|"
                              "[%Category.ValidName%]|[%If Category.HasEntries%]entries[%Endif%]|"
                              "[%If Category.HasClasses%]classes[%Endif%]|[%Category.EnumClasses>>E%]";
    const std::string entry = "<Template Name=E>[%CategoryEntry.LinkText%]</Template>";
    // Run cannot be used here, because the tag has to be read between Prepare, which supplies the
    // category system, and Execute, which queries the result.
    auto runWithTag = [&](const std::string& name) {
        // The tag is read before the templates run, as an enumerator would.
        const std::string file = scratch.Write("Run.tpl", "<Template Name=Run>" + query + "</Template>" + entry);
        THelpSourceBinding binding = Binding(file);
        binding.CategorySystem = system;
        engine.ClearTemplates();
        engine.Prepare(binding);
        category.SetFromTag(TJavaDocTag(TJavaDocTagType::Category, "", name));
        engine.ClearOutput();
        engine.RequireTemplate("Run").Execute();
        return engine.CollectedText();
    };
    // The lookup ignores case: "DRAWING" finds "Drawing", and the stored title is written instead
    // of the tag's spelling.
    EXPECT_EQ(runWithTag("DRAWING"), "Drawing things|How shapes are drawn|Shapes|drawing|entries|classes|TShape");
    // An unknown name right after a known one keeps nothing of it.
    EXPECT_EQ(runWithTag("New Things"), "New Things|...to be written...||new_things|||");
    // Reading the unknown tag added the category to the system itself, where it is found again in
    // another case.
    EXPECT_TRUE(system->GetCategories()->FindCategory("new things"));
}

TEST_F(CategoryObjects, WithoutCategorySystemTheQueriesAssert) {
    // This engine was never prepared, so it has no category system; the fixture's own engine is
    // not involved.
    TqsVessaro_TemplatoEngine unbound;
    // The query is evaluated directly, since without Prepare there is no template to run it from.
    EXPECT_THROW(unbound.Categories().FindBooleanQuery("HasAnyWithEntries")->Evaluate(), EAssertionFailed);
    EXPECT_THROW(unbound.Category().SetFromTag(TJavaDocTag(TJavaDocTagType::Category, "", "X")), EAssertionFailed);
}

TEST_F(CategoryObjects, TaggedDeclarationsEnumerateTheirCategories) {
    Add("Drawing", "Drawing things");
    TaggedDeclaration declaration;
    TOPascal_Constant constant;
    // "Drawing" is in the system already, without a description, and "Other" is not. The pair
    // therefore covers both the found and the newly made category in one enumeration.
    for (const char* name : {"Drawing", "Other"})
        constant.GetOrCreateDocTags()->AddTag(std::make_unique<TJavaDocTag>(TJavaDocTagType::Category, "", name));
    declaration.SetDocObject(&constant);
    // The templates reach the test's object under the name "Declaration", which must be registered
    // before Run prepares the texts that use it.
    engine.RegisterObjectInstance("Declaration", &declaration);
    const std::string others = "<Template Name=C>[%Category.Title%]/[%Category.Description%];</Template>"
                               "<Template Name=ViaBase>[%BaseObject.EnumCategories>>C%]</Template>";
    EXPECT_EQ(Run("[%If Declaration.HasCategories%]has [%Endif%][%Declaration.EnumCategories>>C%]", others),
              "has Drawing things/;Other/...to be written...;");
    // Merely enumerating the tags has put the unknown category into the system.
    EXPECT_TRUE(system->GetCategories()->FindCategory("Other"));
    // "BaseObject" answers for the declaration current in it; the system
    // holds "Other" now, without a description.
    {
        // The declaration is current in "BaseObject" for this block, and the template has to
        // execute inside it.
        const TBaseObjectScope current(engine.BaseObject(), &declaration);
        // "ViaBase" was loaded by the Run above along with the other templates, so it is executed
        // without another Prepare.
        engine.ClearOutput();
        engine.RequireTemplate("ViaBase").Execute();
        EXPECT_EQ(engine.CollectedText(), "Drawing things/;Other/;");
    }
    // The templates are dropped while the local declaration they query still exists.
    engine.ClearTemplates();
}

}  // namespace
}  // namespace vessaro
