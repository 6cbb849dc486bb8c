/*
 * Builds a function table for each supported type name up front and then answers look-ups from a
 * map. The constructor has Make run the Add functions of the other function files over fresh
 * tables, and FindFunctionProvider hands out the finished ones. Integer and Real get the same
 * functions in separate tables, while the collection kinds combine equality with the collection
 * functions.
 */
#include "objectmodel/ocl/functions/ocl_standard_functions.h"

#include <map>
#include <string>

#include "foundation/base/errors.h"
#include "objectmodel/ocl/functions/ocl_function_table.h"

namespace vessaro {

namespace {

class TOCLStandardFunctionProviderProvider final : public TInterfacedObject,
                                                   public virtual IOCLFunctionProviderProvider {
public:
    TOCLStandardFunctionProviderProvider() {
        Make("Boolean", {AddOCLBooleanFunctions});
        Make("Integer", {AddOCLNumericFunctions});
        Make("Real", {AddOCLNumericFunctions});
        Make("String", {AddOCLStringFunctions});
        Make("OCLAny", {AddOCLEqualityFunctions});
        for (const char* kind : {"Collection", "Sequence", "Bag", "Set"})
            Make(kind, {AddOCLEqualityFunctions, AddOCLCollectionFunctions});
        Make("MetaType", {AddOCLMetaTypeFunctions});
    }

    // The name must match exactly, case included. An unknown one gives null, or an error when
    // mustExist is set.
    IntfPtr<IOCLFunctionProvider> FindFunctionProvider(const std::string& typeName, bool mustExist) override {
        const auto found = providers_.find(typeName);
        if (found != providers_.end()) return found->second;
        if (mustExist) throw Exception("No OCL function provider for the type: " + typeName);
        return nullptr;
    }

private:
    void Make(const std::string& typeName, std::initializer_list<void (*)(TOCLFunctionTable&)> groups) {
        const IntfPtr<TOCLFunctionTable> table(new TOCLFunctionTable);
        for (const auto add : groups) add(*table);
        // The map's reference keeps the table alive once the local one goes.
        providers_[typeName] = IntfPtr<IOCLFunctionProvider>(table.get());
    }

    std::map<std::string, IntfPtr<IOCLFunctionProvider>> providers_;
};

}  // namespace

IntfPtr<IOCLFunctionProviderProvider> CreateStandardFunctionProviderProvider() {
    return IntfPtr<IOCLFunctionProviderProvider>(new TOCLStandardFunctionProviderProvider);
}

}  // namespace vessaro
