/*
 * Lets a test build an object model in code instead of loading it from a file. SetUp prepares the
 * registry and fetches the models, and the helpers for types, attributes and associations work on
 * those, so they are usable only after it. Completion is left to the test, which calls
 * CompleteModels itself once its declarations are done.
 */
#pragma once
// A fresh registry with the object model's registrations and small helpers
// to declare types, attributes and associations in code.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/base/errors.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_registry.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_model_loader.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/objectmodel_registration.h"

namespace vessaro::testing_support {

// Only the foundation's Exception is turned into text; other exceptions pass through to
// GoogleTest.
inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The registrations have to be in the factory before the application is created from it,
        // and the models are fetched last.
        RegisterObjectModelComponents(*factory);
        CreateQ4XApplication(*factory);
        models = Q4X_GetObjectModels();
    }
    void TearDown() override {
        // The models are released before the global registry is cleared, so the fixture holds no
        // model past its registry.
        models.reset();
        TheComponentRegistry() = nullptr;
    }

    // Splits at the first "::", which must be present: in "Fix::Box" it is at 3, giving namespace
    // "Fix" and type "Box" from 5. Repeated calls give the same type.
    IntfPtr<IQ4X_ObjectType> Type(const std::string& qualified) {
        const size_t colon = qualified.find("::");
        return models->FindOrAddNamespace(qualified.substr(0, colon))
            ->FindOrAddObjectType(qualified.substr(colon + 2));
    }
    IntfPtr<IQ4X_Property> Attribute(const IntfPtr<IQ4X_ObjectType>& type, const std::string& name,
                                     const std::string& kind) {
        const IntfPtr<IQ4X_PropertyType_Attribute> relationType =
            Supports<IQ4X_PropertyType_Attribute>(models->FindRelationType(kind, true).get());
        const IntfPtr<IQ4X_PropertyInfo> info(new TQ4X_PropertyInfo(type, name));
        relationType->AddProperty(info.get());
        const IntfPtr<IQ4X_PropertyList> own = type->GetProperties();
        // Relies on the new property being appended last to the type's own list.
        return own->GetItem(own->GetCount() - 1);
    }
    // The end made for A (on A's type) is returned through a, for B through b.
    void Associate(const IntfPtr<IQ4X_ObjectType>& typeA, const std::string& nameA, const std::string& mA,
                   bool cascadeA, const IntfPtr<IQ4X_ObjectType>& typeB, const std::string& nameB,
                   const std::string& mB, bool cascadeB, IntfPtr<IQ4X_Property>* a = nullptr,
                   IntfPtr<IQ4X_Property>* b = nullptr) {
        const IntfPtr<IQ4X_AssocInfo> endA(new TQ4X_AssocInfo(cascadeA, typeA, nameA, mA, MultiplicityCode(mA), ""));
        const IntfPtr<IQ4X_AssocInfo> endB(new TQ4X_AssocInfo(cascadeB, typeB, nameB, mB, MultiplicityCode(mB), ""));
        Supports<IQ4X_PropertyType_Association>(models->FindRelationType("Association", true).get())
            ->AddAssociation(endA.get(), endB.get());
        // Each end is looked up by name on its own type, and only when the caller asked for it.
        if (a) *a = typeA->GetProperties()->FindByName(nameA, true);
        if (b) *b = typeB->GetProperties()->FindByName(nameB, true);
    }

    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    IntfPtr<IQ4X_ObjectModels> models;
};

}  // namespace vessaro::testing_support
