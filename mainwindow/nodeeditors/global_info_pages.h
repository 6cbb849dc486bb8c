#pragma once
// The read-only pages of Global Configuration: the output engines and the
// database drivers the program has registered, and the program's version
// and folders ("OutputEngines", "DatabaseDrivers" and "About"). The form
// is a window, so the window layer installs its maker.

#include <string>
#include <vector>

#include "mainwindow/nodeeditors/generic_node_editor_addin.h"

namespace vessaro {

class IqsInfoNodeSystem;

// What one page lists: a line above a table.
struct GlobalInfoPage {
    std::string heading;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

// The page of that node class; an empty page for any other class.
GlobalInfoPage GlobalInfoPageOf(const std::string& nodeClassID);

// Empty until the window layer installs the page form's maker.
NodeEditorMaker& GlobalInfoPageEditorMaker();

class TqsInfoNodeEditorAddIn_GlobalInfoPage final : public TInterfacedObject,
                                                     public virtual IqsInfoNodeEditorAddIn {
public:
    // Nil without a maker.
    IntfPtr<IInterface> CreateEditor() override;
};

// Gives the three node classes the page editor.
void RegisterGlobalInfoPages(IqsInfoNodeSystem& system);

}  // namespace vessaro
