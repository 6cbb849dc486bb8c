// The XML editor without a display, opened through the documents' Open:
// which files it takes, what loading shows, the tree and the text kept in
// step by Refresh, the modes and the preview, Autoformat and the close
// question, F5, Ctrl+E, dropped files, context help and byte-exact saving.

#include <gtest/gtest.h>

#include "foundation/files/file_io.h"
#include "foundation/tests/recording_opener.h"
#include "foundation/tests/scratch_directory.h"
#include "editors/xml/tests/xml_fixture.h"
#include "editors/xml/tests/xml_editor_fixture.h"
#include "editors/xml/xml_editor_addin.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/logging/logger.h"
#include "project/file/reference_expansion.h"

namespace vessaro {
namespace {

// OpenTopics sets path and document but only returns the editor, so each test stores it in the
// member itself. The other helpers use that member without checking it, which is why the tests
// assert it right after opening.
class XMLEditor : public XMLEditorFixture {
protected:
    // The topic file opened in the XML editor.
    TqsQ4RXMLEditor* OpenTopics(const std::string& text = kTopicFile) {
        path = dir.Write("Help.topics", text);
        // Opening may throw, for instance when the text does not parse. By then path is already
        // set and document is still null, and a test can rely on both.
        document = Open(path);
        return EditorOf(document.get());
    }
    XMLEditorPresenter& Presenter() { return editor->Presenter(); }
    // The cast is unchecked and holds because the tests run on the headless form, whose recorded
    // state (panel, top line, focus, HTML) they read.
    HeadlessXMLEditorForm& Form() { return static_cast<HeadlessXMLEditorForm&>(editor->Form()); }
    TqsXMLSyntaxMemo& Text() { return editor->Form().Memo(); }
    // Follows child indexes from the hidden root and expands each node before asking for its
    // child. Asking for {0, 1} therefore expands the root and {0}, but leaves the returned node as
    // it was, so tests of expansion are not disturbed for that node.
    TqsVirtualTreeNode* Node(std::initializer_list<int> path) {
        TqsVirtualTreeNode* node = editor->Form().Tree().GetRoot();
        for (int index : path) {
            node->Expand(false);
            node = node->GetChild(index);
        }
        return node;
    }
    std::string Focused() {
        TSGML_element* element = Presenter().FocusedElement();
        return element ? element->GetName() + " " + element->GetAttributeValue("ID") : "<none>";
    }
    // Inserts the text in front of the first place where "before" occurs and replaces nothing. The
    // searched string must be present, since a failed search would give a position of -1.
    void Type(const std::string& before, const std::string& text) {
        Text().ReplaceRange(static_cast<int>(Text().GetText().find(before)), 0, text);
    }

