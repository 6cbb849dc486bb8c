#pragma once
// A small object model for the objects viewer's pictures and widget tests:
// a registry of its own whose models hold the namespaces Draw (Shape,
// Circle with two instances, Square with one) and Delphi (Unit with one),
// completed, so System::Object is there too. The registry is the run's
// while the sample lives.

#include "foundation/base/object.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class TSampleObjectModels {
public:
    TSampleObjectModels();
    ~TSampleObjectModels();
    TSampleObjectModels(const TSampleObjectModels&) = delete;
    TSampleObjectModels& operator=(const TSampleObjectModels&) = delete;

    IQ4XApplication* Registry() const;
    IQ4X_ObjectModels* Models() const { return models_.get(); }

private:
    IntfPtr<TQ4XStandardComponentFactory> factory_{new TQ4XStandardComponentFactory};
    IntfPtr<IQ4X_ObjectModels> models_;
};

}  // namespace vessaro
