#pragma once
// The unit files named on a command line parsed as the units of one project
// (ParseProjectUnits): the -D defines are the project's, the -I directories
// its source directories, where used units and include files are looked
// for. The parse goes through a parsed-unit cache of the command's own in a
// private temporary directory, removed before the call returns, so the
// user's cache is neither read nor changed. A file left out because another
// file declares its unit is named on standard error; the structure knows it
// (IsLeftOutFile).

#include <string>
#include <vector>

#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/units/project_units.h"

namespace vessaro::tool {

struct UnitArguments;

struct UnitsAsProject {
    // The full, normal names of the files, in the order given: the
    // structure knows a unit by it.
    std::vector<std::string> files;
    TqsProjectUnits units;
    IntfPtr<IqsProcessingMessages> messages;
};

UnitsAsProject ParseUnitsAsProject(const std::vector<std::string>& files, const UnitArguments& arguments);

// The full, normal name of a file named on the command line.
std::string FullUnitFileName(const std::string& argument);

}  // namespace vessaro::tool
