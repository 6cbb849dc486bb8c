#pragma once
// The explorer's test fixture: an application object (headless main window)
// set as the program's, the shipped schemas of node sets and actions, the
// node-set loader registered, and a fresh info-node system with the
// explorer's builder and reader; the after-load hook is empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "framework/actions/info_node_system.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/resources/schema_services.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/resource_loader_registration.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_kinds.h"
#include "framework/properties/property_system.h"
#include "framework/resources/builtin_schema_registration.h"
#include "mainwindow/explorer/explorer_registration.h"
#include "mainwindow/explorer/info_node_tree_builder.h"
#include "mainwindow/explorer/node_set_reader.h"

namespace vessaro::testing_support {

// A file of the system package in the source tree; the tests' data
// directory (which need not exist) is <root>/mainwindow/<folder>/tests/data.
inline std::string ShippedResource(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    const std::filesystem::path root =
        std::filesystem::path(data ? data : "data").parent_path().parent_path().parent_path().parent_path();
    return (root / "resources/system/system.q4x" / name).string();
}

// A shipped schema, read once: a schema name can be prepared only once per process.
inline TSGML_DTD* ShippedExplorerSchema(const std::string& name) {
    static std::map<std::string, std::unique_ptr<TSGML_DTD>> schemas;
    std::unique_ptr<TSGML_DTD>& schema = schemas[name];
    if (!schema) {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        schema = loader->LoadSchemaFromFile(ShippedResource(name + ".schema"));
    }
    return schema.get();
}

class TShippedSchema : public TInterfacedObject, public IqsDTDHolder {
public:
    explicit TShippedSchema(TSGML_DTD* schema) : schema_(schema) {}
    TSGML_DTD* GetDTD() override { return schema_; }

private:
    TSGML_DTD* schema_;
};

// A component factory with the schema services, the built-in schemas, the
// shipped schemas named and the resource loaders (the node-set loader too),
// and the registry made from it.
class ExplorerPackageFixture : public ::testing::Test {
protected:
    void SetUpPackages(std::initializer_list<const char*> schemas) {
        savedPropertySystem_ = ThePropertySystem();
        ThePropertySystem() = IntfPtr<IQ4XPropertySystem>(new TqsPropertySystem);
        SetUIHost(nullptr);
        HeadlessHost().SetOutput(nullptr);
        shownBefore_ = HeadlessHost().Shown().size();
        RegisterSchemaServices(*factory);
        RegisterBuiltInSchemas(*factory);
        for (const char* name : schemas) {
            ASSERT_TRUE(ShippedExplorerSchema(name)) << name;
            factory->RegisterInstanceWithInfo(kSchemasCategory, name,
                                              IntfPtr<IInterface>(new TShippedSchema(ShippedExplorerSchema(name))),
                                              "", "", nullptr);
        }
        RegisterResourceLoaders(*factory);
        RegisterExplorerComponents(*factory);
    }
    void TearDownPackages() {
        TheComponentRegistry() = nullptr;
        SetDTDProviderLookup(nullptr);
        HeadlessHost().SetOutput(&std::cerr);
        ThePropertySystem() = savedPropertySystem_;
    }
    // Made once the test has registered what it adds.
    IQ4XApplication& Registry() {
        if (!TheComponentRegistry()) CreateQ4XApplication(*factory);
        return *TheComponentRegistry();
    }
    std::vector<std::string> Shown() const {
        const auto& all = HeadlessHost().Shown();
        return {all.begin() + static_cast<long>(shownBefore_), all.end()};
    }

    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    ScratchDirectory scratch;

private:
    size_t shownBefore_ = 0;
    IntfPtr<IQ4XPropertySystem> savedPropertySystem_;
};

class ExplorerFixture : public ExplorerPackageFixture {
protected:
    void SetUp() override {
        SetUpPackages({"Q4XComponents", "QSNodeSet", "QSActions"});
        app = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
        SetTheQ4XApp(app.get());
        savedHook_ = AfterNodeSetLoadHook();
        AfterNodeSetLoadHook() = nullptr;
        TheInfoNodeSystem() = nullptr;
        new TqsInfoNodeSystem(IntfPtr<IqsInfoNodeTreeBuilder>(new TqsInfoNodeTreeBuilder),
                              IntfPtr<IqsNodeSetReader>(new TqsNodeSetReader));
        system = TheInfoNodeSystem();
        Registry();
    }
    void TearDown() override {
        system = nullptr;
        TheInfoNodeSystem() = nullptr;
        AfterNodeSetLoadHook() = savedHook_;
        TearDownPackages();
        window.Forget();
        if (app && app->GetAddInContainers()) app->Shutdown();
        ClearTheQ4XApp();
        app.reset();
    }

    // Reads a node set whose document element holds the markup given.
    void ReadNodeSet(const std::string& inner) {
        IntfPtr<TqsNodeSetReader> reader(new TqsNodeSetReader);
        reader->ReadText(*system, "<!DOCTYPE QSNodeSet>\n<QSNodeSet>" + inner + "</QSNodeSet>");
    }
    // The top-level classes of the named tree.
    IntfPtr<IqsInfoNodeClasses> TopClasses(const std::string& tree) {
        const IntfPtr<IqsInfoNodeTreeSchema> schema = system->GetTreeSchemas()->Find(tree);
        return schema ? schema->GetRootClass()->GetChildClasses() : nullptr;
    }

    HeadlessMainWindow window;
    IntfPtr<TqsVessaroApplication> app;
    IntfPtr<IqsInfoNodeSystem> system;

private:
    AfterNodeSetLoadProc savedHook_ = nullptr;
};

}  // namespace vessaro::testing_support
