/*
 * Loads action bars from a test document, by action ID and by component name, builds toolbars from
 * them and compares both with one-line texts. The fixture registers two actions, so a reference by
 * ID either finds one of them or stays without action. The two Described overloads turn a bar or a
 * toolbar into text, and setting the two texts side by side shows which items the builder turned
 * into controls. Loaded bars gather in the application's collection. Tests that replace the global
 * component registry put the old one back before they end, as later tests share it.
 */
#include "framework/actions/action_bars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/actions/action_bars_builder.h"
#include "framework/actions/action_bars_loading.h"
#include "framework/actions/action_bars_model.h"
#include "framework/actions/actions_class_library.h"
#include "framework/application/addins.h"
#include "framework/actions/actions_handlers.h"
#include "framework/actions/actions_info.h"
#include "framework/components/component_registry.h"
#include "framework/tests/action_documents.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

using testing_support::LoadActionTestsFile;
using testing_support::LoadActionTestsText;
using testing_support::NamedChild;

// SetUp registers just these two IDs; a reference to another ID appears as "?" in the described
// bar.
const char* const kA = "{00000000-0000-0000-0000-00000000000A}";
const char* const kB = "{00000000-0000-0000-0000-00000000000B}";

// One word per item: "-" for a separator, the action's short caption, "?"
// for an action item without action; "@component" when one is set.
std::string Described(IqsActionbar& bar) {
    std::string text;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const IntfPtr<IqsActionbarItem> item = bar.GetItem(i);
        if (!text.empty()) text += " ";
        if (item->GetKind() == kActionbarItemSeparator) {
            text += "-";
            continue;
        }
        // Whatever is no separator must be an action item here, since the result is dereferenced
        // at once; the second item of TOddBar can't be described this way.
        const auto actionItem = Supports<IqsActionbarActionItem>(item.get());
        text += actionItem->GetAction() ? actionItem->GetAction()->GetShortCaption() : "?";
        if (actionItem->GetComponent()) text += "@" + actionItem->GetComponent()->GetName();
    }
    return text;
}

// One word per control: "|" for a visible separator, else
// caption:width:image:enabled ("on"/"off") of a visible button.
std::string Described(const TqsToolbar97& toolbar) {
    // A button 58 by 24 without image whose action is disabled reads "Cut:58x24:-1:off". A hidden
    // control has "hidden:" in front, so a hidden separator is "hidden:|".
    std::string text;
    for (int i = 0; i < toolbar.ControlCount(); ++i) {
        const Toolbar97Control& control = toolbar.Control(i);
        if (!text.empty()) text += " ";
        if (!control.GetVisible()) text += "hidden:";
        if (dynamic_cast<const ToolbarSep97*>(&control)) {
            text += "|";
            continue;
        }
        // The cast to a reference throws std::bad_cast for a control of a third kind, so such a
        // control fails the test instead of vanishing from the text.
        const auto& button = dynamic_cast<const ToolbarButton97&>(control);
        text += button.GetCaption() + ":" + std::to_string(button.GetWidth()) + "x" +
                std::to_string(button.GetHeight()) + ":" + std::to_string(button.GetImageIndex()) + ":" +
                (button.GetEnabled() ? "on" : "off");
    }
    return text;
}

// Implements just the base item interface and reports kind 2, so it can be used neither as a
// separator nor as an action item.
class TOddItem : public TInterfacedObject, public virtual IqsActionbarItem {
public:
    std::uint8_t GetKind() override { return 2; }
};

// The odd item comes second, so a builder going through the items in order has a good separator
// behind it when it fails. The Add methods give nil because the tests only read from this bar.
class TOddBar : public TInterfacedObject, public virtual IqsActionbar {
public:
    IntfPtr<IqsActionbarItem> AddSeparator() override { return nullptr; }
    IntfPtr<IqsActionbarActionItem> AddActionItem() override { return nullptr; }
    int GetCount() override { return 2; }
    IntfPtr<IqsActionbarItem> GetItem(int index) override {
        return index == 0 ? IntfPtr<IqsActionbarItem>(new TqsActionbarItem_Separator)
                          : IntfPtr<IqsActionbarItem>(new TOddItem);
    }
};

