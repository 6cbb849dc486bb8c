/*
 * Parses one unit of a project and passes the model to UpdateDocFile, with status texts around the
 * update. The model is owned here and is freed on return, after the updater has finished with it.
 */
#include "sourceanalysis/unitdocs/unit_doc_file_refresh.h"

#include <memory>

#include "framework/components/silent_status_reporter.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/units/units_in_project_parser.h"
#include "sourceanalysis/unitdocs/unit_doc_file_updater.h"

namespace vessaro {

void RefreshUnitDocFile(IVessaroProject* project, const std::string& unitFileName, const std::string& docFileName,
                        IntfPtr<IQ4XStatusReporter> statusReporter) {
    // The parse of the unit needs a reporter.
    if (!statusReporter) statusReporter = IntfPtr<IQ4XStatusReporter>(new TSilentStatusReporter);
    std::unique_ptr<TOPascal_Unit> unit = ParseOneUnitOfProject(project, unitFileName, statusReporter);
    // Leaves before any text is set here, so neither "Refreshing" nor "Ready" is shown.
    if (!unit) return;
    try {
        statusReporter->SetStatusText("Refreshing docfile: " + docFileName);
        UpdateDocFile(*unit, docFileName);
    } catch (...) {
        statusReporter->SetStatusText("Ready");
        throw;
    }
    statusReporter->SetStatusText("Ready");
}

}  // namespace vessaro
