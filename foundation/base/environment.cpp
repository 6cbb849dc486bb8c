/*
 * Keeps properties as raw pointers beside their names in a sorted list, and resets and frees them
 * in the destructor. Creating and adding both ask Find first, so a name is held by one property at
 * most.
 */
#include "foundation/base/environment.h"

#include "foundation/base/errors.h"

namespace vessaro {

TqsEnvironment::TqsEnvironment() { properties_.SetSorted(true); }

TqsEnvironment::~TqsEnvironment() {
    for (int i = 0; i < properties_.Count(); ++i) {
        auto* property = static_cast<TqsEnvironmentProperty*>(properties_.Objects(i));
        property->Reset();
        delete property;
    }
}

TqsEnvironmentProperty* TqsEnvironment::Find(std::string_view name) const {
    int index = 0;
    if (!properties_.Find(name, index)) return nullptr;
    return static_cast<TqsEnvironmentProperty*>(properties_.Objects(index));
}

TqsEnvironmentProperty* TqsEnvironment::GetOrCreate(const std::string& name,
                                                    const TqsEnvironmentPropertyClass& propertyClass) {
    if (TqsEnvironmentProperty* existing = Find(name)) return existing;
    QS_ASSERT(propertyClass, "qsEnvironment");
    std::unique_ptr<TqsEnvironmentProperty> property = propertyClass(name);
    QS_ASSERT(property != nullptr && property->Name() == name, "qsEnvironment");
    // The unique_ptr stays owner until the list holds the pointer; releasing it earlier would leak
    // the property if something raised in between.
    const bool added = Add(property.get());
    QS_ASSERT(added, "qsEnvironment");
    return property.release();
}

bool TqsEnvironment::Add(TqsEnvironmentProperty* property) {
    QS_ASSERT(property != nullptr, "qsEnvironment");
    QS_ASSERT(!property->Name().empty(), "qsEnvironment");
    if (TqsEnvironmentProperty* existing = Find(property->Name())) return existing == property;
    properties_.Add(property->Name(), property);
    return true;
}

void TqsEnvironment::SetBoolean(const std::string& name, bool value) {
    TqsEnvironmentProperty* property = GetOrCreate(name, EnvironmentPropertyClass<TqsEnvironment_BooleanProperty>());
    // A property of another class may already hold the name; the cast then gives nullptr instead
    // of a pointer to the wrong type.
    auto* boolean = dynamic_cast<TqsEnvironment_BooleanProperty*>(property);
    QS_ASSERT(boolean != nullptr, "qsEnvironment");
    boolean->SetValue(value);
}

TqsEnvironment& Environment() {
    // Built on the first call, so use during static initialisation elsewhere finds it ready.
    static TqsEnvironment environment;
    return environment;
}

}  // namespace vessaro