    std::string path;
    IntfPtr<IqsDocument> document;
    TqsQ4RXMLEditor* editor = nullptr;
};

TEST_F(XMLEditor, TakesDocumentsWhoseDoctypeNamesAKnownSchema) {
    TqsQ4RMLEditorAddIn addIn;
    EXPECT_EQ(addIn.GetName(), "Generic Q4R-ML Editor");
    EXPECT_EQ(addIn.GetCaption(), "Generic Q4R-ML Editor");
    const struct {
        const char* text;
        int score;
    } cases[] = {
        {"<!DOCTYPE QSHelpSource>\r\n<QSHelpSource/>", 2},
        {"<!doctype qshelpsource>\n<QSHelpSource/>", 2},
        {"<QSHelpSource/>", 0},
        {"<!DOCTYPE Unknown>\r\n<Unknown/>", 0},
    };
    // Each probe takes its document type from the file's own doctype line. The name is matched
    // without regard to case, while a missing doctype or an unregistered schema scores 0, so the
    // editor does not claim the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IntfPtr<IqsDocument> probe = app->CreateDocument();
        probe->SetFileName(dir.Write("probe.xml", c.text));
        probe->SetDocType(app->GetDocType(probe->GetFileName()));
        EXPECT_EQ(addIn.GetEditScore(probe.get()), c.score);
    }
}

TEST_F(XMLEditor, OpensATopicFileWithTheTreeOnItsFirstElementAndTheCaretAfterItsStartTag) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    EXPECT_EQ(Text().GetText(), kTopicFile);
    EXPECT_FALSE(Text().GetModified());
    EXPECT_FALSE(document->GetModified());
    EXPECT_FALSE(Presenter().StaleTree());
    EXPECT_TRUE(Presenter().CanPreview());
    EXPECT_EQ(Text().Schema(), "QSHelpSource");
    EXPECT_TRUE(Text().Parser());
    ASSERT_TRUE(Presenter().SchemaImages());
    EXPECT_EQ(Focused(), "QSHelpSource ");
    // "<QSHelpSource>" is 14 characters long and starts at 25, after the doctype line, so the
    // caret is expected at 39. Searching with the bracket avoids the same name inside the doctype.
    EXPECT_EQ(Text().SelStart(), static_cast<int>(kTopicFile.find("<QSHelpSource>") + 14));
    Node({0})->Expand(false);
    EXPECT_EQ(Node({0})->GetChildCount(), 2);
    // Messages about the text name this view.
    EXPECT_GT(editor->GetID(), 0);
    // The view's ID doubles as the number of the message source, which is how a message finds its
    // way back to the editor it belongs to.
    EXPECT_EQ(Presenter().Instance().SourceInfo->GetNumber(), editor->GetID());
    EXPECT_FALSE(editor->IsPlainTextView(0));
    EXPECT_EQ(editor->GetMessageHighlighter(nullptr)->GetControl(), &Text());
}

TEST_F(XMLEditor, ADocumentWithoutDoctypeLoadsAgainstTheHelpSourceSchema) {
    IntfPtr<IqsDocument> plain = app->CreateDocument();
    plain->SetFileName(dir.Write("plain.xml", "<QSHelpSource><Topic ID=\"a\"/></QSHelpSource>"));
    // The view is made by hand because this editor scores 0 for a file without a doctype. Such a
    // view has to be released by hand too, as no document manager will do it.
    const IntfPtr<TqsQ4RXMLEditor> view = MakeInterface<TqsQ4RXMLEditor>(app, 0);
    view->LoadDocument(plain.get());
    EXPECT_EQ(view->Presenter().CurrentDocument()->GetDTD(), &TheHelpSourceDTD());
    view->ReleaseView();

    IntfPtr<IqsDocument> unknown = app->CreateDocument();
    unknown->SetFileName(plain->GetFileName());
    // The type set on the document is what counts: the file is the same one that loaded a moment
    // ago, and the unknown name alone makes the load fail.
    unknown->SetDocType("Nobody");
    const IntfPtr<TqsQ4RXMLEditor> other = MakeInterface<TqsQ4RXMLEditor>(app, 0);
    try {
        other->LoadDocument(unknown.get());
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(),
                  "The schema/DTD for : Nobody was not registered/available. This is probably an internal bug or "
                  "an AddIn bug");
    }
    // A failed load must not leave the view attached to the document it could not show.
    EXPECT_FALSE(other->GetDocument());
    other->ReleaseView();
}

// "</P>" tries to end the open Topic, so the parse fails. The load is given up with EAbort, no
// document stays in the list and the file is not written.
TEST_F(XMLEditor, AFileThatDoesNotParseDoesNotOpenAndStaysAsItWas) {
    const std::string broken = "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource><Topic ID=\"a\"></P></QSHelpSource>\r\n";
    EXPECT_THROW(OpenTopics(broken), EAbort);
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
    ASSERT_TRUE(errors->shown);
    EXPECT_GT(errors->shown->ErrorCount(), 0);
    // Errors from loading name the file, whereas errors from a later refresh are filed under the
    // view's number, because the text in the editor may no longer match the file.
    EXPECT_EQ(errors->shown->FirstError()->GetSourceInfo()->GetName(), path);
    EXPECT_EQ(dir.Read("Help.topics"), broken);
}

