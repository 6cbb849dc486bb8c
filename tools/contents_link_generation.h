#pragma once
// Runs the link generators of a topic structure as the second phase of a
// build does, for a command that has no build: the task arguments give a
// project of the name, one output of the format and the unit structure as
// the variable "UnitStructure".

#include <string>

#include "foundation/base/object.h"

namespace vessaro {
class IQ4RTOC;
class IQ4RUnitStructure;
}  // namespace vessaro

namespace vessaro::tool {

// The registry must hold the generators.
void GenerateContentsLinks(IQ4RTOC& toc, const std::string& projectName, const std::string& format,
                           IntfPtr<IQ4RUnitStructure> units);

}  // namespace vessaro::tool
