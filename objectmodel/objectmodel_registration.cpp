/*
 * Enters the object model's parts into a component factory, each under a category and a name by
 * which it can be looked up. Ready-made instances are handed over for the OCL factories, the
 * relation types and the resource loader, so these are created while registration runs. The models
 * service is handed over as a function instead, and no service exists until that function is
 * called.
 */
#include "objectmodel/objectmodel_registration.h"

#include "framework/components/component_factory.h"
#include "framework/components/resource_package_kinds.h"
#include "objectmodel/object_model_loader.h"
#include "objectmodel/object_models.h"
#include "objectmodel/ocl/functions/ocl_standard_functions.h"
#include "objectmodel/ocl/ocl_factories.h"
#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/relation_types.h"

namespace vessaro {

void RegisterObjectModelComponents(IQ4XStandardComponentFactory& factory) {
    // Stateless: one instance each serves every registry.
    factory.RegisterInstanceWithInfo(kOCLCategory, "ValueFactory", IntfPtr<IInterface>(new TOCLValueFactory),
                                     "Creates OCL value instances", "", nullptr);
    factory.RegisterInstanceWithInfo(kOCLCategory, "TypeFactory", IntfPtr<IInterface>(new TOCLTypeFactory),
                                     "Creates OCL value instances", "", nullptr);
    // The temporary pointer lives until the end of the whole call, so the raw pointer taken from
    // it stays valid while the new reference is made.
    factory.RegisterInstanceWithInfo(kOCLCategory, "FunctionProviderProvider",
                                     IntfPtr<IInterface>(CreateStandardFunctionProviderProvider().get()),
                                     "Provides the functions of the standard OCL types", "", nullptr);
    // One service per registry: releasing the registry tears its models down.
    factory.RegisterFunctionWithInfo(
        "Services", "ObjectModels", [](IQ4XComponent*) { return IntfPtr<IInterface>(new TQ4X_ObjectModels); },
        "Manages Q4X Object Models", "", nullptr);
    // One row per relation type: its registered name, the function that makes it and its
    // description. A new type needs only a row here, since the loop below takes its length from
    // the table.
    const struct {
        const char* name;
        IntfPtr<IQ4X_PropertyType> (*make)();
        const char* description;
    } relationTypes[] = {
        {"Boolean", CreateBooleanRelationType, "Manages Boolean Relation/Property Types"},
        {"String", CreateStringRelationType, "Manages String Relation/Property Types"},
        {"Integer", CreateIntegerRelationType, "Manages Integer Relation/Property Types"},
        {"Interface", CreateInterfaceRelationType, "Manages (custom/internal) Interface Relation/Property Types"},
        {"Association", CreateAssociationRelationType, "Manages Association Relation Types"},
    };
    for (const auto& type : relationTypes)
        factory.RegisterInstanceWithInfo(kRelationTypesCategory, type.name, IntfPtr<IInterface>(type.make().get()),
                                         type.description, "", nullptr);
    // Held in a typed pointer because one loader object is passed twice below: as the component
    // itself and, through its IQ4XResourceLoaderInfo face, as the information about it.
    IntfPtr<TQ4XResourceLoader_ObjectModels> loader(new TQ4XResourceLoader_ObjectModels);
    factory.RegisterInstanceWithInfo(kResourceLoadersCategory, "ObjectModel", IntfPtr<IInterface>(loader.get()),
                                     "Handles loading of Q4X ObjectModels (xml resources)", "",
                                     IntfPtr<IInterface>(static_cast<IQ4XResourceLoaderInfo*>(loader.get())));
}

}  // namespace vessaro
