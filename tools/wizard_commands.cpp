// The wizards' commands: the generators of the new-project wizards and the
// help-project output wizard run with the pages' values as options. They
// never replace an existing file: one that exists is named and nothing is
// written.

#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/base/output_wizards.h"
#include "mainwindow/wizards/new_help_project.h"
#include "mainwindow/wizards/new_library_project.h"
#include "mainwindow/wizards/new_project_pages.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"
#include "tools/loaded_packages.h"
#include "tools/project_file_arguments.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// "--name VALUE" options and the one positional argument; false for an
// unknown option or a missing value.
bool ReadWizardOptions(const std::vector<std::string>& args, const std::set<std::string>& valued,
                 const std::set<std::string>& flags, std::map<std::string, std::string>& options,
                 std::string& positional, PackageOptions& packages) {
    // An empty argument, a second positional argument and an unknown dash name all reach the last
    // branch and fail the whole line, so a caller never runs with part of its options understood.
    for (size_t i = 0; i < args.size(); ++i) {
        // Package options are tried ahead of the command's own names, which is why a command
        // accepts --appdir without listing it in valued.
        if (ReadPackageOption(args, i, packages)) continue;
        // The next argument is taken as the value even when it begins with a dash: "--title --stem
        // x" gives the title "--stem" and the positional x. A valued option standing last has no
        // value, fails this test and, because of its dash, the positional test too. A repeated
        // option keeps its last value.
        if (valued.count(args[i]) && i + 1 < args.size()) {
            options[args[i]] = args[i + 1];
            ++i;
        } else if (flags.count(args[i])) {
            // The text "yes" is only a marker. Callers ask with count whether the flag is present
            // and do not read the value.
            options[args[i]] = "yes";
        } else if (positional.empty() && !args[i].empty() && args[i][0] != '-') {
            positional = args[i];
        } else {
            return false;
        }
    }
    // Options without the positional argument are not enough: the callers use it as their
    // directory or project file without testing it again.
    return !positional.empty();
}

// Returns the exit code 2, kept for command lines that cannot be used, so callers can return the
// call directly. Refusals and failures at work return 1.
int WizardUsage(const char* usage) {
    std::cerr << "vessaro-tool: usage: vessaro-tool " << usage << '\n';
    return 2;
}

// Names every file that exists; true when there is one.
bool RefuseExistingFiles(const std::vector<std::string>& files) {
    // The whole list is gathered and named before returning, so the user sees all the conflicts of
    // a run at once and not just the first.
    const std::vector<std::string> existing = ExistingFiles(files);
    for (const std::string& file : existing)
        std::cerr << "vessaro-tool: the file exists already and is kept: " << file << '\n';
    return !existing.empty();
}

// A template named must be there.
bool WizardTemplateMissing(int kind, const std::string& name) {
    // An empty ChosenTemplate means that no template was asked for, so there is nothing that could
    // be missing. This lets callers pass kNoTemplate without a test of their own.
    if (ChosenTemplate(name).empty()) return false;
    const std::string file = TemplateManager().TemplateFileName(kind, name);
    if (FileExists(file)) return false;
    std::cerr << "vessaro-tool: no template " << name << ": " << file << " does not exist\n";
    return true;
}

// Printed by WizardUsage after the program name. The help text in AddWizardCommands is a separate
// string, so a changed option has to be changed in both.
constexpr const char* kWizardAppHelpUsage =
    "wizard app-help [--appdir DIR] [--company TEXT] [--product TEXT] [--template NAME] [--no-whats-this] "
    "--exe NAME DIRECTORY";

