/*
 * Tests how documents are opened, shown, saved and closed through the application's document list
 * and its view manager. Opening picks the best scoring editor add-in, finds or creates a view
 * container, loads the file into a new editor and activates it; closing may ask about changes,
 * then releases the editor. Small editor, container and listener classes take the place of real
 * ones and record what reaches them, the editors in one log shared with the fixture. Nearly all of
 * the tests install their add-ins first, since a file needs both a container and an editor.
 * Messages to the user are read back through Shown, and the answers to questions are set on the
 * headless host.
 */
#include "framework/application/documents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/addins.h"
#include "framework/application/doc_view_manager.h"
#include "framework/application/view_base.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// Identities for the test add-ins. kPlain belongs to an add-in that is no document editor,
// kContainerGuid to the one that creates view containers.
constexpr const char* kEditorA = "{55555555-0000-0000-0000-00000000000A}";
constexpr const char* kEditorB = "{55555555-0000-0000-0000-00000000000B}";
constexpr const char* kPlain = "{55555555-0000-0000-0000-00000000000C}";
constexpr const char* kContainerGuid = "{55555555-0000-0000-0000-00000000000D}";

// Head and tail of the message for unsupported situations. Tests put the detail between the two
// and compare the whole text.
const std::string kNotImplemented = "Sorry, this feature/command is not implemented yet:\r\n\r\n";
const std::string kNotImplementedEnd =
    "\r\n\r\nIf it seems like we've totally forgotten this feature, please contact support!";

using TLog = std::vector<std::string>;

// An editor that writes what is done to it into the test's log.
class TEditor : public TqsViewBase, public virtual IqsDocumentEditor {
public:
    // Keeps a reference to the log, so the log has to outlive the editor.
    TEditor(std::string name, TLog& log) : name_(std::move(name)), log_(log) {}
    void* GetControl() override { return nullptr; }
    // Does not close by itself but hands over to the view manager, which decides between closing
    // the whole document and closing this one view. ReleaseView is called in the course of that.
    void Close(int saveOption) override { TheApplication()->GetDocViewManager()->View_Close(this, saveOption); }
    void ReleaseView() override {
        // The name is read before the document is let go, as document_ is null afterwards.
        log_.push_back(name_ + " released " + document_->GetName());
        document_.reset();
    }
    IntfPtr<IqsDocument> GetDocument() override { return document_; }
    int GetImageIndex() override { return 0; }
    void LoadDocument(IqsDocument* document) override {
        // Holds the document until ReleaseView, which keeps it alive as long as the editor shows
        // it.
        document_ = document;
        log_.push_back(name_ + " loaded " + document->GetName());
    }
    // Logs the target name and writes nothing, so saving in these tests leaves the files on disk
    // unchanged.
    void SaveDocument(IqsDocument*, const std::string& fileName, bool saveAs) override {
        log_.push_back(name_ + (saveAs ? " saved as " : " saved ") + fileName);
    }

private:
    std::string name_;
    TLog& log_;
    IntfPtr<IqsDocument> document_;
};

// Keeps the embedded views in order; removing the active one activates the
// last that remains, as a tabbed container does.
class TContainer : public TqsViewBase, public virtual IqsViewContainer {
public:
    TContainer() : views_(TheApplication()->CreateViews()) {}
    void* GetControl() override { return nullptr; }
    // Takes the view in without activating it; Activate is a separate step.
    void Embed(IqsView* view) override { embedded_.emplace_back(view); }
    // The view is erased first, so a replacement can only come from those that remain. After that
    // the pointer is merely compared, not followed, since erasing may have released the last
    // reference. Removing a view that is not active leaves the active one alone.
    void Remove(IqsView* view) override {
        std::erase_if(embedded_, [view](const IntfPtr<IqsView>& v) { return v.get() == view; });
        if (active_ == view) active_ = embedded_.empty() ? nullptr : embedded_.back().get();
    }
    IntfPtr<IqsDocumentView> GetActiveView() override { return Supports<IqsDocumentView>(active_); }
    void Activate(IqsView* view) override { active_ = view; }
    void Show() override {}
    IntfPtr<IqsViews> GetViews() override { return views_; }

    bool Embeds(IqsView* view) const {
        return std::any_of(embedded_.begin(), embedded_.end(), [view](const auto& v) { return v.get() == view; });
    }

private:
    IntfPtr<IqsViews> views_;
    std::vector<IntfPtr<IqsView>> embedded_;
    // Does not own the view. Remove has to replace it when the active view leaves, or it would
    // point at a view no longer embedded.
    IqsView* active_ = nullptr;
};

