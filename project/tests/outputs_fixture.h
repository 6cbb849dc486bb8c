/*
 * Prepares the surroundings in a fixed order: the settings folder, then the schemas, then the
 * package that holds a property definitions file, and last the project with its outputs. A derived
 * fixture calls this SetUp first and loads further packages afterwards. TearDown goes the other
 * way, releasing outputs and project before the environment and the base are put back.
 */
#pragma once
// The build fixture with the shipped output formats, output engines and
// engine property definitions loaded, the project-file schema registered, a settings store of its own, and a
// project "Lib" in "<scratch>/P/" with an empty list of outputs.

#include <cstdlib>
#include <optional>
#include <string>

#include "foundation/files/file_io.h"
#include "framework/properties/property_interfaces.h"
#include "framework/properties/property_system.h"
#include "project/outputs/outputs.h"
#include "project/tests/build_fixture.h"
#include "project/vessaro_project.h"

namespace vessaro::testing_support {

inline std::string ShippedFile(const std::string& name) {
    return ReadFileBytes(PackageData("../../../../resources/system/system.q4x/" + name));
}

class OutputsFixture : public BuildFixture {
protected:
    void SetUp() override {
        BuildFixture::SetUp();
        // An optional tells an unset variable from an empty one, so TearDown can restore either
        // exactly.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig_ = old;
        setenv("XDG_CONFIG_HOME", scratch.File("config").c_str(), 1);
        // A fatal failure here makes the test framework skip the test body, but TearDown still
        // runs and restores the environment.
        ASSERT_TRUE(ShippedBuildSchema("QSPropertyDefs"));
        factory->RegisterInstanceWithInfo(kSchemasCategory, "QSPropertyDefs",
                                          IntfPtr<IInterface>(new TSchemaShared(ShippedBuildSchema("QSPropertyDefs"))),
                                          "", "", nullptr);
        // Read during SetUp, so the flag has to be cleared earlier, for instance in a derived
        // constructor.
        if (withProjectSchema) {
            ASSERT_TRUE(ShippedBuildSchema("VessaroProject_1_0"));
            factory->RegisterInstanceWithInfo(
                kSchemasCategory, "VessaroProject_1_0",
                IntfPtr<IInterface>(new TSchemaShared(ShippedBuildSchema("VessaroProject_1_0"))), "", "", nullptr);
        }
        LoadPackage(MakePackage("Shipped", {{"Standard.outputformats", ShippedFile("Standard.outputformats")},
                                            {"Standard.OutputEngines", ShippedFile("Standard.OutputEngines")},
                                            {"OutputEngines.PropertyDefs", ShippedFile("OutputEngines.PropertyDefs")}}));
        project = IntfPtr<TVessaroProject>(new TVessaroProject);
        project->GetProjectFileName()->SetName(ProjectDirectory() + "Lib.Q4RProject");
        project->SetName("Lib");
        // Built on a reference to the project, which therefore has to exist first.
        outputs = IntfPtr<TQ4ROutputs>(new TQ4ROutputs(*project));
        project->SetOutputs(outputs);
        // Comes after the naming and the outputs, so tests start from an unmodified project.
        project->SetModified(false);
    }
    void TearDown() override {
        outputs = nullptr;
        project = nullptr;
        if (savedConfig_)
            setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        BuildFixture::TearDown();
    }
    std::string ProjectDirectory() const { return scratch.Path() + "/P/"; }
    IntfPtr<IQ4ROutput> Add(const std::string& name, const std::string& engine) {
        return outputs->AddNewForEngine(name, engine);
    }

    IntfPtr<TVessaroProject> project;
    IntfPtr<TQ4ROutputs> outputs;
    // The project-file schema is registered unless a test clears this first.
    bool withProjectSchema = true;

private:
    std::optional<std::string> savedConfig_;
};

}  // namespace vessaro::testing_support
