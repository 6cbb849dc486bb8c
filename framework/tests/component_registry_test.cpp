#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_packages.h"
#include "framework/components/component_registry.h"
#include "framework/tests/resource_stubs.h"

using namespace vessaro;

namespace {

// Notes in a shared flag when it is freed.
class TThing : public TInterfacedObject {
public:
    explicit TThing(bool* freed = nullptr) : freed_(freed) {}

private:
    // Private, so that a thing can't be put on the stack or deleted by hand and ends only when its
    // last reference is released.
    ~TThing() override {
        if (freed_) *freed_ = true;
    }
    bool* freed_;
};

IntfPtr<IInterface> NewThing(bool* freed = nullptr) { return IntfPtr<IInterface>(new TThing(freed)); }

// Settles the one answer the tests need: a package reports its loader's FilesOnDisk as its own
// GetFilesOnDisk.
class TFakeLoader : public TResourcePackageLoaderStub {
public:
    explicit TFakeLoader(bool onDisk) : onDisk_(onDisk) {}
    bool FilesOnDisk() override { return onDisk_; }

private:
    bool onDisk_;
};

// Names the package it belongs to. AddResourceComponent has no package parameter, so the new
// component's source is taken from here.
class TFakeResourceFile : public TResourcePackageFileStub {
public:
    explicit TFakeResourceFile(IntfPtr<IQ4XComponentPackage> package) : package_(std::move(package)) {}
    IntfPtr<IQ4XComponentPackage> GetPackage() override { return package_; }

private:
    IntfPtr<IQ4XComponentPackage> package_;
};

// Records the files it is asked for and answers with the same object every time, so a test can
// check both that it was called and that its result was passed on.
class TFakeMaterializer : public TInterfacedObject, public virtual IQ4XResourceComponentMaterializer {
public:
    IntfPtr<IInterface> Materialize(IQ4XResourcePackageFile* resourceFile) override {
        materialized.push_back(resourceFile);
        return made;
    }
    // Plain pointers, kept for comparing identity only; they don't keep the files alive.
    std::vector<IQ4XResourcePackageFile*> materialized;
    IntfPtr<IInterface> made = NewThing();
};

// A resource info as another implementation may hand it over, with parts missing.
class TPartialResourceInfo : public TInterfacedObject, public virtual IQ4XPureResourceComponentInfo {
public:
    // Either argument may be null. AddResourceComponent refuses a null file, so the tests put such
    // an incomplete info on a component through SetResourceInfo.
    TPartialResourceInfo(IntfPtr<IQ4XResourcePackageFile> file, IntfPtr<IQ4XResourceComponentMaterializer> m)
        : file_(std::move(file)), materializer_(std::move(m)) {}
    IntfPtr<IQ4XResourcePackageFile> GetResourceFile() override { return file_; }
    IntfPtr<IQ4XResourceComponentMaterializer> GetMaterializer() override { return materializer_; }

private:
    IntfPtr<IQ4XResourcePackageFile> file_;
    IntfPtr<IQ4XResourceComponentMaterializer> materializer_;
};

// Returns the message of the raised Exception, or a fixed text when nothing was raised, so that a
// missing error shows up as a plain string mismatch. An exception of another type isn't caught
// here and fails the test by itself.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

class ComponentRegistry : public ::testing::Test {
protected:
    // The registry over this test's factory, made after its registrations.
    IQ4XApplication& Registry() {
        // Built on first use, which gives a test the time to fill the factory; later calls return
        // the same registry until it is reset.
        if (!registry) registry = IntfPtr<IQ4XApplication>(new TQ4XApplication(*factory));
        return *registry;
    }
    // The built-in package is reached through the concrete class. The cast is to a reference, so
    // another implementation would raise std::bad_cast instead of giving null.
    IntfPtr<IQ4XComponentPackage> BuiltIn() { return dynamic_cast<TQ4XApplication&>(Registry()).GetBuiltInPackage(); }
    // Calls Registry() and so creates the registry if there is none yet: registrations that should
    // become components have to come before the first package.
    IntfPtr<TQ4XComponentPackage> NewPackage(const std::string& path, bool onDisk = true) {
        return IntfPtr<TQ4XComponentPackage>(new TQ4XComponentPackage(&Registry(), new TFakeLoader(onDisk), path));
    }