class TContainerAddIn : public TTestAddIn, public virtual IqsViewContainerAddIn {
public:
    TContainerAddIn() : TTestAddIn(kContainerGuid, "Tabs") {}
    IntfPtr<IqsViewContainer> CreateViewContainer() override { return IntfPtr<IqsViewContainer>(new TContainer); }
};

class TEditorAddIn : public TTestAddIn, public virtual IqsDocumentEditorAddIn {
public:
    TEditorAddIn(const std::string& guid, const std::string& name, TLog& log) : TTestAddIn(guid, name), log_(log) {}
    // An extension missing from the table scores 0, which counts as being unable to edit the file.
    int GetEditScore(IqsDocument* document) override {
        auto found = scores.find(document->GetExtension());
        return found == scores.end() ? 0 : found->second;
    }
    bool WantsMasterView(IqsDocument*) override { return wantsMaster; }
    IntfPtr<IqsDocumentEditor> CreateEditor() override {
        // With createsEditor switched off a null editor is returned, to test how the manager
        // reports such an add-in.
        return createsEditor ? IntfPtr<IqsDocumentEditor>(new TEditor(GetName(), log_)) : nullptr;
    }
    // Differs from the 0 that the editor itself returns, so a test can tell that a document's
    // image comes from the add-in.
    int GetImageIndex(IqsDocument*) override { return 7; }

    // Keys are lower-case extensions without the dot, the form in which GetExtension returns them.
    std::map<std::string, int> scores;
    bool wantsMaster = true;
    bool createsEditor = true;

private:
    TLog& log_;
};

// Records notifications with the name of their document and can refuse an activation. The tests
// use event 1 for activation and event 2 for a changed modified state.
class TListener : public TInterfacedObject, public virtual IqsEventListener {
public:
    TGUID GetID() override { return TGUID::Parse("{55555555-0000-0000-0000-0000000000EE}"); }
    void Reserved4() override {}
    void HandleQuery(std::int32_t eventNumber, IInterface*, std::int32_t, std::int32_t, bool& handled) override {
        // Setting handled refuses the activation; leaving it untouched lets it go ahead.
        if (eventNumber == 1 && refuseActivation) handled = true;
    }
    void HandleNotify(std::int32_t eventNumber, IInterface* subject, std::int32_t, std::int32_t) override {
        // A null subject, or one that is no document, is recorded as "nil". This is how a test
        // sees that no document is active any more.
        auto* document = dynamic_cast<IqsDocument*>(subject);
        notified.emplace_back(eventNumber, document ? document->GetName() : "nil");
    }
    bool refuseActivation = false;
    std::vector<std::pair<int, std::string>> notified;
};

// Accepts add-ins except the one of the given name, and nothing else.
class TRefuse : public TInterfacedObject, public virtual IqsAcceptFilter {
public:
    explicit TRefuse(std::string name) : name_(std::move(name)) {}
    // What is not a component is refused whatever its name. A filter made with an empty name
    // therefore accepts named add-ins but refuses documents and views.
    bool Accepts(IInterface* candidate) override {
        auto* component = dynamic_cast<IqsComponent*>(candidate);
        return component && component->GetName() != name_;
    }

private:
    std::string name_;
};

class Documents : public ApplicationFixture {
protected:
    void SetUp() override {
        ApplicationFixture::SetUp();
        // The editors are created here but not installed, so that tests can choose the add-ins and
        // their order. B starts without scores and cannot edit anything until a test gives it
        // some.
        editorA = new TEditorAddIn(kEditorA, "A", log);
        editorB = new TEditorAddIn(kEditorB, "B", log);
        editorA->scores["pas"] = 2;
        listener = new TListener;
        // One listener serves both events, so notified keeps them in the order in which they
        // arrive.
        app->GetEventServices()->AddListener(1, IntfPtr<IqsEventListener>(listener.get()));
        app->GetEventServices()->AddListener(2, IntfPtr<IqsEventListener>(listener.get()));
    }
    void TearDown() override {
        // A test may have left the answer at Cancel or Negative, so it is set again before the
        // documents are closed.
        HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
        try {
            documents()->CloseAll(soDontSave);
        } catch (const EAbort&) {
        }
        ApplicationFixture::TearDown();
        HeadlessHost().SetOutput(&std::cerr);
    }

