#pragma once
// The component factory of an add-in package: a shared library beside the
// package, loaded the first time one of the package's components is used.
// The library exports
//
//   extern "C" void Q4XRegisterComponentFactory(IQ4XComponentFactory** factory,
//                                               IQ4XApplication* registry);
//
// which stores in *factory a factory it has already counted once for the
// caller (or leaves it nil). Library and program must be built with the same
// compiler and the same framework headers.

#include <string>

#include "framework/components/component_interfaces.h"

namespace vessaro {

inline constexpr const char* kRegisterComponentFactoryExport = "Q4XRegisterComponentFactory";
using RegisterComponentFactoryProc = void (*)(IQ4XComponentFactory** factory, IQ4XApplication* registry);

class TQ4XComponentFactoryWrapper final : public TInterfacedObject, public virtual IQ4XComponentFactory {
public:
    explicit TQ4XComponentFactoryWrapper(std::string dllFileName) : DllFileName(std::move(dllFileName)) {}

    // Loads the library and gets its factory on the first call; after an
    // attempt that loaded the library but got no factory, every call raises.
    IntfPtr<IInterface> GetInstance(IQ4XComponent* component) override;

private:
    // Drops the factory before the library that holds its code.
    ~TQ4XComponentFactoryWrapper() override;
    void ObtainFactory(IQ4XComponent* component);

    std::string DllFileName;
    void* ModuleHandle = nullptr;
    IntfPtr<IQ4XComponentFactory> Factory;
};

}  // namespace vessaro
