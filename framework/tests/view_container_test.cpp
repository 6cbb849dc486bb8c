/*
 * Drives a TqsMultiDocContainer through embedding, activating, removing and clicking tabs, and
 * checks which view is active and which tab is selected afterwards. The fixture makes a fresh
 * container over the application before each test, and its helpers build views over named
 * documents, so that the checks can speak of "a" or "b" instead of pointers. Where the order of
 * the window calls matters, a recording form stands in for the window and writes them into a log
 * the test owns. The last tests reach a container through the document view manager and through
 * the add-in.
 */
#include "framework/application/view_container.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/application/addins.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

// A document view over a document of the given name; its control is a tag
// the recording form writes into its log.
class TView : public TqsQ4XObject, public virtual IqsDocumentView {
public:
    TView(IntfPtr<IqsDocument> document, int image) : document_(std::move(document)), image_(image) {}
    // Hands out the TView address itself, the type the recording form casts back to.
    void* GetControl() override { return this; }
    int GetID() override { return id_; }
    void SetID(int id) override { id_ = id; }
    void Close(int) override {}
    void ReleaseView() override {}
    IntfPtr<IqsDocument> GetDocument() override { return document_; }
    int GetImageIndex() override { return image_; }
    void LoadDocument(IqsDocument*) override {}
    void SaveDocument(IqsDocument*, const std::string&, bool) override {}

private:
    IntfPtr<IqsDocument> document_;
    int image_;
    int id_ = 0;
};

// Writes what the container tells its window.
class TRecordingForm : public ViewContainerForm {
public:
    // The log is borrowed, so the vector must outlive the form.
    explicit TRecordingForm(std::vector<std::string>& log) : log_(log) {}
    void* Control() override { return nullptr; }
    void GiveTabImages(ImageListControl*) override { log_.push_back("images"); }
    void TabAdded(int index) override { log_.push_back("add " + std::to_string(index)); }
    void TabDeleted(int index) override { log_.push_back("delete " + std::to_string(index)); }
    void TabSelected(int index) override { log_.push_back("select " + std::to_string(index)); }
    void ControlVisible(void* control, bool visible) override {
        // A void* may only go back to the type it came from, here TView*. Casting it straight to
        // IqsDocumentView* could give a wrong address, because the interface is a virtual base.
        log_.push_back(std::string(visible ? "show " : "hide ") +
                       dynamic_cast<IqsDocumentView*>(static_cast<TView*>(control))->GetDocument()->GetName());
    }
    void ShowForm() override { log_.push_back("show form"); }

private:
    std::vector<std::string>& log_;
};

class ViewContainer : public ApplicationFixture {
protected:
    void SetUp() override {
        ApplicationFixture::SetUp();
        // Needs the application, so the base SetUp has to run first.
        container = new TqsMultiDocContainer(IntfPtr<IqsQ4XApplication>(app.get()));
    }
    void TearDown() override {
        // An installed factory may hold a reference to a log local to the test body, which is gone
        // by now, so it must not serve a later container.
        InstallViewContainerForms(nullptr);
        // Dropped before the base TearDown, while the application it was made for is still there.
        container.reset();
        ApplicationFixture::TearDown();
    }
    IntfPtr<IqsDocumentView> NewView(const std::string& name, int image = 0) {
        IntfPtr<IqsDocument> document = app->CreateDocument();
        // The tests expect the bare name back from GetName and as the tab caption: "/docs/a" gives
        // "a".
        document->SetFileName("/docs/" + name);
        return IntfPtr<IqsDocumentView>(new TView(document, image));
    }
    // Embeds and activates a view per name, in order.
    std::vector<IntfPtr<IqsDocumentView>> Embed(const std::vector<std::string>& names) {
        // The caller gets the references, so a view stays valid for checks after its tab is
        // removed. As each view is activated in turn, the last name is the active one on return.
        std::vector<IntfPtr<IqsDocumentView>> views;
        for (const std::string& name : names) {
            views.push_back(NewView(name));
            container->Embed(views.back().get());
            container->Activate(views.back().get());
        }
        return views;
    }
    std::string ActiveName() {
        IntfPtr<IqsDocumentView> active = container->GetActiveView();
        return active ? active->GetDocument()->GetName() : "none";
    }