    void Install(const TGUID& category, IqsComponent* object) {
        // The object is wrapped in a counted pointer at once, so a test can pass a newly created
        // add-in without holding it itself.
        app->RegisterInternalAddIn(category, IntfPtr<IInterface>(object))->SetInstalled(true);
    }
    // The usual set-up: a container add-in, then editors A and B.
    void InstallStandard() {
        // The container add-in is required, as without one no file opens. A is installed before B,
        // which decides between equal scores.
        Install(kViewContainerAddInsCategory, new TContainerAddIn);
        Install(kDocumentEditorAddInsCategory, editorA.get());
        Install(kDocumentEditorAddInsCategory, editorB.get());
    }
    IntfPtr<IqsDocuments> documents() { return app->GetDocuments(); }
    IntfPtr<IqsDocViewManager> manager() { return app->GetDocViewManager(); }
    IntfPtr<IqsDocument> Open(const std::string& name, IqsAcceptFilter* filter = nullptr) {
        // The file is written first because opening a missing file raises an error.
        return documents()->Open(scratch.Write(name, "text"), filter);
    }
    TContainer* FirstContainer() {
        // Expects that a container already exists, so it is called after a file has been opened.
        // The result is a plain pointer, valid while something else holds the container.
        return dynamic_cast<TContainer*>(manager()->GetViewContainers()->GetItem(0).get());
    }
    std::vector<std::string> OpenNames() {
        std::vector<std::string> names;
        for (int i = 0; i < documents()->GetCount(); ++i) names.push_back(documents()->GetItem(i)->GetName());
        return names;
    }

    ScratchDirectory scratch;
    // Declared before the add-ins, which refer to it, so it is destroyed after the fixture's
    // pointers to them.
    TLog log;
    IntfPtr<TEditorAddIn> editorA;
    IntfPtr<TEditorAddIn> editorB;
    IntfPtr<TListener> listener;
};

TEST(DocumentFileName, NameDirectoryAndExtensionComeFromThePath) {
    struct Case {
        const char* path;
        const char* name;
        const char* directory;
        const char* extension;
    };
    // The directory keeps its last slash and the extension loses its dot and capitals. Only the
    // last dot separates: Topic.Main.Xml gives the name Topic.Main and the extension xml. Without
    // a dot the whole file name is the name and the extension is empty.
    for (const Case& c : {Case{"/src/lib/Unit1.PAS", "Unit1", "/src/lib/", "pas"},
                          Case{"/help/Topic.Main.Xml", "Topic.Main", "/help/", "xml"},
                          Case{"/help/README", "README", "/help/", ""}}) {
        IntfPtr<IqsDocument> document(new TqsQ4XDocument);
        document->SetFileName(c.path);
        EXPECT_EQ(document->GetFileName(), c.path);
        EXPECT_EQ(document->GetName(), c.name) << c.path;
        EXPECT_EQ(document->GetDirectory(), c.directory) << c.path;
        EXPECT_EQ(document->GetExtension(), c.extension) << c.path;
    }
}

