// "allInstances" of an object type seen as a value: the live set of its
// instances and those of its subtypes.

#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/ocl/functions/ocl_function_table.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

void AddOCLMetaTypeFunctions(TOCLFunctionTable& table) {
    table.Add(
        "allInstances", false,
        [](const std::vector<IntfPtr<IOCLType>>& types) -> IntfPtr<IOCLType> {
            if (types.size() != 1) return nullptr;
            const IntfPtr<IOCLModelElementType> metaType = Supports<IOCLModelElementType>(types[0].get());
            if (!metaType) return nullptr;
            return IntfPtr<IOCLType>(
                GetOCLTypeFactory()->CreateSetType(IntfPtr<IOCLType>(metaType->GetInstanceType().get())).get());
        },
        [](IOCLValueList& values) {
            return OCLArgument<IQ4X_ObjectType>(values, 0, "allInstances")->GetAllInstances();
        });
}

}  // namespace vessaro
