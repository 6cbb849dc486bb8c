#pragma once
// The judge a batch build's up-to-date check asks when only files read for
// their content changed since the last build: the build is skipped when
// each is a unit of the project that changed only where no page looks
// (sourceanalysis/units/unit_body_changes.h), its bodies included as far
// as a unit topic file of the outputs showed them (each output's memo of
// the bodies shown, unit_bodies_shown.h).

#include "project/uptodate/up_to_date_build.h"

namespace vessaro {

class IQ4ROutputs_ReadOnly;
class TVessaroProject;

// What a build says when it is skipped so.
inline constexpr const char* kChangedWhereNoPageLooksMessage =
    "The units changed only where no page looks (routine bodies, comments, spacing); the output is up to date.";

// The project and the outputs must outlive the judge's one use (the next
// Holds of the build it is given to).
void JudgeBodyChanges(UpToDateBuild& build, TVessaroProject& project, IQ4ROutputs_ReadOnly& outputs);

}  // namespace vessaro