class ActionBars : public ApplicationFixture {
protected:
    // The two actions differ in what a toolbar shows: Cut has a long caption but neither image nor
    // handler, Paste has image index 3 and a handler. The expected texts below rest on these
    // differences.
    void SetUp() override {
        ApplicationFixture::SetUp();
        // Held by the fixture because NamedChild hands out raw pointers to elements of this
        // document.
        document = LoadActionTestsFile("toolbars.QSActionTests");
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        system = app->GetActionSystem();
        const IntfPtr<IqsAction> a = system->Add(kA);
        a->SetShortCaption("Cut");
        a->SetLongCaption("Cut the selection");
        const IntfPtr<IqsAction> b = system->Add(kB);
        b->SetShortCaption("Paste");
        const IntfPtr<IqsQ4XImageListImage> image = app->GetImageListSystem()->Register("16x16")->RegisterImage("P");
        image->SetIndex(3);
        b->SetImage(image);
        b->SetDefaultHandler(IntfPtr<IqsActionHandler>(new TqsBaseActionHandler));
    }

    // Each call appends one more bar to the application's collection, which matters to tests that
    // count or index the bars.
    IntfPtr<IqsActionbar> LoadByIDs() {
        return LoadActionbarByActionIDs(system.get(), app->GetActionbars().get(),
                                        NamedChild(*document, "ToolBar", "ByID"));
    }

    IntfPtr<IqsQ4RMLDocument> document;
    IntfPtr<IqsActionSystem> system;
    // Ten pixels per character.
    TqsToolbar97 toolbar{[](const std::string& text) { return 10 * static_cast<int>(text.size()); }};
};

TEST_F(ActionBars, LoadByIDsKeepsUnknownIDsAndSkipsRefsWithoutID) {
    const IntfPtr<IqsActionbar> bar = LoadByIDs();
    EXPECT_EQ(Described(*bar), "Cut - ? Paste");
    // The item holds the registered action itself, seen through its IQ4XActionInfo interface, and
    // no copy of it.
    EXPECT_EQ(Supports<IqsActionbarActionItem>(bar->GetItem(0).get())->GetAction(),
              IntfPtr<IQ4XActionInfo>(system->Find(kA).get()));
    // The same bar through the other name, appended to the application's bars.
    LoadActionbar(system.get(), app->GetActionbars().get(), NamedChild(*document, "ToolBar", "ByID"));
    // One bar from each of the two loads. The count is asserted because the items are read by
    // index next.
    ASSERT_EQ(app->GetActionbars()->GetCount(), 2);
    EXPECT_EQ(app->GetActionbars()->GetItem(0), bar);
    EXPECT_EQ(Described(*app->GetActionbars()->GetItem(1)), "Cut - ? Paste");
    EXPECT_THROW(app->GetActionbars()->GetItem(2), EListError);
    // Without actions to look in, every reference stays without action.
    EXPECT_EQ(Described(*LoadActionbarByActionIDs(nullptr, app->GetActionbars().get(),
                                                  NamedChild(*document, "ToolBar", "ByID"))),
              "? - ? ?");
}

TEST_F(ActionBars, LoadByNamesTakesTheActionsOfRegistryComponents) {
    const IntfPtr<IQ4XApplication> saved = TheComponentRegistry();
    IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    // Puts a registry made from this factory in the global place; the pointer taken above keeps
    // the former one alive until it is restored.
    CreateQ4XApplication(*factory);
    for (const char* name : {"Open", "Save"}) {
        const IntfPtr<IQ4XComponent> component = TheComponentRegistry()->FindOrAddComponent("Actions", name, nullptr);
        IntfPtr<IQ4XActionInfo> info(new TQ4XActionInfo(1, component));
        info->SetShortCaption(std::string(name) + "!");
        // The loader reaches an action through its component: the name finds the component, and
        // the component's information is the action. A name without component gives an item with
        // neither, hence the bare "?" below.
        component->SetInfo(IntfPtr<IInterface>(info.get()));
    }
    const IntfPtr<IqsActionbar> bar =
        LoadActionbarByActionNames(app->GetActionbars().get(), NamedChild(*document, "ToolBar", "ByName"));
    EXPECT_EQ(Described(*bar), "Open!@Open ? - Save!@Save");

    TqsToolbar97ActionBarBuilder builder(&toolbar, nullptr);
    builder.Build(bar.get());
    // Four items give three controls, as the item without action gets none. "Open!" is 50 pixels
    // wide, 48 after rounding down to a multiple of 16, and 90 with the 42 added.
    EXPECT_EQ(Described(toolbar), "Open!:90x24:-1:on | Save!:90x24:-1:on");
    TheComponentRegistry() = saved;
}

