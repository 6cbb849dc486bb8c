// The automation object over the real XML editor window (offscreen): the
// edit context of a unit doc and of a topic file, a See element written at
// the caret as one undo step with the document modified, and False with
// nothing changed when no XML editor is active.

#include <QApplication>
#include <QTest>

#include "editors/qt/element_picker_window.h"
#include "editors/qt/install_windows.h"
#include "editors/qt/qt_xml_memo.h"
#include "editors/qt/xml_editor_window.h"
#include "editors/xml/tests/xml_editor_fixture.h"
#include "foundation/files/file_io.h"
#include "gtest/gtest.h"
#include "mainwindow/automation_object.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {
namespace {

// Drives TVessaro_OA_Application in process, through Invoke with a dispatch id and a list of
// strings, against an editor window shown on a document from the scratch directory. A test calls
// OpenShown first, which fills document and window; Text and CaretAfter reach the memo through
// window and need it set. The AutomationOutcome keeps two answers apart: succeeded tells whether
// the call itself was accepted, result whether an editor could serve it. The tests then compare
// the text, the caret and the document's modified flag with what they were before the call.
const std::string kUnitDoc =
    "<!DOCTYPE QSUnitDoc>\n"
    "<QSUnitDoc>\n"
    "  <Classes>\n"
    "    <Class Name=\"TShape\">\n"
    "      <Desc>Draws itself.</Desc>\n"
    "      <Properties><Property Name=\"Color\"><Desc>Fill.</Desc></Property></Properties>\n"
    "    </Class>\n"
    "  </Classes>\n"
    "  <Routines><Routine Name=\"Paint\"><Desc>Paints.</Desc></Routine></Routines>\n"
    "</QSUnitDoc>\n";

class AutomationObjectOnTheXMLEditor : public XMLEditorFixture {
protected:
    void SetUp() override {
        XMLEditorFixture::SetUp();
        // The key is the name in the DOCTYPE of kUnitDoc. It is entered before a test opens a
        // document, so that the unit doc finds its DTD.
        schemas->schemas["QSUnitDoc"] = &TheUnitDocDTD();
        InstallEditorsWindows();
    }
    void TearDown() override {
        XMLEditorFixture::TearDown();
        // These hooks are set through free functions and a shared controller, not held by the
        // fixture, so they would outlast the test if they were not cleared. The controller lets go
        // of the picker before the picker's window is released.
        InstallXMLEditorForms(nullptr);
        SetElementInspectorFactory(nullptr);
        SharedXMLMemoController()->SetElementPicker(nullptr);
        ReleaseElementPickerWindow();
    }
    // Opens the file through the documents and shows its window.
    TfrmQ4RXMLEditor* OpenShown(const std::string& name, const std::string& text) {
        // The member keeps a reference to the document after this method returns; window is only a
        // plain pointer and owns nothing.
        document = Open(dir.Write(name, text));
        TqsQ4RXMLEditor* editor = EditorOf(document.get());
        if (!editor) return nullptr;
        // The dynamic_cast checks that the control really is the editor window. Another kind of
        // control gives null, which the ASSERT_TRUE around each call reports.
        window = dynamic_cast<TfrmQ4RXMLEditor*>(static_cast<QWidget*>(editor->GetControl()));
        if (!window) return nullptr;
        window->resize(800, 500);
        window->show();
        QApplication::processEvents();
        return window;
    }
    // Dereferences window unchecked, so it may be used only after OpenShown succeeded and not once
    // a test has set window to null.
    TqsXMLSyntaxMemo& Text() { return window->SyntaxMemo()->XMLMemo(); }
    // Puts the caret right after the first occurrence of the text.
    void CaretAfter(const std::string& text) {
        // The caret goes to the match's offset plus the length of the text, with an empty
        // selection: "<P>Two" found at 40 puts it at 46. The ASSERT leaves only this helper, so a
        // text that isn't found fails the test but doesn't stop it.
        const std::size_t at = Text().GetText().find(text);
        ASSERT_NE(at, std::string::npos) << text;
        Text().SetSelection(static_cast<int>(at + text.size()), 0);
    }
    AutomationOutcome Call(int dispId, const std::vector<std::string>& arguments) {
        return object.Invoke(dispId, arguments);
    }

