#pragma once
// An application with the editors' registrations run as the program runs
// them (text editors, highlighter service, colouring scripts) and the
// framework's tabbed view container, over a scratch directory.

#include <string>

#include "editors/schemas/script_addins.h"
#include "editors/text/message_highlighter_helper.h"
#include "editors/text/text_editor.h"
#include "editors/text/text_editor_addins.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/document_interfaces.h"
#include "framework/application/view_container.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {

class TextEditorsFixture : public ApplicationFixture {
protected:
    void SetUp() override {
        ApplicationFixture::SetUp();
        // The queue outlives the application; it is filled once a process.
        static const bool queued = [] {
            QueueTextEditors();
            QueueMessageHighlighterHelper();
            QueueSyntaxMemoScripts();
            return true;
        }();
        (void)queued;
        app->RegisterInternalAddIn(kViewContainerAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)))
            ->SetInstalled(true);
        app->RegisterAutoRegistered(true);
        TheApp() = IntfPtr<IqsApplication>(app.get());
    }
    void TearDown() override {
        TheApp().reset();
        // The container holds the application: close it as the main window does.
        app->GetDocuments()->CloseAll(soDontSave);
        IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
        while (containers->GetCount() > 0) {
            bool canClose = true;
            app->GetDocViewManager()->ViewContainer_Close(containers->GetItem(0).get(), nullptr, canClose);
        }
        ApplicationFixture::TearDown();
    }

    // Opens the file through the documents; nil when no editor took it.
    IntfPtr<IqsDocument> Open(const std::string& path) { return app->GetDocuments()->Open(path, nullptr); }

    static TqsTextEditor* EditorOf(IqsDocument* document) {
        return document ? dynamic_cast<TqsTextEditor*>(document->GetMasterView().get()) : nullptr;
    }

    testing_support::ScratchDirectory dir;
};

}  // namespace vessaro
