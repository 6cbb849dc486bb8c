#pragma once
// The wizards' fixture: the outputs fixture (project "Lib" in "<scratch>/P/",
// the shipped engines), the global settings with the templates directory
// "<scratch>/Templates" holding the templates a test writes, a scripted
// host, the program's output wizards registered, and the project read back
// from a file.

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/files/file_io.h"
#include "foundation/host/scripted_host.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/wizards/help_project_output_wizard.h"
#include "project/outputs/outputs.h"
#include "project/tests/outputs_fixture.h"
#include "project/tests/project_test_data.h"
#include "project/vessaro_project.h"

namespace vessaro::testing_support {

class WizardFixture : public OutputsFixture {
protected:
    void SetUp() override {
        projectData_.emplace();
        // The program registers its output wizards before the registry is made.
        RegisterNewOutputWizards(*factory);
        OutputsFixture::SetUp();
        SetUIHost(&host);
        DefineGlobalSettings(*ThePropertySystem());
        VessaroSettings().SetGlobalProperty("TemplatesDir", scratch.File("Templates"));
    }
    void TearDown() override {
        SetUIHost(nullptr);
        OutputsFixture::TearDown();
        projectData_.reset();
    }
    TqsVessaroTemplateManager& Templates() { return templates; }

    // A file below the scratch directory, its directories made.
    std::string Put(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(scratch.File(name)).parent_path());
        return scratch.Write(name, text);
    }
    std::string PutTopicTemplate(const std::string& name) {
        return Put("Templates/Topicfiles/" + name + ".topics", "<!DOCTYPE QSHelpSource>\n<QSHelpSource>[#Title] " +
                                                                   name + "</QSHelpSource>\n");
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(scratch.File(name)); }

    IntfPtr<TVessaroProject> ReadProject(const std::string& fileName) {
        const IntfPtr<TVessaroProject> read(new TVessaroProject);
        read->GetProjectFileName()->SetName(fileName);
        read->Load();
        return read;
    }

    TqsVessaroTemplateManager templates{&VessaroSettings()};
    ScriptedUserInterfaceHost host;

private:
    std::optional<ProjectTestDataScope> projectData_;
};

}  // namespace vessaro::testing_support