TEST_F(Documents, OpenLoadsTheFileIntoANewMasterEditorAndActivatesIt) {
    InstallStandard();
    // The document type is taken from the file's content: the word after DOCTYPE becomes
    // "helpunit".
    const std::string file = scratch.Write("Unit1.pas", "<!DOCTYPE helpunit>\n");
    IntfPtr<IqsDocument> document = documents()->Open(file, nullptr);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetDocType(), "helpunit");
    EXPECT_EQ(document->GetImageIndex(), 7);
    EXPECT_FALSE(document->GetModified());
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Unit1"});
    EXPECT_EQ(log, TLog{"A loaded Unit1"});

    IntfPtr<IqsDocumentView> editor = document->GetMasterView();
    ASSERT_TRUE(editor);
    TContainer* container = FirstContainer();
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->Embeds(editor.get()));
    EXPECT_EQ(container->GetActiveView(), editor);
    // The cast selects the interface base of the container, so that both sides are pointers of the
    // same type.
    EXPECT_EQ(window.GetActiveViewContainer().get(), static_cast<IqsViewContainer*>(container));
    // The container is numbered first, then the editor as it joins the views.
    EXPECT_EQ(container->GetID(), 1);
    EXPECT_EQ(editor->GetID(), 2);
    EXPECT_EQ(app->FindViewByID(2), IntfPtr<IqsView>(editor));
    // Opening raises a single activation and no modified event, although the document has just
    // been loaded.
    EXPECT_EQ(listener->notified, (std::vector<std::pair<int, std::string>>{{1, "Unit1"}}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Documents, ViewsAreNumberedOnceAndFoundByTheirNumber) {
    const IntfPtr<IqsViews> views = app->CreateViews();
    const IntfPtr<TEditor> first(new TEditor("first", log));
    const IntfPtr<TEditor> second(new TEditor("second", log));
    const IntfPtr<TEditor> numbered(new TEditor("numbered", log));
    // Numbered before it joins the views, to show that Add keeps an existing number.
    numbered->SetID(1000);
    // Zero means that a view has no number yet.
    EXPECT_EQ(first->GetID(), 0);
    views->Add(IntfPtr<IqsView>(first.get()));
    views->Add(IntfPtr<IqsView>(second.get()));
    views->Add(IntfPtr<IqsView>(numbered.get()));
    EXPECT_NE(first->GetID(), 0);
    EXPECT_NE(second->GetID(), first->GetID());
    EXPECT_EQ(numbered->GetID(), 1000);
    // Compares the objects behind the interfaces: the view found must be the very one that was
    // added.
    EXPECT_EQ(views->FindByID(second->GetID())->GetImplementor(), static_cast<IInterface*>(second.get()));
    EXPECT_EQ(views->FindByID(1000)->GetImplementor(), static_cast<IInterface*>(numbered.get()));
}

TEST_F(Documents, OpenedDocumentIsFoundByItsFileNameIgnoringCase) {
    InstallStandard();
    IntfPtr<IqsDocument> document = Open("Unit1.pas");
    // Only the file name is in capitals; the directory part stays as it is.
    const std::string upper = scratch.Path() + "/UNIT1.PAS";
    EXPECT_EQ(documents()->FindByFileName(upper, nullptr), document);
    EXPECT_EQ(app->FindDocumentView(upper, nullptr), document->GetMasterView());
    // File gives a path without creating anything, and no document was opened under it.
    EXPECT_FALSE(documents()->FindByFileName(scratch.File("Unit2.pas"), nullptr));
    // Accepts named add-ins alone, so the open document and its view are turned down although the
    // name matches.
    IntfPtr<IqsAcceptFilter> addInsOnly(new TRefuse(""));
    EXPECT_FALSE(documents()->FindByFileName(upper, addInsOnly.get()));
    EXPECT_FALSE(app->FindDocumentView(upper, addInsOnly.get()));
}

TEST_F(Documents, BestScoringEditorWinsAndTheFirstInstalledWinsATie) {
    struct Case {
        int scoreA;
        int scoreB;
        const char* refused;
        const char* expected;
    };
    InstallStandard();
    // At 2 to 2 the first installed add-in, A, wins; at 2 to 3 B does. In the fourth case the
    // scores are equal again but the filter refuses A, so B gets the file. In the last, A scores 0
    // and drops out.
    for (const Case& c : {Case{2, 2, "", "A loaded Unit1"}, Case{2, 3, "", "B loaded Unit1"},
                          Case{3, 2, "", "A loaded Unit1"}, Case{2, 2, "A", "B loaded Unit1"},
                          Case{0, 1, "", "B loaded Unit1"}}) {
        SCOPED_TRACE(std::to_string(c.scoreA) + " " + std::to_string(c.scoreB) + " " + c.refused);
        editorA->scores["pas"] = c.scoreA;
        editorB->scores["pas"] = c.scoreB;
        // Drops the "released" line that closing the document left behind in the round before.
        log.clear();
        IntfPtr<IqsAcceptFilter> filter(new TRefuse(c.refused));
        IntfPtr<IqsDocument> document = Open("Unit1.pas", filter.get());
        ASSERT_TRUE(document);
        EXPECT_EQ(log, TLog{c.expected});
        // Closed so that the next round opens the file anew and has to choose an editor again.
        document->Close(soDontSave);
    }
}

TEST_F(Documents, NoEditorForTheFileIsSaidAndNothingOpens) {
    InstallStandard();
    // A scores only pas and B nothing, so neither can edit a txt file.
    const std::string file = scratch.Write("notes.txt", "");
    EXPECT_FALSE(documents()->Open(file, nullptr));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Sorry, no editor for: " + file});
    EXPECT_EQ(documents()->GetCount(), 0);
    // No container may be left behind, so the lack of an editor has to be noticed before one is
    // set up.
    EXPECT_EQ(manager()->GetViewContainers()->GetCount(), 0);
}

TEST_F(Documents, ARunTimeDatabaseIsToldToBeBrowsed) {
    InstallStandard();
    // Written in capitals to show that this kind of file is recognised whatever the case of its
    // extension. It gets a message of its own in place of the usual one about a missing editor.
    const std::string file = scratch.Write("SampleLib.Q4R", "");
    EXPECT_FALSE(documents()->Open(file, nullptr));
    EXPECT_EQ(Shown(), std::vector<std::string>{"There is no editor for the run-time database " + file +
                                                ": browse it with Browse on its output (select the output in the "
                                                "project tree), or open it in VessaroBrowser."});
    EXPECT_EQ(documents()->GetCount(), 0);
}

TEST_F(Documents, FilterRefusingTheOnlyScoringEditorLeavesNoEditor) {
    InstallStandard();
    // A is the only add-in with a score for pas, so refusing it leaves B with 0 and nothing to
    // choose.
    IntfPtr<IqsAcceptFilter> refuseA(new TRefuse("A"));
    const std::string file = scratch.Write("Unit1.pas", "");
    EXPECT_FALSE(documents()->Open(file, refuseA.get()));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Sorry, no editor for: " + file});
}

TEST_F(Documents, OpeningAMissingFileRaises) {
    InstallStandard();
    // File only builds the path, whereas Write would create the file, so this one does not exist.
    const std::string file = scratch.File("gone.pas");
    try {
        documents()->Open(file, nullptr);
        FAIL();
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "File not found:\r\n\r\n" + file);
    }
    EXPECT_EQ(documents()->GetCount(), 0);
}

