/*
 * Drives the message grid without a visible window and checks its form, its hooks and the calls to
 * its highlighter helper. ShowMessages fills the form with the most severe kind present and goes
 * to the first row, which makes the helper highlight that message. Rows carry the message's index
 * in the full list, so a row number and a message index differ as soon as another kind is left
 * out. The last tests register a grid as a service of a fake application, set as the global
 * TheApp.
 */
#include "framework/messages/message_grid.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"
#include "framework/messages/message_viewer_lookup.h"
#include "framework/tests/message_fixtures.h"

using namespace vessaro;
using namespace vessaro::test;

namespace {

// Records its hooks.
struct HookedGrid : TqsExpressMessageGrid {
    std::vector<std::string> hooks;
    void DoMessagesShown(WindowControl* parent) override { hooks.push_back(parent ? "shown docked" : "shown"); }
    void DoMessagesEmptied() override { hooks.push_back("emptied"); }
};

struct Grid : ::testing::Test {
    IntfPtr<HookedGrid> grid{new HookedGrid};
    IntfPtr<RecordingHelper> helper{new RecordingHelper};
    // The helper is set before anything is shown, as there is no application here to supply a
    // default one.
    void SetUp() override { grid->SetHighlighterHelper(helper); }
};

std::vector<int> RowIndexes(const MessageGridForm& form) {
    std::vector<int> result;
    for (const auto& row : form.Rows()) result.push_back(row.index);
    return result;
}

// One list of kinds with the view expected for it. The rows are indexes into the full list, and
// the counts follow the order of the type nodes.
struct KindCase {
    const char* name;
    std::vector<std::uint8_t> kinds;
    std::uint8_t shownKind;
    std::vector<int> rows;
    std::vector<int> counts;  // errors, warnings, hints
};

class GridShowsMostSevereKind : public Grid, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GridShowsMostSevereKind, InListOrder) {
    const KindCase& c = GetParam();
    std::vector<MessageSpec> specs;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) specs.push_back({c.kinds[i], "m" + std::to_string(i)});
    grid->ShowMessages(MakeMessages(specs));
    const MessageGridForm& form = *grid->FindForm();
    EXPECT_EQ(form.ShownKind(), c.shownKind);
    EXPECT_EQ(form.RowImage(), c.shownKind);
    EXPECT_EQ(form.FocusedTypeNode(), MessageGridForm::TypeNodeOfKind(c.shownKind));
    EXPECT_EQ(RowIndexes(form), c.rows);
    // A type node without messages has a different image, and the command to show its kind is
    // disabled.
    for (int node = 0; node < 3; ++node) {
        EXPECT_EQ(form.TypeNodeCount(node), c.counts[node]) << node;
        EXPECT_EQ(form.TypeNodeImage(node), c.counts[node] ? kImageTypeWithMessages : kImageTypeWithoutMessages);
        EXPECT_EQ(form.IsShowKindEnabled(MessageGridForm::KindOfTypeNode(node)), c.counts[node] > 0);
    }
    EXPECT_EQ(form.FocusedRow(), 0);
}