    TVessaro_OA_Application object;
    IntfPtr<IqsDocument> document;
    TfrmQ4RXMLEditor* window = nullptr;
};

// The text of kUnitDoc nowhere names its unit, so the expected "SmplShapes" can only come from the
// file name. The class counts as open from right after its start tag, also inside a nested
// property, but not before the tag or in a routine.
TEST_F(AutomationObjectOnTheXMLEditor, TheContextIsTheUnitDocsUnitAndTheClassOpenAtTheCaret) {
    ASSERT_TRUE(OpenShown("SmplShapes.xml", kUnitDoc));
    const struct {
        const char* caretAfter;
        const char* className;
    } cases[] = {
        {"<Desc>Draws", "TShape"},
        {"<Property Name=\"Color\"><Desc>", "TShape"},
        {"<Class Name=\"TShape\">", "TShape"},
        {"<Classes>", ""},
        {"<Routine Name=\"Paint\">", ""},
    };
    for (const auto& c : cases) {
        CaretAfter(c.caretAfter);
        // Both arguments are out parameters; the answers come back in outStrings, in the order
        // unit, class.
        const AutomationOutcome outcome = Call(kDispGetEditContext, {"", ""});
        EXPECT_TRUE(outcome.succeeded) << outcome.error;
        EXPECT_TRUE(outcome.result) << c.caretAfter;
        EXPECT_EQ(outcome.outStrings, (std::vector<std::string>{"SmplShapes", c.className})) << c.caretAfter;
    }
    EXPECT_FALSE(document->GetModified());
}

TEST_F(AutomationObjectOnTheXMLEditor, ATopicFileHasNoUnitOrClass) {
    ASSERT_TRUE(OpenShown("Help.topics", kTopicFile));
    CaretAfter("<P>Two");
    // The non-empty arguments must not come back: a topic file answers two empty strings. The
    // result is still true, since an XML editor is active.
    const AutomationOutcome outcome = Call(kDispGetEditContext, {"UnitA", "TFoo"});
    EXPECT_TRUE(outcome.result);
    EXPECT_EQ(outcome.outStrings, (std::vector<std::string>{"", ""}));
}

TEST_F(AutomationObjectOnTheXMLEditor, TheSeeElementGoesToTheCaretAsOneUndoStep) {
    // The six strings stand for unit, class, field, property, method and event, and an empty one
    // writes no attribute. In attribute values "<" is escaped and ">" is not, so TList<T> becomes
    // TList&lt;T>.
    const struct {
        int dispId;
        std::vector<std::string> arguments;
        const char* element;
    } cases[] = {
        {kDispInsertSeeTag, {"UnitB", "TControl", "", "Caption", "", ""},
         "<See Unit=\"UnitB\" Class=\"TControl\" Property=\"Caption\"/>"},
        {kDispInsertSeeTag, {"", "", "", "", "", "OnClick"}, "<See Event=\"OnClick\"/>"},
        {kDispInsertSeeTag, {"", "TList<T>", "", "", "Add", ""}, "<See Class=\"TList&lt;T>\" Method=\"Add\"/>"},
        {kDispInsertSeeRoutineTag, {"UnitA", "Build"}, "<See Unit=\"UnitA\" Routine=\"Build\"/>"},
    };
    ASSERT_TRUE(OpenShown("Help.topics", kTopicFile));
    for (const auto& c : cases) {
        // The cases share one document. Each round ends with an undo back to its starting text, so
        // the next one finds the same place again.
        CaretAfter("<P>Two");
        const int caret = Text().SelStart();
        const std::string before = Text().GetText();
        const AutomationOutcome outcome = Call(c.dispId, c.arguments);
        EXPECT_TRUE(outcome.succeeded) << outcome.error;
        EXPECT_TRUE(outcome.result) << c.element;
        std::string expected = before;
        expected.insert(static_cast<std::size_t>(caret), c.element);
        // Read from the widget, while Text() reads the memo behind it, so the insert has to reach
        // both.
        EXPECT_EQ(window->SyntaxMemo()->text().toStdString(), expected);
        // The caret ends behind the element: <See Event="OnClick"/> has 22 characters and moves it
        // by 22.
        EXPECT_EQ(Text().SelStart(), caret + static_cast<int>(std::string(c.element).size()));
        EXPECT_TRUE(document->GetModified());
        EXPECT_TRUE(window->Action("acRefreshTreeview")->isEnabled());
        // Ctrl+Z takes the whole element out at once.
        window->SyntaxMemo()->setFocus();
        // Sent as a real key press, which is why the memo takes the focus first. One press must
        // restore the whole text.
        QTest::keyClick(window->SyntaxMemo(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text().GetText(), before) << c.element;
    }
}

TEST_F(AutomationObjectOnTheXMLEditor, AFieldIsAFailedCallThatChangesNothing) {
    ASSERT_TRUE(OpenShown("Help.topics", kTopicFile));
    // The third string is the field. Naming one makes the call itself fail with an error text,
    // unlike a missing editor, which gives a successful call with a false result.
    const AutomationOutcome outcome = Call(kDispInsertSeeTag, {"", "TShape", "FColor", "", "", ""});
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.error, "A See element cannot name the field FColor.");
    EXPECT_EQ(Text().GetText(), kTopicFile);
    EXPECT_FALSE(document->GetModified());
}

TEST_F(AutomationObjectOnTheXMLEditor, WithoutAnXMLEditorEveryCallAnswersFalseAndChangesNothing) {
    ASSERT_TRUE(OpenShown("Help.topics", kTopicFile));
    // Closing takes the editor away, so the plain pointer to its window is dropped at once and
    // can't be used by mistake. The reference in document remains.
    document->Close(soDontSave);
    window = nullptr;
    // Even when it answers False, the edit context fills both out strings with empty text; the two
    // insert calls have none to fill.
    const struct {
        int dispId;
        std::vector<std::string> arguments;
        std::vector<std::string> outStrings;
    } cases[] = {
        {kDispGetEditContext, {"UnitA", "TFoo"}, {"", ""}},
        {kDispInsertSeeTag, {"UnitA", "TFoo", "", "Caption", "", ""}, {}},
        {kDispInsertSeeRoutineTag, {"UnitA", "Build"}, {}},
    };
    for (const auto& c : cases) {
        const AutomationOutcome outcome = Call(c.dispId, c.arguments);
        EXPECT_TRUE(outcome.succeeded) << outcome.error;
        EXPECT_FALSE(outcome.result) << c.dispId;
        EXPECT_EQ(outcome.outStrings, c.outStrings) << c.dispId;
    }
    // No memo is left to ask, so the file on disk is compared instead.
    EXPECT_EQ(ReadFileBytes(dir.File("Help.topics")), kTopicFile);
}

}  // namespace
}  // namespace vessaro