TEST_F(Documents, EditorAddInOfTheWrongKindIsReportedAndPassedOver) {
    Install(kViewContainerAddInsCategory, new TContainerAddIn);
    // Installed in the editors' category without being an editor add-in. It must be reported once,
    // and the search must then go on to A.
    Install(kDocumentEditorAddInsCategory, new TTestAddIn(kPlain, "Plain"));
    Install(kDocumentEditorAddInsCategory, editorA.get());
    ASSERT_TRUE(Open("Unit1.pas"));
    EXPECT_EQ(log, TLog{"A loaded Unit1"});
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "The application contains a bug: \r\n\r\nDocumentEditor AddIn's implementation isn't of "
                           "correct interface\r\n\r\nContext: IqsDocuments.Open\r\n\r\nPlease drop us a bug report "
                           "unless there is evidence that we know about this bug."});
}

TEST_F(Documents, WithoutAContainerAddInNothingOpens) {
    Install(kDocumentEditorAddInsCategory, editorA.get());
    EXPECT_FALSE(Open("Unit1.pas"));
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Unable to start-up a ViewContainer, probably because no ViewContainers are loaded."});
    // The document must not stay in the list after the failure, and the empty log shows that no
    // editor loaded it.
    EXPECT_EQ(documents()->GetCount(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Documents, AddInThatCreatesNoEditorIsReportedAndNothingOpens) {
    InstallStandard();
    editorA->createsEditor = false;
    EXPECT_FALSE(Open("Unit1.pas"));
    // Inside the quotes the apostrophe of the maker's name is doubled, so Maker's appears as
    // 'Maker''s'.
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "AddIn 'A caption' from 'Maker''s' did something terribly wrong (bug): \r\n\r\nDidn't "
                           "create DocumentEditor\r\n\r\nContext: \r\n\r\nPlease send an email to the guilty part."});
    EXPECT_EQ(documents()->GetCount(), 0);
}

TEST_F(Documents, SecondFileReusesTheViewContainer) {
    InstallStandard();
    IntfPtr<IqsDocument> first = Open("Unit1.pas");
    IntfPtr<IqsDocument> second = Open("Unit2.pas");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(manager()->GetViewContainers()->GetCount(), 1);
    TContainer* container = FirstContainer();
    EXPECT_TRUE(container->Embeds(first->GetMasterView().get()));
    EXPECT_TRUE(container->Embeds(second->GetMasterView().get()));
    EXPECT_EQ(container->GetActiveView(), second->GetMasterView());
    // The container took number 1 and the first editor 2. No second container is created, so this
    // editor gets 3.
    EXPECT_EQ(second->GetMasterView()->GetID(), 3);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Unit1", "Unit2"}));
}

TEST_F(Documents, ModifiedEventIsRaisedOnlyWhenTheStateChanges) {
    InstallStandard();
    IntfPtr<IqsDocument> document = Open("Unit1.pas");
    // Removes the activation that opening the file recorded, so that only changes of state remain
    // to be compared.
    listener->notified.clear();
    document->SetModified(true);
    document->SetModified(true);
    EXPECT_TRUE(document->GetModified());
    EXPECT_TRUE(documents()->AnyModified());
    EXPECT_EQ(listener->notified, (std::vector<std::pair<int, std::string>>{{2, "Unit1"}}));
    document->SetModified(false);
    document->SetModified(false);
    EXPECT_FALSE(documents()->AnyModified());
    // The list is not cleared in between: four calls give two entries, one for the change to
    // modified and one for the change back.
    EXPECT_EQ(listener->notified, (std::vector<std::pair<int, std::string>>{{2, "Unit1"}, {2, "Unit1"}}));
}

TEST_F(Documents, SaveWritesThroughTheEditorAndClearsModified) {
    InstallStandard();
    IntfPtr<IqsDocument> document = Open("Unit1.pas");
    document->SetModified(true);
    log.clear();
    listener->notified.clear();
    document->Save();
    EXPECT_EQ(log, TLog{"A saved " + scratch.File("Unit1.pas")});
    EXPECT_FALSE(document->GetModified());
    // The event comes from saving, which takes the modified state back to false.
    EXPECT_EQ(listener->notified, (std::vector<std::pair<int, std::string>>{{2, "Unit1"}}));
}

