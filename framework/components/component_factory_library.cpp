/*
 * Gets component instances from an add-in's shared library, loading it on the first request and
 * passing requests on to the factory it hands over. ModuleHandle and Factory together tell the
 * state: neither set means not loaded, the handle alone means loaded without a factory, both mean
 * ready. The registry must exist before the first request.
 */
#include "framework/components/component_factory_library.h"

#include <dlfcn.h>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_registry.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ComponentFactoryWrapper";
}

TQ4XComponentFactoryWrapper::~TQ4XComponentFactoryWrapper() {
    Factory.reset();
    if (ModuleHandle) ::dlclose(ModuleHandle);
}

IntfPtr<IInterface> TQ4XComponentFactoryWrapper::GetInstance(IQ4XComponent* component) {
    QS_ASSERT(TheComponentRegistry(), kUnit);
    if (!Factory) ObtainFactory(component);
    return Factory->GetInstance(component);
}

void TQ4XComponentFactoryWrapper::ObtainFactory(IQ4XComponent* component) {
    // A failed dlopen leaves the handle null, so the next request tries the load again instead of
    // stopping here.
    if (ModuleHandle) throw Exception("Problems with the Component Factory named: " + DllFileName);
    // RTLD_NOW makes unresolved symbols fail here and not in a later call; RTLD_LOCAL keeps the
    // library's symbols out of the lookup for libraries loaded later.
    ModuleHandle = ::dlopen(DllFileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!ModuleHandle) {
        const char* reason = ::dlerror();
        Logger().LogUserWarning(reason ? reason : "dlopen failed: " + DllFileName);
        throw Exception("Unable to load/create component: " + (component ? component->GetFullName() : std::string()) +
                        " from file: " + DllFileName);
    }
    auto registerFactory =
        reinterpret_cast<RegisterComponentFactoryProc>(::dlsym(ModuleHandle, kRegisterComponentFactoryExport));
    if (!registerFactory)
        throw Exception("Unable to find registration function (Q4XRegisterComponentFactory) in AddIn: " +
                        DllFileName);
    IQ4XComponentFactory* handedOver = nullptr;
    try {
        registerFactory(&handedOver, TheComponentRegistry().get());
    } catch (const Exception& e) {
        throw Exception("Problems calling the registration function inside the Component Factory named: " +
                        DllFileName + "\r\n\r\nError message: \r\n\r\n" + e.Message() +
                        "\r\n\r\nPlease check that the registration function has the correct signature.");
    }
    if (!handedOver) throw Exception("AddIn Error: Didn't get Component Factory from AddIn: " + DllFileName);
    // Our pointer must take its count before the Release below: the count goes from one to two and
    // back, never through zero.
    Factory = IntfPtr<IQ4XComponentFactory>(handedOver);
    handedOver->Release();  // the library counted it once for us
}

}  // namespace vessaro
