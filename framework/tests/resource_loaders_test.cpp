/*
 * Checks how the files inside a package become categories, components and schemas, and how
 * failures on the way are reported. Each test takes a package from the test data or writes one
 * into the scratch directory, loads it with LoadSystemPackage, and then looks at the registry's
 * contents or at the exception's text. A loader of the test's own has to be put into the factory
 * before the first call of Registry(), because that call creates the registry from the factory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "framework/components/component_packages.h"
#include "framework/components/resource_package_kinds.h"
#include "framework/resources/components_loader.h"
#include "framework/resources/xml_resource_loader.h"
#include "framework/tests/resource_package_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Categories with their summary and description, components with summary,
// description, caption (the name when none is set), image and package,
// depth first.
void Dump(IQ4XComponentCategory& category, std::string& out) {
    out += category.GetPath() + " {" + category.GetSummary() + "|" + category.GetDescription() + "}\n";
    const IntfPtr<IQ4XComponents> components = category.GetComponents();
    for (int i = 0; i < components->GetCount(); ++i) {
        const IntfPtr<IQ4XComponent> c = components->GetItem(i);
        // A component need not have a source package; without one the brackets stay empty.
        out += "  " + c->GetName() + " {" + c->GetSummary() + "|" + c->GetDescription() + "|" + c->GetCaption() +
               "|" + c->GetImage() + "} [" + (c->GetSource() ? c->GetSource()->GetName() : std::string()) + "]\n";
    }
    const IntfPtr<IQ4XComponentCategories> categories = category.GetCategories();
    for (int i = 0; i < categories->GetCount(); ++i) Dump(*categories->GetItem(i), out);
}

// A components loader whose element handler fails, and which shows the
// package it holds while it runs.
class TFailingLoader : public TQ4XXMLBasedResourceLoader {
public:
    // The fixture registers the schema of ".components" files under this same name.
    TFailingLoader() : TQ4XXMLBasedResourceLoader("Q4XComponents") {}
    void ProcessElement(TSGML_element* element) override {
        // Both values are recorded before the throw, so the test can examine them after the load
        // has failed.
        elementName = element->GetName();
        packageWhileLoading = CurrentPackage.get();
        throw Exception("No tools here");
    }
    // Opens the inherited CurrentPackage to the test, which checks that it is empty again once the
    // failure has passed through.
    IQ4XComponentPackage* Package() const { return CurrentPackage.get(); }
    std::string elementName;
    IQ4XComponentPackage* packageWhileLoading = nullptr;
};

using ResourceLoaders = ResourcePackageFixture;

TEST_F(ResourceLoaders, ComponentsFilesDeclareNestedCategoriesAndDocumentedComponents) {
    const IntfPtr<IQ4XComponentPackage> package =
        Registry().GetPackages()->LoadSystemPackage(PackageData("Components.Q4X"));
    std::string tree;
    // The empty path finds the category of components declared without one. Tools/Saws is not
    // asked for by name: it appears through the recursion from Tools.
    for (const char* path : {"Tools", "Measures", ""}) Dump(*Registry().FindCategory(path), tree);

    // Hammer sets a caption of its own, "Claw hammer", while Fret sets none and shows its name in
    // that place. Empty fields leave their separators standing, so a category without any text
    // reads "{|}".
    EXPECT_EQ(tree,
              "Tools {Hand tools|Tools & more}\n"
              "  Hammer {Drives nails||Claw hammer|hammer.bmp} [Components.Q4X]\n"
              "Tools/Saws {|}\n"
              "  Fret {||Fret|} [Components.Q4X]\n"
              "Measures {|}\n"
              "  Level {||Level|} [Components.Q4X]\n"
              " {|}\n"
              "  Loose {||Loose|} [Components.Q4X]\n");
}

TEST_F(ResourceLoaders, SchemaFilesBecomeComponentsBuiltOnFirstUse) {
    Registry().GetPackages()->LoadSystemPackage(PackageData("Components.Q4X"));
    // A single schema name leads to two components, the schema itself and its documentation, each
    // in its own category.
    const IntfPtr<IQ4XComponent> schema = Registry().FindComponent(kSchemasCategory, "ResTestLazy");
    const IntfPtr<IQ4XComponent> doc = Registry().FindComponent(kSchemaDocsCategory, "ResTestLazy");
    ASSERT_TRUE(schema && doc);
    // Has to be checked before GetActiveInstance is called below, since that call is what builds
    // the instance.
    EXPECT_FALSE(schema->HasInstance());
    EXPECT_FALSE(doc->HasInstance());

    const IntfPtr<IqsDTDHolder> holder = Supports<IqsDTDHolder>(schema->GetActiveInstance().get());
    ASSERT_TRUE(holder && holder->GetDTD());
    EXPECT_EQ(holder->GetDTD()->Name, "ResTestLazy");
    const IntfPtr<IqsQ4RMLDocument> document = Supports<IqsQ4RMLDocument>(doc->GetActiveInstance().get());
    ASSERT_TRUE(document && document->GetRootElement());
    EXPECT_EQ(document->GetRootElement()->GetAttributeValue("Name"), "ResTestLazy");
}

TEST_F(ResourceLoaders, AFailureWhileProcessingNamesTheFileAndTheLoaderLetsThePackageGo) {
    const IntfPtr<TFailingLoader> loader(new TFailingLoader);
    // The loader is registered under the kind "tools", which is the extension of the file written
    // below. The test keeps its own pointer so that it can question the loader after the failure.
    factory->RegisterInstanceWithInfo(kResourceLoadersCategory, "tools", IntfPtr<IInterface>(loader.get()), "", "",
                                      nullptr);
    const std::string path = scratch.File("Fail.Q4X");
    std::filesystem::create_directories(path);
    // The content is an ordinary components file under another extension, so parsing succeeds and
    // the failure comes from ProcessElement.
    std::filesystem::copy_file(PackageData("Tools.Q4X/Tools.components"), path + "/Bad.tools");

    EXPECT_EQ(MessageOf([&] { Registry().GetPackages()->LoadSystemPackage(path); }),
              "Problem during processing of file: " + path + "/Bad.tools\r\n\r\nNo tools here");
    EXPECT_EQ(loader->elementName, "Q4XComponents");
    // The package is in the registry's list although its loading failed, and it is the very object
    // the loader held while it ran.
    EXPECT_EQ(loader->packageWhileLoading, Registry().GetPackages()->GetItem(0).get());
    EXPECT_FALSE(loader->Package());
}

// A parse error in a package file names the file (inside a zip, the package
// and the member's path) at the same line and column in either form.
TEST_F(ResourceLoaders, AParseErrorNamesTheFileAndKeepsItsPositionInEitherForm) {
    const std::string directory = scratch.File("Parse.Q4X");
    std::filesystem::create_directories(directory);
    std::ofstream(directory + "/Bad.components")
        << "<!DOCTYPE Q4XComponents>\n<Q4XComponents>\n  <Components><Bogus/></Components>\n</Q4XComponents>\n";
    const std::string archive = scratch.File("Zipped.Q4X");
    ZipDirectory(directory, archive);
    for (const std::string& path : {directory, archive}) {
        SCOPED_TRACE(path);
        // One expectation serves both forms: for the archive, its own path takes the place of the
        // directory in front of the member's name.
        EXPECT_EQ(MessageOf([&] { Registry().GetPackages()->LoadSystemPackage(path); }),
                  "Problem during processing of file: " + path +
                      "/Bad.components\r\n\r\nParsing error (no errorviewer active): \r\nAt line: 2 column: 15"
                      "\r\n\r\n'Unknown element: <Bogus>'");
    }
}

// A components file with categories nested `depth` levels, or one component
// whose Category path has `depth` segments.
std::string DeepComponentsFile(int depth, bool nested) {
    std::string text = "<!DOCTYPE Q4XComponents>\n<Q4XComponents>\n";
    if (nested) {
        // Every level opens two elements, the list and the category in it, so the closing loop has
        // to run equally often and close them in reverse order.
        for (int i = 0; i < depth; ++i) text += "<ComponentCategories><ComponentCategory Name=\"c\">";
        text += "<Components><Component Name=\"Deep\"/></Components>";
        for (int i = 0; i < depth; ++i) text += "</ComponentCategory></ComponentCategories>";
    } else {
        std::string path = "c";
        // Starts at 1 because the path already holds one segment: a depth of 3 gives "c/c/c".
        for (int i = 1; i < depth; ++i) path += "/c";
        text += "<Components><Component Name=\"Deep\" Category=\"" + path + "\"/></Components>";
    }
    return text + "\n</Q4XComponents>\n";
}

TEST_F(ResourceLoaders, CategoriesNestedTooDeeplyAreRefusedNamingTheFile) {
    const int limit = TQ4XResourceLoader_Components::kMaxCategoryDepth;
    const struct {
        int depth;
        bool nested;
        bool loads;
    } cases[] = {{limit, true, true}, {limit + 1, true, false}, {limit, false, true}, {100000, false, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.nested ? " nested" : " in a path"));
        // A package of its own for each case, as all four are loaded into one registry.
        const std::string path = scratch.File("Deep" + std::to_string(++n) + ".Q4X");
        std::filesystem::create_directories(path);
        std::ofstream(path + "/Deep.components") << DeepComponentsFile(c.depth, c.nested);
        // When the package loads, this is "(no exception)" and serves merely as the text shown if
        // the lookup below fails.
        const std::string message = MessageOf([&] { Registry().GetPackages()->LoadSystemPackage(path); });
        if (c.loads) {
            // Nested elements and a path lead to the same place: a category whose path has as many
            // "c" segments as the depth.
            std::string deepest = "c";
            for (int i = 1; i < c.depth; ++i) deepest += "/c";
            EXPECT_TRUE(Registry().FindComponent(deepest, "Deep")) << message;
        } else {
            // The path appears twice because the loader's own message names the file and the
            // general "Problem during processing" text is put in front of it.
            EXPECT_EQ(message, "Problem during processing of file: " + path + "/Deep.components\r\n\r\n"
                               "Component categories nested more than " + std::to_string(limit) +
                               " levels deep in: " + path + "/Deep.components");
        }
    }
}

// One expected registration: the kind is the component's name among the resource loaders, the
// description its summary, and the priority comes from its loader information.
struct LoaderRow {
    const char* kind;
    std::int32_t priority;
    const char* description;
};

TEST_F(ResourceLoaders, EveryLoaderIsRegisteredUnderItsKindWithPriorityAndDescription) {
    const LoaderRow rows[] = {
        {"schema", 150, "Q4R XML Schema Loader"},
        {"schema_doc", 150,
         "Q4R XML Schema Loader for \"incomplete\" schemas. (Schemas containing only documentation for other "
         "schemas)"},
        {"components", 110, "Loads .Components files"},
    };
    for (const LoaderRow& row : rows) {
        SCOPED_TRACE(row.kind);
        // RegisteredLoader compares the description and priority itself; what remains to check
        // here is that the instance really is a resource loader.
        EXPECT_TRUE(Supports<IQ4XResourceLoader>(RegisteredLoader(row.kind, row.priority, row.description).get()));
    }
    const IntfPtr<IQ4XComponents> packageLoaders =
        Registry().FindCategory(kResourcePackageLoadersCategory)->GetComponents();
    // An assertion that ends the test, since the lines below fetch items 0 to 2.
    ASSERT_EQ(packageLoaders->GetCount(), 3);
    EXPECT_EQ(packageLoaders->GetItem(0)->GetSummary(), "Handles standard .Q4X zipped files");
    EXPECT_EQ(packageLoaders->GetItem(1)->GetSummary(), "Handles standard Q4X-directory packages (MyDirectory.Q4X)");
    EXPECT_EQ(packageLoaders->GetItem(2)->GetSummary(), "Handles loading of schemas in the Schemas directory");
}

}  // namespace
