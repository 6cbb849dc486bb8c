// The object-model command: load the resource packages as the program does,
// then extra ObjectModel files, complete the models and list every
// namespace with its types and their properties.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_directories.h"
#include "framework/components/resource_package_files.h"
#include "framework/components/resource_package_kinds.h"
#include "framework/resources/resource_package_startup.h"
#include "app/vessaro/registration.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_models_access.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// The package an ObjectModel file named on the command line belongs to: its
// directory on disk, with nothing else in it.
class TSingleFilePackage final : public TInterfacedObject, public virtual IQ4XComponentPackage {
public:
    TSingleFilePackage(std::string directory, IQ4XApplication* application)
        : directory_(std::move(directory)), application_(application) {}
    std::string GetFactoryFileName() override { return {}; }
    std::string GetPath() override { return directory_; }
    IntfPtr<IQ4XComponentFactory> GetComponentFactory() override { return nullptr; }
    IntfPtr<IQ4XComponents> GetComponents() override { return nullptr; }
    bool GetFilesOnDisk() override { return true; }
    std::string GetName() override { return directory_; }
    IntfPtr<IQ4XResourcePackageLoader> GetLoader() override { return nullptr; }
    IntfPtr<IQ4XResourcePackageFiles> GetFiles() override { return nullptr; }
    IntfPtr<IQ4XPackageFileKinds> GetFileKinds() override { return nullptr; }
    IQ4XApplication* GetApplication() override { return application_; }

private:
    std::string directory_;
    // A plain pointer that keeps nothing alive, so the application must outlive the package.
    // ObjectModelList ensures this by holding its registry until after the files are loaded.
    IQ4XApplication* application_;
};

// Finds the registry's "ObjectModel" resource loader and hands it the file, wrapped in a package
// made for that file alone. Errors are not caught here. They pass to ObjectModelList, which
// reports them and goes on with the next file.
void LoadModelFile(IQ4XApplication& registry, const std::string& path) {
    const IntfPtr<IQ4XResourceLoader> loader =
        Supports<IQ4XResourceLoader>(registry.MustFindComponent(kResourceLoadersCategory, "ObjectModel")
                                         ->GetActiveInstance()
                                         .get());
    QS_ASSERT(loader, "objectmodel_commands");
    // A bare name such as "Extra.ObjectModel" has no directory part, and the package path then
    // becomes the current directory.
    std::string directory = ExtractFilePath(path);
    if (directory.empty()) directory = ".";
    const IntfPtr<IQ4XComponentPackage> package(new TSingleFilePackage(directory, &registry));
    const IntfPtr<IQ4XResourcePackageFile> file(
        new TQ4XResourcePackageFile(package.get(), "", ExtractFileName(path)));
    loader->LoadResource(file.get());
}

// A property that doesn't support IQ4X_Property_Objects is described by the name of its type
// alone. One that does gets its kind, taken from the interface name, followed by the qualified
// name of the type it points to.
std::string KindOf(IQ4X_Property* property) {
    const IntfPtr<IQ4X_Property_Objects> objects = Supports<IQ4X_Property_Objects>(property);
    if (!objects) return property->GetPropertyType()->GetName();
    std::string kind = property->GetPropertyType()->GetDelphiRelationInfo()->GetPropertyInterfaceName(property);
    // Cuts off the 14 characters of the prefix, so "IQ4X_Property_Reference" would give
    // "Reference". The prefix itself isn't checked, and substr throws for a name shorter than 14
    // characters.
    kind = kind.substr(std::string("IQ4X_Property_").size());
    return kind + " " + objects->GetTargetType()->GetQualifiedName();
}