TEST_F(Documents, SaveAsWritesTheNewNameButTheDocumentKeepsItsOwn) {
    InstallStandard();
    IntfPtr<IqsDocument> document = Open("Unit1.pas");
    document->SetModified(true);
    log.clear();
    const std::string newName = scratch.File("Other.pas");
    // Behaves like saving a copy: the editor is given the new name, the document keeps its path
    // and name, and it still counts as saved.
    document->SaveAs(newName);
    EXPECT_EQ(log, TLog{"A saved as " + newName});
    EXPECT_EQ(document->GetFileName(), scratch.File("Unit1.pas"));
    EXPECT_EQ(document->GetName(), "Unit1");
    EXPECT_FALSE(document->GetModified());
}

TEST_F(Documents, SavingADocumentWithoutARunningEditorRaises) {
    // Created directly and never opened, so no editor is showing it.
    IntfPtr<IqsDocument> document = app->CreateDocument();
    document->SetFileName("/x/Loose.pas");
    try {
        document->Save();
        FAIL();
    } catch (const EAbort&) {
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal error: Unable to find running editor for /x/Loose.pas");
    }
}

TEST_F(Documents, SaveAllSavesModifiedOnlyOrEveryDocumentInOrder) {
    InstallStandard();
    IntfPtr<IqsDocument> first = Open("Unit1.pas");
    IntfPtr<IqsDocument> second = Open("Unit2.pas");
    second->SetModified(true);
    log.clear();
    // True limits saving to modified documents, so Unit1 is skipped. The later call with false
    // writes both in opening order, Unit2 included although it is unmodified by then.
    documents()->SaveAll(true);
    EXPECT_EQ(log, TLog{"A saved " + scratch.File("Unit2.pas")});
    log.clear();
    documents()->SaveAll(false);
    EXPECT_EQ(log, (TLog{"A saved " + scratch.File("Unit1.pas"), "A saved " + scratch.File("Unit2.pas")}));
}

TEST_F(Documents, CloseAllWithoutSavingClosesLastFirstAndAsksNothing) {
    InstallStandard();
    Open("a.pas");
    Open("b.pas")->SetModified(true);
    Open("c.pas");
    log.clear();
    documents()->CloseAll(soDontSave);
    // Closing runs from the last document to the first. The changes in b are dropped without a
    // question and without a "saved" line.
    EXPECT_EQ(log, (TLog{"A released c", "A released b", "A released a"}));
    EXPECT_EQ(documents()->GetCount(), 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Documents, CloseWithSaveOptionsAndAnswers) {
    struct Case {
        int option;
        HeadlessAnswer answer;
        bool asked;
        bool saved;
    };
    InstallStandard();
    // In the first two cases the answer contradicts the option, which shows that it is not
    // consulted: soSave saves despite No, soDontSave discards despite Yes. With soAsk the answer
    // decides.
    for (const Case& c : {Case{soSave, HeadlessAnswer::Negative, false, true},
                          Case{soDontSave, HeadlessAnswer::Affirmative, false, false},
                          Case{soAsk, HeadlessAnswer::Affirmative, true, true},
                          Case{soAsk, HeadlessAnswer::Negative, true, false}}) {
        SCOPED_TRACE(std::to_string(c.option) + (c.answer == HeadlessAnswer::Affirmative ? " yes" : " no"));
        IntfPtr<IqsDocument> document = Open("Unit1.pas");
        document->SetModified(true);
        HeadlessHost().SetAnswer(c.answer);
        // Messages pile up over the rounds, so the count is noted here and only what was added
        // after it is compared.
        const size_t shownBefore = Shown().size();
        log.clear();
        document->Close(c.option);
        TLog expected;
        if (c.saved) expected.push_back("A saved " + scratch.File("Unit1.pas"));
        // Saving, where it happens, has to come before the release, because the editor gives up
        // its document there.
        expected.push_back("A released Unit1");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(documents()->GetCount(), 0);
        // The test still holds the document, but closing has detached it from its editor.
        EXPECT_FALSE(document->GetMasterView());
        const std::vector<std::string> shown = Shown();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<long>(shownBefore), shown.end()),
                  c.asked ? std::vector<std::string>{"Save changes to " + scratch.File("Unit1.pas") + "?"}
                          : std::vector<std::string>{});
    }
}

