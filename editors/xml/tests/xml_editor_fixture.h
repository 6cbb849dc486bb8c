/*
 * Gives the editor tests an application in which a file can be opened, edited, refreshed and
 * closed without a display. SetUp registers a view container and the script provider, then puts
 * recording viewers into process-wide hooks, so that messages from a parse or a failed load end up
 * in objects a test can read. Open returns the document and EditorOf finds the XML editor behind
 * it. TearDown closes documents and containers before it puts the hooks back, so nothing reports
 * to a viewer that is gone. The spelling engine is defined here but handed over by the test that
 * needs it.
 */
#pragma once
// The XML editor opened through the documents' Open: the XML commands'
// application with the view container, a colouring-script service over
// our Sections.txt, a recording message viewer for refreshes, topic files
// in a scratch directory, and a spelling engine that knows one wrong word.

#include <set>
#include <string>

#include "editors/schemas/script_addins.h"
#include "editors/xml/tests/xml_commands_fixture.h"
#include "editors/xml/xml_editor_view.h"
#include "foundation/spelling/spell_checker.h"
#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/document_interfaces.h"
#include "framework/application/view_container.h"
#include "framework/components/addin_interfaces.h"
#include "framework/messages/message_viewer_lookup.h"

namespace vessaro {

// The help-source script for every name asked.
class TestScriptProvider : public TqsServiceBase, public virtual IqsSyntaxMemoScriptProvider {
public:
    explicit TestScriptProvider(IntfPtr<TqsScriptParser> script) : script_(std::move(script)) {}
    // Answers for the help-source schema and returns null for other names, so an editor with a
    // different schema gets no colouring script from here.
    IntfPtr<TqsScriptParser> GetParser(const std::string& name) override {
        return SameText(name, "QSHelpSource") ? script_ : nullptr;
    }
    bool EditParserOptions(const std::string&) override { return false; }

private:
    IntfPtr<TqsScriptParser> script_;
};

// Keeps what it was last shown.
class RecordingMessageViewer : public TInterfacedObject, public IqsMessageViewer {
public:
    // Keeps a reference to the latest list and drops the one before. The counter tells a second
    // showing from a first, which the list alone could not.
    void ShowMessages(IntfPtr<IqsProcessingMessages> messages) override {
        shown = messages;
        ++shows;
    }
    // Forgets the list but leaves the counter alone, so the count covers the viewer's whole life.
    void Clear() override { shown.reset(); }
    void RemoveMessagesOfSource(IqsSourceInfo*, bool) override {}
    void DockInto(WindowControl*) override {}
    void Undock() override {}
    void Refresh() override {}
    void HideGrid() override {}
    IntfPtr<IqsMessageViewerHighlighterHelper> GetHighlighterHelper() override { return nullptr; }
    void SetHighlighterHelper(IntfPtr<IqsMessageViewerHighlighterHelper>) override {}

    IntfPtr<IqsProcessingMessages> shown;
    int shows = 0;
};

// Keeps the messages a failed load showed.
class RecordingErrorViewer : public TInterfacedObject, public IqsErrorViewer {
public:
    IntfPtr<IInterface> GetResultDocument() override { return nullptr; }
    int GetResultReserved() override { return 0; }
    // Keeps the messages and answers false. Together with the null result document this leaves the
    // caller nothing to continue with, so a test sees the load end as a failure.
    bool ShowMessages(IntfPtr<IqsProcessingMessages> messages) override {
        shown = messages;
        return false;
    }
    IntfPtr<IqsSaveAndRetryController> GetController() override { return nullptr; }
    void SetController(IntfPtr<IqsSaveAndRetryController>) override {}
    IntfPtr<IqsProcessingMessages> shown;
};

// One language whose only wrong word is "recieve".
class OneWordEngine : public ISpellingEngine {
public:
    class Checker : public ISpellChecker {
    public:
        std::string Language() const override { return "en_US"; }
        // "recieve" is wrong until it has been added with AddWord, after which it passes. Other
        // words pass at once.
        bool Check(const std::string& word) override { return word != "recieve" || added.count(word) > 0; }
        std::vector<std::string> Suggest(const std::string&) override { return {"receive"}; }
        void AddWord(const std::string& word) override { added.insert(word); }
        // The added words belong to this one checker. A checker opened later starts with an empty
        // set and marks "recieve" again.
        std::set<std::string> added;
    };
    std::vector<std::string> Languages(const SpellingPlaces&) override { return {"en_US"}; }
    std::unique_ptr<ISpellChecker> OpenChecker(const SpellingPlaces&, const std::string&) override {
        // Lets a test see that a checker was opened anew, for example after a configuration
        // change, by comparing the count before and after.
        ++opened;
        return std::make_unique<Checker>();
    }
    std::unique_ptr<IThesaurus> OpenThesaurus(const SpellingPlaces&, const std::string&) override { return nullptr; }
    int opened = 0;
};

// Two topics, CR LF line ends.
inline const std::string kTopicFile =
    "<!DOCTYPE QSHelpSource>\r\n"
    "<QSHelpSource>\r\n"
    "  <Topic ID=\"First\" Title=\"First topic\">\r\n"
    "    <P>One &amp; only</P>\r\n"
    "  </Topic>\r\n"
    "  <Topic ID=\"Second\" Title=\"Second topic\"><P>Two</P></Topic>\r\n"
    "</QSHelpSource>\r\n";

class XMLEditorFixture : public XMLCommandsFixture {
protected:
    // The base class must come first, because it makes the application that the following lines
    // register their services with.
    void SetUp() override {
        XMLCommandsFixture::SetUp();
        app->RegisterInternalAddIn(kViewContainerAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)))
            ->SetInstalled(true);
        app->GetServices()->Register(IqsSyntaxMemoScriptProvider::IID, MakeInterface<TestScriptProvider>(HelpSourceScript()));
        viewer = MakeInterface<RecordingMessageViewer>();
        // The lookup captures its own counted reference, so the viewer stays alive for as long as
        // the lookup is installed, independently of the fixture's member.
        const IntfPtr<IqsMessageViewer> shown = viewer;
        GetXMLEditorServices().SetMessageViewerLookup([shown] { return shown; });
        errors = MakeInterface<RecordingErrorViewer>();
        TheErrorViewer() = errors;
    }
    // Documents go first and without saving, so no question is asked and no file is written. The
    // base class goes last, since the steps before it still need the application.
    void TearDown() override {
        app->GetDocuments()->CloseAll(soDontSave);
        IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        // Closes the first container until none is left, as the list shrinks with each close and
        // an index counting upwards would skip entries. The loop relies on each close really
        // removing its container.
        while (containers->GetCount() > 0) {
            bool canClose = true;
            app->GetDocViewManager()->ViewContainer_Close(containers->GetItem(0).get(), nullptr, canClose);
        }
        TheErrorViewer().reset();
        GetXMLEditorServices().SetMessageViewerLookup(FindMessageViewer);
        XMLCommandsFixture::TearDown();
    }

    IntfPtr<IqsDocument> Open(const std::string& path) { return app->GetDocuments()->Open(path, nullptr); }
    // Returns null for a missing document and for a document shown by some other view. The pointer
    // is borrowed from the document's master view, so it must not be used after the document is
    // closed.
    static TqsQ4RXMLEditor* EditorOf(IqsDocument* document) {
        return document ? dynamic_cast<TqsQ4RXMLEditor*>(document->GetMasterView().get()) : nullptr;
    }

    testing_support::ScratchDirectory dir;
    IntfPtr<RecordingMessageViewer> viewer;
    IntfPtr<RecordingErrorViewer> errors;
};

}  // namespace vessaro