    // Declared before the registry that is built over it, and therefore destroyed after it.
    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    IntfPtr<IQ4XApplication> registry;
};

TEST_F(ComponentRegistry, RegistrationsWithInformationBecomeComponentsOfTheBuiltInPackage) {
    const IntfPtr<IInterface> loaderInfo = NewThing();
    factory->RegisterInstance("SimpleActions/Debug", "Viewer", NewThing());
    factory->RegisterInstanceWithInfo("ResourceLoaders", "schema", NewThing(), "Schemas", "", loaderInfo);
    factory->RegisterInstanceWithInfo("ResourceLoaders", "ilist", NewThing(), "Image lists", "Long", nullptr);
    factory->RegisterFunctionWithInfo(
        "Services/BuildProcess/TOCLinkGenerators", "Standard", [](IQ4XComponent*) { return NewThing(); }, "", "",
        nullptr);

    // The plain registration made no component, and not even its category exists in the registry.
    EXPECT_FALSE(Registry().FindCategory("SimpleActions"));
    const IntfPtr<IQ4XComponents> loaders = Registry().MustFindCategory("ResourceLoaders")->GetComponents();
    ASSERT_EQ(loaders->GetCount(), 2);
    // Components keep the order of registration: schema stays ahead of ilist, although it sorts
    // after it.
    EXPECT_EQ(loaders->GetItem(0)->GetName(), "schema");
    EXPECT_EQ(loaders->GetItem(0)->GetSummary(), "Schemas");
    EXPECT_EQ(loaders->GetItem(0)->GetInfo(), loaderInfo);
    EXPECT_EQ(loaders->GetItem(1)->GetName(), "ilist");
    EXPECT_EQ(loaders->GetItem(1)->GetDescription(), "Long");
    EXPECT_EQ(loaders->GetItem(1)->GetSource(), BuiltIn());
    // Nothing was registered in this category itself; it exists as a level on the way to
    // TOCLinkGenerators.
    EXPECT_EQ(Registry().MustFindCategory("Services/BuildProcess")->GetPath(), "Services/BuildProcess");
    EXPECT_TRUE(Registry().FindComponent("Services/BuildProcess/TOCLinkGenerators", "standard"));
}

TEST_F(ComponentRegistry, TheBuiltInPackageIsOverTheStandardFactoryAndNotInThePackageList) {
    const IntfPtr<IQ4XComponentPackage> builtIn = BuiltIn();
    EXPECT_EQ(builtIn->GetPath(), "_Internal");
    EXPECT_EQ(builtIn->GetComponentFactory().get(), static_cast<IQ4XComponentFactory*>(factory.get()));
    EXPECT_FALSE(builtIn->GetLoader());
    EXPECT_FALSE(builtIn->GetFilesOnDisk());
    EXPECT_EQ(builtIn->GetFactoryFileName(), "");
    // The built-in package is held apart from the list, which is why ReleasePackages can unbind
    // the listed packages and leave this one working.
    EXPECT_EQ(Registry().GetPackages()->GetCount(), 0);
    EXPECT_EQ(Registry().GetStandardComponentFactory().get(),
              static_cast<IQ4XStandardComponentFactory*>(factory.get()));
}

TEST_F(ComponentRegistry, AComponentActivatesOnFirstUseAndKeepsItsInstance) {
    std::vector<std::string> made;
    factory->RegisterFunctionWithInfo(
        "Services", "Maker",
        [&](IQ4XComponent* c) {
            // Leaves one entry for each call of the function, so the size of the list tells how
            // often an instance was made.
            made.push_back(c->GetFullName());
            return NewThing();
        },
        "", "", nullptr);
    const IntfPtr<IQ4XComponent> component = Registry().MustFindComponent("Services", "Maker");
    // HasInstance and GetInstance only look. Neither may activate the component, so the function
    // hasn't been called yet.
    EXPECT_FALSE(component->HasInstance());
    EXPECT_FALSE(component->GetInstance());
    EXPECT_TRUE(made.empty());

    const IntfPtr<IInterface> first = component->GetActiveInstance();
    ASSERT_TRUE(first);
    // The second request is answered from the component; one entry in the list shows that the
    // function ran only once.
    EXPECT_EQ(component->GetActiveInstance(), first);
    EXPECT_EQ(component->GetInstance(), first);
    EXPECT_EQ(made, std::vector<std::string>{"Services/Maker"});

    // Deactivating drops the kept instance, so the next request makes a new one. The old object is
    // still held by first, so the new one can't turn up at the same address.
    component->SetActive(false);
    EXPECT_FALSE(component->HasInstance());
    EXPECT_NE(component->GetActiveInstance(), first);
}

TEST_F(ComponentRegistry, AFailingCreatingFunctionsExceptionPassesThroughAndTheComponentStaysInactive) {
    factory->RegisterFunctionWithInfo(
        "Services", "Failing", [](IQ4XComponent*) -> IntfPtr<IInterface> { throw std::runtime_error("no"); }, "", "",
        nullptr);
    const IntfPtr<IQ4XComponent> component = Registry().MustFindComponent("Services", "Failing");
    EXPECT_THROW(component->GetActiveInstance(), std::runtime_error);
    EXPECT_FALSE(component->HasInstance());
    // The same failing function is behind this question, but here the answer is false and no
    // exception gets out.
    EXPECT_FALSE(component->IsAvailable());
}

TEST_F(ComponentRegistry, ReleasePackagesReleasesEveryInstanceAndUnbindsTheListedPackages) {
    bool topFreed = false, deepFreed = false;
    factory->RegisterFunctionWithInfo(
        "Top", "A", [&](IQ4XComponent*) { return NewThing(&topFreed); }, "", "", nullptr);
    // Three levels down, so the release has to walk the whole tree and not just the top
    // categories.
    factory->RegisterFunctionWithInfo(
        "Top/Deep/Deeper", "B", [&](IQ4XComponent*) { return NewThing(&deepFreed); }, "", "", nullptr);
    // The returned references are dropped at once, which leaves the components as the only holders
    // of the two instances.
    Registry().MustFindComponent("Top", "A")->GetActiveInstance();
    Registry().MustFindComponent("Top/Deep/Deeper", "B")->GetActiveInstance();
    // Gets a factory and goes into the package list, as the counterpart to the built-in package,
    // which isn't listed.
    const IntfPtr<TQ4XComponentPackage> package = NewPackage("/opt/addins/Extra.Q4X");
    package->SetComponentFactory(IntfPtr<IQ4XComponentFactory>(factory.get()));
    dynamic_cast<TQ4XComponentPackages&>(*Registry().GetPackages()).Add(package);

    Registry().ReleasePackages();
    EXPECT_TRUE(topFreed);
    EXPECT_TRUE(deepFreed);
    EXPECT_FALSE(package->GetComponentFactory());
    // The built-in package keeps its factory.
    EXPECT_TRUE(Registry().MustFindComponent("Top", "A")->GetActiveInstance());
}

TEST_F(ComponentRegistry, ReleasingTheRegistryReleasesTheInstancesAndTheComponents) {
    bool instanceFreed = false;
    factory->RegisterFunctionWithInfo(
        "Services", "Made", [&](IQ4XComponent*) { return NewThing(&instanceFreed); }, "", "", nullptr);
    Registry().MustFindComponent("Services", "Made")->GetActiveInstance();
    // Keeps one category beyond the life of the registry, so that its contents can be inspected
    // afterwards.
    IntfPtr<IQ4XComponentCategory> services = Registry().MustFindCategory("Services");
    // Gives up the fixture's reference, the last one to the registry, so its destruction happens
    // here and not at the end of the test.
    registry.reset();
    EXPECT_TRUE(instanceFreed);
    // What outlives the registry has been deep-released: no component is left.
    EXPECT_EQ(services->GetComponents()->GetCount(), 0);
}

TEST_F(ComponentRegistry, FindOrAddCategoryMakesTheMissingLevels) {
    struct Case {
        const char* path;
        const char* resultPath;
    };
    // The cases build on one another. The third finds the levels made by the second and reports
    // their first spelling, BuildProcess/Tasks. The last two show that slashes at the end are
    // dropped and don't make categories with empty names.
    const Case cases[] = {
        {"Services", "Services"},
        {"BuildProcess/Tasks/Outer", "BuildProcess/Tasks/Outer"},
        {"buildprocess/TASKS", "BuildProcess/Tasks"},
        {"Actions/", "Actions"},
        {"Actions/File//", "Actions/File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Registry().FindOrAddCategory(c.path)->GetPath(), c.resultPath);
    }
    const IntfPtr<IQ4XComponentCategory> tasks = Registry().MustFindCategory("BuildProcess/Tasks");
    EXPECT_EQ(tasks->GetName(), "Tasks");
    EXPECT_EQ(tasks->GetCategories()->GetCount(), 1);
    // The five paths leave three top categories: Services, BuildProcess and Actions. A second
    // BuildProcess in other case would make it four.
    EXPECT_EQ(Registry().GetRootCategory()->GetCategories()->GetCount(), 3);
}

TEST_F(ComponentRegistry, FindCategoryIgnoresCaseAndNeverCreates) {
    Registry().FindOrAddCategory("Services/Build");
    struct Case {
        const char* path;
        const char* found;  // nullptr: nothing found
    };
    // Finding is stricter than FindOrAddCategory: with a slash at the end, "Services/" finds
    // nothing here, while the adding variant would take it as "Services". A leading slash and the
    // empty path find nothing either, not even the root.
    const Case cases[] = {
        {"Services", "Services"}, {"services", "Services"},     {"SERVICES/build", "Services/Build"},
        {"Services/", nullptr},   {"Services/Build/", nullptr}, {"Services/Other", nullptr},
        {"Other/Build", nullptr}, {"/Services", nullptr},       {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const IntfPtr<IQ4XComponentCategory> category = Registry().FindCategory(c.path);
        if (c.found) {
            ASSERT_TRUE(category);
            EXPECT_EQ(category->GetPath(), c.found);
        } else {
            EXPECT_FALSE(category);
        }
    }
    // Still only Services, so the failed lookups for Other and the rest added nothing.
    EXPECT_EQ(Registry().GetRootCategory()->GetCategories()->GetCount(), 1);
    EXPECT_EQ(MessageOf([&] { Registry().MustFindCategory("Services/Other"); }),
              "Internal error: Unable to find component category named: Services/Other");
}

TEST_F(ComponentRegistry, TheRootIsNamedSlashAndItsComponentsStartWithTwoSlashes) {
    const IntfPtr<IQ4XComponentCategory> root = Registry().GetRootCategory();
    EXPECT_EQ(root->GetPath(), "/");
    EXPECT_EQ(root->GetName(), "/");
    // A full name is the category path, a slash and the component name. The root's path is itself
    // a slash, so "/" + "/" + "Lonely" gives "//Lonely", whereas A/B and C give "A/B/C".
    EXPECT_EQ(root->AddComponent("Lonely", nullptr)->GetFullName(), "//Lonely");
    EXPECT_EQ(Registry().FindOrAddCategory("A/B")->AddComponent("C", nullptr)->GetFullName(), "A/B/C");
}

TEST_F(ComponentRegistry, FindComponentByPathSplitsAtTheLastSlash) {
    factory->RegisterInstanceWithInfo("Services/BuildProcess", "Standard", NewThing(), "", "", nullptr);
    // Splits into the category "services/buildprocess" and the name "standard", both matched
    // ignoring case. The flag selects between returning nothing and raising when the component is
    // missing.
    EXPECT_EQ(Registry().FindComponentByPath("services/buildprocess/standard", false)->GetFullName(),
              "Services/BuildProcess/Standard");
    EXPECT_EQ(Registry().MustFindComponentByPath("Services/BuildProcess/Standard")->GetName(), "Standard");
    // Without a slash there is no category part, so nothing can be found.
    EXPECT_FALSE(Registry().FindComponentByPath("Services", false));
    // Splits into "Services" and "BuildProcess". The category exists, but BuildProcess is a
    // category inside it and not a component.
    EXPECT_FALSE(Registry().FindComponentByPath("Services/BuildProcess", false));
    EXPECT_EQ(MessageOf([&] { Registry().FindComponentByPath("Services", true); }),
              "Internal error: Tried to find component: Services\r\n, but no such component is registered.\r\n\r\n"
              "Context: TQ4XApplication.FindComponent\r\n\r\nPlease notice support if this message is unexpected.");
}

TEST_F(ComponentRegistry, MustFindComponentNamesWhatIsMissing) {
    // Makes the category exist but leaves it empty, so that the two lookups below fail at
    // different stages: the first at the category, the second at the component.
    Registry().FindOrAddCategory("Services");
    EXPECT_EQ(MessageOf([&] { Registry().MustFindComponent("Nowhere", "Thing"); }),
              "Internal error: Tried to find the component named: Thing, but it's category (Nowhere) doesn't "
              "exist.\r\n\r\nContext: TQ4XApplication.MustFindComponent\r\n\r\nPlease notice support if this "
              "message is unexpected.");
    EXPECT_EQ(MessageOf([&] { Registry().MustFindComponent("Services", "Thing"); }),
              "Internal error, either by host application or some addin: \r\n\r\nTried to find the component "
              "named: \"Thing\", in the category \"Services\", but no such component there.\r\n\r\nContext: "
              "TQ4XApplication.MustFindComponent\r\n\r\nPlease notice support (or the addin-vendor) if this "
              "message is unexpected.");
    // The variant without Must gives nothing in both situations and doesn't tell them apart.
    EXPECT_FALSE(Registry().FindComponent("Services", "Thing"));
    EXPECT_FALSE(Registry().FindComponent("Nowhere", "Thing"));
}

TEST_F(ComponentRegistry, FindOrAddComponentByPathMakesAComponentWithoutSource) {
    // Makes the categories Alpha and Alpha/Beta and in the latter the component Gamma, with no
    // package as its source.
    const IntfPtr<IQ4XComponent> component = Registry().FindOrAddComponentByPath("Alpha/Beta/Gamma");
    EXPECT_EQ(component->GetCategory()->GetPath(), "Alpha/Beta");
    EXPECT_FALSE(component->GetSource());
    EXPECT_EQ(Registry().FindOrAddComponentByPath("alpha/beta/GAMMA"), component);
    // Without a source package there is no factory to ask, so activation has to raise, while
    // IsAvailable below just answers false.
    EXPECT_EQ(MessageOf([&] { component->GetActiveInstance(); }),
              "Unable to activate component: Alpha/Beta/Gamma because it has no associated package. Probably some "
              "other component assumed this component exists.");
    EXPECT_FALSE(component->IsAvailable());
    // Finding by such a path gives nothing, but adding needs both a category and a name, so a path
    // without a slash raises.
    EXPECT_EQ(MessageOf([&] { Registry().FindOrAddComponentByPath("Services"); }),
              "No component name (or category) provided: Services");
}

TEST_F(ComponentRegistry, FindOrAddComponentNeverReplacesASource) {
    const IntfPtr<TQ4XComponentPackage> first = NewPackage("/p/First.Q4X"), second = NewPackage("/p/Second.Q4X");
    const IntfPtr<IQ4XComponent> kept = Registry().FindOrAddComponent("Services", "Kept", first.get());
    // The existing component is returned and the second package is ignored, because a source has
    // already been set.
    EXPECT_EQ(Registry().FindOrAddComponent("Services", "kept", second.get()), kept);
    EXPECT_EQ(kept->GetSource().get(), static_cast<IQ4XComponentPackage*>(first.get()));

    const IntfPtr<IQ4XComponent> sourceless = Registry().FindOrAddComponent("Services", "Sourceless", nullptr);
    // Here the source was still empty, so the call fills it in on the component made before.
    Registry().FindOrAddComponent("Services", "Sourceless", second.get());
    EXPECT_EQ(sourceless->GetSource().get(), static_cast<IQ4XComponentPackage*>(second.get()));
}

TEST_F(ComponentRegistry, TheDefaultComponentIsTheFirstAdded) {
    const IntfPtr<IQ4XComponentCategory> category = Registry().FindOrAddCategory("BuildProcess/TOCLinkGenerators");
    EXPECT_FALSE(category->FindDefaultComponent());
    EXPECT_EQ(MessageOf([&] { category->MustFindDefaultComponent(); }),
              "Expected to find default component in category: BuildProcess/TOCLinkGenerators, but no default "
              "component found in this category. Contact support if this is unexpected.");
    // Zulu is added before Alpha, so the default follows the order of adding and not that of the
    // names.
    const IntfPtr<IQ4XComponent> first = category->AddComponent("Zulu", nullptr);
    category->AddComponent("Alpha", nullptr);
    EXPECT_EQ(category->MustFindDefaultComponent(), first);
}

TEST_F(ComponentRegistry, AComponentWhoseFactoryAnswersNothingIsUnavailable) {
    // The built-in package has a factory, but no registration for this key, so the factory answers
    // with nothing. Activation turns that into an error that names the component and the package
    // path.
    const IntfPtr<IQ4XComponent> component =
        Registry().FindOrAddComponent("Database/Drivers", "Ghost", BuiltIn().get());
    EXPECT_FALSE(component->IsAvailable());
    EXPECT_EQ(MessageOf([&] { component->SetActive(true); }),
              "Unable to activate component: Database/Drivers/Ghost in package: _Internal");
    EXPECT_FALSE(component->HasInstance());
}

TEST_F(ComponentRegistry, AResourceComponentIsMaterialisedFromItsFile) {
    const IntfPtr<TQ4XComponentPackage> package = NewPackage("/opt/system/Schemas");
    IntfPtr<TFakeResourceFile> file(new TFakeResourceFile(IntfPtr<IQ4XComponentPackage>(package.get())));
    IntfPtr<TFakeMaterializer> materializer(new TFakeMaterializer);
    const IntfPtr<IQ4XComponent> component =
        Registry().FindOrAddCategory("Q4RSchemas")->AddResourceComponent("QSUnitDoc", file.get(), materializer.get());

    EXPECT_EQ(component->GetSource().get(), static_cast<IQ4XComponentPackage*>(package.get()));
    // A resource component counts as available without being materialized; the empty list on the
    // next line shows that the file wasn't touched.
    EXPECT_TRUE(component->IsAvailable());
    EXPECT_TRUE(materializer->materialized.empty());
    // Activation hands the component's own file to the materializer and keeps what comes back as
    // the instance.
    EXPECT_EQ(component->GetActiveInstance(), materializer->made);
    EXPECT_EQ(materializer->materialized, std::vector<IQ4XResourcePackageFile*>{file.get()});
    EXPECT_EQ(component->GetResourceInfo()->GetResourceFile().get(), static_cast<IQ4XResourcePackageFile*>(file.get()));
    EXPECT_THROW(Registry().GetRootCategory()->AddResourceComponent("NoFile", nullptr, materializer.get()),
                 EAssertionFailed);
}

TEST_F(ComponentRegistry, AResourceComponentWithoutMaterializerOrFileCannotActivate) {
    const IntfPtr<TQ4XComponentPackage> package = NewPackage("/p/Res.Q4X");
    IntfPtr<IQ4XResourcePackageFile> file(new TFakeResourceFile(IntfPtr<IQ4XComponentPackage>(package.get())));
    IntfPtr<IQ4XResourceComponentMaterializer> materializer(new TFakeMaterializer);
    const IntfPtr<IQ4XComponentCategory> category = Registry().FindOrAddCategory("Res");

    struct Case {
        const char* name;
        bool withFile, withMaterializer;
        const char* message;
    };
    // Exactly one part is missing in each case, so that each message can be tied to its cause.
    const Case cases[] = {{"NoMaterializer", true, false, "Resource Component had no materializer: Res/NoMaterializer"},
                          {"NoFile", false, true, "Resource Component had no ResourceFile: Res/NoFile"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IntfPtr<IQ4XComponent> component = category->AddComponent(c.name, package.get());
        // The resource info is set through a separate setup interface, which the component is
        // asked for here.
        Supports<IQ4XComponentSetup>(component.get())
            ->SetResourceInfo(IntfPtr<IQ4XPureResourceComponentInfo>(
                new TPartialResourceInfo(c.withFile ? file : nullptr, c.withMaterializer ? materializer : nullptr)));
        EXPECT_EQ(MessageOf([&] { component->SetActive(true); }), c.message);
        EXPECT_FALSE(component->HasInstance());
    }
}

TEST_F(ComponentRegistry, SequenceNumbersFollowCreationAndAreFoundInSubCategories) {
    const IntfPtr<IQ4XComponent> a = Registry().FindOrAddComponent("One", "A", nullptr);
    const IntfPtr<IQ4XComponent> b = Registry().FindOrAddComponent("One/Two", "B", nullptr);
    const IntfPtr<IQ4XComponent> c = Registry().FindOrAddComponent("Three", "C", nullptr);
    // The category One/Two is made between A and B, and Three between B and C, yet the numbers
    // stay consecutive: categories don't use up numbers of this sequence.
    EXPECT_EQ(b->GetSequenceNumber(), a->GetSequenceNumber() + 1);
    EXPECT_EQ(c->GetSequenceNumber(), b->GetSequenceNumber() + 1);

    const IntfPtr<IQ4XComponentCategory> root = Registry().GetRootCategory();
    EXPECT_EQ(root->FindComponentBySequenceNumber(b->GetSequenceNumber(), true), b);
    EXPECT_EQ(root->FindComponentBySequenceNumber(c->GetSequenceNumber(), true), c);
    // B sits in One/Two, so it is out of reach when the search is limited to the root's own
    // components.
    EXPECT_FALSE(root->FindComponentBySequenceNumber(b->GetSequenceNumber(), false));
    EXPECT_EQ(Registry().MustFindCategory("One")->GetComponents()->FindBySequenceNumber(a->GetSequenceNumber()), a);
}

TEST_F(ComponentRegistry, ComponentListsCompareByIdentityAndNameIgnoringCase) {
    const IntfPtr<IQ4XComponentCategory> category = Registry().FindOrAddCategory("Actions");
    const IntfPtr<IQ4XComponent> open = category->AddComponent("Open", nullptr);
    // Same name in another category: Contains has to tell the two apart by identity, while
    // FindByName goes by the name alone.
    const IntfPtr<IQ4XComponent> otherOpen = Registry().FindOrAddCategory("Other")->AddComponent("Open", nullptr);
    const IntfPtr<IQ4XComponents> list = category->GetComponents();
    EXPECT_TRUE(list->Contains(open.get()));
    EXPECT_FALSE(list->Contains(otherOpen.get()));
    EXPECT_EQ(list->FindByName("OPEN"), open);
    EXPECT_FALSE(list->FindByName("Close"));
    EXPECT_THROW(list->Add(nullptr), EAssertionFailed);
}

TEST_F(ComponentRegistry, CaptionsDefaultToTheName) {
    const IntfPtr<IQ4XComponent> component = Registry().FindOrAddComponent("Actions", "FileOpen", nullptr);
    const IntfPtr<IQ4XComponentCategory> category = component->GetCategory();
    // As long as no caption has been set, component and category both answer with their names.
    EXPECT_EQ(component->GetCaption(), "FileOpen");
    EXPECT_EQ(category->GetCaption(), "Actions");
    component->SetCaption("Open...");
    category->SetCaption("All actions");
    EXPECT_EQ(component->GetCaption(), "Open...");
    EXPECT_EQ(category->GetCaption(), "All actions");
}

// Keeps user warnings, which is where messages go in a run that isn't interactive.
class TRecordingLogger : public TqsLogger {
public:
    void LogUserWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

TEST_F(ComponentRegistry, MessagesAreShownOnlyInAnInteractiveRun) {
    TRecordingLogger logger;
    // Puts the recording logger in place for the rest of the test. The logger is declared first,
    // so it outlives the scope that refers to it.
    LoggerScope scope(logger);
    // Turns off the host's output for this test; shown messages are still recorded, and the last
    // line of the test sets the output back to std::cerr.
    HeadlessHost().SetOutput(nullptr);
    EXPECT_TRUE(Registry().GetInteractive());
    // The host is shared, so its list may already hold messages of other tests; only the growth is
    // compared.
    const size_t shownBefore = HeadlessHost().Shown().size();
    Registry().GetGUIServices()->ShowMessage("Package failed");
    ASSERT_EQ(HeadlessHost().Shown().size(), shownBefore + 1);
    EXPECT_EQ(HeadlessHost().Shown().back(), "Package failed");

    Registry().SetInteractive(false);
    EXPECT_FALSE(Registry().GetInteractive());
    // The same call now ends up as a warning in the logger, and the count of shown messages stays
    // where it was.
    Registry().GetGUIServices()->ShowMessage("Batch failure");
    EXPECT_EQ(HeadlessHost().Shown().size(), shownBefore + 1);
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Batch failure"});
    HeadlessHost().SetOutput(&std::cerr);
}

TEST_F(ComponentRegistry, PackagesTakeTheirNameFromThePathAndAreFoundIgnoringCase) {
    const IntfPtr<TQ4XComponentPackage> onDisk = NewPackage("/opt/vessaro/addins/Extra.Q4X", true);
    const IntfPtr<TQ4XComponentPackage> zipped = NewPackage("/opt/vessaro/system/system.q4x", false);
    // The name is the last part of the path with its extension and spelling kept.
    EXPECT_EQ(onDisk->GetName(), "Extra.Q4X");
    EXPECT_TRUE(onDisk->GetFilesOnDisk());
    EXPECT_FALSE(zipped->GetFilesOnDisk());
    EXPECT_TRUE(onDisk->GetLoader());
    // A new package has a loader but no factory until one is set with SetComponentFactory.
    EXPECT_FALSE(onDisk->GetComponentFactory());
    EXPECT_EQ(onDisk->GetApplication(), &Registry());

    auto& list = dynamic_cast<TQ4XComponentPackages&>(*Registry().GetPackages());
    list.Add(onDisk);
    list.Add(zipped);
    // The key is the whole path including the extension; only case is ignored, so the path without
    // ".Q4X" below finds nothing.
    EXPECT_EQ(list.FindPackage("/OPT/vessaro/addins/extra.q4x").get(),
              static_cast<IQ4XComponentPackage*>(onDisk.get()));
    EXPECT_FALSE(list.FindPackage("/opt/vessaro/addins/Extra"));
    EXPECT_EQ(list.GetItem(1).get(), static_cast<IQ4XComponentPackage*>(zipped.get()));
    // A loader is required, and its absence is refused already in the constructor.
    EXPECT_THROW(IntfPtr<TQ4XComponentPackage>(new TQ4XComponentPackage(&Registry(), nullptr, "/p/x.Q4X")),
                 EAssertionFailed);
}

TEST_F(ComponentRegistry, CreateQ4XApplicationSetsTheGlobal) {
    factory->RegisterInstanceWithInfo("Services", "Global", NewThing(), "", "", nullptr);
    const IntfPtr<IQ4XApplication> created = CreateQ4XApplication(*factory);
    // The function both returns the registry and stores it in the global; the two have to be the
    // same object.
    EXPECT_EQ(TheComponentRegistry(), created);
    EXPECT_TRUE(TheComponentRegistry()->FindComponent("Services", "Global"));
    // This fixture has no TearDown that clears the global, so the test has to do it, or its
    // registry would live on into the next one.
    TheComponentRegistry() = nullptr;
}

}  // namespace
