#pragma once
// The outputs fixture with the shipped project property definitions at
// hand: a project "Lib" whose file is
// "<scratch>/P/Lib.Q4RProject", and helpers that save, load and read files.

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "project/tests/outputs_fixture.h"

namespace vessaro::testing_support {

// Records the user warnings logged.
class RecordingLogger final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

class ProjectFileFixture : public OutputsFixture {
protected:
    void SetUp() override {
        OutputsFixture::SetUp();
        std::filesystem::create_directories(ProjectDirectory());
    }
    // The shipped project properties; the project is made again with them.
    void LoadProjectProperties() {
        LoadPackage(MakePackage("ProjectDefs", {{"Project.PropertyDefs", ShippedFile("Project.PropertyDefs")}}));
        project = MakeProject();
        outputs = IntfPtr<TQ4ROutputs>(new TQ4ROutputs(*project));
        project->SetOutputs(outputs);
    }
    // A new project of the fixture's file, not loaded.
    IntfPtr<TVessaroProject> MakeProject() const {
        IntfPtr<TVessaroProject> made(new TVessaroProject);
        made->GetProjectFileName()->SetName(FileName());
        return made;
    }
    std::string FileName() const { return ProjectDirectory() + "Lib.Q4RProject"; }
    std::string Saved() {
        project->Save();
        return ReadFileBytes(FileName());
    }
    // Writes the text as the project file and loads a new project from it.
    IntfPtr<TVessaroProject> LoadText(const std::string& text) {
        WriteFileAtomically(FileName(), text);
        IntfPtr<TVessaroProject> loaded = MakeProject();
        loaded->Load();
        return loaded;
    }
};

// A project file of the given body lines, as the writer lays them out.
inline std::string ProjectText(const std::vector<std::string>& lines) {
    std::string text = "<!DOCTYPE VessaroProject_1_0>";
    for (const std::string& line : lines) text += "\n" + line;
    return text;
}

}  // namespace vessaro::testing_support
