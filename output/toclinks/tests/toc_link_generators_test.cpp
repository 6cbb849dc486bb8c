// The contents link generators: the overview link, unit links from the
// Delphi model, component books with their members, and a link-generator
// item finding its generator in the registry.

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "foundation/logging/logger.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/status_reporter.h"
#include "objectmodel/delphimodel/delphi_model.h"
#include "objectmodel/tests/shipped_models_fixture.h"
#include "output/toclinks/toc_link_generators.h"
#include "output/topics/link_translators.h"
#include "output/topicstructure/toc_items.h"
#include "output/topicstructure/topic_structure.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_groups.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_routines.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {
namespace {

using testing_support::ShippedModelsFixture;
using V = TOPascal_Visibility;

// Topic ids "idh_" + the names joined by "_"; a member named NoTopic has none.
class JoiningTranslator final : public TInterfacedObject, public IVessaro_SymbolLinkTranslator {
public:
    std::string SymbolToTopicID(const TqsSymbolName& symbol) override {
        // Gives the tests a member without a topic, which the component books have to leave out.
        if (symbol.InnerName == "NoTopic") return {};
        std::string id = "idh";
        // Empty parts are skipped together with their underscore: a unit gives idh_Zeta, a member
        // idh_Shapes_TShape_Draw.
        for (const std::string* part : {&symbol.OuterName, &symbol.MiddleName, &symbol.InnerName})
            if (!part->empty()) id += "_" + *part;
        return id;
    }
};

class WarningList final : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        // Other kinds of entry are dropped, so a test can compare the whole list with the warnings
        // it expects.
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

// Task arguments that give only a project.
class ProjectOnlyTaskArgs final : public TInterfacedObject, public IQ4RBuildProcess_ExecuteTaskArgs {
public:
    explicit ProjectOnlyTaskArgs(IntfPtr<IVessaroProject> project) : project_(std::move(project)) {}
    IntfPtr<IVessaroProject> GetProject() override { return project_; }
    std::uint8_t GetBuildDepth() override { return kBuildDepthNormal; }
    IntfPtr<IQ4ROutputs_ReadOnly> GetOutputs() override { return nullptr; }
    // With no variables and no current task, these arguments suit the overview generator alone of
    // the three; the component generator would stop at its assertion.
    IntfPtr<IQ4RBuildProcess_Variables> GetVariables() override { return nullptr; }
    IntfPtr<IqsProcessingMessages> GetMessages() override { return nullptr; }
    IntfPtr<IQ4XStatusReporter> GetStatusReporter() override { return nullptr; }
    void SetStatusReporter(IntfPtr<IQ4XStatusReporter>) override {}
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetCurrentTask() override { return nullptr; }

private:
    IntfPtr<IVessaroProject> project_;
};

// The tree below a collection, one item a line, indented by level.
void Print(IQ4RTOC_ItemCollection& collection, std::string& out, int level = 0) {
    // Turns the tree into text so that a test can compare titles, ids, nesting and order in one
    // expectation.
    for (int i = 0; i < collection.GetCount(); ++i) {
        const IntfPtr<IQ4RTOC_Item> item = collection.GetItem(i);
        out += std::string(static_cast<std::size_t>(level) * 2, ' ') + item->GetTitle();
        if (!item->GetID().empty()) out += " = " + item->GetID();
        // A book's own link is printed after an arrow, and GetLink is called only once HasLink has
        // said yes.
        if (const auto book = Supports<IQ4RTOC_TopicBook>(item.get()); book && book->HasLink())
            out += " -> " + book->GetLink()->GetTitle() + " = " + book->GetLink()->GetID();
        out += "\n";
        // Books are collections themselves and get printed one level deeper; a plain link is not
        // one, which ends the recursion.
        if (const auto children = Supports<IQ4RTOC_ItemCollection>(item.get())) Print(*children, out, level + 1);
    }
}

// Holds a contents tree, a joining translator and a unit structure with the single unit Shapes, to
// which the tests add their classes.
struct LinkGenerators : ShippedModelsFixture {
    WarningList warnings;
    // Declared after warnings because it refers to that list: members are destroyed in reverse
    // order, so logging ends before the list is gone.
    std::unique_ptr<LoggerScope> logging = std::make_unique<LoggerScope>(warnings);
    TQ4RTOC toc;
    JoiningTranslator translator;
    IntfPtr<TQ4RUnitStructure> structure{new TQ4RUnitStructure};
    TOPascal_Unit* unit = nullptr;

