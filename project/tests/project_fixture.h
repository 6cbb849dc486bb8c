#pragma once
// A project in a scratch directory with a fresh settings store, the headless
// host kept quiet, and helpers that lay out files below the project.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/host/ui_host.h"
#include "platform/tests/registry_fixture.h"
#include "project/vessaro_project.h"

namespace vessaro::testing_support {

class ProjectFixture : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        SetUIHost(nullptr);
        HeadlessHost().SetOutput(nullptr);
        shownBefore_ = HeadlessHost().Shown().size();
        project = IntfPtr<TVessaroProject>(new TVessaroProject);
    }
    void TearDown() override {
        project = nullptr;
        SaveProjectAction() = nullptr;
        HeadlessHost().SetOutput(&std::cerr);
        RegistryFixture::TearDown();
    }
    // Gives the project the file "<scratch>/Help/Lib.Q4RProject".
    void NameProjectFile() { project->GetProjectFileName()->SetName(ProjectDirectory() + "Lib.Q4RProject"); }
    std::string ProjectDirectory() const { return files.Path() + "/Help/"; }
    // Makes an empty file (and its directories) below the scratch directory.
    std::string Touch(const std::string& relative) const {
        const std::filesystem::path path = std::filesystem::path(files.Path()) / relative;
        std::filesystem::create_directories(path.parent_path());
        return files.Write(relative, "");
    }
    // What the headless host showed since the test began.
    std::vector<std::string> Shown() const {
        const std::vector<std::string>& all = HeadlessHost().Shown();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(shownBefore_), all.end());
    }

    ScratchDirectory files;
    IntfPtr<TVessaroProject> project;

private:
    size_t shownBefore_ = 0;
};

}  // namespace vessaro::testing_support
