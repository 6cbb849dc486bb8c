// Project files as a project loads them, in a registry with the shipped
// system package (output formats, engines, property definitions and the
// project-file schema). A project that loads is saved; what is saved must
// load again and save the same bytes.

#include <string>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "app/vessaro/registration.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro::fuzz {

namespace {

// Made once per process: the registry the program would have after start-up.
void PrepareProjectRegistry() {
    static const bool prepared = [] {
        RegisterAllComponents();
        CreateQ4XApplication();
        TheComponentRegistry()->GetPackages()->LoadSystemPackage(VESSARO_SYSTEM_PACKAGE_DIR);
        return true;
    }();
    (void)prepared;
}

// The project of the file, or nil when the loader refused it.
IntfPtr<TVessaroProject> Load(const std::string& file) {
    IntfPtr<TVessaroProject> project(new TVessaroProject);
    project->GetProjectFileName()->SetName(file);
    bool loaded = false;
    Expect([&] {
        project->Load();
        loaded = true;
    });
    if (!loaded) project->SetOutputs(nullptr);
    return loaded ? project : nullptr;
}

// Saves the project to the file and answers the bytes written.
std::string SaveAs(TVessaroProject& project, const std::string& file) {
    project.GetProjectFileName()->SetName(file);
    project.Save();
    return ReadFileBytes(file);
}

}  // namespace

int ProjectFile(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    PrepareProjectRegistry();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    const IntfPtr<TVessaroProject> project = Load(WriteScratchFile("Fuzz.Q4RProject", text));
    if (!project) return 0;
    std::string saved;
    Expect([&] { saved = SaveAs(*project, ScratchDirectory() + "/Saved.Q4RProject"); });
    project->SetOutputs(nullptr);
    if (saved.empty()) return 0;
    try {
        const IntfPtr<TVessaroProject> again(new TVessaroProject);
        again->GetProjectFileName()->SetName(ScratchDirectory() + "/Saved.Q4RProject");
        again->Load();
        const std::string resaved = SaveAs(*again, ScratchDirectory() + "/Again.Q4RProject");
        again->SetOutputs(nullptr);
        if (resaved != saved) Finding("a saved project file saves different bytes when loaded again");
    } catch (const Exception& e) {
        Finding("a saved project file does not load again: " + e.Message());
    }
    return 0;
}

}  // namespace vessaro::fuzz
