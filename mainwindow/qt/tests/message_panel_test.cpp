// The window's message panel leading to a message's place: a double click
// on a build message opens the unit it names, in the real text editor, with
// the message's text selected at its line and column, however often it is
// clicked and whichever of several open units it names.

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <string>

#include "editors/qt/install_windows.h"
#include "editors/schemas/script_addins.h"
#include "editors/text/message_highlighter_helper.h"
#include "editors/text/text_editor.h"
#include "editors/text/text_editor_addins.h"
#include "foundation/messages/processing_messages.h"
#include "framework/application/document_interfaces.h"
#include "framework/application/view_container.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/services.h"
#include "framework/qt/install_viewers.h"
#include "framework/qt/message_grid_widget.h"
#include "mainwindow/qt/tests/main_window_fixture.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Three units; each message names a word in one of them.
const char* const kUnits[][2] = {
    {"Alpha.pas", "unit Alpha;\r\ninterface\r\nvar A: Integr;\r\nimplementation\r\nend.\r\n"},
    {"Base.pas", "unit Base;\r\n\r\ninterface\r\n\r\ntype\r\n  {: Base class. <B>bold never closed }\r\n"
                 "  TBase = class end;\r\n\r\nimplementation\r\nend.\r\n"},
    {"Child.pas", "unit Child;\r\ninterface\r\nuses Base;\r\nvar C: Strng;\r\nimplementation\r\nend.\r\n"},
};

class MessagePanelLeadsToThePlace : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        InstallFrameworkViewers();
        InstallEditorsWindows();
        app->RegisterInternalAddIn(kViewContainerAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)))
            ->SetInstalled(true);
        // The Pascal text editor (kind 0) and the program's highlighter helper.
        app->RegisterInternalAddIn(kDocumentEditorAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsTextEditorAddIn(0))))
            ->SetInstalled(true);
        app->GetServices()->Register(kHighlighterHelperServiceID, MakeInterface<TqsQ4XMessageViewerHighlighterHelper>());
        // The editors' colouring scripts, as the program registers them.
        static const bool queued = [] {
            QueueSyntaxMemoScripts();
            return true;
        }();
        (void)queued;
        app->RegisterAutoRegistered(true);
        for (const auto& [name, text] : kUnits) files.push_back(scratch.Write(name, text));
    }
    void TearDown() override {
        app->GetDocuments()->CloseAll(soDontSave);
        const IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        while (containers->GetCount() > 0) containers->Remove(containers->GetItem(0).get());
        InstallTextEditorForms(nullptr);
        InstallViewContainerForms(nullptr);
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
        MainWindowFixture::TearDown();
    }
    // An error at the first occurrence of the word in the file.
    void AddError(const std::string& file, const std::string& text, const std::string& word) {
        const std::string content = scratch.Read(file.substr(file.rfind('/') + 1));
        const IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(
            text, static_cast<int>(content.find(word)), static_cast<int>(word.size()));
        message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(file, true, "", false)));
        messages->Add(message);
    }
    QTreeWidget* MessageList() const {
        const auto lists = window->GridWidget()->findChildren<QTreeWidget*>();
        return lists.size() == 2 ? lists[1] : nullptr;
    }
    void DoubleClickRow(int row) {
        QTreeWidget* list = MessageList();
        ASSERT_TRUE(list);
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_TRUE(item);
        list->scrollToItem(item);
        ASSERT_TRUE(list->viewport()->rect().contains(list->visualItemRect(item).center()));
        // A double click is a press and release, then the double-click event.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        LetEventsRun();
    }
    std::string ActiveFile() const {
        const IntfPtr<IqsDocument> document = app->GetActiveDocument();
        return document ? document->GetFileName() : std::string();
    }
    std::string SelectedText() const {
        const IntfPtr<IqsDocumentView> view = app->GetActiveDocumentView();
        auto* editor = dynamic_cast<TqsTextEditor*>(view.get());
        return editor ? editor->Memo().SelText() : std::string();
    }

    std::vector<std::string> files;
    IntfPtr<IqsProcessingMessages> messages{new TqsProcessingMessages};
};

TEST_F(MessagePanelLeadsToThePlace, ADoubleClickOpensTheMessagesUnitAtItsPlaceEveryTime) {
    // The units are open in this order; the message's unit is the middle one.
    for (const std::string& file : files) ASSERT_TRUE(controller->LoadFile(file));
    ASSERT_EQ(ActiveFile(), files[2]);
    // The build lists its messages as it meets them, not by file.
    AddError(files[1], "Element: <B> is not closed (</B> expected)", "<B>");
    AddError(files[2], "Undeclared identifier: Strng", "Strng");
    AddError(files[0], "Undeclared identifier: Integr", "Integr");
    grid->ShowMessages(messages);
    window->SetPanelHeight(160);
    LetEventsRun();
    ASSERT_TRUE(MessageList());
    ASSERT_EQ(MessageList()->topLevelItemCount(), 3);
    ASSERT_EQ(MessageList()->topLevelItem(0)->text(1).toStdString(), files[1]);

    for (int click = 0; click < 3; ++click) {
        DoubleClickRow(0);
        EXPECT_EQ(ActiveFile(), files[1]) << "double click " << click;
        EXPECT_EQ(SelectedText(), "<B>") << "double click " << click;
        EXPECT_EQ(messages->GetMessage(1)->GetLine(), 5);
    }
    // The other rows lead to their own units.
    DoubleClickRow(2);
    EXPECT_EQ(ActiveFile(), files[0]);
    EXPECT_EQ(SelectedText(), "Integr");
    DoubleClickRow(1);
    EXPECT_EQ(ActiveFile(), files[2]);
    EXPECT_EQ(SelectedText(), "Strng");
    DoubleClickRow(0);
    EXPECT_EQ(ActiveFile(), files[1]);
    EXPECT_EQ(SelectedText(), "<B>");
}

}  // namespace
}  // namespace vessaro
