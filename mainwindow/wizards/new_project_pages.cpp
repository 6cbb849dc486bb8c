// The new-project wizards' pages: completion, suggestions, checks, Finish.

#include "mainwindow/wizards/new_project_pages.h"

#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/path_containment.h"
#include "foundation/host/ui_host.h"
#include "framework/properties/global_settings.h"
#include "sourceanalysis/parsing/delphi_project_file_parser.h"

namespace vessaro {

// Holds what the two new-project wizards ask for and decides when a page is complete, what it
// suggests and what it reports. Text is trimmed where it is tested, so blanks alone count as
// empty. Both Finish methods run a fresh generator and call afterFinish only after it returns, so
// a silent stop skips the callback. The library pages also remember which directories were already
// checked, which keeps questions and messages from coming back on each visit.
std::function<void()>& GoOnAfterNewProject() {
    static std::function<void()> goOn;
    return goOn;
}

TNewHelpProjectPages::TNewHelpProjectPages(TqsVessaroTemplateManager& templates) : templates_(templates) {}

bool TNewHelpProjectPages::Page1Complete() const {
    const std::string name = TrimText(ExeName);
    // "MyApp" completes the page; "MyApp.exe" does not, because of the dot.
    return !name.empty() && name.find_first_of("./\\") == std::string::npos;
}

bool TNewHelpProjectPages::Page3Complete() const { return !TrimText(OutputPath).empty(); }

std::string TNewHelpProjectPages::Finish(const TAfterWizardFinish& afterFinish) {
    const std::string directory = TrimText(OutputPath);
    // Must come before the generator, which writes into this directory.
    L1CreateDirectoryIfNotExists(directory, true, "The location of the soon to be (?) Help Project File etc.");
    TL0NewHelpProject generator;
    std::string projectFile;
    GenerateNewHelpProject(generator, Company, Product, projectFile, directory, WhatsThisFile, TemplateChoice,
                           TrimText(ExeName), templates_);
    // The callback may be empty, and calling an empty std::function throws.
    if (afterFinish) afterFinish(projectFile);
    return projectFile;
}

TNewLibraryProjectPages::TNewLibraryProjectPages(TqsVessaroTemplateManager& templates) : templates_(templates) {
    Values.templateName = kNoTemplate;
}

bool TNewLibraryProjectPages::Page1Complete() const {
    return !TrimText(Values.title).empty() && !TrimText(Values.projectDirectory).empty() &&
           !TrimText(Values.stem).empty();
}

bool TNewLibraryProjectPages::Page2Complete() const {
    return !TrimText(Values.libraryDirectory).empty() || !TrimText(Values.dprFile).empty();
}

void TNewLibraryProjectPages::TitleLeft() {
    // Only an empty stem is filled, so later title changes leave it alone. "My Lib 2.0" becomes
    // "My_Lib_2_0".
    if (Values.stem.empty()) Values.stem = StripControlAndReplaceSpacePercentDot(Values.title);
}

void TNewLibraryProjectPages::EnteringPage2() {
    if (projectDirectoryChecked_) return;
    L1CreateDirectoryIfNotExists(TrimText(Values.projectDirectory), true,
                                 "This directory is specified to hold your soon to be Library Project File");
    // Set only after the call returns: when the user declines, the flag stays false and the next
    // attempt asks again.
    projectDirectoryChecked_ = true;
}

void TNewLibraryProjectPages::LibraryDirectoryLeft() {
    const std::string directory = TrimText(Values.libraryDirectory);
    if (directory.empty()) return;
    if (EqualText(directory, TrimText(lastCheckedLibraryDirectory_))) return;
    // Stored before the check, so a directory without units brings up the message once, not every
    // time the field is left.
    lastCheckedLibraryDirectory_ = directory;
    TStringList units;
    if (ListFilesByMask(directory, "*.pas", &units) == 0)
        UIHost().MessageBox(DialogKind::Information, kNoPasFilesText, DialogButtons::Ok);
    // A documentation directory already given is kept.
    if (!TrimText(Values.docDirectory).empty()) return;
    // The default stays inside the folder the user chose for the project.
    const std::string projectDirectory = RemoveTrailingBackslash(TrimText(Values.projectDirectory));
    // With the project in "C:\Proj", the library "C:\Proj\Source" gives "C:\Proj\DeveloperDoc",
    // which lies inside and is taken. The library "D:\Lib\Source" gives "D:\Lib\DeveloperDoc",
    // which lies outside, so "C:\Proj\DeveloperDoc" is used. Without a project directory the one
    // beside the library is taken.
    const std::string beside = JoinPath(ExtractFileDir(RemoveTrailingBackslash(directory)), "DeveloperDoc");
    Values.docDirectory = projectDirectory.empty() || PathLiesInside(beside, projectDirectory)
                              ? beside
                              : JoinPath(projectDirectory, "DeveloperDoc");
}

bool TNewLibraryProjectPages::DPRFileLeft() {
    const std::string file = TrimText(Values.dprFile);
    if (file.empty()) return false;
    if (!FileExists(file)) {
        UIHost().MessageBox(DialogKind::Information, kDPRNotFoundText + file, DialogButtons::Ok);
        return false;
    }
    TStringList located;
    TStringList unlocated;
    // The lists serve only this check; AddUnitsFromProjectFile parses the file again on Finish.
    if (!ParseDelphiProjectFile(file, nullptr, false, &located, &unlocated)) {
        UIHost().MessageBox(DialogKind::Information, std::string(kDPRUnparsableText) + kReportRequestText,
                            DialogButtons::Ok);
        return false;
    }
    // Units without a location are enough to pass, since they can still be resolved on Finish.
    if (located.Count() == 0 && unlocated.Count() == 0) {
        UIHost().MessageBox(DialogKind::Information, std::string(kDPRWithoutUnitsText) + kReportRequestText,
                            DialogButtons::Ok);
        return false;
    }
    return true;
}

std::string TNewLibraryProjectPages::Finish(const TAfterWizardFinish& afterFinish) {
    TL0NewLibraryHelpProject generator;
    std::string projectFile;
    GenerateNewLibraryProject(generator, Values, projectFile, templates_);
    if (afterFinish) afterFinish(projectFile);
    return projectFile;
}

}  // namespace vessaro
