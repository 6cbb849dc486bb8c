#pragma once
// The pages of the two new-project wizards without a window: what they
// hold, when each page is complete, what they suggest and check as the user
// goes, and Finish. The Qt wizards (mainwindow/qt/new_project_wizards.h)
// draw them; what happens after Finish (opening the project, going on to a
// new output) is the caller's, passed in as afterFinish.

#include <functional>
#include <string>

#include "mainwindow/wizards/new_library_project.h"

namespace vessaro {

class TqsVessaroTemplateManager;

// Opens the written project and goes on; given the project file.
using TAfterWizardFinish = std::function<void(const std::string& projectFile)>;

// What runs once the main window opened a project a wizard wrote: the
// explorer selects the project node "Outputs" and the action "NewOutput"
// runs, so the user adds the first output. Set by whoever owns the explorer
// and the action system; empty, nothing more happens.
std::function<void()>& GoOnAfterNewProject();

class TNewHelpProjectPages {
public:
    explicit TNewHelpProjectPages(TqsVessaroTemplateManager& templates);
    std::string Company;
    std::string Product;
    std::string ExeName;
    std::string TemplateChoice = kNoTemplate;
    std::string OutputPath;
    bool WhatsThisFile = true;

    // The executable name is not empty after trimming and holds none of
    // ".", "/" and "\".
    bool Page1Complete() const;
    bool Page2Complete() const { return true; }
    bool Page3Complete() const;
    // Asks to create a missing output path ("The location of the soon to
    // be (?) Help Project File etc."), then writes the project (declining
    // either question is the silent stop, nothing written); then
    // afterFinish. Returns the project file.
    std::string Finish(const TAfterWizardFinish& afterFinish);

    TqsVessaroTemplateManager& Templates() { return templates_; }

private:
    TqsVessaroTemplateManager& templates_;
};

class TNewLibraryProjectPages {
public:
    explicit TNewLibraryProjectPages(TqsVessaroTemplateManager& templates);
    NewLibraryProjectValues Values;

    bool Page1Complete() const;
    bool Page2Complete() const;
    bool Page3Complete() const { return true; }

    // Leaving the title: an empty stem becomes the title without control
    // characters, blanks, "%" and "." made "_".
    void TitleLeft();
    // The project directory changed: entering page 2 checks it again.
    void ProjectDirectoryChanged() { projectDirectoryChecked_ = false; }
    // Entering page 2: the first time after the project directory was set,
    // asks to create it when missing (declining is the silent stop).
    void EnteringPage2();
    // Leaving the library directory, choosing it or leaving page 2: a
    // directory not checked before without "*.pas" files gets the
    // information, and an empty documentation directory gets its default:
    // "DeveloperDoc" beside the library directory when that lies inside the
    // project directory, else "DeveloperDoc" in the project directory. A
    // documentation directory the user emptied stays empty while the
    // library directory is the same.
    void LibraryDirectoryLeft();
    // The library directory's dialog starts at the project directory.
    std::string LibraryDirectorySuggestion() const { return Values.projectDirectory; }
    // Leaving the .dpr field: a missing file, a file that does not parse
    // and one without units each get their information; true when it gave
    // units.
    bool DPRFileLeft();

    // Writes the project (asking before replacing files), then afterFinish.
    std::string Finish(const TAfterWizardFinish& afterFinish);

    TqsVessaroTemplateManager& Templates() { return templates_; }

private:
    TqsVessaroTemplateManager& templates_;
    bool projectDirectoryChecked_ = false;
    std::string lastCheckedLibraryDirectory_;
};

// The information texts of the library wizard's checks.
inline constexpr const char* kNoPasFilesText =
    "In this directory I expected to find some *.pas files, but couldn't find any.\r\n\r\nThis may be the "
    "directory you really want, but typically not.";
inline constexpr const char* kDPRNotFoundText = "Couldn't find file named: ";
inline constexpr const char* kDPRUnparsableText = "Unable to parse the dpr file. \r\nPlease check that it is valid.";
inline constexpr const char* kDPRWithoutUnitsText = "Vessaro was unable to extract any units from the dpr file.\r\n";
// Ends both .dpr messages.
inline constexpr const char* kReportRequestText =
    "\r\nIf you think this is a fault of Vessaro, please send the file to support@vessaro.invalid.";

}  // namespace vessaro
