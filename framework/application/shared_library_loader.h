#pragma once
// The add-in library loader of a program whose add-in libraries are built
// with it (the same compiler, standard library and headers): dlopen, then
// the export "GetAddInContainer", a C function that answers a new container
// implementation (IqsAddInContainer_Imp*, not yet counted) or nil. A library
// stays loaded to the end, as objects it made may outlive its container.

#include <string>

#include "framework/application/addin_containers.h"

namespace vessaro {

inline constexpr const char* kAddInContainerExport = "GetAddInContainer";
using GetAddInContainerFunction = IqsAddInContainer_Imp* (*)();

class TSharedLibraryAddInLoader final : public IqsAddInLibraryLoader {
public:
    void* Load(const std::string& fileName) override;
    bool GetAddInContainer(void* library, IntfPtr<IqsAddInContainer_Imp>& implementation) override;
    void Unload(void*) override {}
    std::string LastError() override { return error_; }

private:
    std::string error_;
};

}  // namespace vessaro
