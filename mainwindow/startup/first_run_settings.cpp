// The first-run settings: read on opening, stored on OK.

#include "mainwindow/startup/first_run_settings.h"

#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "framework/properties/global_settings.h"

namespace vessaro {

FirstRunSettings::FirstRunSettings(TqsVessaroSettings& settings) : settings_(settings) {
    helpCompiler = settings_.GetWinHelpCompilerFilename();
    if (helpCompiler.empty()) helpCompiler = settings_.GetDefaultWinHelpCompilerFilename();
    // Judged once, on the name found at opening, default included; later edits of helpCompiler do
    // not change this answer.
    warnsAtStart_ = CompilerMissing(helpCompiler);
    company = settings_.GetCompanyName();
}

bool FirstRunSettings::CompilerMissing(const std::string& helpCompiler) {
    const std::string name = TrimText(helpCompiler);
    // A name of blanks only counts as not given, so it is not reported as missing.
    return !name.empty() && !FileExists(name);
}

void FirstRunSettings::Accept() {
    // An OK after an earlier Cancel on the same object counts as accepted.
    cancelled_ = false;
    settings_.SetCompanyName(company);
    // Trimmed just as in CompilerMissing, so the stored name is the one that check looked at.
    settings_.SetWinHelpCompilerFilename(TrimText(helpCompiler));
}

}  // namespace vessaro
