#pragma once
// A fresh registry with the object model's registrations and the shipped
// "Delphi" and "Doc" models loaded and completed, as start-up leaves them.
// Usable from the tests of any folder: the shipped files are found above
// the test data directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/resource_loader_registration.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_kinds.h"
#include "framework/resources/builtin_schema_registration.h"
#include "framework/resources/schema_services.h"
#include "objectmodel/object_model_interfaces.h"
#include "objectmodel/object_models_access.h"
#include "objectmodel/apigen/model_mini_tools.h"
#include "objectmodel/objectmodel_registration.h"

namespace vessaro::testing_support {

// A file of the shipped system package, looked for in the directories above
// the test data directory.
inline std::string SystemPackageFile(const std::string& name) {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    std::filesystem::path directory = std::filesystem::absolute(data ? data : "data");
    for (int up = 0; up < 8; ++up, directory = directory.parent_path()) {
        const std::filesystem::path package = directory / "resources/system/system.q4x";
        if (std::filesystem::is_directory(package)) return (package / name).string();
    }
    return "resources/system/system.q4x/" + name;
}

inline std::string ShippedFileText(const std::string& name) {
    std::ifstream in(SystemPackageFile(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The schema holder a test registers for a schema it loaded itself.
class TSharedObjectModelSchema : public TInterfacedObject, public IqsDTDHolder {
public:
    explicit TSharedObjectModelSchema(TSGML_DTD* schema) : schema_(schema) {}
    TSGML_DTD* GetDTD() override { return schema_; }

private:
    TSGML_DTD* schema_;
};

// The shipped schema of ObjectModel files, read once per process: a schema
// name can be prepared only once.
inline TSGML_DTD* ObjectModelFileSchema() {
    static std::unique_ptr<TSGML_DTD> schema = [] {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        return loader->LoadSchemaFromFile(SystemPackageFile("Q4XObjectModel.schema"));
    }();
    return schema.get();
}

// The schema services, the resource loaders and the object model over a
// factory of the test's own; packages load from the scratch directory.
class ObjectModelPackageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ObjectModelFileSchema());
        RegisterSchemaServices(*factory);
        RegisterBuiltInSchemas(*factory);
        factory->RegisterInstanceWithInfo(kSchemasCategory, "Q4XObjectModel",
                                          IntfPtr<IInterface>(new TSharedObjectModelSchema(ObjectModelFileSchema())),
                                          "", "", nullptr);
        RegisterResourceLoaders(*factory);
        RegisterObjectModelComponents(*factory);
        RegisterModelMiniTools(*factory);  // as start-up does after the model
    }
    void TearDown() override {
        TheComponentRegistry() = nullptr;
        SetDTDProviderLookup(nullptr);
    }
    IQ4XApplication& Registry() {
        if (!TheComponentRegistry()) CreateQ4XApplication(*factory);
        return *TheComponentRegistry();
    }
    // A directory package of these files in the scratch directory, loaded.
    void LoadModelPackage(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string path = scratch.File(name + ".Q4X");
        std::filesystem::create_directories(path);
        for (const auto& [file, text] : files) scratch.Write(name + ".Q4X/" + file, text);
        Registry().GetPackages()->LoadSystemPackage(path);
    }

    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
    ScratchDirectory scratch;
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