TEST_F(XMLEditor, AClickOnATreeNodePutsTheCaretAfterItsStartTagOnTheFirstVisibleLine) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    EXPECT_EQ(Form().TopLine, 0);  // opened at the top, the doctype line shown
    // Lines count from 0: the doctype is 0, the root 1, the first Topic 2, its P 3 and the second
    // Topic 5. Each case focuses a node other than the one before, so each step is a real change
    // of focus.
    const struct {
        std::initializer_list<int> path;
        const char* tag;
        int line;
    } cases[] = {
        {{0, 1}, "<Topic ID=\"Second\" Title=\"Second topic\">", 5},
        {{0, 0, 0}, "<P>", 3},
        {{0, 0}, "<Topic ID=\"First\" Title=\"First topic\">", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        editor->Form().Tree().SetFocusedNode(Node(c.path));
        EXPECT_EQ(Text().SelStart(), static_cast<int>(kTopicFile.find(c.tag) + std::string(c.tag).size()));
        EXPECT_EQ(Text().SelLength(), 0);
        EXPECT_EQ(Form().TopLine, c.line);
    }
}

TEST_F(XMLEditor, TypedTextThenRefreshShowsTheNewTreeKeepingExpansionFocusAndCaret) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    Node({0, 0})->Expand(false);
    // Focus and expansion are put on different topics, so the checks below can tell that each of
    // them was carried over to the new tree on its own.
    editor->Form().Tree().SetFocusedNode(Node({0, 1}));
    Type("</QSHelpSource>", "  <Topic ID=\"New\"/>\r\n");
    EXPECT_TRUE(document->GetModified());
    EXPECT_TRUE(Presenter().StaleTree());
    // A place inside the doctype line, away from the focused element's tag. If restoring the focus
    // also moved the caret, as a click on a node does, the last check would notice.
    const int caret = 7;
    Text().SetSelection(caret, 0);
    ASSERT_TRUE(Presenter().RefreshTreeview());
    EXPECT_FALSE(Presenter().StaleTree());
    // Two flags with different meanings: the memo's says the text is ahead of the tree, and a
    // refresh clears it. The document's says the text is ahead of the file, and it stays set until
    // a save.
    EXPECT_FALSE(Text().GetModified());
    EXPECT_TRUE(document->GetModified());
    Node({0})->Expand(false);
    EXPECT_EQ(Node({0})->GetChildCount(), 3);
    // The node is found again in a newly built tree, where the old node objects no longer serve.
    // The topic added behind it does not change the place it is found at.
    EXPECT_EQ(Focused(), "Topic Second");
    EXPECT_TRUE(Node({0, 0})->IsExpanded());
    EXPECT_EQ(Text().SelStart(), caret);
}

TEST_F(XMLEditor, AFailedRefreshShowsTheMessagesAndKeepsTextTreeAndFocus) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    editor->Form().Tree().SetFocusedNode(Node({0, 1}));
    IqsQ4RMLDocument* shown = Presenter().CurrentDocument();
    Type("</QSHelpSource>", "<Topic ID=\"x\"></P>");
    const std::string typed = Text().GetText();
    // Taken after typing, because the insertion itself moves the caret. The failed refresh has to
    // leave it exactly there.
    const int caret = Text().SelStart();
    EXPECT_FALSE(Presenter().RefreshTreeview());
    EXPECT_EQ(Text().GetText(), typed);
    EXPECT_EQ(Text().SelStart(), caret);
    // The tree still shows the earlier document, so it must stay marked as stale. Otherwise a
    // preview would use it as if it were up to date.
    EXPECT_TRUE(Presenter().StaleTree());
    EXPECT_EQ(Presenter().CurrentDocument(), shown);
    EXPECT_EQ(Focused(), "Topic Second");
    ASSERT_TRUE(viewer->shown);
    EXPECT_GT(viewer->shown->ErrorCount(), 0);
    EXPECT_EQ(viewer->shown->FirstError()->GetSourceInfo()->GetNumber(), editor->GetID());
}

