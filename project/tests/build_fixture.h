#pragma once
// The resource-package fixture with the shipped schemas of build-task,
// build-variable, output-format and output-engine files and the project
// subsystem's loaders registered, and small directory packages written from
// texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/tests/resource_package_fixture.h"
#include "project/project_registration.h"

namespace vessaro::testing_support {

// A schema the program ships, read once: a schema name can be prepared only
// once per process.
inline TSGML_DTD* ShippedBuildSchema(const std::string& name) {
    static std::map<std::string, std::unique_ptr<TSGML_DTD>> schemas;
    std::unique_ptr<TSGML_DTD>& schema = schemas[name];
    if (!schema) {
        RegisterMarkupParser();
        const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
        schema = loader->LoadSchemaFromFile(PackageData("../../../../resources/system/system.q4x/" + name + ".schema"));
    }
    return schema.get();
}

class BuildFixture : public ResourcePackageFixture {
protected:
    void SetUp() override {
        ResourcePackageFixture::SetUp();
        for (const char* name : {"Q4RBuildTasks", "Q4RBuildVariables", "Q4ROutputFormats", "Q4ROutputEngines"}) {
            ASSERT_TRUE(ShippedBuildSchema(name)) << name;
            factory->RegisterInstanceWithInfo(kSchemasCategory, name,
                                              IntfPtr<IInterface>(new TSchemaShared(ShippedBuildSchema(name))), "", "",
                                              nullptr);
        }
        RegisterProjectComponents(*factory);
    }

    // A directory package "<name>.Q4X" in the scratch directory holding the
    // files given as (file name, text).
    std::string MakePackage(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string path = scratch.File(name + ".Q4X");
        std::filesystem::create_directories(path);
        for (const auto& [file, text] : files) scratch.Write(name + ".Q4X/" + file, text);
        return path;
    }
    IntfPtr<IQ4XComponentPackage> LoadPackage(const std::string& path) {
        return Registry().GetPackages()->LoadSystemPackage(path);
    }
};

// A build-tasks file with the given Task elements.
inline std::string TasksFile(const std::string& tasks) {
    return "<!DOCTYPE Q4RBuildTasks>\n<Q4RBuildTasks>\n<Tasks>\n" + tasks + "</Tasks>\n</Q4RBuildTasks>\n";
}

// A build-variables file with the given Variable elements.
inline std::string VariablesFile(const std::string& variables) {
    return "<!DOCTYPE Q4RBuildVariables>\n<Q4RBuildVariables>\n" + variables + "</Q4RBuildVariables>\n";
}

}  // namespace vessaro::testing_support
