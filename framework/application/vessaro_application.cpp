/*
 * Connects the framework's application object to the main window: showing containers, the active
 * container and the status text are passed straight on, so a main window has to be there.
 * Registering the standard categories also sets up the callback that records each command
 * installed in the Tools menu. ToolsMenuCommands later reads that record and checks it against the
 * add-ins present at that moment.
 */
#include "framework/application/vessaro_application.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/trace.h"
#include "framework/application/image_addins.h"
#include "framework/application/main_window_host.h"

namespace vessaro {

namespace {
const char* const kUnit = "U_Q4RApplication";
}

void TqsVessaroApplication::ShowView(IqsViewContainer* container) {
    QS_ASSERT(container, kUnit);
    MainWindow()->DockViewContainer(container);
}

void TqsVessaroApplication::ShowViewContainer(IqsViewContainer* container) {
    QS_ASSERT(container, kUnit);
    MainWindow()->ShowOpenDocuments(container);
}

IntfPtr<IqsViewContainer> TqsVessaroApplication::GetActiveViewContainer() {
    return MainWindow()->GetActiveViewContainer();
}

std::string TqsVessaroApplication::GetStatusText() { return MainWindow()->GetStatusText(); }

void TqsVessaroApplication::SetStatusText(const std::string& text) { MainWindow()->SetStatusText(text); }

std::string TqsVessaroApplication::GetDocType(const std::string& fileName) {
    // The framework's answer wins; the extension counts just when that is empty. Upper-casing lets
    // ".xslt" and ".Xslt" match alike.
    std::string docType = TqsQ4XApplication::GetDocType(fileName);
    if (docType.empty() && UpperCase(ExtractFileExt(fileName)) == ".XSLT") docType = "xslt";
    return docType;
}

void TqsVessaroApplication::RegisterStandardCategories() {
    RegisterImageList(1, "Menu/Toolbar Images", MainWindow()->CommandImages(),
                      "The ImageList used for the menu items and standard toolbars");
    // The multi-document container looks this list up by its number 2 for its tab images, so the
    // two must change together.
    RegisterImageList(2, "Document Identificator Images", MainWindow()->DocumentTypeImages(),
                      "The ImageList used to indicate the type of documents. Typically used in tabbed "
                      "View-/Document Containers.");
    RegisterCommandCategory(
        1, "Tools menu items",
        [this](IqsAddIn* addIn, int categoryNumber, TAction* action) {
            ToolsMenuItemInstalled(addIn, categoryNumber, action);
            // The GUID is kept instead of the add-in's pointer, so an add-in that has gone can be
            // looked up without touching it.
            toolsCommands_.emplace_back(addIn->GetGUID(), action);
        },
        "Commands installed as menu-items in the 'Tools' menu.");
    RegisterStandardEventCategories();
    RegisterImageAddInCategories(this);
}

std::vector<TAction*> TqsVessaroApplication::ToolsMenuCommands() {
    std::vector<TAction*> commands;
    const IntfPtr<IqsAddInContainers> containers = GetAddInContainers();
    for (const auto& [addIn, action] : toolsCommands_) {
        const IntfPtr<IqsAddIn> found = containers ? containers->FindAddIn(addIn) : nullptr;
        // The stored action may point to nothing once its add-in is gone, so it is passed on just
        // after this test and is not dereferenced here.
        if (found && found->IsInstalled()) commands.push_back(action);
    }
    return commands;
}

void ToolsMenuItemInstalled(IqsAddIn* addIn, int, TAction* action) {
    QS_ASSERT(addIn && action, kUnit);
    TracepaneClient().WriteLine("Installing ToolMenuItem for: " + addIn->GetCaption());
}

}  // namespace vessaro
