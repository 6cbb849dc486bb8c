#pragma once
// The resource-package fixture with an application object (headless main
// window) set as the program's, the shipped schemas of the image-list,
// action and mini-tool resources, and packages made from the files of
// tests/data/loaders.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/actions/info_node_schemas.h"
#include "framework/actions/info_node_trees.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/images/image_list_interfaces.h"
#include "framework/tests/resource_package_fixture.h"

namespace vessaro::testing_support {

inline std::string LoadersData(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    return std::string(data ? data : "data") + "/loaders/" + name;
}

// A schema the program ships, read once: a schema name can be prepared only
// once per process.
inline TSGML_DTD* ShippedSchema(const std::string& name) {
    static std::map<std::string, std::unique_ptr<TSGML_DTD>> schemas;
    std::unique_ptr<TSGML_DTD>& schema = schemas[name];
    if (!schema) {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        schema = loader->LoadSchemaFromFile(LoadersData("../../../../resources/system/system.q4x/" + name + ".schema"));
    }
    return schema.get();
}

class LoadersFixture : public ResourcePackageFixture {
protected:
    void SetUp() override {
        ResourcePackageFixture::SetUp();
        for (const char* name : {"QSImageLists", "QSActions", "Q4XActions", "Q4XMiniTools"}) {
            ASSERT_TRUE(ShippedSchema(name)) << name;
            factory->RegisterInstanceWithInfo(kSchemasCategory, name,
                                              IntfPtr<IInterface>(new TSchemaShared(ShippedSchema(name))), "", "",
                                              nullptr);
        }
        app = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
        SetTheQ4XApp(app.get());
        MiniToolTreeSchemas() = IntfPtr<IqsInfoNodeTreeSchemas>(new TqsInfoNodeTreeSchemas);
    }
    void TearDown() override {
        MiniToolTreeSchemas() = nullptr;
        ResourcePackageFixture::TearDown();
        window.Forget();
        if (app && app->GetAddInContainers()) app->Shutdown();
        ClearTheQ4XApp();
        app.reset();
    }

    // A directory package in the scratch directory with copies of the named
    // files of tests/data/loaders.
    std::string MakePackage(const std::string& name, std::initializer_list<const char*> files) {
        const std::string path = scratch.File(name);
        std::filesystem::create_directories(path);
        for (const char* file : files) std::filesystem::copy_file(LoadersData(file), path + "/" + file);
        return path;
    }
    IntfPtr<IQ4XComponentPackage> LoadPackage(const std::string& path) {
        return Registry().GetPackages()->LoadSystemPackage(path);
    }
    // The 16 by 16 list of the image-list system, over the control.
    IntfPtr<IqsQ4XImageList> RegisterSmallList(ImageListControl& control) {
        const IntfPtr<IqsQ4XImageList> list = app->GetImageListSystem()->Register("16x16");
        list->SetImageList(&control);
        return list;
    }

    HeadlessMainWindow window;
    IntfPtr<TqsVessaroApplication> app;
};

}  // namespace vessaro::testing_support
