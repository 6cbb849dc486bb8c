// The editors' windows installed in the core.

#include "editors/qt/install_windows.h"

#include "editors/qt/parser_options_dialog.h"
#include "editors/schemas/script_addins.h"

namespace vessaro {

void InstallEditorsWindows() { SetParserOptionsDialog(ShowParserOptions); }

}  // namespace vessaro
