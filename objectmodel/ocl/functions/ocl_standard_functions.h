#pragma once
// The standard function-provider provider, registered as
// "OCL/FunctionProviderProvider": the operators and calls of the built-in
// types, the collection kinds, OCLAny (equality of every value that conforms
// to it, objects included) and MetaType ("allInstances").

#include "objectmodel/ocl/ocl_interfaces.h"

namespace vessaro {

IntfPtr<IOCLFunctionProviderProvider> CreateStandardFunctionProviderProvider();

}  // namespace vessaro