TEST_F(ActionBars, ABuiltToolbarShowsTheBarsItems) {
    const IntfPtr<IqsActionbar> bar = LoadByIDs();
    ImageListControl images(16, 16);
    TqsToolbar97ActionBarBuilder builder(&toolbar, &images);
    // A control from before the build. Build has to remove it, or it would stand in front of Cut
    // in the text.
    toolbar.AddButton();
    builder.Build(bar.get());
    // Cut has no handler and is disabled on the first refresh; Paste has one.
    system->Find(kA)->GetVCLAction()->Update();
    system->Find(kB)->GetVCLAction()->Update();
    // Cut has 30 pixels of text, rounded down to 16, so 58; Paste has 50, rounded down to 48, so
    // 90.
    EXPECT_EQ(Described(toolbar), "Cut:58x24:-1:off | Paste:90x24:3:on");
    EXPECT_TRUE(toolbar.GetVisible());
    EXPECT_FALSE(toolbar.IsArrangingSuspended());
    const auto& cut = dynamic_cast<const ToolbarButton97&>(toolbar.Control(0));
    EXPECT_EQ(cut.GetAction(), system->Find(kA)->GetVCLAction());
    // The class-library action carries the long caption while the button on it shows the short
    // one, so the button's caption is not just the action's.
    EXPECT_EQ(cut.GetAction()->GetCaption(), "Cut the selection");
    EXPECT_EQ(cut.GetLayout(), ButtonLayout::GlyphLeft);
    EXPECT_EQ(cut.GetImages(), &images);
    EXPECT_EQ(cut.GetParent(), &toolbar);
}

TEST_F(ActionBars, ANilBarHidesTheToolbarUntilTheNextBuild) {
    TqsToolbar97ActionBarBuilder builder(&toolbar, nullptr);
    builder.Build(LoadByIDs().get());
    builder.Build(nullptr);
    EXPECT_FALSE(toolbar.GetVisible());
    // Hiding leaves the controls in place. Cut is still "on" because no Update has run yet, and
    // Paste has index 3 even without an image list, since the index comes from the action.
    EXPECT_EQ(Described(toolbar), "Cut:58x24:-1:on | Paste:90x24:3:on");
    const IntfPtr<IqsQ4RMLDocument> other =
        LoadActionTestsText("<QSActionTests><ToolBar Name=\"Other\"><Separator/></ToolBar></QSActionTests>");
    const IntfPtr<IqsActionbar> bar =
        LoadActionbar(system.get(), app->GetActionbars().get(), NamedChild(*other, "ToolBar", "Other"));
    builder.Build(bar.get());
    EXPECT_TRUE(toolbar.GetVisible());
    // The new build replaced the earlier buttons and made the toolbar visible again.
    EXPECT_EQ(Described(toolbar), "|");
}

TEST(ToolbarButtons, WidthIsTheTextWidthRoundedDownTo16Plus42) {
    // 50 goes down to 48 and gives 90; 64 is a multiple of 16 already and gives 106. 15 and 16 lie
    // on the two sides of a step: 0 + 42 and 16 + 42.
    const std::pair<int, int> cases[] = {{50, 90}, {64, 106}, {0, 42}, {15, 42}, {16, 58}};
    for (const auto& [text, width] : cases) EXPECT_EQ(Toolbar97ButtonWidth(text), width) << text;
}

TEST_F(ActionBars, AnItemOfAnotherKindFailsAndResumesArranging) {
    TqsToolbar97ActionBarBuilder builder(&toolbar, nullptr);
    // Hides the toolbar first, so that the last check can tell that a failed build does not show
    // it.
    builder.Build(nullptr);
    IntfPtr<IqsActionbar> odd(new TOddBar);
    EXPECT_THROW(builder.Build(odd.get()), EAssertionFailed);
    // Arranging must be resumed on the way out of the exception too, or the toolbar would stay
    // suspended after a failed build.
    EXPECT_FALSE(toolbar.IsArrangingSuspended());
    EXPECT_FALSE(toolbar.GetVisible());
}

TEST_F(ActionBars, MissingPartsAreAssertionFailures) {
    TSGML_element* element = NamedChild(*document, "ToolBar", "ByID");
    EXPECT_THROW(LoadActionbarByActionIDs(system.get(), nullptr, element), EAssertionFailed);
    EXPECT_THROW(LoadActionbarByActionIDs(system.get(), app->GetActionbars().get(), nullptr), EAssertionFailed);
    EXPECT_THROW(LoadActionbarByActionNames(app->GetActionbars().get(), nullptr), EAssertionFailed);
    const IntfPtr<IQ4XApplication> saved = TheComponentRegistry();
    // Element and bar list are both given here, so the missing registry is what fails. The EXPECT
    // macros do not leave the test, so the registry is restored afterwards.
    TheComponentRegistry() = nullptr;
    EXPECT_THROW(LoadActionbarByActionNames(app->GetActionbars().get(), element), EAssertionFailed);
    TheComponentRegistry() = saved;
    EXPECT_THROW(TqsToolbar97ActionBarBuilder(nullptr, nullptr), EAssertionFailed);
}

}  // namespace
}  // namespace vessaro