// A refresh stopped by a fatal error (a comment never closed) discards its
// tree; the start-tag positions stay those of the tree still shown.
TEST_F(XMLEditor, AFailedRefreshKeepsThePositionsOfTheTreeItKeeps) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    Type("</QSHelpSource>", "<Topic ID=\"x\"><!-- x");
    EXPECT_FALSE(Presenter().RefreshTreeview());
    std::vector<std::string> tags;
    const IntfPtr<TqsPositionEnumerator> entries = Presenter().Positions().CreateEnumerator();
    while (const TqsXMLDocumentPosition* entry = entries->Next())
        tags.push_back(entry->Element->GetName() + " " + entry->Element->GetAttributeValue("ID"));
    // The entries come in document order and list five elements, without the unfinished Topic "x".
    // An entry from the discarded parse would point at an element that no longer exists.
    EXPECT_EQ(tags, (std::vector<std::string>{"QSHelpSource ", "Topic First", "P ", "Topic Second", "P "}));
    const std::string tag = "<Topic ID=\"Second\" Title=\"Second topic\">";
    editor->Form().Tree().SetFocusedNode(Node({0, 1}));
    // The original file can serve for the expected position because the typed text was inserted
    // behind this tag and did not shift it.
    EXPECT_EQ(Text().SelStart(), static_cast<int>(kTopicFile.find(tag) + tag.size()));
}

// Records the progress bar's positions and whether the wait cursor showed.
class RecordingProgressBar : public ProgressBarControl {
public:
    void SetPosition(int position) override {
        positions.push_back(position);
        // Positions above 0 are the ones reported during work. The return to 0 is not checked,
        // since the wait cursor may already be gone by then. Once false, the flag stays false, so
        // a single report without the cursor is enough to fail the test.
        if (position > 0) waiting = waiting && WaitCursor().Count() > 0;
    }
    int GetPosition() const override { return positions.empty() ? 0 : positions.back(); }
    void SetMaximum(int value) override { maximum = value; }
    std::vector<int> positions;
    int maximum = 0;
    bool waiting = true;
};

TEST_F(XMLEditor, ALargeDocumentRefreshesUnderTheWaitCursorWithTheProgressBar) {
    std::string text = "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource>\r\n";
    // Adds topics until the text reaches the size from which a document counts as large, so the
    // test follows the constant if it changes. Numbered IDs keep the topics distinct.
    for (int i = 0; static_cast<int>(text.size()) < kLargeXMLDocumentBytes; ++i)
        text += "  <Topic ID=\"T" + std::to_string(i) + "\" Title=\"A topic of the large file\"><P>Text</P></Topic>\r\n";
    text += "</QSHelpSource>\r\n";
    editor = OpenTopics(text);
    ASSERT_TRUE(editor);
    RecordingProgressBar bar;
    // The bar is attached after opening, so the steps of the load are not among the recorded
    // positions.
    ProgressBarStatusReporter().SetProgressBar(&bar);
    Type("</QSHelpSource>", "<Topic ID=\"Last\"/>");
    const bool refreshed = Presenter().RefreshTreeview();
    Type("</QSHelpSource>", "<Topic ID=\"Broken\"></P>");
    const bool failed = Presenter().RefreshTreeview();
    // The bar is a local object, so the reporter has to let go of it before the test ends. The two
    // results are kept in variables and checked afterwards.
    ProgressBarStatusReporter().SetProgressBar(nullptr);
    EXPECT_TRUE(refreshed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(bar.maximum, 2);
    // Each refresh goes back to 0 at its end, also when it failed.
    EXPECT_EQ(bar.positions, std::vector<int>({1, 2, 0, 1, 0}));
    EXPECT_TRUE(bar.waiting);
    EXPECT_EQ(WaitCursor().Count(), 0);
}

TEST_F(XMLEditor, PreviewShowsTheFocusedElementAndEditModeGoesBackToTheText) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    editor->Form().Tree().SetFocusedNode(Node({0, 0}));
    Presenter().Preview();
    EXPECT_EQ(Presenter().ViewMode(), kXMLEditorPreviewMode);
    EXPECT_EQ(Form().Panel, kXMLEditorPreviewMode);
    EXPECT_NE(Form().ShownHTML().find("First topic"), std::string::npos);
    // A focus change in preview mode previews the node.
    editor->Form().Tree().SetFocusedNode(Node({0, 1}));
    EXPECT_NE(Form().ShownHTML().find("Second topic"), std::string::npos);
    // One viewer serves both previews. Making a new one for each focus change would raise this
    // count to 2.
    EXPECT_EQ(Form().ViewersMade, 1);
    Presenter().SetViewMode(kXMLEditorEditMode);
    EXPECT_EQ(Form().Panel, kXMLEditorEditMode);
    // Going back to the text puts the caret behind the start tag of the element focused during the
    // preview. The searched piece is 21 characters long and ends with that tag's ">".
    EXPECT_EQ(Text().SelStart(), static_cast<int>(kTopicFile.find("Title=\"Second topic\">") + 21));
}

