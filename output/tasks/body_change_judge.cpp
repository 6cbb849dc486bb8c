// Skipping a build after units changed only where no page looks.

#include "output/tasks/body_change_judge.h"

#include <optional>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_names.h"
#include "framework/components/project_services.h"
#include "output/tasks/main_task_lookups.h"
#include "output/tasks/unit_bodies_shown.h"
#include "project/project_delphi.h"
#include "project/output_interfaces.h"
#include "project/uptodate/file_stamp.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/unit_body_changes.h"

namespace vessaro {

namespace {

// Decides whether changed files can be ignored because they are project units whose edits no
// output page shows. JudgeBodyChanges hands it to the build as a callback, and it runs when the
// build passes it the changed inputs. It loads every output's memo of shown bodies, matches each
// input to a unit file of the project, and leaves the verdict to ChangedOnlyWhereNoPageLooks.
// Whatever cannot be established, such as a missing memo or an input that is no unit of the
// project, gives false.
bool UnitsChangedWhereNoPageLooks(TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs,
                                      const std::vector<ChangedContentInput>& changed) {
    // Each output's memo; one that is missing tells nothing.
    std::vector<BodiesShownByUnit> shownByOutput;
    for (int i = 0; i < outputs.GetCount(); ++i) {
        std::optional<BodiesShownByUnit> shown =
            ReadUnitBodiesShown(outputs.GetItem(i)->GetEngineSettings()->GetOutputCacheDirectory());
        if (!shown) return false;
        shownByOutput.push_back(std::move(*shown));
    }
    // Without an output there is no memo to object, and bodiesStillShown would agree to every
    // unit.
    if (shownByOutput.empty()) return false;
    // Each file is the project's unit file of its name: only the files of
    // that name are resolved, not every unit of the project.
    const std::vector<IntfPtr<IQ4RSourceFile>> files = SourceFilesOf(project);
    std::vector<ChangedUnitSource> sources;
    for (const ChangedContentInput& input : changed) {
        // The name is only a cheap first filter; units of the same name in different directories
        // are told apart by comparing the full path in its recorded form.
        const std::string name = ExtractFileName(input.path);
        std::string found;
        for (const IntfPtr<IQ4RSourceFile>& file : files)
            if (AnsiSameText(file->GetFileName(), name) || AnsiSameText(ExtractFileName(file->GetFileName()), name))
                if (const std::string full = file->GetFullName(kCollectDelphiUnits); RecordedPath(full) == input.path)
                    found = full;
        if (found.empty()) return false;
        // The stamp comes from the input's last record, not from the file as it is now.
        sources.push_back({found, SourceStamp{input.last.modifiedNs, input.last.size}});
    }
    // A unit that an output's memo does not mention raises no objection there, but one output that
    // showed a body now different is enough for false.
    const auto bodiesStillShown = [&](const std::string& fileName, const TOPascal_Unit& unit) {
        for (const BodiesShownByUnit& shown : shownByOutput)
            if (const auto it = shown.find(fileName); it != shown.end() && !ShowsTheSameBodies(unit, it->second))
                return false;
        return true;
    };
    return ChangedOnlyWhereNoPageLooks(project, GetDelphiUnitsDatabase(), sources, bodiesStillShown);
}

}  // namespace

void JudgeBodyChanges(UpToDateBuild& build, TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs) {
    // Registering reads nothing; memos and project files are looked at only when the judge is
    // called.
    build.SetOutputsUnchangedJudge(
        [&project, &outputs](const std::vector<ChangedContentInput>& changed) {
            return UnitsChangedWhereNoPageLooks(project, outputs, changed);
        },
        kChangedWhereNoPageLooksMessage);
}

}  // namespace vessaro
