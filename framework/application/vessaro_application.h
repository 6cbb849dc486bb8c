#pragma once
// The program's application object: the framework's hooks filled in with the
// main window.

#include <utility>
#include <vector>

#include "framework/application/application_object.h"

namespace vessaro {

class TqsVessaroApplication : public TqsQ4XApplication {
public:
    using TqsQ4XApplication::TqsQ4XApplication;

    std::string ClassName() override { return "TqsVessaroApplication"; }
    void ShowView(IqsViewContainer* container) override;
    void ShowViewContainer(IqsViewContainer* container) override;
    IntfPtr<IqsViewContainer> GetActiveViewContainer() override;
    std::string GetStatusText() override;
    void SetStatusText(const std::string& text) override;
    // "xslt" for an .xslt file without a document type.
    std::string GetDocType(const std::string& fileName) override;

    // The program's image lists, the Tools command category, the two
    // document events and the image reader and writer categories.
    void RegisterStandardCategories();
    // The commands add-ins installed in the Tools menu, in install order,
    // those of add-ins no longer installed left out.
    std::vector<TAction*> ToolsMenuCommands();

private:
    // The add-in owns its action: it is reached only while the add-in is there.
    std::vector<std::pair<TGUID, TAction*>> toolsCommands_;
};

// Traces the command a "Tools menu items" add-in installs.
void ToolsMenuItemInstalled(IqsAddIn* addIn, int categoryNumber, TAction* action);

}  // namespace vessaro
