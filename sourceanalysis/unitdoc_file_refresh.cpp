/*
 * Parses one unit of a project and updates a doc file from the result, showing status text around
 * the update.
 */
#include "sourceanalysis/unitdoc_file_refresh.h"

#include <memory>

#include "framework/silent_status_reporter.h"
#include "sourceanalysis/opascal_unit.h"
#include "sourceanalysis/units_in_project_parser.h"
#include "sourceanalysis/unitdoc_file_updater.h"

namespace vessaro {

void RefreshUnitDocFile(IVessaroProject* project, const std::string& unitFileName, const std::string& docFileName,
                        IntfPtr<IQ4XStatusReporter> statusReporter) {
    // The parse of the unit needs a reporter.
    if (!statusReporter) statusReporter = IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter);
    std::unique_ptr<TOPascal_Unit> unit = ParseOneUnitOfProject(project, unitFileName, statusReporter);
    // Without a parsed unit the doc file is not touched and no status text is set here.
    if (!unit) return;
    try {
        statusReporter->SetStatusText("Refreshing docfile: " + docFileName);
        UpdateDocFile(*unit, docFileName);
    } catch (...) {
        // A failed update also ends with the status Ready, and the exception then goes on to the
        // caller.
        statusReporter->SetStatusText("Ready");
        throw;
    }
    statusReporter->SetStatusText("Ready");
}

}  // namespace vessaro
