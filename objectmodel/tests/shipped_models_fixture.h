#pragma once
// A fresh registry with the object model's registrations and the shipped
// "Delphi" and "Doc" models loaded and completed, as start-up leaves them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/tests/resource_package_fixture.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/objectmodel_registration.h"

namespace vessaro::testing_support {

// The shipped schema of ObjectModel files, read once per process.
inline TSGML_DTD* ObjectModelFileSchema() {
    static std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        return loader->LoadSchemaFile(PackageData("../../../../resources/system/system.q4x/Q4XObjectModel.schema"));
    }();
    return schema.get();
}

inline std::string ShippedFileText(const std::string& name) {
    std::ifstream in(PackageData("../../../../resources/system/system.q4x/" + name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Registers the object model over the resource-package fixture's factory.
class ObjectModelPackageFixture : public ResourcePackageFixture {
protected:
    void SetUp() override {
        ResourcePackageFixture::SetUp();
        ASSERT_TRUE(ObjectModelFileSchema());
        factory->RegisterInstanceWithInfo(kSchemasCategory, "Q4XObjectModel",
                                          IntfPtr<IInterface>(new TSchemaShared(ObjectModelFileSchema())), "", "",
                                          nullptr);
        RegisterObjectModelComponents(*factory);
        Registry();
    }
    // A directory package of these files in the scratch directory, loaded.
    void LoadModelPackage(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string path = scratch.File(name + ".Q4X");
        std::filesystem::create_directories(path);
        for (const auto& [file, text] : files) scratch.Write(name + ".Q4X/" + file, text);
        Registry().GetPackages()->LoadSystemPackage(path);
    }
};

class ShippedModelsFixture : public ObjectModelPackageFixture {
protected:
    void SetUp() override {
        ObjectModelPackageFixture::SetUp();
        LoadModelPackage("Shipped", {{"Delphi.ObjectModel", ShippedFileText("Delphi.ObjectModel")},
                                     {"Doc.ObjectModel", ShippedFileText("Doc.ObjectModel")}});
        CompleteObjectModels();
    }
};

}  // namespace vessaro::testing_support
