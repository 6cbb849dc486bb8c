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
        schema = loader->LoadSchemaFile(LoadersData("../../../../resources/system/system.q4x/" + name + ".schema"));
    }
    return schema.get();
}

// Tree definitions as the main window keeps them, reduced to what the
// loaders fill in.
class TTestNodeClasses;

class TTestRuntimeInfo : public TInterfacedObject, public virtual IqsInfoNodeClassRuntimeInfo {
public:
    IntfPtr<IqsActionbar> GetToolbar() override { return toolbar_; }
    void SetToolbar(IntfPtr<IqsActionbar> toolbar) override { toolbar_ = std::move(toolbar); }
    IntfPtr<IqsQ4XImageListImage> GetImage() override { return nullptr; }
    void SetImage(IntfPtr<IqsQ4XImageListImage>) override {}

private:
    IntfPtr<IqsActionbar> toolbar_;
};

class TTestNodeClass : public TInterfacedObject, public virtual IqsWriteableInfoNodeClass {
public:
    explicit TTestNodeClass(std::string id);
    std::string GetID() override { return id; }
    IntfPtr<IqsInfoNodeClasses> GetChildClasses() override;
    IntfPtr<IqsInfoNodeClassRuntimeInfo> GetRuntimeInfo() override { return runtimeInfo_; }
    std::string GetText() override { return text; }
    void SetText(const std::string& value) override { text = value; }
    std::string GetHeader() override { return text; }
    void SetHeader(const std::string&) override {}
    bool GetDynamic() override { return dynamic; }
    void SetDynamic(bool value) override { dynamic = value; }
    void SetCardinality(int value) override { cardinality = value; }
    IntfPtr<IInterface> GetAssociatedObject() override { return associated_; }
    void SetAssociatedObject(IntfPtr<IInterface> object) override { associated_ = std::move(object); }

    std::string id;
    std::string text;
    bool dynamic = false;
    int cardinality = 0;

private:
    IntfPtr<IqsInfoNodeClasses> children_;
    IntfPtr<IqsInfoNodeClassRuntimeInfo> runtimeInfo_{new TTestRuntimeInfo};
    IntfPtr<IInterface> associated_;
};

class TTestNodeClasses : public TInterfacedObject, public virtual IqsInfoNodeClasses {
public:
    IntfPtr<IqsWriteableInfoNodeClass> AddNew(const std::string& id) override {
        items_.emplace_back(new TTestNodeClass(id));
        return items_.back();
    }
    int GetCount() override { return static_cast<int>(items_.size()); }
    IntfPtr<IqsWriteableInfoNodeClass> GetItem(int index) override { return items_.at(static_cast<size_t>(index)); }
    IntfPtr<IqsWriteableInfoNodeClass> Find(const std::string&) override { return nullptr; }
    IntfPtr<IqsWriteableInfoNodeClass> FindRequired(const std::string&) override { return nullptr; }

private:
    std::vector<IntfPtr<IqsWriteableInfoNodeClass>> items_;
};

inline TTestNodeClass::TTestNodeClass(std::string id) : id(std::move(id)), children_(new TTestNodeClasses) {}
inline IntfPtr<IqsInfoNodeClasses> TTestNodeClass::GetChildClasses() { return children_; }

class TTestTreeSchema : public TInterfacedObject, public virtual IqsInfoNodeTreeSchema {
public:
    explicit TTestTreeSchema(std::string name) : name_(std::move(name)) {}
    IntfPtr<IqsWriteableInfoNodeClass> GetRootClass() override { return root_; }
    std::string GetName() override { return name_; }
    void SetCaption(const std::string& value) override { caption = value; }
    std::string caption;

private:
    std::string name_;
    IntfPtr<IqsWriteableInfoNodeClass> root_{new TTestNodeClass("")};
};

class TTestTreeSchemas : public TInterfacedObject, public virtual IqsInfoNodeTreeSchemas {
public:
    IntfPtr<IqsInfoNodeTreeSchema> AddNew(const std::string& name) override {
        items_.emplace_back(new TTestTreeSchema(name));
        return items_.back();
    }
    int GetCount() override { return static_cast<int>(items_.size()); }
    IntfPtr<IqsInfoNodeTreeSchema> GetItem(int index) override { return items_.at(static_cast<size_t>(index)); }

private:
    std::vector<IntfPtr<IqsInfoNodeTreeSchema>> items_;
};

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
        MiniToolTreeSchemas() = IntfPtr<IqsInfoNodeTreeSchemas>(new TTestTreeSchemas);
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