TEST_F(Documents, CancelAtTheSaveQuestionLeavesTheDocumentOpenAndModified) {
    InstallStandard();
    IntfPtr<IqsDocument> document = Open("Unit1.pas");
    document->SetModified(true);
    log.clear();
    HeadlessHost().SetAnswer(HeadlessAnswer::Cancel);
    // Cancel raises EAbort before anything has been saved or released. That is why the log is
    // empty and the document stays open, modified and embedded.
    EXPECT_THROW(document->Close(soAsk), EAbort);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Save changes to " + scratch.File("Unit1.pas") + "?"});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(document->GetModified());
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Unit1"});
    EXPECT_TRUE(document->GetMasterView());
    EXPECT_TRUE(FirstContainer()->Embeds(document->GetMasterView().get()));
}

TEST_F(Documents, UnknownSaveOptionRaises) {
    InstallStandard();
    IntfPtr<IqsDocument> document = Open("Unit1.pas");
    try {
        // Not one of the save options. The document is unmodified, so the error shows that the
        // option is checked even when there is nothing to save.
        document->Close(3);
        FAIL();
    } catch (const EAbort&) {
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Programmatic error: Undefined option given to Document_MaybeSave method.");
    }
    EXPECT_EQ(documents()->GetCount(), 1);
}

TEST_F(Documents, ClosingADocumentActivatesTheRemainingViewOrNone) {
    InstallStandard();
    Open("a.pas");
    IntfPtr<IqsDocument> b = Open("b.pas");
    listener->notified.clear();
    b->Close(soDontSave);
    // With b gone the container falls back to its last remaining view, and the activation of a is
    // announced.
    EXPECT_EQ(listener->notified, (std::vector<std::pair<int, std::string>>{{1, "a"}}));
    EXPECT_EQ(app->GetActiveDocument(), documents()->GetItem(0));
    listener->notified.clear();
    documents()->GetItem(0)->Close(soDontSave);
    // After the last document an activation is still announced, now without a subject, which the
    // listener records as "nil".
    EXPECT_EQ(listener->notified, (std::vector<std::pair<int, std::string>>{{1, "nil"}}));
}

TEST_F(Documents, ActivatingADocumentShowsItsEditorUnlessAListenerRefuses) {
    InstallStandard();
    IntfPtr<IqsDocument> a = Open("a.pas");
    IntfPtr<IqsDocument> b = Open("b.pas");
    a->Activate();
    EXPECT_EQ(FirstContainer()->GetActiveView(), a->GetMasterView());
    // The listener now refuses when asked, so Activate must raise EAbort before the container
    // switches views. No notification may follow.
    listener->refuseActivation = true;
    listener->notified.clear();
    EXPECT_THROW(b->Activate(), EAbort);
    EXPECT_EQ(FirstContainer()->GetActiveView(), a->GetMasterView());
    EXPECT_TRUE(listener->notified.empty());
    // Switched back so that closing the documents in the tear-down meets no refusal.
    listener->refuseActivation = false;
}

TEST_F(Documents, ActivatingADocumentWithoutAnEditorIsNotImplemented) {
    // Created without being opened, so it has no master view that could be activated.
    IntfPtr<IqsDocument> document = app->CreateDocument();
    EXPECT_THROW(document->Activate(), EAbort);
    EXPECT_EQ(Shown(), std::vector<std::string>{kNotImplemented +
                                                "Unsupported situation in Document_activate, primaryEditor=nil" +
                                                kNotImplementedEnd});
}

TEST_F(Documents, ClosingTheMasterViewClosesTheDocumentAndAnotherViewOnlyItself) {
    InstallStandard();
    IntfPtr<IqsDocument> document = Open("Unit1.pas");
    IntfPtr<IqsDocumentView> second(new TEditor("second", log));
    // The second view is set up by hand: it has to load the document, be embedded in the container
    // and join the container's views. The last two are separate lists, and closing must take it
    // out of both.
    second->LoadDocument(document.get());
    TContainer* container = FirstContainer();
    container->Embed(second.get());
    container->GetViews()->Add(second);
    // Follows the container with 1 and the master editor with 2.
    EXPECT_EQ(second->GetID(), 3);
    // Only the master view stands for the document's file.
    EXPECT_EQ(container->GetViews()->FindDocumentView(document->GetFileName(), nullptr), document->GetMasterView());
    EXPECT_EQ(DocumentOfView(second.get()), document);
    // A container is a view but shows no document, so the result is null.
    EXPECT_FALSE(DocumentOfView(static_cast<IqsViewContainer*>(container)));

    log.clear();
    // No question is asked and the document stays open, since this is not its master view.
    second->Close(soAsk);
    EXPECT_EQ(log, TLog{"second released Unit1"});
    EXPECT_EQ(container->GetViews()->IndexOf(second.get()), -1);
    EXPECT_FALSE(container->Embeds(second.get()));
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Unit1"});

    log.clear();
    document->GetMasterView()->Close(soDontSave);
    EXPECT_EQ(log, TLog{"A released Unit1"});
    EXPECT_EQ(documents()->GetCount(), 0);
}