    IntfPtr<TqsMultiDocContainer> container;
};

// Each row gives the tabs, the active and the removed index, and the expected outcome. Removing
// tab 1 of a, b, c while b is active leaves a, c, and index 1 now holds c. Removing tab 2 while c
// is active leaves no index 2, so the new last tab, b at 1, takes over. With no tab left the
// selection is -1.
TEST_F(ViewContainer, RemovingATabActivatesTheTabNowAtItsIndexOrTheNewLast) {
    struct Case {
        std::vector<std::string> tabs;
        int active;
        int removed;
        std::string nowActive;
        int nowSelected;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, 1, 1, "c", 1},
        {{"a", "b", "c"}, 2, 2, "b", 1},
        {{"a", "b", "c"}, 0, 0, "b", 0},
        {{"a"}, 0, 0, "none", -1},
        // Another tab than the active one: the active view keeps its tab.
        {{"a", "b", "c"}, 2, 0, "c", 1},
        {{"a", "b", "c"}, 0, 2, "a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "remove " << c.removed << " of " << c.tabs.size() << ", active " << c.active);
        // A new container for each row, so that no tabs are left over from the row before.
        container = new TqsMultiDocContainer(IntfPtr<IqsQ4XApplication>(app.get()));
        std::vector<IntfPtr<IqsDocumentView>> views = Embed(c.tabs);
        // Embed left the last tab active; this sets the row's own starting point.
        container->Activate(views[static_cast<size_t>(c.active)].get());
        container->Remove(views[static_cast<size_t>(c.removed)].get());
        EXPECT_EQ(ActiveName(), c.nowActive);
        // The index can change while the view stays: with c active at 2, removing tab 0 moves c to
        // 1.
        EXPECT_EQ(container->SelectedTab(), c.nowSelected);
        EXPECT_EQ(container->TabCount(), static_cast<int>(c.tabs.size()) - 1);
        EXPECT_EQ(container->IndexOf(views[static_cast<size_t>(c.removed)].get()), -1);
    }
}

TEST_F(ViewContainer, ATabShowsItsViewsImageOfTheDocumentImages) {
    IntfPtr<IqsDocumentView> view = NewView("a", 3);
    container->Embed(view.get());
    EXPECT_EQ(container->TabImages(), window.DocumentTypeImages());
    EXPECT_EQ(container->TabCaption(0), "a");
    EXPECT_EQ(container->TabImage(0), 3);
    // Only tab 0 exists, so index 1 is out of range and answers -1 instead of an image.
    EXPECT_EQ(container->TabImage(1), -1);
}

TEST_F(ViewContainer, EmbeddingDoesNotActivateAndActivatingAViewWithoutATabDoesNothing) {
    std::vector<IntfPtr<IqsDocumentView>> views = Embed({"a"});
    IntfPtr<IqsDocumentView> stranger = NewView("b");
    // Embedded without Activate, unlike the views the helper makes: it adds the second tab but
    // must leave "a" active.
    container->Embed(NewView("c").get());
    EXPECT_EQ(ActiveName(), "a");
    container->Activate(stranger.get());
    EXPECT_EQ(ActiveName(), "a");
    EXPECT_EQ(container->SelectedTab(), 0);
    EXPECT_EQ(container->TabCount(), 2);
}

TEST_F(ViewContainer, AViewWithoutADocumentIsReportedAndGetsNoTab) {
    IntfPtr<IqsDocumentView> view(new TView(nullptr, 0));
    container->Embed(view.get());
    EXPECT_EQ(container->TabCount(), 0);
    // An ASSERT, since the next checks index the list and must not run when it is empty.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("No document associated with view."), std::string::npos);
    EXPECT_NE(Shown()[0].find("Context: Embed"), std::string::npos);
}

