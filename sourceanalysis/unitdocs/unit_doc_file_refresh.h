#pragma once
// Refreshing the unit-doc file of one unit of a help project from its
// current source (the main window's refresh command).

#include <string>

#include "foundation/base/object.h"
#include "framework/components/project_services.h"
#include "framework/components/status_reporter.h"

namespace vessaro {

// Parses the unit (after its interface dependencies, without doc comments or
// implementation) and updates the unit-doc file from it, showing
// "Refreshing docfile: <file>" and then "Ready" on the status reporter, which
// may be null. Nothing happens when the source gives no unit. An exception of
// the update shows "Ready" and passes on.
void RefreshUnitDocFile(IVessaroProject* project, const std::string& unitFileName, const std::string& docFileName,
                        IntfPtr<IQ4XStatusReporter> statusReporter);

}  // namespace vessaro
