/*
 * Creates property definitions, keeps them in the order they were added and turns them into sets
 * of typed properties. Add puts a blank definition into the list at once, and the caller fills it
 * through the returned reference. Look-up by name and CreateTypedProperties both walk the list
 * from the front.
 */
#include "framework/properties/property_definitions.h"

#include "foundation/base/ansi_text.h"
#include "framework/properties/typed_properties.h"

namespace vessaro {

TqsPropertyClass::TqsPropertyClass()
    : documentation_(new TqsGUIItemDocumentation), components_(new TQ4XComponents) {}

IntfPtr<IQ4XPropertyClass> TqsPropertyClasses::Add() {
    IntfPtr<IQ4XPropertyClass> definition(new TqsPropertyClass);
    Items.push_back(definition);
    return definition;
}

IntfPtr<IQ4XPropertyClass> TqsPropertyClasses::GetItem(int index) {
    return IntfPtr<IQ4XPropertyClass>(ItemAs<IQ4XPropertyClass>(index));
}

IntfPtr<IQ4XPropertyClass> TqsPropertyClasses::FindByName(const std::string& name) {
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IQ4XPropertyClass> definition = GetItem(i);
        if (SameText(definition->GetName(), name)) return definition;
    }
    return nullptr;
}

IntfPtr<IQ4XTypedProperties> TqsPropertyClasses::CreateTypedProperties(IQ4XComponent* component) {
    IntfPtr<IQ4XTypedProperties> properties(new TqsTypedProperties);
    for (int i = 0; i < GetCount(); ++i) {
        const IntfPtr<IQ4XPropertyClass> definition = GetItem(i);
        // Nil takes every definition; otherwise only those whose own component list contains the
        // component are taken.
        if (component && !definition->GetComponents()->Contains(component)) continue;
        properties->AddFromClass(definition.get());
    }
    return properties;
}

}  // namespace vessaro
