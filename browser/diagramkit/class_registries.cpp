// The object-class and data-class registries.

#include "browser/diagramkit/class_registries.h"

#include <algorithm>

namespace vessaro {

// Keeps each registry as a list of class pointers that starts with the base class, and finds
// classes by name from the newest back. Registering follows the Parent links upwards and stops at
// the first class already listed. Classes are told apart by address, which is why each base is a
// single static object.
const TDCDataClass& DataObjectClass() {
    static const TDCDataClass base{"TDCDataObject", nullptr, {}, {}};
    return base;
}

const TDCObjectClass& DCObjectClass() {
    static const TDCObjectClass base{"TDCObject", nullptr, {}, {}};
    return base;
}

namespace {

// With C derived from B and B from the base, registering C adds C, then B, and stops at the base
// the constructor put in.
template <class Class>
void RegisterWithAncestors(std::vector<const Class*>& classes, const Class& added, const Class& base) {
    for (const Class* c = &added; c != nullptr; c = c->Parent) {
        if (std::find(classes.begin(), classes.end(), c) != classes.end()) return;
        if (c != &base)
            for (const Class* known : classes)
                if (known->Name == c->Name) throw EDCClassRegistryError("Class already registered: " + c->Name);
        // Only the address is kept, so the class must outlive the registry.
        classes.push_back(c);
        if (c == &base) return;
    }
}

template <class Class>
const Class* FindLastNamed(const std::vector<const Class*>& classes, const std::string& name) {
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        if ((*it)->Name == name) return *it;
    return nullptr;
}

}  // namespace

TDCDataClassRegistry::TDCDataClassRegistry() { classes_.push_back(&DataObjectClass()); }

void TDCDataClassRegistry::RegisterDataClass(const TDCDataClass& dataClass) {
    RegisterWithAncestors(classes_, dataClass, DataObjectClass());
}

const TDCDataClass* TDCDataClassRegistry::FindDataClass(const std::string& name) const {
    return FindLastNamed(classes_, name);
}

TDCObjectClassRegistry::TDCObjectClassRegistry() { classes_.push_back(&DCObjectClass()); }

void TDCObjectClassRegistry::RegisterObjectClass(const TDCObjectClass& objectClass) {
    RegisterWithAncestors(classes_, objectClass, DCObjectClass());
}

const TDCObjectClass* TDCObjectClassRegistry::FindObjectClass(const std::string& name) const {
    return FindLastNamed(classes_, name);
}

}  // namespace vessaro
