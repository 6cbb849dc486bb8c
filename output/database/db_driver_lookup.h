#pragma once
// Finding a database driver in the registry by its registered name, and the
// property set its schema-doc entries hold.

#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class IQ4XApplication;
class IQ4XComponent;
class IQ4XTypedProperties;
class IqsQ4RDBDriver;

// The names of the registered drivers, in registration order.
std::vector<std::string> DatabaseDriverNames(IQ4XApplication& registry);
// The component of the driver of that name (any letter case); raises naming
// the driver and the known ones when there is none.
IntfPtr<IQ4XComponent> MustFindDatabaseDriver(IQ4XApplication& registry, const std::string& name);
// The driver the component makes; raises naming it when it makes none.
IntfPtr<IqsQ4RDBDriver> ActiveDatabaseDriver(IQ4XComponent& component);
// A new property set holding the definitions that apply to the component.
IntfPtr<IQ4XTypedProperties> CreateDatabaseDriverProperties(IQ4XComponent& component);

}  // namespace vessaro
