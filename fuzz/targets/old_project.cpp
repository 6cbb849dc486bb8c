// Older project files as the conversion reads them, once as a library
// project and once as a help project, in a registry with the shipped system
// package. A project file a conversion writes must load.

#include <string>

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "app/vessaro/registration.h"
#include "project/convert/old_project_converter.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro::fuzz {

namespace {

void PrepareConversionRegistry() {
    static const bool prepared = [] {
        RegisterAllComponents();
        if (!TheComponentRegistry()) {
            CreateQ4XApplication();
            TheComponentRegistry()->GetPackages()->LoadSystemPackage(VESSARO_SYSTEM_PACKAGE_DIR);
        }
        return true;
    }();
    (void)prepared;
}

void ConvertAndLoad(const std::string& source) {
    const std::string target = ScratchDirectory() + "/Converted.Q4RProject";
    bool converted = false;
    Expect([&] {
        ConvertOldProject(source, target);
        converted = true;
    });
    if (!converted) return;
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    project->GetProjectFileName()->SetName(target);
    try {
        project->Load();
    } catch (const Exception& e) {
        Finding("a converted project file does not load: " + e.Message());
    }
    project->SetOutputs(nullptr);
}

}  // namespace

int OldProject(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    PrepareConversionRegistry();
    const std::string_view text = AsText(data, size);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    ConvertAndLoad(WriteScratchFile("Fuzz.LIBHPJ", text));
    ConvertAndLoad(WriteScratchFile("Fuzz.USERHPJ", text));
    return 0;
}

}  // namespace vessaro::fuzz