TEST_F(XMLEditor, PreviewRefreshesAChangedTextFirst) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    editor->Form().Tree().SetFocusedNode(Node({0, 1}));
    // The words go in front of "Second topic" in the title, since the ID is followed by a quote
    // and does not match. The preview would show the old title if it used the stale tree.
    Type("Second topic", "Renamed ");
    Presenter().Preview();
    EXPECT_FALSE(Presenter().StaleTree());
    EXPECT_NE(Form().ShownHTML().find("Renamed Second topic"), std::string::npos);
}

TEST_F(XMLEditor, AViewerThatCannotBeMadeIsLoggedAndTheEditModeStays) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    // Asks for a viewer type that cannot be created, so that the switch to preview fails halfway.
    Form().ForcedViewerType = 2;
    struct WarningLogger : TqsLogger {
        void LogUserWarning(const std::string& text) override { warnings.push_back(text); }
        std::vector<std::string> warnings;
    } logger;
    {
        // The test's logger is in place only inside this block, and it is declared outside so that
        // it outlives the scope using it.
        LoggerScope scope(logger);
        Presenter().SetViewMode(kXMLEditorPreviewMode);
    }
    // The mode must not change when the viewer is missing, or the form would show a preview panel
    // with nothing in it. The exception ends as a logged warning and does not reach the caller.
    EXPECT_EQ(Presenter().ViewMode(), kXMLEditorEditMode);
    EXPECT_EQ(Form().Panel, kXMLEditorEditMode);
    ASSERT_EQ(logger.warnings.size(), 1u);
    // A search from the end limited to position 0 is a test for "starts with", so further text
    // after the known beginning is allowed.
    EXPECT_EQ(logger.warnings[0].rfind("Exception raised when trying to create HTML viewer: Mozilla not yet supported", 0),
              0u);
}

TEST_F(XMLEditor, F5PreviewsTheFocusedElementRefreshingAChangedTextFirst) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    editor->Form().Tree().SetFocusedNode(Node({0, 1}));
    // A selection unrelated to the focused element: the F5 preview must leave it alone, unlike a
    // click in the tree, which moves the caret.
    Text().SetSelection(10, 3);
    Presenter().KeyboardPreview();
    EXPECT_NE(Form().ShownHTML().find("Second topic"), std::string::npos);
    EXPECT_EQ(Text().SelStart(), 10);
    EXPECT_EQ(Text().SelLength(), 3);

    Type("Second topic", "Changed ");
    Presenter().KeyboardPreview();
    EXPECT_FALSE(Presenter().StaleTree());
    EXPECT_NE(Form().ShownHTML().find("Changed Second topic"), std::string::npos);

    // A text that does not parse shows its messages and nothing else.
    Type("Two</P>", "</Wrong>");
    const int shows = viewer->shows;
    Presenter().KeyboardPreview();
    // Exactly one more showing: the failed refresh lists its errors once, and the preview does not
    // parse the text a second time. The HTML stays that of the last good preview.
    EXPECT_EQ(viewer->shows, shows + 1);
    EXPECT_NE(Form().ShownHTML().find("Changed Second topic"), std::string::npos);
    EXPECT_TRUE(Presenter().StaleTree());
}

