// Loading packages into the registry's package list.

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "framework/components/component_factory_library.h"
#include "framework/components/component_packages.h"
#include "framework/components/program_directories.h"
#include "framework/components/resource_package_directories.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_Components_Imp";
// Component-factory libraries lie beside their add-in packages.
const char* const kFactoryLibraryExtension = ".so";

// Turns a failure to find the program's own file into an empty string, so that LoadSystemPackage
// still finishes; its package then merely carries an empty factory file name.
std::string ProgramFileName() {
    try {
        return ProgramFile();
    } catch (const Exception&) {
        return {};  // packages from a folder given by name load all the same
    }
}

// The exception's class name without the namespace, e.g. "EFileError".
std::string ClassNameOf(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer has to free it with std::free
    // and not with delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the message shows the raw type name instead of nothing.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The last "::" is the one that counts: in "vessaro::EFileError" it stands at 7, so the name
    // starts at 9 and gives "EFileError".
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The reference points into the package and holds no count, so the caller must keep its own
// pointer to the package while using it.
IQ4XComponentPackageSetup& SetupOf(IQ4XComponentPackage& package) {
    auto* setup = dynamic_cast<IQ4XComponentPackageSetup*>(&package);
    QS_ASSERT(setup, kUnit);
    return *setup;
}
}  // namespace

IntfPtr<IQ4XResourcePackageLoader> TQ4XComponentPackages::LoadPackageThroughLoader(const std::string& path) {
    const IntfPtr<IQ4XComponentCategory> category = Application->FindOrAddCategory(kResourcePackageLoadersCategory);
    QS_ASSERT(category, kUnit);
    const IntfPtr<IQ4XComponents> loaders = category->GetComponents();
    for (int i = 0; i < loaders->GetCount(); ++i) {
        // Asking for the active instance creates the loader on first use, and an exception from
        // that leaves this method. A component that isn't a package loader gives null here and is
        // passed over.
        IntfPtr<IQ4XResourcePackageLoader> loader =
            Supports<IQ4XResourcePackageLoader>(loaders->GetItem(i)->GetActiveInstance().get());
        // The first loader that accepts the path wins, so the order of the components in the
        // category decides between two that could both read it.
        if (loader && loader->CanHandle(path)) return loader;
    }
    throw EQ4XUnknownPackage("No appropriate PackageLoader available to load the package named: " + path);
}

IntfPtr<IQ4XComponentPackage> TQ4XComponentPackages::LoadPackage(const std::string& path) {
    // The loader is looked up before anything is stored, so a path nobody accepts leaves no trace
    // in the list.
    const IntfPtr<IQ4XResourcePackageLoader> loader = LoadPackageThroughLoader(path);
    IntfPtr<IQ4XComponentPackage> package(new TQ4XComponentPackage(Application, loader.get(), path));
    // The package enters the list before its files are read. If a later step throws, FindPackage
    // still finds it, and another scan of the directory doesn't load it a second time.
    Add(package);
    loader->ListFiles(package.get(), package->GetFiles().get());
    const IntfPtr<IQ4XPackageFileKinds> kinds = package->GetFileKinds();
    const IntfPtr<IQ4XResourcePackageFiles> files = package->GetFiles();
    kinds->Clear();
    // LoadResources walks the kinds and not the file list, so each file must be assigned to its
    // kind before the call below.
    for (int i = 0; i < files->GetCount(); ++i) kinds->AddFile(files->GetItem(i).get());
    SetupOf(*package).LoadResources();
    return package;
}

IntfPtr<IQ4XComponentPackage> TQ4XComponentPackages::LoadSystemPackage(const std::string& path) {
    IntfPtr<IQ4XComponentPackage> package = LoadPackage(path);
    QS_ASSERT(package, kUnit);
    IQ4XComponentPackageSetup& setup = SetupOf(*package);
    // The factory is bound only after the resources are loaded. Until then a component of this
    // package can be activated only if it has resource information, because that way needs no
    // factory.
    setup.SetComponentFactory(Application->GetStandardComponentFactory());
    setup.SetFactoryFileName(ProgramFileName());
    return package;
}

IntfPtr<IQ4XComponentPackage> TQ4XComponentPackages::LoadAddInPackage(const std::string& path) {
    IntfPtr<IQ4XComponentPackage> package = LoadPackage(path);
    QS_ASSERT(package, kUnit);
    // "addins/Tools.Q4X" gives "addins/Tools.so". A trailing separator goes first, so that the
    // extension replaced is the one of the package folder itself.
    const std::string libraryName = ChangeFileExt(RemoveTrailingBackslash(path), kFactoryLibraryExtension);
    // Wrappers are looked up by library name, so two packages that differ only in their extension
    // end up with the same wrapper.
    IntfPtr<IQ4XComponentFactory> wrapper = Supports<IQ4XComponentFactory>(factoryWrappers_->InterfaceOf(libraryName).get());
    if (!wrapper) {
        wrapper = IntfPtr<IQ4XComponentFactory>(new TQ4XComponentFactoryWrapper(libraryName));
        factoryWrappers_->AddWithInterface(libraryName, wrapper);
    }
    IQ4XComponentPackageSetup& setup = SetupOf(*package);
    setup.SetFactoryFileName(libraryName);
    setup.SetComponentFactory(wrapper);
    return package;
}

// Returns how many packages this call loaded; entries that are skipped or fail aren't counted.
int TQ4XComponentPackages::LoadPackagesFromDirectory(const std::string& directory, bool asSystem) {
    int loaded = 0;
    if (!IsDirectory(directory)) return loaded;  // no such directory: no packages
    for (const std::string& name : ListDirectoryEntries(directory)) {
        const std::string entry = IncludeBackslashAndJoin(directory, name);
        // Comparing in upper case also leaves out a library named "TOOLS.SO". The FindPackage test
        // lets the same directory be scanned again without loading its packages twice.
        if (UpperCase(ExtractFileExt(name)) == UpperCase(kFactoryLibraryExtension) || FindPackage(entry)) continue;
        // The handler for EQ4XUnknownPackage must stand before the one for its base class
        // Exception, or each entry without a loader would bring up a message. An exception of a
        // type outside that family ends the scan.
        try {
            if (asSystem)
                LoadSystemPackage(entry);
            else
                LoadAddInPackage(entry);
            ++loaded;
        } catch (const EQ4XUnknownPackage&) {
        } catch (const Exception& e) {
            Application->GetGUIServices()->ShowMessage("Exception " + ClassNameOf(e) +
                                                       " during loading of package: " + entry + "\r\n\r\n" +
                                                       e.Message());
        }
    }
    return loaded;
}

}  // namespace vessaro
