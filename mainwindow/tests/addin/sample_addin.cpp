// A tiny add-in library for the tests of the program's add-in loading: its
// container registers one add-in in "Misc. AddIns", which, installed, leaves
// a note in the application's stored text and a line on standard error. It uses only the interfaces'
// headers: nothing of the program is linked in.

#include <cstdio>
#include <string>

#include "framework/components/addin_interfaces.h"
#include "framework/components/application_interfaces.h"

namespace {

using namespace vessaro;

// Parsed while compiling: the library has none of the program's code.
constexpr TGUID kContainerGUID = TGUID::Parse("{3D0B6A51-7C41-4E8B-9F21-5A6C0E1B2D43}");
constexpr TGUID kAddInGUID = TGUID::Parse("{3D0B6A52-7C41-4E8B-9F21-5A6C0E1B2D43}");

// The identity every component here answers.
class TComponent : public TInterfacedObject, public virtual IqsComponent {
public:
    TComponent(const TGUID& guid, std::string name) : guid_(guid), name_(std::move(name)) {}
    TGUID GetGUID() override { return guid_; }
    std::string GetName() override { return name_; }
    std::string GetDescription() override { return "A library add-in of the tests"; }
    std::string GetCaption() override { return name_; }
    std::string GetVendor() override { return "Tests"; }

private:
    TGUID guid_;
    std::string name_;
};

class TSampleAddIn final : public TComponent, public virtual IqsInstallableAddIn {
public:
    TSampleAddIn() : TComponent(kAddInGUID, "SampleLibraryAddIn") {}
    void Install(IqsQ4XApplication* application) override {
        application->SetStoredText("installed by SampleLibraryAddIn");
        std::fputs("installed by SampleLibraryAddIn\n", stderr);
    }
    void Uninstall(IqsQ4XApplication*) override {}
};

class TSampleContainer final : public TComponent, public virtual IqsAddInContainer_Imp {
public:
    TSampleContainer() : TComponent(kContainerGUID, "SampleLibrary") {}
    void RegisterAddIns(IqsApplication* application) override {
        application->RegisterAddIn(nullptr, kMiscAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TSampleAddIn)), true);
    }
    void Activate(IqsImageListManager*) override {}
    void Deactivate() override {}
};

}  // namespace

extern "C" __attribute__((visibility("default"))) vessaro::IqsAddInContainer_Imp* GetAddInContainer() {
    return new TSampleContainer;
}
