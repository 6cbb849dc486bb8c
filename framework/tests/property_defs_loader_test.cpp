/*
 * Checks the loader of .PropertyDefs files from both ends. One test finds it through its
 * registration, by category and name, and makes sure that the registry yields an instance of the
 * expected class. The other hands it files from the test data through a stub and looks at the
 * resulting definitions in the property system. A failure while reading must name the file it came
 * from.
 */
#include "framework/properties/property_defs_loader.h"

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "framework/application/resource_loader_registration.h"
#include "framework/tests/property_defs_fixture.h"
#include "framework/tests/resource_stubs.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// A file on disk in the registry's built-in package.
class TDiskFile : public TResourcePackageFileStub {
public:
    explicit TDiskFile(std::string path) : path_(std::move(path)) {}
    IntfPtr<IQ4XComponentPackage> GetPackage() override {
        // Casting to a reference throws std::bad_cast if the current registry is of another class,
        // so a TDiskFile depends on the registry that the fixture has set up.
        return dynamic_cast<TQ4XApplication&>(*TheComponentRegistry()).GetBuiltInPackage();
    }
    IQ4XApplication* GetApplication() override { return TheComponentRegistry().get(); }
    std::string GetFullPath() override { return path_; }
    bool IsOnDisk() override { return true; }

private:
    std::string path_;
};

using PropertyDefsLoader = PropertyDefsFixture;

TEST_F(PropertyDefsLoader, IsRegisteredAsTheLoaderOfItsKind) {
    // A factory of its own, apart from the fixture's, holds just what RegisterResourceLoaders
    // adds.
    IntfPtr<TQ4XStandardComponentFactory> factory(new TQ4XStandardComponentFactory);
    RegisterResourceLoaders(*factory);
    IntfPtr<IQ4XComponentInfo> entry;
    // Entries are searched by index for the pair of category and name. If none matches, entry
    // stays null and the assertion below ends the test.
    for (int i = 0; i < factory->GetCount(); ++i)
        if (factory->GetItem(i)->GetCategory() == "ResourceLoaders" && factory->GetItem(i)->GetName() == "PropertyDefs")
            entry = factory->GetItem(i);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetDescription(), "Handles loading of Property Def resources");
    EXPECT_EQ(entry->GetLongDescription(), "");
    const IntfPtr<IQ4XResourceLoaderInfo> info = Supports<IQ4XResourceLoaderInfo>(entry->GetInfo().get());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetPriority(), 125);

    const IntfPtr<IQ4XApplication> registry(new TQ4XApplication(*factory));
    const IntfPtr<IInterface> loader =
        registry->MustFindComponent("ResourceLoaders", "PropertyDefs")->GetActiveInstance();
    EXPECT_TRUE(SupportsInterface<TqsQ4XResourceLoader_PropertyDefs>(loader.get()));
    // The loader instance and its registration must give the same info object, not merely an equal
    // priority.
    EXPECT_EQ(Supports<IQ4XResourceLoaderInfo>(loader.get()), info);
}

TEST_F(PropertyDefsLoader, LoadsFilesAndNamesTheFileOfAFailure) {
    const IntfPtr<TqsQ4XResourceLoader_PropertyDefs> loader(new TqsQ4XResourceLoader_PropertyDefs);
    const std::string bad = PropertyDefsData("missing-category.PropertyDefs");
    try {
        // The temporary IntfPtr lives until the end of the full expression, so the raw pointer
        // stays valid during the load.
        loader->LoadResource(IntfPtr<IQ4XResourcePackageFile>(new TDiskFile(bad)).get());
        // Records the failure without leaving the test, so the second load is still checked.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // The original message is kept in full behind the path of the file and an empty line.
        EXPECT_EQ(e.Message(), "Problem during processing of file: " + bad +
                                   "\r\n\r\nMissing Category value in <ComponentProperties> element in "
                                   ".PropertyDefs file");
    }
    loader->LoadResource(
        IntfPtr<IQ4XResourcePackageFile>(new TDiskFile(PropertyDefsData("settings.PropertyDefs"))).get());
    EXPECT_EQ(Names(*System().GetComponentPropertyClasses()), (std::vector<std::string>{"Server", "Port"}));
    // "Kept" comes from the file that failed: the global definitions read before the error remain,
    // and those of the second file are added behind them.
    EXPECT_EQ(Names(*System().GetGlobalPropertyClasses()),
              (std::vector<std::string>{"Kept", "Output_Dir_", "HelpCompiler", "Untyped", "Style", "helpcompiler"}));
}

}  // namespace