TEST_F(XMLEditor, AutoFormatReindentsMarksTheDocumentModifiedAndClosingAsks) {
    const std::string flat =
        "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource><Topic ID=\"a\" Title=\"A\"><P>Text</P></Topic>"
        "<Topic ID=\"b\"/></QSHelpSource>";
    editor = OpenTopics(flat);
    ASSERT_TRUE(editor);
    // Position 30 lies inside the root's start tag, which begins at 25. Nothing before it is
    // reindented, so the same number still means the same place after formatting.
    Text().SetSelection(30, 0);
    Form().TopLine = 1;
    Presenter().AutoFormat();
    const std::string formatted = Text().GetText();
    EXPECT_NE(formatted, flat);
    // Each level is indented by three blanks, and P with its text stays on one line.
    EXPECT_NE(formatted.find("<QSHelpSource>\r\n   <Topic ID=\"a\" Title=\"A\">\r\n      <P>Text</P>"), std::string::npos) << formatted;
    EXPECT_TRUE(document->GetModified());
    EXPECT_TRUE(Presenter().StaleTree());
    EXPECT_EQ(Text().SelStart(), 30);
    EXPECT_EQ(Form().TopLine, 1);

    // The question on closing; Cancel keeps the document open.
    HeadlessHost().SetAnswer(HeadlessAnswer::Cancel);
    const std::size_t shownBefore = Shown().size();
    // Cancelling may leave Close by way of EAbort, which is swallowed because the result is what
    // matters: the question was shown, the document is still open and the file is unchanged.
    try {
        document->Close(soAsk);
    } catch (const EAbort&) {
    }
    EXPECT_GT(Shown().size(), shownBefore);
    EXPECT_EQ(app->GetDocuments()->GetCount(), 1);
    EXPECT_EQ(dir.Read("Help.topics"), flat);

    // Formatting a formatted text changes nothing.
    document->Save();
    EXPECT_FALSE(document->GetModified());
    Presenter().AutoFormat();
    EXPECT_EQ(Text().GetText(), formatted);
    EXPECT_FALSE(document->GetModified());
}

TEST_F(XMLEditor, CtrlEMovesTheFocusBetweenTreeAndText) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    // The headless form has no real keyboard focus, so the starting side is set by hand. Each call
    // then moves to the other side.
    Form().Focus = XMLEditorFocus::Memo;
    Presenter().SwitchFocus();
    EXPECT_EQ(Form().Focus, XMLEditorFocus::Tree);
    Presenter().SwitchFocus();
    EXPECT_EQ(Form().Focus, XMLEditorFocus::Memo);
}

TEST_F(XMLEditor, ContextHelpOpensThePageOfTheFocusedElementInTheTree) {
    testing_support::ScratchDirectory scratch;
    testing_support::RecordingOpener opener(scratch.Path());
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    editor->Form().Tree().SetFocusedNode(Node({0, 1}));
    Form().Focus = XMLEditorFocus::Tree;
    EXPECT_TRUE(Presenter().ShowContextHelp());
    const std::vector<std::string> opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(ReadFileBytes(opened[0]).find("<h1>Element &lt;Topic&gt;</h1>"), std::string::npos);
    // With the focus on neither tree nor text there is no element to explain, so the call returns
    // false and opens nothing, although a tree node is still focused.
    Form().Focus = XMLEditorFocus::Other;
    EXPECT_FALSE(Presenter().ShowContextHelp());
    EXPECT_FALSE(opener.OpenedAnything());
}

