// The browser's "Insert <See> tag in editor" over a session bus of the
// test's own (dbus-run-session), through both sides' real code in one
// process: the browser's main window and its popup, the main program's
// automation object offered by the bus server, and the XML editor window
// the element lands in. Without such a bus the tests are skipped.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "browser/browser_settings.h"
#include "browser/qt/list_widget.h"
#include "browser/qt/main_window.h"
#include "browser/see_tags.h"
#include "browser/tests/test_databases.h"
#include "editors/qt/element_picker_window.h"
#include "editors/qt/install_windows.h"
#include "editors/qt/qt_xml_memo.h"
#include "editors/qt/xml_editor_window.h"
#include "editors/xml/tests/xml_editor_fixture.h"
#include "framework/qt/automation_bus.h"
#include "gtest/gtest.h"
#include "mainwindow/automation_object.h"
#include "platform/registry_store.h"

namespace vessaro {
namespace {

// Carries a right click in the browser through to an element in the editor's text, with both
// programs' objects living in one process and talking over the bus. SetUp offers the automation
// object first, then opens a browser window on a small symbol database. A test that wants a target
// calls OpenShown before SeeTag. The outcome is read from the editor's text or from the messages
// the fixture has collected.
class SeeTagRoundTrip : public XMLEditorFixture {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so neither the base fixture nor the browser is set
        // up.
        if (!std::getenv("VESSARO_TEST_BUS")) GTEST_SKIP() << "needs a session bus of its own (dbus-run-session)";
        XMLEditorFixture::SetUp();
        InstallEditorsWindows();
        // Set before RegistryStore() is called below, so configuration looked up by the XDG rule
        // lands in the scratch directory.
        setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);
        browser_tests::WriteDatabase(dir.File("Tags.Q4R"), [](TL1OPascalSymbolTable& table) {
            browser_tests::FillSmallLibrary(table);
            // Gives the popup its entry: Caption declared by TControl is listed as "Caption
            // (TControl)".
            table.AddUnit("UnitC")->AddClass("TControl")->AddProperty("Caption", 3);
        });
        ASSERT_TRUE(server.Offer().empty());
        settings = std::make_unique<TVessaroBrowserSettings>(RegistryStore());
        browser = std::make_unique<TBrowserMainWindow>(*settings);
        browser->Start();
        browser->show();
        ASSERT_TRUE(browser->Connect(dir.File("Tags.Q4R")));
    }
    void TearDown() override {
        // After a skip the browser is still null and the base SetUp has not run, so its TearDown
        // is left out too.
        if (!browser) return;
        // The window was constructed from *settings and therefore goes before them.
        browser.reset();
        settings.reset();
        XMLEditorFixture::TearDown();
        InstallXMLEditorForms(nullptr);
        SetElementInspectorFactory(nullptr);
        SharedXMLMemoController()->SetElementPicker(nullptr);
        ReleaseElementPickerWindow();
    }
    TfrmQ4RXMLEditor* OpenShown() {
        document = Open(dir.Write("Help.topics", kTopicFile));
        TqsQ4RXMLEditor* editor = EditorOf(document.get());
        // A missing editor or a control of another class ends as null, which the caller's
        // ASSERT_TRUE reports.
        window = editor ? dynamic_cast<TfrmQ4RXMLEditor*>(static_cast<QWidget*>(editor->GetControl())) : nullptr;
        if (!window) return nullptr;
        window->resize(800, 500);
        window->show();
        QApplication::processEvents();
        return window;
    }
    // A right click on the entry, then the list's popup item.
    void SeeTag(const std::string& list, const char* entry) {
        TBrowserListWidget& widget = *browser->ListWidget(list);
        ASSERT_TRUE(browser->ShowPage(QStringLiteral("Properties")));
        // value(0) yields null for an empty result, so an entry that is not listed fails below
        // with its name.
        QListWidgetItem* item = widget.findItems(QString::fromLatin1(entry), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << entry;
        // visualItemRect is in viewport coordinates, so the row has to be scrolled into view for
        // the click to hit it.
        widget.scrollToItem(item);
        QTest::mousePress(widget.viewport(), Qt::RightButton, {}, widget.visualItemRect(item).center());
        QTest::mouseRelease(widget.viewport(), Qt::RightButton, {}, widget.visualItemRect(item).center());
        // With exactly one action on the list, front() below is certain to be the popup's item.
        ASSERT_EQ(widget.actions().size(), 1);
        widget.actions().front()->trigger();
    }

    TVessaro_OA_Application object;
    // Declared after object, which it refers to, so it is built later and destroyed earlier.
    TAutomationBusServer server{object, "VessaroSide"};
    std::unique_ptr<TVessaroBrowserSettings> settings;
    std::unique_ptr<TBrowserMainWindow> browser;
    IntfPtr<IqsDocument> document;
    TfrmQ4RXMLEditor* window = nullptr;
};

TEST_F(SeeTagRoundTrip, ThePopupWritesTheElementAtTheEditorsCaret) {
    ASSERT_TRUE(OpenShown());
    TqsXMLSyntaxMemo& text = window->SyntaxMemo()->XMLMemo();
    // "<P>Two" is six characters long, so the caret stands right behind "Two".
    const std::size_t caret = kTopicFile.find("<P>Two") + 6;
    text.SetSelection(static_cast<int>(caret), 0);
    SeeTag("lstAllProperties", "Caption (TControl)");
    std::string expected = kTopicFile;
    expected.insert(caret, "<See Class=\"TControl\" Property=\"Caption\"/>");
    EXPECT_EQ(window->SyntaxMemo()->text().toStdString(), expected);
    EXPECT_TRUE(document->GetModified());
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

TEST_F(SeeTagRoundTrip, WithoutAnXMLEditorTheBrowserSaysWhatToOpen) {
    SeeTag("lstAllProperties", "Caption (TControl)");
    // An ASSERT, because front() on the next line needs an element.
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown().front().find(kNoXMLEditorText), std::string::npos) << Shown().front();
}

}  // namespace
}  // namespace vessaro