TEST_F(ViewContainer, TheWindowShowsTheNewActiveControlBeforeHidingTheOldOne) {
    std::vector<std::string> log;
    // Installed before the container below is made; the one from SetUp already exists and does not
    // write to this log.
    InstallViewContainerForms([&log](TqsMultiDocContainer&) { return std::make_unique<TRecordingForm>(log); });
    container = new TqsMultiDocContainer(IntfPtr<IqsQ4XApplication>(app.get()));
    std::vector<IntfPtr<IqsDocumentView>> views = Embed({"a", "b"});
    container->Remove(views[1].get());
    // Embedding b gives "add 1", activating it gives "show b", "select 1" and only then "hide a",
    // so there is no moment with neither control visible. Removing b deletes its tab first and
    // then shows and selects a; no "hide b" is expected.
    EXPECT_EQ(log, (std::vector<std::string>{"images", "add 0", "show a", "select 0", "add 1", "show b",
                                             "select 1", "hide a", "delete 1", "show a", "select 0"}));
}

// Listens to the switch of the active document.
class TSwitchListener : public TInterfacedObject, public virtual IqsEventListener {
public:
    TGUID GetID() override { return TGUID::Parse("{55555555-0000-0000-0000-0000000000EF}"); }
    void Reserved4() override {}
    void HandleQuery(std::int32_t, IInterface*, std::int32_t, std::int32_t, bool&) override {}
    void HandleNotify(std::int32_t eventNumber, IInterface* subject, std::int32_t, std::int32_t) override {
        // The subject arrives as a plain IInterface. A null one, or one that is no document, fails
        // the cast and is noted as "nil".
        auto* document = dynamic_cast<IqsDocument*>(subject);
        notified.emplace_back(eventNumber, document ? document->GetName() : "nil");
    }
    std::vector<std::pair<int, std::string>> notified;
};

TEST_F(ViewContainer, ChoosingATabActivatesItsViewThroughTheDocViewManager) {
    app->GetDocViewManager()->GetViewContainers()->Add(IntfPtr<IqsViewContainer>(container.get()));
    std::vector<IntfPtr<IqsDocumentView>> views = Embed({"a", "b"});
    // The helper only makes tabs; the views are put into the container's view list separately.
    for (const auto& view : views) container->GetViews()->Add(IntfPtr<IqsView>(view.get()));
    IntfPtr<TSwitchListener> listener(new TSwitchListener);
    // Added after the views were activated, so the list holds only what the click causes: exactly
    // one notification, for "a".
    app->GetEventServices()->AddListener(1, IntfPtr<IqsEventListener>(listener.get()));

    container->TabClicked(0);

    EXPECT_EQ(ActiveName(), "a");
    EXPECT_EQ(listener->notified, (std::vector<std::pair<int, std::string>>{{1, "a"}}));
    // Undoes the Add at the start, so that the manager no longer lists the container when TearDown
    // drops it. The checks above are EXPECTs, so a failed one still lets this run.
    app->GetDocViewManager()->GetViewContainers()->Remove(container.get());
}

TEST_F(ViewContainer, TheAddInMakesContainersForTheProgramsApplication) {
    IntfPtr<TqsMultiDocContainerAddIn> addIn(new TqsMultiDocContainerAddIn);
    EXPECT_EQ(addIn->GetName(), "BasicViewContainer");
    IntfPtr<IqsViewContainer> made = addIn->CreateViewContainer();
    ASSERT_TRUE(made);
    // The cast makes both sides the same interface pointer type, so the comparison is one of
    // identity.
    EXPECT_EQ(made->GetApplication().get(), static_cast<IqsQ4XApplication*>(app.get()));
    EXPECT_EQ(made->GetViews()->GetCount(), 0);
}

}  // namespace
}  // namespace vessaro