// The last extension decides, in upper or lower case: "archive.png.zip" is not an image, and
// neither is "png" without a dot. Image names lose their folder and extension, while other names
// are passed through in full.
TEST(XMLEditorDroppedFiles, ImagesBecomeImageTagsThatReadBackAsTheirNames) {
    const struct {
        const char* dropped;
        const char* text;
        const char* source;  // the tag's Src read back; nullptr: no tag
    } cases[] = {
        {"/home/a/pictures/Logo.png", "<Img Src=\"Logo\"/>", "Logo"},
        {"photo.JPG", "<Img Src=\"photo\"/>", "photo"},
        {"x.jpeg", "<Img Src=\"x\"/>", "x"},
        {"Anim.Gif", "<Img Src=\"Anim\"/>", "Anim"},
        {"old.bmp", "<Img Src=\"old\"/>", "old"},
        {"/tmp/Tom & \"Jerry\" <1>.png", "<Img Src=\"Tom &amp; &quot;Jerry&quot; &lt;1>\"/>", "Tom & \"Jerry\" <1>"},
        {"notes.txt", "notes.txt", nullptr},
        {"archive.png.zip", "archive.png.zip", nullptr},
        {"png", "png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped);
        const std::string text = DroppedFileText(c.dropped);
        EXPECT_EQ(text, c.text);
        if (!c.source) continue;
        // The tag is parsed inside a small document to prove that the escaping can be undone:
        // "&amp;", "&quot;" and "&lt;" must read back as the characters of the file name. A ">"
        // needs no escape in an attribute value.
        const IntfPtr<IqsQ4RMLDocument> read = xml_test::ParseText("<doc>" + text + "</doc>");
        ASSERT_TRUE(read);
        TSGML_element* tag = dynamic_cast<TSGML_element*>(read->GetRootElement()->GetSubItem(0));
        ASSERT_TRUE(tag);
        EXPECT_EQ(ExpandedAttribute(*tag, "Src"), c.source);
    }
}

TEST_F(XMLEditor, DroppedNamesGoInOneALineAtTheDropPoint) {
    editor = OpenTopics();
    ASSERT_TRUE(editor);
    const int at = static_cast<int>(kTopicFile.find("One"));
    Presenter().DropFiles({"/pics/Logo.png", "/docs/notes.txt"}, at);
    const std::string inserted = "<Img Src=\"Logo\"/>\r\n/docs/notes.txt";
    // The line break stands between the names and not after the last one, so the text that
    // followed the drop point continues directly behind it. The caret ends up at that join.
    EXPECT_EQ(Text().GetText(), kTopicFile.substr(0, at) + inserted + kTopicFile.substr(at));
    EXPECT_EQ(Text().SelStart(), at + static_cast<int>(inserted.size()));
    EXPECT_TRUE(document->GetModified());
}

TEST_F(XMLEditor, SavingWritesTheTextByteForByteEvenWhenItDoesNotParse) {
    // Mixes line ends of LF, CR and CR LF with a tab, a character reference and a raw byte above
    // ASCII. Saving must normalise none of them.
    const std::string odd = "<!DOCTYPE QSHelpSource>\n<QSHelpSource>\r<Topic\tID=\"a\">&#233;\xE9\r\n</Topic>\n\n</QSHelpSource>";
    editor = OpenTopics(odd);
    ASSERT_TRUE(editor);
    // Leaves a P open, so the text no longer parses. Saving writes the memo's text as it stands
    // and does not depend on a successful refresh, so unfinished work can be stored.
    Type("</QSHelpSource>", "<P>unclosed ");
    document->Save();
    EXPECT_EQ(dir.Read("Help.topics"),
              "<!DOCTYPE QSHelpSource>\n<QSHelpSource>\r<Topic\tID=\"a\">&#233;\xE9\r\n</Topic>\n\n<P>unclosed "
              "</QSHelpSource>");
    EXPECT_FALSE(document->GetModified());
}

}  // namespace
}  // namespace vessaro
