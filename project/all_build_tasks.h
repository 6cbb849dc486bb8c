#pragma once
// The list of every build task of the registry.

#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class IQ4XComponent;

// Every component of "BuildProcess/Tasks" in the category's order: the
// compiled-in tasks in the order they registered, then the tasks first named
// by resource files in loading order. The registry must exist; a missing
// category raises the registry's must-find error.
std::vector<IntfPtr<IQ4XComponent>> GetAllBuildTasks();

}  // namespace vessaro
