// Named values of image readers and writers.

#include "output/images/image_parameters.h"

#include "foundation/base/ansi_text.h"

namespace vessaro {

// Keeps name and value pairs in the order they were first added and finds them by a linear scan
// that ignores case; adding under a known name overwrites its value, so a name occurs once, and
// the flag is ignored.
void TqsImageParameters::AddNew(const std::string& name, const std::string& value, bool) {
    for (auto& [key, existing] : values_)
        if (SameText(key, name)) {
            existing = value;
            return;
        }
    values_.emplace_back(name, value);
}

bool TqsImageParameters::Contains(const std::string& name) {
    for (const auto& entry : values_)
        if (SameText(entry.first, name)) return true;
    return false;
}

std::string TqsImageParameters::GetValueDef(const std::string& name, const std::string& defaultValue) {
    for (const auto& [key, value] : values_)
        if (SameText(key, name)) return value;
    return defaultValue;
}

}  // namespace vessaro
