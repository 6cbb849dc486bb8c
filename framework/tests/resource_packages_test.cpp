/*
 * Checks the loading of whole packages, as directories and as zip archives: the order of their
 * files, size limits, damaged packages, start-up, and the libraries that supply components. Most
 * tests put packages into the scratch directory, load them through the registry's package list and
 * compare the components, the messages shown or the exception's text. Recording loaders write what
 * they receive into the fixture's "loaded" vector, which gives the order of loading; they have to
 * be registered before Registry() is first called. The last test leaves the registry out and reads
 * archives directly.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_packages.h"
#include "framework/components/resource_package_directories.h"
#include "framework/components/resource_package_files.h"
#include "framework/components/resource_package_kinds.h"
#include "framework/resources/resource_package_loaders.h"
#include "framework/resources/resource_package_startup.h"
#include "framework/resources/resource_package_zip.h"
#include "framework/tests/resource_package_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Notes every file it is given as "name: contents" and makes a component of
// it in "Loaded/<kind>".
class TRecordingLoader : public TInterfacedObject,
                         public virtual IQ4XResourceLoader,
                         public virtual IQ4XResourceLoaderInfo {
public:
    // The log is held by reference and belongs to the test fixture, so it must still exist
    // whenever a package is loaded.
    TRecordingLoader(std::int32_t priority, std::vector<std::string>& log) : priority_(priority), log_(log) {}
    std::int32_t GetPriority() override { return priority_; }
    void LoadResource(IQ4XResourcePackageFile* file) override {
        const std::string text = file->ReadAsString();
        log_.push_back(file->GetName() + ": " + text);
        // The package is handed over as the component's source, which is what the dump later
        // prints in brackets. For "b.high" this makes the component "Loaded/high/b" with the
        // file's text as its summary.
        const IntfPtr<IQ4XComponent> component = file->GetApplication()->FindOrAddComponent(
            "Loaded/" + file->GetKind(), file->GetBaseName(), file->GetPackage().get());
        component->SetSummary(text);
    }

private:
    std::int32_t priority_;
    std::vector<std::string>& log_;
};

// Every category and component as "path/name summary [package]", depth first.
void Dump(IQ4XComponentCategory& category, std::string& out) {
    const IntfPtr<IQ4XComponents> components = category.GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) {
        const IntfPtr<IQ4XComponent> component = components->GetItem(i);
        // The source may be nil, in which case the brackets stay empty.
        const IntfPtr<IQ4XComponentPackage> source = component->GetSource();
        out += component->GetFullName() + " " + component->GetSummary() + " [" +
               (source ? source->GetName() : std::string()) + "]\n";
    }
    const IntfPtr<IQ4XComponentCategories> categories = category.GetCategories();
    for (int i = 0; i < categories->GetCount(); ++i) Dump(*categories->GetItem(i), out);
}

// The package keeps its name below the target: "Half.Q4X" copied to "system" becomes
// "system/Half.Q4X".
void CopyPackage(const std::string& name, const std::string& targetDirectory) {
    std::filesystem::create_directories(targetDirectory);
    std::filesystem::copy(PackageData(name), targetDirectory + "/" + name, std::filesystem::copy_options::recursive);
}

class ResourcePackages : public ResourcePackageFixture {
protected:
    // The loaders of the kinds of the package "Order.Q4X"; "nothing" has none.
    void RegisterRecordingLoaders() {
        // The priorities are deliberately out of step with the order of registration, so that
        // loading in the order high, mid, low can come only from sorting by priority. Call this
        // before Registry().
        for (const auto& [kind, priority] : {std::pair<const char*, int>{"low", 10}, {"high", 300}, {"mid", 120}}) {
            IntfPtr<TRecordingLoader> loader(new TRecordingLoader(priority, loaded));
            // One object serves as both the loader and its information; the last argument passes
            // it as the interface from which the priority is read.
            factory->RegisterInstanceWithInfo(kResourceLoadersCategory, kind, IntfPtr<IInterface>(loader.get()), "",
                                              "", IntfPtr<IInterface>(static_cast<IQ4XResourceLoaderInfo*>(loader.get())));
        }
    }
    // The category "Loaded" is made by the recording loaders, so a package they handle has to be
    // loaded first.
    std::string RegistryDump() {
        std::string out;
        Dump(*Registry().FindCategory("Loaded"), out);
        return out;
    }
    std::vector<std::string> loaded;
};

enum class PackageForm { Directory, Zip };

class ResourcePackageForms : public ResourcePackages, public ::testing::WithParamInterface<PackageForm> {
protected:
    // "Order.Q4X" as a directory or zipped from that directory.
    std::string OrderPackage() {
        // The directory form is read in place from the test data, while the archive is made in the
        // scratch directory. Both are called "Order.Q4X", so the package name in the expected
        // dumps is the same.
        if (GetParam() == PackageForm::Directory) return PackageData("Order.Q4X");
        const std::string archive = scratch.File("Order.Q4X");
        ZipDirectory(PackageData("Order.Q4X"), archive);
        return archive;
    }
};

TEST_P(ResourcePackageForms, KindsLoadByPriorityAndAKindWithoutLoaderIsSkipped) {
    RegisterRecordingLoaders();
    const std::string path = OrderPackage();
    const IntfPtr<IQ4XComponentPackage> package = Registry().GetPackages()->LoadSystemPackage(path);

    // The priorities are 300, 120 and 10, so "b.high" comes before "a.low" in spite of the names.
    // "d.nothing" does not appear because no loader is registered for its kind.
    EXPECT_EQ(loaded, (std::vector<std::string>{"b.high: high\n", "c.mid: mid\n", "a.low: low\n"}));
    EXPECT_EQ(RegistryDump(),
              "Loaded/high/b high\n [Order.Q4X]\nLoaded/mid/c mid\n [Order.Q4X]\nLoaded/low/a low\n [Order.Q4X]\n");
    EXPECT_EQ(package->GetPath(), path);
    EXPECT_EQ(package->GetFilesOnDisk(), GetParam() == PackageForm::Directory);
    // A system package takes its components from the registry's own standard factory, not from a
    // library beside it.
    EXPECT_EQ(package->GetComponentFactory().get(),
              static_cast<IQ4XComponentFactory*>(Registry().GetStandardComponentFactory().get()));
    const IntfPtr<IQ4XPackageFileKinds> kinds = package->GetFileKinds();
    // The kind without a loader is still listed, as the last of four, and its loader is nil.
    ASSERT_EQ(kinds->GetCount(), 4);
    EXPECT_EQ(kinds->GetItem(3)->GetName(), "nothing");
    EXPECT_FALSE(kinds->GetItem(3)->GetResourceLoader());
    // Skipping a kind does not hide its files: this one can still be found, in any case of
    // letters, and read.
    const IntfPtr<IQ4XResourcePackageFile> file = package->GetFiles()->FindFile("", "D.NOTHING");
    ASSERT_TRUE(file);
    // A file in a directory package has its path on disk; one in an archive has its path within
    // the archive.
    EXPECT_EQ(file->GetFullPath(), GetParam() == PackageForm::Directory ? path + "/d.nothing" : "d.nothing");
    EXPECT_EQ(file->ReadAsString(), "nothing\n");
}

TEST_P(ResourcePackageForms, AFileOverTheSizeLimitIsRefused) {
    const std::string path = OrderPackage();
    IntfPtr<IQ4XResourcePackageLoader> loader;
    if (GetParam() == PackageForm::Directory)
        loader = IntfPtr<IQ4XResourcePackageLoader>(new TQ4XResourcePackageLoader_Q4XDirectory(4));
    else
        loader = IntfPtr<IQ4XResourcePackageLoader>(new TQ4XResourcePackageLoader_Zip(4));
    // The package is put together by hand, so that it uses a loader with a limit of 4 bytes and no
    // resource loader reads the files beforehand.
    const IntfPtr<TQ4XComponentPackage> package(new TQ4XComponentPackage(&Registry(), loader.get(), path));
    loader->ListFiles(package.get(), package->GetFiles().get());

    // "low" and its line end are exactly 4 bytes and pass; "high" and its line end are 5 and are
    // refused. Listing the files succeeded, so the limit takes effect when a file is read.
    EXPECT_EQ(package->GetFiles()->FindFile("", "a.low")->ReadAsString(), "low\n");
    EXPECT_EQ(MessageOf([&] { package->GetFiles()->FindFile("", "b.high")->ReadAsString(); }),
              "Resource file too large: " + path + "/b.high (more than 4 bytes)");
}

// Runs each test of the suite twice, once per form.
INSTANTIATE_TEST_SUITE_P(Both, ResourcePackageForms, ::testing::Values(PackageForm::Directory, PackageForm::Zip));

TEST_F(ResourcePackages, ADamagedPackageIsReportedAndTheOthersLoad) {
    RegisterRecordingLoaders();
    const std::string system = scratch.File("system");
    std::filesystem::create_directories(system);
    ZipDirectory(PackageData("Order.Q4X"), system + "/Order.Q4X");
    // This name has a package's extension, so it is tried and reported. The two files after it
    // have other extensions and are passed over without a message.
    scratch.Write("system/Broken.Q4X", "not a zip");
    scratch.Write("system/notes.txt", "not a package");
    scratch.Write("system/Factory.so", "not a library");
    IQ4XComponentPackages& packages = *Registry().GetPackages();

    // The result counts packages that loaded completely, so the broken one is left out although it
    // stays in the list.
    EXPECT_EQ(packages.LoadPackagesFromDirectory(system, true), 1);
    // Loading from a directory shows a failure to the user and goes on, whereas LoadSystemPackage
    // lets the exception reach its caller.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Exception Exception during loading of package: " + system +
                                                "/Broken.Q4X\r\n\r\nUnable to open package: " + system +
                                                "/Broken.Q4X (Not a zip archive)"});
    EXPECT_EQ(loaded.size(), 3u);
    // Both stay in the list; a second scan loads nothing again.
    EXPECT_EQ(packages.GetCount(), 2);
    // The broken package is not tried again either, as the single message below confirms.
    EXPECT_EQ(packages.LoadPackagesFromDirectory(system, true), 0);
    EXPECT_EQ(Shown().size(), 1u);
    // A directory that does not exist gives 0 rather than an exception.
    EXPECT_EQ(packages.LoadPackagesFromDirectory(scratch.File("missing"), true), 0);
}

TEST_F(ResourcePackages, AComponentOfAHalfLoadedPackageReportsTheFailureWhenUsed) {
    CopyPackage("Half.Q4X", scratch.File("system"));
    const std::string half = scratch.File("system/Half.Q4X");

    EXPECT_EQ(Registry().GetPackages()->LoadPackagesFromDirectory(scratch.File("system"), true), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Exception Exception during loading of package: " + half +
                                                "\r\n\r\nUnable to find XML schema: Q4XMiniTools"});
    // The component was created before the package failed and is not taken back. It can be found,
    // but using it must give a clear message instead of an instance.
    const IntfPtr<IQ4XComponent> hammer = Registry().FindComponent("Tools", "Hammer");
    ASSERT_TRUE(hammer);
    EXPECT_EQ(MessageOf([&] { hammer->GetActiveInstance(); }),
              "Unable to activate component: Tools/Hammer because its package has no component factory (the "
              "package did not load completely): " + half);
}

TEST_F(ResourcePackages, StartUpLoadsTheSystemPackageFirstThenSystemAndAddIns) {
    RegisterRecordingLoaders();
    // The closing slash is needed, as the paths below are formed by simply appending to this one.
    const std::string app = scratch.Path() + "/";
    std::filesystem::create_directories(app + "system");
    // "Half.Q4X" would sort before "system.q4x", so finding the system package at the head of the
    // list shows that it is loaded ahead of the scan.
    ZipDirectory(PackageData("Order.Q4X"), app + "system/system.q4x");
    CopyPackage("Half.Q4X", app + "system");
    CopyPackage("Tools.Q4X", app + "addins");
    CopyPackage("Components.Q4X", app + "schemas");  // the schemas directory holds packages' files directly
    // Set before anything is loaded, because start-up looks for its directories below this one.
    SetResourceProgramDirectory(app);
    Registry();

    // The system package and Tools are counted. Half fails as in the test above and is not, yet it
    // keeps its place in the list.
    EXPECT_EQ(LoadComponentPackages(), 2);
    EXPECT_TRUE(LoadSchemasDirectoryPackage());
    // The directory is a global setting and is put back here, so that later tests do not look into
    // this test's scratch directory.
    SetResourceProgramDirectory("");
    IQ4XComponentPackages& packages = *Registry().GetPackages();
    std::vector<std::string> order;
    for (int i = 0; i < packages.GetCount(); ++i) order.push_back(packages.GetItem(i)->GetPath());
    EXPECT_EQ(order, (std::vector<std::string>{app + "system/system.q4x", app + "system/Half.Q4X",
                                               app + "addins/Tools.Q4X", app + "schemas"}));
    // The factory's file name is the package's path with ".so" in place of ".Q4X"; it is set even
    // though no such file exists here.
    EXPECT_EQ(packages.GetItem(2)->GetFactoryFileName(), app + "addins/Tools.so");
    // The schemas directory itself holds one directory here, of no known kind.
    EXPECT_EQ(packages.GetItem(3)->GetFiles()->GetCount(), 1);
}

TEST_F(ResourcePackages, AnAddInFactoryLibraryIsLoadedOnlyWhenAComponentIsFirstUsed) {
    CopyPackage("Tools.Q4X", scratch.File("addins"));
    const std::string library = scratch.File("addins/Tools.so");
    const IntfPtr<IQ4XComponentPackages> packages = Registry().GetPackages();
    // There is no Tools.so beside the package, yet loading succeeds, because the library is not
    // needed until a component is used.
    ASSERT_EQ(packages->LoadPackagesFromDirectory(scratch.File("addins"), false), 1);
    EXPECT_EQ(packages->GetItem(0)->GetFactoryFileName(), library);
    const IntfPtr<IQ4XComponent> wrench = Registry().FindComponent("Tools", "Wrench");
    ASSERT_TRUE(wrench);

    // The first use tries to load the library, and its absence is reported with the component and
    // the file.
    EXPECT_EQ(MessageOf([&] { wrench->GetActiveInstance(); }),
              "Unable to load/create component: Tools/Wrench from file: " + library);
}

// libzip's own file stands for a library without the registration function.
TEST_F(ResourcePackages, AnAddInLibraryWithoutTheRegistrationFunctionFailsOnceThenForGood) {
    CopyPackage("Tools.Q4X", scratch.File("addins"));
    const std::string library = scratch.File("addins/Tools.so");
    Dl_info info{};
    // Asks the dynamic linker which file zip_open was loaded from. That is a real library that can
    // be opened, so the failure comes from the search for the registration function and not from
    // loading.
    ASSERT_TRUE(::dladdr(reinterpret_cast<void*>(&zip_open), &info));
    std::filesystem::create_symlink(info.dli_fname, library);
    // The library beside the package is not taken for a package.
    ASSERT_EQ(Registry().GetPackages()->LoadPackagesFromDirectory(scratch.File("addins"), false), 1);
    EXPECT_TRUE(Shown().empty());
    const IntfPtr<IQ4XComponent> wrench = Registry().FindComponent("Tools", "Wrench");
    ASSERT_TRUE(wrench);

    EXPECT_EQ(MessageOf([&] { wrench->GetActiveInstance(); }),
              "Unable to find registration function (Q4XRegisterComponentFactory) in AddIn: " + library);
    // The second use gives another message: the package remembers that its factory is bad instead
    // of searching the library again.
    EXPECT_EQ(MessageOf([&] { wrench->GetActiveInstance(); }),
              "Problems with the Component Factory named: " + library);
}

TEST_F(ResourcePackages, FindFileIgnoresCaseAndMatchesTheDirectoryWhenGiven) {
    // No file exists at this path. The files are added by hand and none is read, so the archive is
    // not needed.
    const IntfPtr<TQ4XComponentPackage> package(
        new TQ4XComponentPackage(&Registry(), new TQ4XResourcePackageLoader_Zip, "/p/Pack.Q4X"));
    const IntfPtr<IQ4XResourcePackageFiles> files = package->GetFiles();
    const IntfPtr<IQ4XResourcePackageFile> top = files->AddNew("", "Main.Schema");
    const IntfPtr<IQ4XResourcePackageFile> nested = files->AddNew("sub", "Other.schema");

    EXPECT_EQ(files->FindFile("", "main.SCHEMA"), top);
    // An empty directory name matches files in every directory, so the file in "sub" is found
    // without naming it; a directory that is given must match, though not in case.
    EXPECT_EQ(files->FindFile("", "other.schema"), nested);
    EXPECT_EQ(files->FindFile("SUB", "other.schema"), nested);
    EXPECT_FALSE(files->FindFile("elsewhere", "other.schema"));
    EXPECT_EQ(nested->GetKind(), "schema");
    EXPECT_EQ(nested->GetBaseName(), "Other");
    EXPECT_EQ(nested->GetFullPath(), "sub/Other.schema");
}

}  // namespace

// A package's archive stays open between reads of its files, until the file
// changes: a package written anew is read anew, and one that is gone fails.
TEST(ZipPackageReads, AnArchiveWrittenAnewIsReadAnew) {
    ScratchDirectory scratch;
    const std::string files = scratch.File("files");
    const std::string archive = scratch.File("Pack.q4x");
    std::filesystem::create_directory(files);
    scratch.Write("files/a.txt", "first");
    ZipDirectory(files, archive);
    // The last argument is the greatest size accepted for the entry, well above what is written
    // here.
    EXPECT_EQ(ReadZipEntry(archive, "a.txt", 100), "first");
    // The new text has 14 characters instead of 5, and a second file joins it, so the archive
    // changes in size as well as in content.
    scratch.Write("files/a.txt", "second, longer");
    scratch.Write("files/b.txt", "b");
    ZipDirectory(files, archive);
    // Reading through the archive kept open from the first read would still give "first".
    EXPECT_EQ(ReadZipEntry(archive, "a.txt", 100), "second, longer");
    EXPECT_EQ(ListZipEntries(archive), (std::vector<std::string>{"a.txt", "b.txt"}));
    std::filesystem::remove(archive);
    // An archive that was open a moment ago must not go on answering once its file is gone.
    EXPECT_THROW(ReadZipEntry(archive, "a.txt", 100), Exception);
}
