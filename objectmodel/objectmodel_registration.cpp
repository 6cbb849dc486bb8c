#include "objectmodel/objectmodel_registration.h"

#include "framework/component_factory.h"
#include "objectmodel/ocl_factories.h"
#include "objectmodel/ocl_support.h"

namespace vessaro {

void RegisterObjectModelComponents(IQ4XStandardComponentFactory& factory) {
    // Stateless: one instance each serves every registry.
    factory.RegisterInstanceWithInfo(kOCLCategory, "ValueFactory", IntfPtr<IInterface>(new TOCLValueFactory),
                                     "Creates OCL value instances", "", nullptr);
    factory.RegisterInstanceWithInfo(kOCLCategory, "TypeFactory", IntfPtr<IInterface>(new TOCLTypeFactory),
                                     "Creates OCL value instances", "", nullptr);
}

}  // namespace vessaro