// Fills the wizard's pages from the options, lets the pages judge them, plans the file names, and
// generates only when none of the planned files exists. Each check before the generator returns
// without having written anything.
int WizardAppHelp(const std::vector<std::string>& args, std::ostream& out) {
    std::map<std::string, std::string> o;
    std::string directory;
    PackageOptions packages;
    if (!ReadWizardOptions(args, {"--company", "--product", "--template", "--exe"}, {"--no-whats-this"}, o, directory,
                     packages))
        return WizardUsage(kWizardAppHelpUsage);
    // Declared ahead of the pages and the generator, so it is destroyed after them and the
    // packages stay loaded while those are in use.
    LoadedPackages loaded(packages);
    if (loaded.Failed()) return 1;
    TNewHelpProjectPages pages(TemplateManager());
    // The index operator adds an empty entry for an option that was not given, so a missing
    // company or product becomes an empty string. Where absence has to be told from an empty
    // value, count must be asked before the option is indexed, as for the template below.
    pages.Company = o["--company"];
    pages.Product = o["--product"];
    // The page gets the trimmed name, while the error message below quotes the text as typed, so
    // that stray blanks remain visible.
    pages.ExeName = TrimText(o["--exe"]);
    pages.TemplateChoice = o.count("--template") ? o["--template"] : kNoTemplate;
    pages.WhatsThisFile = !o.count("--no-whats-this");
    pages.OutputPath = AbsoluteFileName(directory);
    // The page's own rule decides whether the name is usable, so the command and the dialog accept
    // the same names.
    if (!pages.Page1Complete()) {
        std::cerr << "vessaro-tool: the executable name must be given without \".\", \"/\" and \"\\\": \""
                  << o["--exe"] << "\"\n";
        return 1;
    }
    if (WizardTemplateMissing(kTopicFileTemplates, pages.TemplateChoice)) return 1;
    // The plan is made from the same output path, flag, template and executable name that the
    // generator gets below. The two calls must stay in step, or the check for existing files would
    // look at other names than those written.
    const NewHelpProjectFiles plan = PlanNewHelpProject(pages.OutputPath, pages.WhatsThisFile,
                                                        pages.TemplateChoice, pages.ExeName, TemplateManager());
    std::vector<std::string> files = plan.topicFiles;
    // The project file goes to the front, so a plan with the project P and the topic files A and B
    // is checked and reported as P, A, B.
    files.insert(files.begin(), plan.projectFile);
    if (RefuseExistingFiles(files)) return 1;
    try {
        // From here on files may be written, so the checks for the template and for existing files
        // have to stand above.
        TL0NewHelpProject generator;
        std::string projectFile;
        GenerateNewHelpProject(generator, pages.Company, pages.Product, projectFile, pages.OutputPath,
                               pages.WhatsThisFile, pages.TemplateChoice, pages.ExeName, TemplateManager());
        // The names come from the plan and not from the generator, whose projectFile result is not
        // used here. They are printed only once generation has returned without an exception.
        for (const std::string& file : files) out << "wrote " << file << '\n';
        out << "made " << plan.imagesDirectory << '\n';
        return 0;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
}

constexpr const char* kWizardLibraryUsage =
    "wizard library [--appdir DIR] [--company TEXT] --title TEXT [--stem NAME] [--template NAME] "
    "[--doc-dir DIR] (--source-dir DIR | --dpr FILE) PROJECT-DIRECTORY";

// Follows the order of the wizard's pages: title and stem, then the directories, then the checks
// made on leaving a field, and at last generation. The finished project is loaded again to report
// what it holds.
int WizardLibrary(const std::vector<std::string>& args, std::ostream& out) {
    std::map<std::string, std::string> o;
    std::string directory;
    PackageOptions packages;
    if (!ReadWizardOptions(args, {"--company", "--title", "--stem", "--template", "--doc-dir", "--source-dir", "--dpr"}, {},
                     o, directory, packages))
        return WizardUsage(kWizardLibraryUsage);
    LoadedPackages loaded(packages);
    if (loaded.Failed()) return 1;
    TNewLibraryProjectPages pages(TemplateManager());
    NewLibraryProjectValues& v = pages.Values;
    v.company = o["--company"];
    v.title = o["--title"];
    v.stem = o["--stem"];
    // Does what leaving the title field does in the dialog. It has to come after title and stem
    // are set and before Page1Complete judges them.
    pages.TitleLeft();
    v.projectDirectory = AbsoluteFileName(directory);
    v.templateName = o.count("--template") ? o["--template"] : kNoTemplate;
    // The three optional paths are made absolute only when given. The tests further down rely on
    // libraryDirectory staying empty when only --dpr was named.
    if (o.count("--source-dir")) v.libraryDirectory = AbsoluteFileName(o["--source-dir"]);
    if (o.count("--dpr")) v.dprFile = AbsoluteFileName(o["--dpr"]);
    if (o.count("--doc-dir")) v.docDirectory = AbsoluteFileName(o["--doc-dir"]);
    if (!pages.Page1Complete()) {
        std::cerr << "vessaro-tool: the library needs a title (--title) and a file stem\n";
        return 1;
    }
    // An incomplete second page is answered with the usage and exit code 2, since the usage shows
    // the choice between --source-dir and --dpr.
    if (!pages.Page2Complete()) return WizardUsage(kWizardLibraryUsage);
    // A path that exists but is a plain file is refused here as well. The test is skipped when the
    // library is described by a .dpr file.
    if (!v.libraryDirectory.empty() && !std::filesystem::is_directory(v.libraryDirectory)) {
        std::cerr << "vessaro-tool: no such source directory: " << v.libraryDirectory << '\n';
        return 1;
    }
    if (WizardTemplateMissing(kTopicFileTemplates, v.templateName)) return 1;
    // Asked before the project directory is created, so a refused run does not leave a new empty
    // directory behind.
    if (RefuseExistingFiles(PlanNewLibraryProject(v))) return 1;
    try {
        // The page checks: their information goes to standard error.
        if (!v.libraryDirectory.empty())
            pages.LibraryDirectoryLeft();
        else if (!pages.DPRFileLeft())
            return 1;
        // Creates missing parent directories too and accepts a directory that is already there. It
        // follows the page checks, so a .dpr file the page turns down ends the command before
        // anything is created.
        std::filesystem::create_directories(v.projectDirectory);
        TL0NewLibraryHelpProject generator;
        std::string projectFile;
        GenerateNewLibraryProject(generator, v, projectFile, TemplateManager());
        for (const std::string& file : PlanNewLibraryProject(v)) out << "wrote " << file << '\n';
        // The project is read back from the file just written, so the source directories printed
        // are those the file holds and not merely the values passed in.
        const IntfPtr<TVessaroProject> project = LoadProjectFile(projectFile);
        TQ4RSourceDirectories& directories = project->Delphi().SourceDirectories();
        for (int i = 0; i < directories.GetCount(); ++i) {
            TQ4RSourceDirectory& d = directories.Directory(i);
            // A directory named Core at /src/core with 12 files is printed as "source directory
            // Core: /src/core (12 units)".
            out << "source directory " << d.GetName() << ": " << d.GetSourceDir()->GetName() << " ("
                << d.GetFiles()->GetCount() << " units)\n";
        }
        project->SetOutputs(nullptr);
        return 0;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
}

// The form filled from the options; it cannot be asked again.
class WizardOptionsForm final : public NewOutputWizardFormRunner {
public:
    // An empty argument means that the option was not given, and the form then keeps what it
    // proposes for that field.
    WizardOptionsForm(std::string name, std::string stem, std::string templateName)
        : name_(std::move(name)), stem_(std::move(stem)), template_(std::move(templateName)) {}
    // Changes the form in place and reports it as accepted, as if the user had pressed OK.
    bool RunModal(NewOutputWizardForm& form) override {
        if (!name_.empty()) form.outputName = name_;
        if (!stem_.empty()) form.fileStem = stem_;
        if (!template_.empty()) {
            // The selection is cleared first, so an unknown name selects nothing instead of
            // leaving the form's proposal. With the templates Plain and Blue, "Blue" selects 1 and
            // "Red" leaves -1. If several match, the last one wins.
            form.selected = -1;
            for (size_t i = 0; i < form.templates.size(); ++i)
                if (EqualText(form.templates[i], template_)) form.selected = static_cast<int>(i);
        }
        return true;
    }
    // The same values would come back on each run of the form, so asking again could not change
    // the outcome.
    bool CanAskAgain() const override { return false; }

private:
    std::string name_;
    std::string stem_;
    std::string template_;
};

constexpr const char* kWizardOutputUsage =
    "wizard output [--appdir DIR] --engine WinHelp|PlainHTML|HTMLHelp [--name NAME] [--stem STEM] "
    "[--template NAME] PROJECT-FILE";

// Adds the output to the project in memory, runs its wizard with a form that answers from the
// options, and saves only when the wizard finishes. A refusal or a caught failure before that
// point leaves the output out of the saved project.
int WizardOutput(const std::vector<std::string>& args, std::ostream& out) {
    std::map<std::string, std::string> o;
    std::string projectFile;
    PackageOptions packages;
    // The engine is the one option without a default, so its absence counts as a usage error like
    // an unreadable command line.
    if (!ReadWizardOptions(args, {"--engine", "--name", "--stem", "--template"}, {}, o, projectFile, packages) ||
        !o.count("--engine"))
        return WizardUsage(kWizardOutputUsage);
    // Everything after this uses the canonical spelling, also in the output line. An unknown
    // engine returns 2, before any package is loaded.
    const std::string engine = CanonicalEngineName(o["--engine"]);
    if (engine.empty()) {
        std::cerr << "vessaro-tool: unknown engine: " << o["--engine"] << " (WinHelp, PlainHTML or HTMLHelp)\n";
        return 2;
    }
    LoadedPackages loaded(packages);
    if (loaded.Failed()) return 1;
    // A question about replacing a file is answered No.
    const HeadlessAnswer answerBefore = HeadlessHost().Answer();
    // The host is shared by the whole process, so the former answer is read first and put back by
    // Restore.
    HeadlessHost().SetAnswer(HeadlessAnswer::Negative);
    // Options not given are passed as empty strings, which WizardOptionsForm takes as leave the
    // proposal alone.
    InstallNewOutputWizardForm(std::make_shared<WizardOptionsForm>(o["--name"], o["--stem"], o["--template"]));
    // Puts the form and the answer back on each return and when an exception leaves the function.
    // It is declared before project, so the project reference is released first, while the form is
    // still installed.
    struct Restore {
        HeadlessAnswer answer;
        ~Restore() {
            InstallNewOutputWizardForm(nullptr);
            HeadlessHost().SetAnswer(answer);
        }
    } restore{answerBefore};
    // Stands outside the try block so that the handler can reach it. It is still null there when
    // loading the project was what failed.
    IntfPtr<TVessaroProject> project;
    try {
        project = LoadProjectFile(projectFile);
        const IntfPtr<IQ4ROutput> output = project->GetOutputs()->AddNewForEngine("", engine);
        const bool finished = RunNewOutputWizard(loaded.Registry(), project.get(), output.get(), true);
        const IntfPtr<IQ4ROutputEngineSettings_HelpFile> helpFile =
            Supports<IQ4ROutputEngineSettings_HelpFile>(output->GetEngineSettings().get());
        // Returning before Save drops the output added above, so the project file stays as it was.
        if (!finished) {
            std::cerr << "vessaro-tool: the help-project file exists already and is kept; nothing saved\n";
            project->SetOutputs(nullptr);
            return 1;
        }
        // Has to follow the wizard: the project then records the output with the settings the
        // wizard gave it.
        project->Save();
        out << "added the output " << output->GetName() << " (" << engine << ") to " << projectFile << '\n';
        // An output can be added for an engine without a new-output wizard. No help-project file
        // is reported then.
        if (FindNewOutputWizard(loaded.Registry(), *output))
            out << "wrote " << helpFile->GetHelpProjectFileName() << '\n';
        project->SetOutputs(nullptr);
        return 0;
    } catch (const Exception& e) {
        if (project) project->SetOutputs(nullptr);
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
}

}  // namespace

// The commands are entered with kAnyArgumentCount because options make the count vary. Each
// command checks its own arguments and answers a bad line with its usage.
void AddWizardCommands(CommandTable& table) {
    table.push_back({"wizard app-help",
                     "[--company TEXT] [--product TEXT] [--template NAME] [--no-whats-this] --exe NAME DIRECTORY",
                     "writes an end-user help project as the Application Help Project wizard does and prints the "
                     "files written; an existing file is named and nothing is written (exit code 1)",
                     kAnyArgumentCount, WizardAppHelp});
    table.push_back({"wizard library",
                     "[--company TEXT] --title TEXT [--stem NAME] [--template NAME] [--doc-dir DIR] "
                     "(--source-dir DIR | --dpr FILE) PROJECT-DIRECTORY",
                     "writes a library help project as the Library Help Project wizard does (the source directory "
                     "before the .dpr) and prints the files written and its source directories; an existing file "
                     "is named and nothing is written (exit code 1)",
                     kAnyArgumentCount, WizardLibrary});
    table.push_back({"wizard output",
                     "--engine WinHelp|PlainHTML|HTMLHelp [--name NAME] [--stem STEM] [--template NAME] PROJECT-FILE",
                     "adds an output for the engine to the project, runs its new-output wizard with those values "
                     "and saves the project; prints the help-project file written; an existing one is kept and "
                     "nothing is saved (exit code 1)",
                     kAnyArgumentCount, WizardOutput});
}

}  // namespace vessaro::tool
