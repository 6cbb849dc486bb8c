#pragma once
// A property set as a schema-doc entry holds it, made from name/value pairs.

#include <string>
#include <utility>
#include <vector>

#include "framework/properties/typed_properties.h"

namespace vessaro::testing_support {

inline IntfPtr<IQ4XTypedProperties> DriverProperties(const std::vector<std::pair<std::string, std::string>>& values) {
    IntfPtr<IQ4XTypedProperties> properties(new TqsTypedProperties);
    for (const auto& [name, value] : values) properties->SetValueByName(name, value, true);
    return properties;
}

}  // namespace vessaro::testing_support