// namespace <name>
//   type <qualified> [abstract] [: <supertypes>]
//     <property> <kind> [<target>] [cascade]
void ListModels(IQ4X_ObjectModels& models, std::ostream& out) {
    for (int n = 0; n < models.GetNamespaceCount(); ++n) {
        const IntfPtr<IQ4X_ObjectModelNamespace> nameSpace = models.GetNamespace(n);
        out << "namespace " << nameSpace->GetName() << '\n';
        for (int t = 0; t < nameSpace->GetObjectTypeCount(); ++t) {
            const IntfPtr<IQ4X_ObjectType> type = nameSpace->GetObjectType(t);
            out << "  type " << type->GetQualifiedName() << (type->GetIsAbstract() ? " abstract" : "");
            const IntfPtr<IQ4X_ObjectTypeList> supers = type->GetSuperTypes();
            // The first supertype follows " : " and later ones ", ", as in "type M.C : M.A, M.B".
            // A type without supertypes gets neither.
            for (int s = 0; s < supers->GetCount(); ++s)
                out << (s == 0 ? " : " : ", ") << supers->GetItem(s)->GetQualifiedName();
            out << '\n';
            const IntfPtr<IQ4X_PropertyList> properties = type->GetAllProperties();
            for (int p = 0; p < properties->GetCount(); ++p) {
                const IntfPtr<IQ4X_Property> property = properties->GetItem(p);
                out << "    " << property->GetName() << ' ' << KindOf(property.get())
                    << (property->GetCascadeDelete() ? " cascade" : "") << '\n';
            }
        }
    }
}

// Answers 2 for wrong arguments, 1 when a package, a file or the completion failed, and 0
// otherwise. A failed package or file doesn't stop the listing, but a failed completion does.
int ObjectModelList(const std::vector<std::string>& args, std::ostream& out) {
    std::string appDirectory;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        // An "--appdir" with no word after it falls through to the usage message, as does an empty
        // word or one that begins with '-'. If the option is repeated, the last directory counts.
        if (args[i] == "--appdir" && i + 1 < args.size()) {
            appDirectory = args[++i];
        } else if (!args[i].empty() && args[i][0] != '-') {
            files.push_back(args[i]);
        } else {
            std::cerr << "vessaro-tool: usage: vessaro-tool objectmodel list [--appdir DIR] [FILE.ObjectModel]...\n";
            return 2;
        }
    }
    RegisterAllComponents();
    SetResourceProgramDirectory(appDirectory);
    const IntfPtr<IQ4XApplication> registry = CreateQ4XApplication();
    // Undoes the two global settings on every return below, the early one after a failed
    // completion included. The local registry reference was declared earlier and so is released
    // after this has run.
    struct Cleanup {
        ~Cleanup() {
            TheComponentRegistry() = nullptr;
            SetResourceProgramDirectory("");
        }
    } cleanup;
    // The loading calls below report trouble as messages shown by the host, so the count is taken
    // before them and compared afterwards.
    const size_t shownBefore = HeadlessHost().Shown().size();
    // Start-up's loading (which completes the models) comes after the files
    // named here, so that they take part in the completion.
    LoadComponentPackages();
    LoadSchemasDirectoryPackage();
    // Compared before the files of the command line are loaded. From here on only an exception
    // marks a failure, not a message shown by the host.
    bool failed = HeadlessHost().Shown().size() != shownBefore;
    // The named files are loaded after the packages of the directories, and CompleteObjectModels
    // runs once behind them all, so the completion sees the types of both.
    for (const std::string& file : files) {
        try {
            LoadModelFile(*registry, file);
        } catch (const EAbort&) {
            // An abort prints nothing here but still makes the answer 1. The remaining files are
            // loaded in either case.
            failed = true;
        } catch (const Exception& e) {
            std::cerr << "vessaro-tool: " << e.Message() << '\n';
            failed = true;
        }
    }
    // Without completed models there is nothing dependable to list, so an error here ends the
    // command with no output on out.
    try {
        CompleteObjectModels();
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
    // The list is printed even when some file failed. It then shows the models that did load, and
    // the answer of 1 tells the caller that it may be partial.
    ListModels(*Q4X_GetObjectModels(), out);
    return failed ? 1 : 0;
}

}  // namespace

void AddObjectModelCommands(CommandTable& table) {
    table.push_back({"objectmodel list", "[--appdir DIR] [FILE.ObjectModel]...",
                     "loads the resource packages beside the program (or in DIR) and the ObjectModel files given, "
                     "completes the models and prints each namespace, its types (abstract, supertypes) and all "
                     "their properties (kind, target type, cascade); a file that fails prints the loader's error "
                     "and the answer is 1",
                     kAnyArgumentCount, ObjectModelList});
}

}  // namespace vessaro::tool
