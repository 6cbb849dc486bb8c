// The output windows' install routine.

#include "output/qt/install_windows.h"

#include <memory>

#include "output/parsingkit/simple_message_viewer.h"
#include "output/qt/simple_message_viewer_dialog.h"
#include "output/qt/table_selector_dialog.h"

namespace vessaro {

void InstallOutputWindows() {
    SetSimpleMessageViewerRunner(std::make_shared<TQtSimpleMessageViewerRunner>());
    // The view lives as long as the program.
    static TQtTableSelectorView tableSelector;
    SetDBSchemaDocTableSelectorView(&tableSelector);
}

}  // namespace vessaro
