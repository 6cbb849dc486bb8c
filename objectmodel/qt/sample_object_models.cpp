/*
 * Sets up a small completed model with four instances and takes it down again. The components are
 * registered first, then the application is created, and only then are the models fetched and
 * filled.
 */
#include "objectmodel/qt/sample_object_models.h"

#include "framework/components/component_registry.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/objectmodel_registration.h"

namespace vessaro {

TSampleObjectModels::TSampleObjectModels() {
    RegisterObjectModelComponents(*factory_);
    CreateQ4XApplication(*factory_);
    models_ = Q4X_GetObjectModels();
    const auto type = [this](const std::string& space, const std::string& name) {
        return models_->FindOrAddNamespace(space)->FindOrAddObjectType(name);
    };
    const IntfPtr<IQ4X_ObjectType> shape = type("Draw", "Shape");
    const IntfPtr<IQ4X_ObjectType> circle = type("Draw", "Circle");
    const IntfPtr<IQ4X_ObjectType> square = type("Draw", "Square");
    const IntfPtr<IQ4X_ObjectType> unit = type("Delphi", "Unit");
    circle->AddSuperType("Draw::Shape", true);
    square->AddSuperType("Draw::Shape", true);
    shape->SetIsAbstract(true);
    models_->CompleteModels();
    // Two circles, one square and one unit: Draw counts 3, Delphi 1, the total is 4.
    circle->CreateInstance();
    circle->CreateInstance();
    square->CreateInstance();
    unit->CreateInstance();
}

// The instances go while their models are still held, and the registry is cleared last.
TSampleObjectModels::~TSampleObjectModels() {
    models_->DeleteAllInstances();
    models_.reset();
    TheComponentRegistry() = nullptr;
}

IQ4XApplication* TSampleObjectModels::Registry() const { return TheComponentRegistry().get(); }

}  // namespace vessaro
