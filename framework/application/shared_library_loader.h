#pragma once
// The add-in library loader of a program whose add-in libraries are built
// with it (the same compiler, standard library and headers): dlopen, then
// the export "GetAddInContainer", a C function that answers a new container
// implementation (IqsAddInContainer_Imp*, not yet counted) or nil. A library
// stays loaded to the end, as objects it made may outlive its container.
// Only a regular file is opened (a FIFO would keep dlopen waiting).

#include <functional>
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
    // Handed to OnProblem when it is set, else shown in a box.
    bool TakeProblem(const std::string& text) override {
        if (!OnProblem) return false;
        OnProblem(text);
        return true;
    }

    // Told the library's name just before it is opened.
    std::function<void(const std::string&)> OnLoading;
    std::function<void(const std::string&)> OnProblem;

private:
    std::string error_;
};

}  // namespace vessaro
