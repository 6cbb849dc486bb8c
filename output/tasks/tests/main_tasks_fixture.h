#pragma once
// The build fixture with the shipped declarations of the main build tasks
// and their variables loaded, and this folder's own test data at hand.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/files/file_io.h"
#include "project/tests/outputs_fixture.h"
#include "project/tests/project_test_data.h"

namespace vessaro::testing_support {

// This folder's test data; the shared fixtures read the shipped schemas
// through the project subsystem's test data.
inline const std::string& OwnTestData() {
    static const std::string own = [] {
        const char* data = std::getenv("VESSARO_TEST_DATA");
        return std::string(data ? data : "data");
    }();
    return own;
}

inline std::string RepositoryRoot() {
    return std::filesystem::path(OwnTestData()).parent_path().parent_path().parent_path().parent_path().string();
}

inline std::string ShippedSystemFile(const std::string& name) {
    return ReadFileBytes(RepositoryRoot() + "/resources/system/system.q4x/" + name);
}

class MainTasksFixture : public OutputsFixture {
protected:
    void SetUp() override {
        OwnTestData();
        projectData_.emplace();
        OutputsFixture::SetUp();
        LoadPackage(MakePackage("Main", {{"Main.BuildTasks", ShippedSystemFile("Main.BuildTasks")},
                                         {"Main.BuildVariables", ShippedSystemFile("Main.BuildVariables")}}));
    }
    void TearDown() override {
        OutputsFixture::TearDown();
        projectData_.reset();
    }

private:
    std::optional<ProjectTestDataScope> projectData_;
};

}  // namespace vessaro::testing_support