// In Mixed the kinds 0, 2, 1, 3, 2 make the grid show kind 2. The fatal message at index 3 counts
// as an error, so the rows are 1, 3 and 4 and the counts 3, 1 and 1. OnlyFatal confirms that a
// list without any plain error still shows as kind 2, never as kind 3.
INSTANTIATE_TEST_SUITE_P(
    Lists, GridShowsMostSevereKind,
    ::testing::Values(KindCase{"Mixed", {0, 2, 1, 3, 2}, 2, {1, 3, 4}, {3, 1, 1}},
                      KindCase{"OnlyFatal", {3}, 2, {0}, {1, 0, 0}},
                      KindCase{"WarningsAndHints", {0, 1, 0, 1}, 1, {1, 3}, {0, 2, 2}},
                      KindCase{"OnlyHints", {0, 0}, 0, {0, 1}, {0, 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, RowsCarryTextAndSourceName) {
    // A message without a source gets an empty source name in its row.
    grid->ShowMessages(MakeMessages({{2, "bad tag", FileSource("a.xml")}, {2, "no source"}}));
    EXPECT_EQ(grid->Form().Rows(),
              (std::vector<MessageGridRow>{{0, "bad tag", "a.xml"}, {1, "no source", ""}}));
}

TEST_F(Grid, AnEmptyListShowsNothingAndIsNotEmptied) {
    // A warning list goes first so that there is a shown kind, other than the initial error kind,
    // for the empty list to leave unchanged.
    grid->ShowMessages(MakeMessages({{1, "w"}}));
    grid->ShowMessages(MakeMessages({}));
    const MessageGridForm& form = *grid->FindForm();
    EXPECT_TRUE(form.Rows().empty());
    EXPECT_EQ(form.FocusedRow(), -1);
    EXPECT_EQ(form.ShownKind(), kMessageWarning);  // unchanged
    for (int node = 0; node < 3; ++node) {
        EXPECT_EQ(form.TypeNodeImage(node), kImageTypeWithoutMessages);
        EXPECT_FALSE(form.IsShowKindEnabled(MessageGridForm::KindOfTypeNode(node)));
    }
    // The emptied hook is for a list that loses its messages, not for one that arrives empty. The
    // helper is still told to clear the old list before the new one is announced, but without a
    // row nothing is highlighted.
    EXPECT_EQ(grid->hooks, (std::vector<std::string>{"shown", "shown"}));
    EXPECT_EQ(helper->calls, (std::vector<std::string>{"shown", "highlight 0 w", "cleared", "shown"}));
}

TEST_F(Grid, ShowingReleasesHighlightsOfThePreviousListAndGoesToTheFirstRow) {
    grid->ShowMessages(MakeMessages({{0, "h"}, {2, "e"}}));
    grid->ShowMessages(MakeMessages({{1, "w"}}));
    // The error is the first row of the form but message 1 of its list, and the helper gets the
    // list index. "cleared" has to come before the second "shown", or highlights of the old list
    // would mix with the new one.
    EXPECT_EQ(helper->calls,
              (std::vector<std::string>{"shown", "highlight 1 e", "cleared", "shown", "highlight 0 w"}));
    EXPECT_EQ(grid->hooks, (std::vector<std::string>{"shown", "shown"}));
}

TEST_F(Grid, ShowingWhileDockedHandsTheParentToTheHook) {
    WindowControl panel;
    grid->DockInto(&panel);
    EXPECT_EQ(grid->Form().Parent(), &panel);
    EXPECT_TRUE(grid->Form().Visible());
    grid->ShowMessages(MakeMessages({{2, "e"}}));
    EXPECT_EQ(grid->hooks, (std::vector<std::string>{"shown docked"}));
    grid->HideGrid();
    EXPECT_FALSE(grid->Form().Visible());
    EXPECT_EQ(helper->calls.back(), "cleared");
    // The panel is a local and is destroyed before the fixture's grid, so the form is taken out of
    // it first.
    grid->Undock();
    EXPECT_EQ(grid->Form().Parent(), nullptr);
}

TEST_F(Grid, ChoosingAKindRefillsTheList) {
    grid->ShowMessages(MakeMessages({{0, "h"}, {2, "e"}, {1, "w"}, {3, "f"}}));
    MessageGridForm& form = grid->Form();
    // ChooseKind and FocusTypeNode lead to the same state: choosing a kind moves the focused type
    // node, and focusing a node changes the shown kind.
    form.ChooseKind(kMessageHint);
    EXPECT_EQ(RowIndexes(form), (std::vector<int>{0}));
    EXPECT_EQ(form.FocusedTypeNode(), kTypeNodeHints);
    EXPECT_EQ(form.RowImage(), 0);
    form.FocusTypeNode(kTypeNodeWarnings);
    EXPECT_EQ(form.ShownKind(), kMessageWarning);
    EXPECT_EQ(RowIndexes(form), (std::vector<int>{2}));
    form.FocusTypeNode(kTypeNodeErrors);
    EXPECT_EQ(RowIndexes(form), (std::vector<int>{1, 3}));
    // Focus leaves the first row so that an unwanted refill, which would start again at the top,
    // can be noticed.
    form.FocusRow(1);
    form.ChooseKind(kMessageError);  // the same kind keeps the list as it is
    EXPECT_EQ(form.FocusedRow(), 1);
}

TEST_F(Grid, DoubleClickAndEnterGoToTheFocusedMessage) {
    grid->ShowMessages(MakeMessages({{2, "e0"}, {0, "h"}, {2, "e2"}}));
    // Showing the list has already highlighted e0, so the record is emptied to leave just the
    // calls made by the user's actions.
    helper->calls.clear();
    MessageGridForm& form = grid->Form();
    // Row 1 is message 2, because the hint at index 1 is not among the shown errors. Key 32 is the
    // space bar and must do nothing, while 13 is Enter.
    form.FocusRow(1);
    form.DoubleClick();
    form.KeyDown(32);
    form.FocusRow(0);
    form.KeyDown(13);
    EXPECT_EQ(helper->calls, (std::vector<std::string>{"highlight 2 e2", "highlight 0 e0"}));
}

TEST_F(Grid, ClearEmptiesTheCallersOwnList) {
    grid->Clear();  // no form yet
    EXPECT_EQ(grid->FindForm(), nullptr);
    // The test keeps its own pointer to the list. Its count falling to 0 shows that the grid
    // empties the shared list instead of just letting go of it.
    const auto list = MakeMessages({{2, "e"}, {1, "w"}});
    grid->ShowMessages(list);
    grid->hooks.clear();
    helper->calls.clear();
    grid->Form().ClearMessagesAction();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(grid->Form().Messages(), nullptr);
    EXPECT_TRUE(grid->Form().Rows().empty());
    EXPECT_EQ(grid->Form().TypeNodeCount(kTypeNodeErrors), 0);
    EXPECT_EQ(helper->calls, (std::vector<std::string>{"cleared"}));
    EXPECT_EQ(grid->hooks, (std::vector<std::string>{"emptied"}));
    grid->Clear();  // a form without a list
    EXPECT_EQ(helper->calls.back(), "cleared nil");
}

TEST_F(Grid, RemovingMessagesOfASource) {
    const auto a = FileSource("a.xml");
    const auto b = FileSource("b.xml");
    const auto list = MakeMessages({{2, "ea", a}, {2, "eb", b}, {1, "wa", a}});
    grid->ShowMessages(list);
    grid->hooks.clear();
    grid->RemoveMessagesOfSource(a.get(), true);
    // Both messages of a.xml are gone, so eb moves from index 1 to 0 and its row is renumbered to
    // match.
    EXPECT_EQ(grid->Form().Rows(), (std::vector<MessageGridRow>{{0, "eb", "b.xml"}}));
    // One message is left, so the emptied hook waits for the next removal.
    EXPECT_TRUE(grid->hooks.empty());
    grid->RemoveMessagesOfSource(b.get(), false);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(grid->hooks, (std::vector<std::string>{"emptied"}));
    EXPECT_EQ(helper->calls.back(), "removed b.xml");
}

TEST_F(Grid, RemovingWithoutAFormOnlyTellsTheHelper) {
    const auto a = FileSource("a.xml");
    // The helper may have marks of its own for the source, so it is told even when there is no
    // form, and no form is made for it.
    grid->RemoveMessagesOfSource(a.get(), true);
    EXPECT_EQ(grid->FindForm(), nullptr);
    EXPECT_EQ(helper->calls, (std::vector<std::string>{"removed a.xml by identity"}));
}

TEST_F(Grid, ProgrammingErrorsAssert) {
    EXPECT_THROW(grid->ShowMessages(nullptr), EAssertionFailed);
    EXPECT_THROW(grid->DockInto(nullptr), EAssertionFailed);
    EXPECT_THROW(grid->GoToMessage(0, nullptr), EAssertionFailed);
    grid->DestroyForm();
    // The message is valid this time, so the assertion comes from the missing form.
    const auto m = TqsProcessingMessage::CreateError("e", 0, 1);
    EXPECT_THROW(grid->GoToMessage(0, m.get()), EAssertionFailed);
}

TEST_F(Grid, ADestroyedFormIsMadeAgainWhenNeeded) {
    grid->ShowMessages(MakeMessages({{2, "e"}}));
    grid->DestroyForm();
    EXPECT_EQ(grid->FindForm(), nullptr);
    // Refresh makes a new form, which has no list and starts with errors as its shown kind. The
    // earlier messages do not come back.
    grid->Refresh();
    ASSERT_NE(grid->FindForm(), nullptr);
    EXPECT_EQ(grid->FindForm()->Messages(), nullptr);
    EXPECT_EQ(grid->FindForm()->ShownKind(), kMessageError);
}

TEST(GridInfo, IsTheMessageViewerComponent) {
    IntfPtr<TqsExpressMessageGrid> grid(new TqsExpressMessageGrid);
    EXPECT_EQ(grid->GetGUID(), TGUID::Parse("{46AC6B65-4503-11D3-9637-000000000000}"));
    EXPECT_EQ(grid->GetName(), "MessageViewer");
    EXPECT_EQ(grid->GetCaption(), "MessageViewer");
    EXPECT_EQ(grid->GetDescription(), "For displaying error messages");
    // The grid class does not offer the viewer interface itself. A derived class adds it, as
    // ViewerGrid does below.
    EXPECT_FALSE(SupportsInterface<IqsMessageViewer>(grid.get()));
    EXPECT_EQ(grid->GetHighlighterHelper(), nullptr);  // no application
}

// The grid needs just the services from the application, so the other methods do nothing.
struct FakeApplication : TInterfacedObject, IqsApplication {
    IntfPtr<IqsServices> services{new TqsServices};
    IntfPtr<IqsServices> GetServices() override { return services; }
    void RegisterAddIn(IqsAddInContainer*, const TGUID&, IntfPtr<IInterface>, bool) override {}
    IntfPtr<IqsQ4XApplication> GetQ4XApplication() override { return nullptr; }
};

// A grid registered as the application's message viewer.
struct ViewerGrid : TqsExpressMessageGrid, IqsMessageViewer {};

TEST(GridInApplication, UsesTheDefaultHelperAndServesAsViewer) {
    IntfPtr<FakeApplication> app(new FakeApplication);
    TheApp() = IntfPtr<IqsApplication>(app.get());
    IntfPtr<RecordingHelper> fallback(new RecordingHelper);
    // The default helper is found through the application's services, so it is registered before
    // the grid is used.
    app->services->Register(kHighlighterHelperServiceID, IntfPtr<IInterface>(fallback.get()));
    IntfPtr<ViewerGrid> grid(new ViewerGrid);
    // The cast makes the conversion to IInterface go through the viewer base.
    app->services->Register(kMessageViewerServiceID, IntfPtr<IInterface>(static_cast<IqsMessageViewer*>(grid.get())));
    GetMessageViewer()->ShowMessages(MakeMessages({{2, "e"}}));
    EXPECT_EQ(fallback->calls, (std::vector<std::string>{"shown", "highlight 0 e"}));
    IntfPtr<RecordingHelper> own(new RecordingHelper);
    grid->SetHighlighterHelper(own);
    grid->HideGrid();
    // The new helper gets the clear call although the list was shown through the default one, so
    // the helper is looked up at each call.
    EXPECT_EQ(own->calls, (std::vector<std::string>{"cleared"}));
    // TheApp is global, and other tests count on there being no application.
    TheApp().reset();
}

}  // namespace
