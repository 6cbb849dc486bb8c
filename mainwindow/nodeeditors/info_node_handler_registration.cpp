// The registration table of the project tree's node handlers.

#include "mainwindow/nodeeditors/info_node_handler_registration.h"

#include "foundation/logging/trace.h"
#include "mainwindow/nodeeditors/generic_node_editor_addin.h"
#include "mainwindow/nodeeditors/global_info_pages.h"
#include "mainwindow/nodeeditors/info_node_handlers.h"
#include "mainwindow/nodeeditors/project_setup_editor_addins.h"
#include "mainwindow/nodeeditors/schema_doc_editor_addins.h"

namespace vessaro {

bool SetNodeClassHandlers(IqsInfoNodeSystem& system, const std::string& classID, IntfPtr<IInterface> handler,
                          IntfPtr<IqsInfoNodeEditorAddIn> addIn) {
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = system.GetNodeClasses()->Find(classID);
    if (!nodeClass) {
        TracepaneClient().WriteStamped("Unable to find nodeclass: " + classID);
        return false;
    }
    const IntfPtr<IqsInfoNodeClassRuntimeInfo> runtimeInfo = nodeClass->GetRuntimeInfo();
    if (handler) {
        runtimeInfo->SetStaticCustomInfoSetter(Supports<IqsInfoNodes_StaticCustomInfoSetter>(handler.get()));
        runtimeInfo->SetDynamicCardinalityHandler(Supports<IqsInfoNodes_DynamicCardinalityHandler>(handler.get()));
        runtimeInfo->SetDynamicNodeTextProvider(Supports<IqsInfoNodes_DynamicNodeTextProvider>(handler.get()));
    }
    runtimeInfo->SetNodeEditorAddIn(std::move(addIn));
    return true;
}

void RegisterQ4RInfoNodeHandlers(IqsInfoNodeSystem& system) {
    using List = TqsQ4RFileListHandler::List;
    struct Row {
        const char* classID;
        IntfPtr<IInterface> handler;
    };
    // The editors of the list classes (source directories, schema docs, the
    // file lists, component images, defines) join their rows as they land.
    const Row rows[] = {
        {"DelphiSourceDirectories", nullptr},
        {"DelphiSourceDirectory", IntfPtr<IInterface>(new TqsQ4RDelphiSourceDirHandler)},
        {"DelphiSourceFile", IntfPtr<IInterface>(new TqsQ4RDelphiSourceFileHandler)},
        {"DatabaseDocs", nullptr},
        {"DatabaseDoc", IntfPtr<IInterface>(new TqsQ4RDatabaseDocFileHandler)},
        {"topicfile", IntfPtr<IInterface>(new TqsQ4RFileListHandler(List::TopicFiles))},
        {"topicfiles", nullptr},
        {"categoryfile", IntfPtr<IInterface>(new TqsQ4RFileListHandler(List::CategoryFiles))},
        {"categoryfiles", nullptr},
        {"ExtraWinHelpRTFFiles", nullptr},
        {"ExtraWinHelpRTFFile", IntfPtr<IInterface>(new TqsQ4RFileListHandler(List::ExtraWinHelpRTFFiles))},
        {"DelphiComponentImages", nullptr},
        {"DelphiDefines", nullptr},
        {"Output", IntfPtr<IInterface>(new TqsNodeHandler_OutputEngine)},
    };
    for (const Row& row : rows) SetNodeClassHandlers(system, row.classID, row.handler, nullptr);
    RegisterProjectSetupEditorAddIns(system);
    // The editors of rows 4 and 5, the schema docs (their handlers stay).
    SetNodeClassHandlers(system, "DatabaseDocs", nullptr, MakeInterface<TqsInfoNodeEditorAddIn_DatabaseDocs>());
    SetNodeClassHandlers(system, "DatabaseDoc", nullptr, MakeInterface<TqsInfoNodeEditorAddIn_DatabaseDoc>());
    // Global Configuration's read-only pages.
    RegisterGlobalInfoPages(system);
    // After the table: a dynamic class gets the generic editor even when a
    // row names another.
    system.SetDefaultNodeEditorAddIn(MakeInterface<TqsInfoNodeEditorAddIn_Generic>());
}

void InstallInfoNodeHandlers() { AfterNodeSetLoadHook() = RegisterQ4RInfoNodeHandlers; }

}  // namespace vessaro
