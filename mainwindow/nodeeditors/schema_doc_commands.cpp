// Opening and synchronising a schema-doc entry's documentation file.

#include "mainwindow/nodeeditors/schema_doc_commands.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/wait_cursor.h"
#include "framework/application/document_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/q4x_objects.h"
#include "mainwindow/base/main_window_services.h"
#include "output/database/db_driver.h"
#include "output/database/db_driver_lookup.h"
#include "output/schemadocsync/schema_doc_sync.h"
#include "project/database/db_schema_docs.h"

namespace vessaro {

namespace {
// Carries out the two commands on a schema-doc entry and tells the user what is missing when one
// cannot run. Synchronising makes its checks in a fixed order: file name, open document, driver.
// Each failed check shows its text and returns before the synchroniser starts. The synchroniser
// then runs inside scopes for the wait cursor and the progress, and its result decides whether
// opening the file is offered.
const char* const kUnit = "F_InfoNodeEditor_DatabaseDocs";

// Begins the status bar's progress and ends it however the run ends.
class SyncProgressScope {
public:
    SyncProgressScope() {
        ProgressBarStatusReporter().SetStatusText(kSyncProgressText);
        ProgressBarStatusReporter().BeginProgress(1);
    }
    // Also runs when the driver or the synchroniser throws, so the status bar does not keep the
    // progress text.
    ~SyncProgressScope() {
        ProgressBarStatusReporter().EndProgress();
        ProgressBarStatusReporter().SetStatusText("");
    }
    SyncProgressScope(const SyncProgressScope&) = delete;
    SyncProgressScope& operator=(const SyncProgressScope&) = delete;
};
}  // namespace

void OpenSchemaDocFile(TQ4R_DBSchemaDoc& entry) {
    if (entry.GetDocFilename().empty()) {
        ShowInformation(kOpenNeedsFileText);
        return;
    }
    MainWindowServices* services = GetMainWindowServices();
    QS_ASSERT(services, kUnit);
    services->OpenDBSchemaDoc(entry.GetDocFile()->GetPath());
}

void SynchronizeSchemaDocWithDatabase(TQ4R_DBSchemaDoc& entry) {
    if (entry.GetDocFilename().empty()) {
        ShowInformation(kSyncNeedsFileText);
        return;
    }
    // The stored name may be relative: the project's directory resolves it.
    const std::string fileName = entry.GetDocFile()->GetPath();
    const IntfPtr<IqsQ4XApplication> application = TheApplication();
    QS_ASSERT(application, kUnit);
    // Asked with the resolved path, the same string that the synchroniser and
    // OpenOrActivateDocument get.
    if (application->IsDocumentOpen(fileName, nullptr)) {
        ShowInformation(kSyncWhileOpenText);
        application->OpenOrActivateDocument(fileName);
        return;
    }
    const IntfPtr<IQ4XApplication> registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    // An empty driver name skips the lookup and ends in the same message as a name the registry
    // does not know.
    const IntfPtr<IQ4XComponent> driver =
        entry.GetDriverName().empty() ? nullptr : registry->FindComponent(kDatabaseDriversCategory, entry.GetDriverName());
    if (!driver) {
        ShowInformation(kSyncNeedsDriverText);
        return;
    }
    // Declared outside the block because the question needs it after the scopes have closed: the
    // wait cursor and the progress should be gone before a dialog waits for the user.
    bool saved = false;
    {
        const WaitCursorScope wait;
        const SyncProgressScope progress;
        const IntfPtr<IqsQ4RDBDriver> reader = ActiveDatabaseDriver(*driver);
        // The question below tells of the success: no box of its own.
        saved = SynchronizeDBSchemaDoc(fileName, *reader, entry.GetProperties().get(), false);
    }
    if (saved && FileExists(fileName) && AskYesNoOrAbort(kOpenSyncedDocText))
        application->OpenOrActivateDocument(fileName);
}

}  // namespace vessaro
