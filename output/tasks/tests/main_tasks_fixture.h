#pragma once
// The build fixture with the shipped declarations of the main build tasks
// and their variables loaded, and this folder's own test data at hand.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/files/file_io.h"
#include "project/tests/outputs_fixture.h"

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

inline void PointTestDataAtTheProjectTests() {
    static const std::string projectData = RepositoryRoot() + "/project/tests/data";
    OwnTestData();
    setenv("VESSARO_TEST_DATA", projectData.c_str(), 1);
}

inline std::string ShippedSystemFile(const std::string& name) {
    return ReadFileBytes(RepositoryRoot() + "/resources/system/system.q4x/" + name);
}

class MainTasksFixture : public OutputsFixture {
protected:
    void SetUp() override {
        PointTestDataAtTheProjectTests();
        OutputsFixture::SetUp();
        LoadPackage(MakePackage("Main", {{"Main.BuildTasks", ShippedSystemFile("Main.BuildTasks")},
                                         {"Main.BuildVariables", ShippedSystemFile("Main.BuildVariables")}}));
    }
};

}  // namespace vessaro::testing_support
