#pragma once
// Add-in containers: the program's own (the compiled-in add-ins) and one per
// add-in library, and the application's list of them.
//
// Add-in libraries are listed but not loaded into the process: the default
// library loader refuses every library, so activating such a container shows
// "Unable to load AddIns from file: ..." and leaves it inactive. Calling C++
// interfaces across a shared-object border needs an identical compiler,
// standard library and headers on both sides, and the program's symbols
// exported to the library; a mismatch crashes instead of failing. A loader
// that does load libraries can be installed with SetAddInLibraryLoader
// (shared_library_loader.h, for libraries built with the program).

#include <memory>
#include <string>

#include "framework/components/addin_interfaces.h"
#include "framework/components/component_base.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

// Loads add-in libraries and finds their export "GetAddInContainer".
class IqsAddInLibraryLoader {
public:
    virtual ~IqsAddInLibraryLoader() = default;
    // Nil when the library cannot be loaded.
    virtual void* Load(const std::string& fileName) = 0;
    // False when the library lacks the export; otherwise its result (which
    // may be nil).
    virtual bool GetAddInContainer(void* library, IntfPtr<IqsAddInContainer_Imp>& implementation) = 0;
    virtual void Unload(void* library) = 0;
    // Why the last Load failed; empty when the loader does not say.
    virtual std::string LastError() { return {}; }
    // A container's problem with its library ("Unable to load AddIns from
    // file: ..."): True when the loader keeps it for its caller to show;
    // False has it shown in a message box.
    virtual bool TakeProblem(const std::string&) { return false; }
};

// The loader in use; the refusing one until another is installed.
IqsAddInLibraryLoader& AddInLibraryLoader();
// Not owned; nullptr puts the refusing loader back.
void SetAddInLibraryLoader(IqsAddInLibraryLoader* loader);

// The program's own container implementation: registers nothing itself.
class TqsApplicationAddInContainer_Imp : public TqsComponentBase, public virtual IqsAddInContainer_Imp {
public:
    TqsApplicationAddInContainer_Imp();
    void RegisterAddIns(IqsApplication*) override {}
    void Activate(IqsImageListManager*) override {}
    void Deactivate() override {}
};

class TqsQ4XAddInContainer : public TqsQ4XObject, public virtual IqsAddInContainer {
public:
    TqsQ4XAddInContainer();

    IntfPtr<IInterface> GetParent() override;
    TGUID GetGUID() override;
    std::string GetName() override { return name_; }
    std::string GetDescription() override { return {}; }
    std::string GetCaption() override { return caption_; }
    std::string GetVendor() override { return vendor_; }
    std::string GetFileName() override { return fileName_; }
    bool IsActive() override { return active_; }
    void SetActive(bool active) override;
    IntfPtr<IqsAddInContainer_Imp> GetImplementation() override { return implementation_; }
    IntfPtr<IqsAddIns> GetAddIns() override { return addIns_; }
    IntfPtr<IqsAddIn> FindAddIn(const TGUID& guid) override;

    void SetInfo(const std::string& fileName, const std::string& caption, const std::string& name,
                 const std::string& vendor);

protected:
    ~TqsQ4XAddInContainer() override;

    IntfPtr<IqsAddInContainer_Imp> implementation_;
    bool active_ = false;

private:
    // Loads the library and lets it register its add-ins; false on failure.
    bool Load();

    bool loaded_ = false;
    IntfPtr<IqsAddIns> addIns_;
    std::string fileName_;
    std::string caption_;
    std::string name_;
    std::string vendor_;
    void* library_ = nullptr;
};

// The container of the compiled-in add-ins: activating only sets the flag.
class TqsQ4XInternalAddInContainer : public TqsQ4XAddInContainer {
public:
    explicit TqsQ4XInternalAddInContainer(IntfPtr<IqsAddInContainer_Imp> implementation);
    void SetActive(bool active) override { active_ = active; }
};

class TqsQ4XAddInContainers : public TqsQ4XCollection, public virtual IqsAddInContainers {
public:
    // Add-in libraries carry no version resource here: caption, name and
    // vendor stay empty.
    IntfPtr<IqsAddInContainer> CreateContainer(const std::string& fileName, bool activate, bool install) override;
    void Add(IntfPtr<IqsAddInContainer> container, bool activate, bool install) override;
    IntfPtr<IqsAddIn> FindAddIn(const TGUID& guid) override;
    IntfPtr<IqsAddInContainer> FindByGUID(const TGUID& guid) override;
    IntfPtr<IqsAddInContainer> GetItem(int index) override { return ItemAs<IqsAddInContainer>(index); }
};

}  // namespace vessaro