TEST_F(Documents, DocumentWithoutAMasterViewCannotBeClosed) {
    InstallStandard();
    // The editor still opens and loads the file but is not made the document's master view, which
    // closing depends on.
    editorA->wantsMaster = false;
    IntfPtr<IqsDocument> document = Open("Unit1.pas");
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->GetMasterView());
    EXPECT_THROW(document->Close(soDontSave), EAbort);
    EXPECT_EQ(Shown(), std::vector<std::string>{kNotImplemented +
                                                "Non-MasterView documents not supported yet. "
                                                "(ViewManager.Document_Close" +
                                                kNotImplementedEnd});
    IntfPtr<IqsView> editor = FirstContainer()->GetViews()->GetItem(0);
    EXPECT_THROW(manager()->View_Close(editor.get(), soDontSave), EAbort);
    // Looks at the latest message only, because the one from the first attempt is still in the
    // list.
    EXPECT_EQ(Shown().back(), kNotImplemented +
                                  "Non-mastered Documents not implemented yet. DocViewManager.View_Close" +
                                  kNotImplementedEnd);
    EXPECT_EQ(documents()->GetCount(), 1);
    // Taken out of the list by hand, because the tear-down could not close it either.
    documents()->Remove(document.get());
}

TEST_F(Documents, ClosingAViewThatIsNoDocumentViewIsNotImplemented) {
    InstallStandard();
    ASSERT_TRUE(Open("Unit1.pas"));
    // The container is itself a view, so it can be passed here, but it is no document view.
    EXPECT_THROW(manager()->View_Close(FirstContainer(), soDontSave), EAbort);
    EXPECT_EQ(Shown(), std::vector<std::string>{kNotImplemented + "View_Close: Not DocumentView" +
                                                kNotImplementedEnd});
}

TEST_F(Documents, ClosingTheContainerAsksFromTheLastViewAndStopsAtCancel) {
    InstallStandard();
    IntfPtr<IqsDocument> a = Open("a.pas");
    IntfPtr<IqsDocument> b = Open("b.pas");
    a->SetModified(true);
    b->SetModified(true);
    // Keeps the container alive while the manager closes it and drops it from its own list.
    IntfPtr<IqsViewContainer> container(FirstContainer());
    bool canClose = true;

    HeadlessHost().SetAnswer(HeadlessAnswer::Cancel);
    EXPECT_THROW(manager()->ViewContainer_Close(container.get(), nullptr, canClose), EAbort);
    // The question is about b, the last view, and Cancel stops everything there: a is never asked
    // about, and both documents and the container stay.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Save changes to " + scratch.File("b.pas") + "?"});
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(manager()->GetViewContainers()->GetCount(), 1);

    HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
    log.clear();
    manager()->ViewContainer_Close(container.get(), nullptr, canClose);
    // Each document is finished before the next begins: b is saved and released, then a. The
    // container goes once it is empty.
    EXPECT_EQ(log, (TLog{"A saved " + scratch.File("b.pas"), "A released b", "A saved " + scratch.File("a.pas"),
                         "A released a"}));
    EXPECT_EQ(documents()->GetCount(), 0);
    EXPECT_EQ(manager()->GetViewContainers()->GetCount(), 0);
}

TEST_F(Documents, ViewsNumberOnlyUnnumberedViewsAndFindThemByID) {
    IntfPtr<IqsViews> views = app->CreateViews();
    IntfPtr<IqsView> numbered(new TEditor("n", log));
    IntfPtr<IqsView> fresh(new TEditor("f", log));
    // A number given beforehand, which Add must leave alone.
    numbered->SetID(40);
    views->Add(numbered);
    views->Add(fresh);
    EXPECT_EQ(numbered->GetID(), 40);
    // The fresh view gets 1, not 41: numbers set by hand do not move the application's own count.
    EXPECT_EQ(fresh->GetID(), 1);
    EXPECT_EQ(views->FindByID(40), numbered);
    // Positions start at 0 in the order of adding and have nothing to do with the numbers; -1
    // means that a view is not in the list.
    EXPECT_EQ(views->IndexOf(fresh.get()), 1);
    EXPECT_FALSE(views->FindByID(2));
    views->Remove(numbered.get());
    EXPECT_EQ(views->IndexOf(numbered.get()), -1);
}

}  // namespace
}  // namespace vessaro
