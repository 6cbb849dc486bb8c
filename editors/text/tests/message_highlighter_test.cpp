// The message highlighter service with two small files and one message
// list: a pick opens the file in a text editor, marks its messages once and
// puts the selection on the picked one.

#include "editors/text/message_highlighter_helper.h"

#include <gtest/gtest.h>

#include "editors/memo/headless_text_store.h"
#include "editors/text/tests/text_editors_fixture.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/services.h"
#include "framework/messages/message_viewer_lookup.h"

namespace vessaro {
namespace {

using Markers = std::vector<PlainTextEditor::RangeMarker>;

// Follows a pick in a message list through the highlighter service to the marks in the editors'
// headless text stores. SetUp writes three files and fills a list whose indexes 0 to 3 are what
// the tests hand to Pick; the tests then read back the markers, the selection, the active view and
// the open documents. The helper remembers which editors it has marked from one pick to the next,
// so a new one is registered before the tests fetch it.
class MessageHighlighter : public TextEditorsFixture {
protected:
    void SetUp() override {
        TextEditorsFixture::SetUp();
        a = dir.Write("a.pas", "unit A;\r\nvar x: Integr;\r\nbegin y end.");
        b = dir.Write("b.pas", "unit B;\nimplementation\nuses Q;\nend.");
        txt = dir.Write("c.txt", "text");
        messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
        // Offsets are zero-based bytes, with CR LF counted as two. In a.pas the first line takes 7
        // + 2 = 9 bytes and "var x: " 7 more, so Integr starts at 16; in b.pas the lines end in a
        // single LF, so Q lies at 8 + 15 + 5 = 28.
        Add(a, 16, 6);   // Integr
        Add(a, 31, 1);   // y
        Add(b, 28, 1);   // Q
        Add(txt, 0, 4);
        // The queued service outlives each test's application; every test
        // starts with a helper that has marked nothing.
        ASSERT_TRUE(dynamic_cast<TqsQ4XMessageViewerHighlighterHelper*>(GetDefaultHighlighterHelper().get()));
        app->GetServices()->Register(kHighlighterHelperServiceID,
                                     MakeInterface<TqsQ4XMessageViewerHighlighterHelper>());
        helper = GetDefaultHighlighterHelper();
    }
    void Add(const std::string& file, int offset, int length) {
        IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError("error", offset, length);
        message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(file, true, "", false)));
        messages->Add(message);
    }
    void Pick(int index) { helper->HighlightMessage(messages.get(), index, messages->GetMessage(index).get()); }
    // Null when the document's master view is not a text editor or there is no document, so the
    // tests assert on the result before using it.
    TqsTextEditor* EditorOfFile(const std::string& file) {
        return EditorOf(app->GetDocuments()->FindByFileName(file, nullptr).get());
    }
    // The cast is to a reference: a store of another kind throws std::bad_cast instead of yielding
    // markers that mean nothing.
    static const Markers& MarkersOf(TqsTextEditor* editor) {
        return dynamic_cast<HeadlessTextStore&>(editor->Memo().Store()).Markers();
    }
    std::string Selected(TqsTextEditor* editor) { return editor->Memo().SelText(); }

    std::string a, b, txt;
    IntfPtr<IqsProcessingMessages> messages;
    IntfPtr<IqsMessageViewerHighlighterHelper> helper;
};

TEST_F(MessageHighlighter, ASecondPickInTheSameFileMarksNothingNewButMovesTheSelection) {
    Pick(0);
    TqsTextEditor* editor = EditorOfFile(a);
    ASSERT_TRUE(editor);
    // The first pick marks both messages of a.pas, not just the picked one; those of the other
    // files are left out.
    EXPECT_EQ(MarkersOf(editor), (Markers{{16, 6, 0}, {31, 1, 0}}));
    EXPECT_EQ(Selected(editor), "Integr");
    Pick(1);
    // Still 2 and not 4: the editor was already marked.
    EXPECT_EQ(MarkersOf(editor).size(), 2u);
    EXPECT_EQ(Selected(editor), "y");
    EXPECT_EQ(app->GetDocuments()->GetCount(), 1);

    Pick(2);
    TqsTextEditor* other = EditorOfFile(b);
    ASSERT_TRUE(other);
    EXPECT_EQ(MarkersOf(other), (Markers{{28, 1, 0}}));
    EXPECT_EQ(Selected(other), "Q");
    // The cast gives the editor's address as an IqsDocumentView, the type the active view is
    // compared in.
    EXPECT_EQ(app->GetActiveDocumentView().get(), static_cast<IqsDocumentView*>(other));
    Pick(0);
    EXPECT_EQ(app->GetActiveDocumentView().get(), static_cast<IqsDocumentView*>(editor));
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(MessageHighlighter, AfterSourceChangedTheNextPickMarksAgain) {
    Pick(0);
    TqsTextEditor* editor = EditorOfFile(a);
    ASSERT_TRUE(editor);
    Pick(2);
    // Names a.pas through the source of message 0. Its two marks go while the one in b.pas stays.
    helper->MessagesOfSourceRemoved(messages->GetMessage(0)->GetSourceInfo().get(), false);
    EXPECT_TRUE(MarkersOf(editor).empty());
    EXPECT_EQ(MarkersOf(EditorOfFile(b)).size(), 1u);
    Pick(1);
    EXPECT_EQ(MarkersOf(editor).size(), 2u);
    EXPECT_EQ(Selected(editor), "y");
    // A new list clears every editor's marks.
    helper->MessagesShown(messages.get());
    EXPECT_TRUE(MarkersOf(editor).empty());
    EXPECT_TRUE(MarkersOf(EditorOfFile(b)).empty());
}

TEST_F(MessageHighlighter, AMessageWithoutASourceDoesNothing) {
    IntfPtr<IqsProcessingMessage> loose = TqsProcessingMessage::CreateError("loose", 0, 1);
    // Index 0 exists in the list, but the message handed over is not from it and has no source
    // info, so no file is opened.
    helper->HighlightMessage(messages.get(), 0, loose.get());
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(MessageHighlighter, AFileNoHighlightingEditorOpensGivesNoMarkAndNoError) {
    Pick(3);
    // The documents' own Open shows "Sorry, no editor for" in this situation; a pick must stay
    // silent.
    EXPECT_EQ(app->GetDocuments()->GetCount(), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    auto* own = dynamic_cast<TqsQ4XMessageViewerHighlighterHelper*>(helper.get());
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->MarkedEditors().empty());
}

TEST_F(MessageHighlighter, AClosedEditorIsPassedOverWhenMarksAreCleared) {
    Pick(0);
    // The helper has marked this editor, and the editor is gone before the marks are cleared.
    // Clearing has to cope with that, and the next pick must mark the newly opened editor from
    // scratch.
    app->GetDocuments()->FindByFileName(a, nullptr)->Close(soDontSave);
    helper->MessagesCleared(messages.get());
    Pick(0);
    TqsTextEditor* editor = EditorOfFile(a);
    ASSERT_TRUE(editor);
    EXPECT_EQ(MarkersOf(editor).size(), 2u);
}

}  // namespace
}  // namespace vessaro
