// The source analysis windows' install routine.

#include "sourceanalysis/qt/install_windows.h"

#include "sourceanalysis/qt/cache_tables_window.h"

namespace vessaro {

void InstallSourceAnalysisWindows() {
    // The view lives as long as the program.
    static TQtCacheTablesView cacheTables;
    SetCacheTablesView(&cacheTables);
}

}  // namespace vessaro