    void SetUp() override {
        RegisterTOCLinkGenerators(*factory);
        ShippedModelsFixture::SetUp();
        auto made = std::make_unique<TOPascal_Unit>();
        made->Name = "Shapes";
        // The raw pointer is taken before the move, as made is empty afterwards; the structure
        // owns the unit and has to outlive its use.
        unit = made.get();
        structure->AddUnit(std::move(made));
    }

    // The id carries the name of the generator to look up, while the title sets the link's text or
    // the outer book's.
    IntfPtr<TQ4RTOC_TOCLinkGenerator> Item(const std::string& name, const std::string& title = {}) {
        IntfPtr<TQ4RTOC_TOCLinkGenerator> item(new TQ4RTOC_TOCLinkGenerator(&toc, nullptr));
        item->SetID(name);
        item->SetTitle(title);
        return item;
    }
    std::string Tree(IQ4RTOC_ItemCollection& item) {
        std::string out;
        Print(item, out);
        return out;
    }

    TOPascal_Class* AddClass(const std::string& name, const std::string& ancestor, bool component) {
        auto made = std::make_unique<TOPascal_Class>();
        made->Name = name;
        made->AncestorName = ancestor;
        TOPascal_Class* added = unit->AddClass(name, std::move(made));
        // Marked by hand, because the ancestors used here do not lead to a component class.
        if (component) added->MarkAsComponent();
        return added;
    }
    template <class Member>
    static std::unique_ptr<Member> Made(const std::string& name, V visibility) {
        auto member = std::make_unique<Member>();
        // A method keeps its name in Signature, the other members in Name. The choice is made at
        // compile time, so the branch not taken need not fit the member type.
        if constexpr (std::is_same_v<Member, TOPascal_Method>)
            member->Signature = name;
        else
            member->Name = name;
        member->Visibility = visibility;
        return member;
    }
};

// The first case has no title and gets the default one. In the second, the percent sign becomes an
// underscore and the tab disappears, so A%B, tab, C ends as A_BC.
TEST_F(LinkGenerators, OverviewLinkTitleAndId) {
    struct Case {
        const char* title;
        const char* project;
        const char* expected;
    } const cases[] = {
        {"", "My Lib.1", "Overview = IDH_Library_My_Lib_1\n"},
        {"Start here", "A%B\tC", "Start here = IDH_Library_A_BC\n"},
    };
    for (const Case& c : cases) {
        const auto item = Item("Overview", c.title);
        AddOverviewLink(*item, c.project);
        EXPECT_EQ(Tree(*item), c.expected) << c.project;
    }
}

TEST_F(LinkGenerators, AnItemFindsItsGeneratorByName) {
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    project->SetName("My Lib.1");
    // Shared by both items below, so what the second one does to the arguments can be seen after
    // the first.
    const IntfPtr<IQ4RTocLinkGeneratorArgs> args(new TQ4RTocLinkGeneratorArgs(
        IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs>(new ProjectOnlyTaskArgs(project)),
        Registry().MustFindCategory(kTOCLinkGeneratorsCategory)));
    // Written in lower case on purpose: the registered name is Overview, and the lookup must
    // ignore case.
    const auto overview = Item("overview");
    const auto unknown = Item("Nowhere", "Lost");
    overview->GenerateLinks(args.get());
    unknown->GenerateLinks(args.get());
    EXPECT_EQ(Tree(*overview), "Overview = IDH_Library_My_Lib_1\n");
    // The failed lookup of the second item has not replaced the current item, which is still the
    // one whose generator ran.
    EXPECT_EQ(args->GetCurrentItem().get(), overview.get());
    EXPECT_EQ(Tree(*unknown), "");
    // An unknown generator is reported as one warning and leaves the item empty; it does not
    // throw, so the remaining items can still be made.
    EXPECT_EQ(warnings.texts, std::vector<std::string>{"Unable to find TocLinkGenerator: Nowhere"});
}

TEST_F(LinkGenerators, TheThreeGeneratorsAreRegistered) {
    const IntfPtr<IQ4XComponentCategory> category = Registry().MustFindCategory(kTOCLinkGeneratorsCategory);
    for (const char* name : {"Overview", "UnitLinks", "ComponentLinks"}) {
        const IntfPtr<IQ4XComponent> component = category->FindComponent(name);
        // Stops before a missing component would be dereferenced, and names the one that is
        // missing.
        ASSERT_TRUE(component) << name;
        EXPECT_TRUE(Supports<IQ4RTocLinkGenerator>(component->GetActiveInstance().get())) << name;
    }
}

TEST_F(LinkGenerators, UnitLinksFollowTheModelsUnits) {
    // With neither title nor model there is nothing to add, not even a book.
    const auto untitled = Item("UnitLinks");
    AddUnitLinks(*untitled, translator);
    EXPECT_EQ(Tree(*untitled), "");
    // Without a model instance a title still gives its (empty) book.
    const auto titled = Item("UnitLinks", "Units");
    AddUnitLinks(*titled, translator);
    EXPECT_EQ(Tree(*titled), "Units\n");

    // AddUnitLinks is not handed the model, so creating this instance is what makes the units
    // visible to it. The pointer is held until the end of the test.
    const IntfPtr<IQ4X_Object> code = TDelphi_DelphiCode::CreateInstance();
    // Added out of alphabetical order: the links must keep the model's order, with Zeta before
    // Alpha.
    for (const char* name : {"Zeta", "Alpha"}) {
        const IntfPtr<IQ4X_Object> modelUnit = TDelphi_Unit::CreateInstance();
        TDelphi_Unit::SetName(modelUnit.get(), name);
        TDelphi_DelphiCode::GetUnits(code.get())->Add(modelUnit.get());
    }
    const auto filled = Item("UnitLinks", "Units");
    AddUnitLinks(*filled, translator);
    EXPECT_EQ(Tree(*filled), "Units\n  Zeta = idh_Zeta\n  Alpha = idh_Alpha\n");
}

TEST_F(LinkGenerators, ComponentBooksListMembersWithTheirDeclaringClass) {
    // An ordinary class: it gets no book, but its published Color must appear under TShape. Secret
    // is private and must not appear anywhere.
    TOPascal_Class* base = AddClass("TBase", "TObject", false);
    base->AddProperty(Made<TOPascal_Property>("Color", V::Published));
    base->AddProperty(Made<TOPascal_Property>("Secret", V::Private));
    TOPascal_Class* shape = AddClass("TShape", "TBase", true);
    shape->AddProperty(Made<TOPascal_Property>("Width", V::Published));
    // Published like Width, yet missing from the expected tree, because the translator gives it an
    // empty id.
    shape->AddProperty(Made<TOPascal_Property>("NoTopic", V::Published));
    shape->AddMethod("Draw", Made<TOPascal_Method>("Draw", V::Published));
    shape->AddEvent(Made<TOPascal_Event>("OnClick", V::Published));
    AddClass("TPlain", "TObject", false)->AddProperty(Made<TOPascal_Property>("Size", V::Published));
    // A component whose one property is public, which the limit of published leaves out. Its book
    // remains, with a link but no sub-books.
    AddClass("TQuiet", "TObject", true)->AddProperty(Made<TOPascal_Property>("Hidden", V::Public));
    // Called once all classes are in place: TShape knows its ancestor just by the name TBase, and
    // the inherited Color depends on that tie.
    structure->Link();

    const auto item = Item("ComponentLinks", "Components");
    AddComponentLinks(*item, *structure, translator, static_cast<std::uint8_t>(V::Published));
    // The item's title becomes the outer book. Below it, inherited and own members are sorted
    // together, each id names the declaring class, and the sub-books come as properties, methods
    // and events.
    EXPECT_EQ(Tree(*item),
              "Components\n"
              "  TQuiet -> TQuiet = idh_Shapes_TQuiet\n"
              "  TShape -> TShape = idh_Shapes_TShape\n"
              "    Properties\n"
              "      Color    (TBase) = idh_Shapes_TBase_Color\n"
              "      Width = idh_Shapes_TShape_Width\n"
              "    Methods\n"
              "      Draw = idh_Shapes_TShape_Draw\n"
              "    Events\n"
              "      OnClick = idh_Shapes_TShape_OnClick\n");
}

// Covers the early return of AddComponentLinks. The item has a title, yet not even its outer book
// may appear, unlike AddUnitLinks, which adds the titled book when it has no units.
TEST_F(LinkGenerators, ComponentLinksWithoutComponentsAddNothing) {
    AddClass("TPlain", "TObject", false);
    structure->Link();
    const auto item = Item("ComponentLinks", "Components");
    AddComponentLinks(*item, *structure, translator, static_cast<std::uint8_t>(V::Published));
    EXPECT_EQ(Tree(*item), "");
}

}  // namespace
}  // namespace vessaro
