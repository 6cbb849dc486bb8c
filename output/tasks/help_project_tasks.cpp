// The main build tasks that finish an output: the help project file brought
// up to date, the map, keyword and A-keyword files, the help compilers, and
// the result opened for the user.

#include <filesystem>
#include <memory>

#include "foundation/base/errors.h"
#include "foundation/base/line_values.h"
#include "foundation/base/strings.h"
#include "foundation/base/string_list.h"
#include "foundation/base/utf8_ansi.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/ini_file.h"
#include "foundation/files/processes.h"
#include "foundation/files/writer.h"
#include "foundation/host/break_check.h"
#include "foundation/host/dialogs.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/named_value.h"
#include "framework/components/q4x_strings.h"
#include "framework/components/status_reporter.h"
#include "framework/properties/global_settings.h"
#include "output/keywords/delphi_help_keywords.h"
#include "output/mapfiles/map_files.h"
#include "output/tasks/help_project_files.h"
#include "output/tasks/html_help_compiler.h"
#include "output/tasks/main_build_tasks.h"
#include "output/tasks/main_task_lookups.h"
#include "output/topicstructure/toc_interfaces.h"
#include "output/topicstructure/topic_structure.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/compilers/help_compiler.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/project_delphi.h"
#include "project/task_for_output_interfaces.h"
#include "project/tasks/task_for_output.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Engine kinds as GetEngineKind gives them. UpdateHelpProjectFile and InvokeHelpCompiler assert
// that the kind is one of these two, then test only for 1 and take the other path as HTML Help, so
// a new kind needs its own branch in both.
constexpr std::int32_t kWinHelpKind = 1;
constexpr std::int32_t kHTMLHelpKind = 3;

std::vector<std::string> StringsOf(IQ4XStrings& strings) { return ToVector(strings); }

// Fills in what both kinds of help project share. The fields of one kind only keep their defaults
// here, and UpdateHelpProjectFile sets them afterwards. The lists are copied into vectors, so
// sources appended to the update later do not show up in the build's variables.
THelpProjectUpdate UpdateFor(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    TVessaroProject& project = ProjectOf(args);
    const IntfPtr<IQ4ROutput> output = CurrentOutputOf(args);
    THelpProjectUpdate update;
    update.ProjectFile = output->GetHelpProjectFileName();
    update.Sources = StringsOf(*StringsVariable(args, "HelpCompilerTextSourceFiles"));
    // BuildMapFiles adds its file names to this variable, so they reach the help project only if
    // that task ran earlier in the build.
    update.MapFiles = StringsOf(*StringsVariable(args, "MapFilenames"));
    update.Title = project.GetTitleOrName();
    update.ImagesDirectory = SettingsOf(args)->GetImagesDirectory();
    update.HasSourceDirectories = project.Delphi().SourceDirectories().GetCount() > 0;
    update.DelphiUsed = project.Delphi().IsUsed();
    update.OverviewTopicFile = output->GetOverviewTopicFileName();
    // A project may have no master topic file object at all, or one with an empty path; both count
    // as none.
    update.HasMasterTopicFile = project.GetMasterTopicFile() && !project.GetMasterTopicFile()->GetPath().empty();
    return update;
}

// Before the help project lists the pictures found (and the compile links
// the output's files in): what earlier builds made for the output that this
// one did not make goes, but for what the steps from here on write.
void RemoveWhatTheOutputNoLongerMakes(IQ4RBuildProcess_ExecuteTaskArgs* args, const std::string& projectFile) {
    const IntfPtr<IQ4ROutputEngineSettings> settings = SettingsOf(args);
    const std::string helpFile = settings->GetHelpFileName();
    const std::string cache = settings->GetOutputCacheDirectory();
    // The second entry is the input directory CompileHTMLHelp uses beside the project when there
    // is no cache folder: "manual.hhp" gives ".manual.compile". The name is built the same way in
    // both places and has to stay so.
    std::vector<std::string> stillToCome{
        projectFile, JoinPath(ExtractFileDir(projectFile), "." + ExtractFileNameOnly(projectFile) + ".compile")};
    // Without a help file name the derived names would be bare endings in no particular directory,
    // so none are added. The ".als" name is the one BuildALSFile writes.
    if (!helpFile.empty())
        for (const std::string& file : {helpFile, ChangeFileExt(helpFile, ".als"),
                                        JoinPath(ExtractFileDir(helpFile), "." + ExtractFileName(helpFile) + ".previous")})
            stillToCome.push_back(file);
    // CompileHTMLHelp keeps its input directory and stamp here from one build to the next. Were
    // the stamp removed, CompileStands would find nothing to compare and unchanged input would be
    // compiled again.
    if (!cache.empty())
        for (const char* name : {kHTMLHelpCompileInput, kHTMLHelpCompileStamp}) stillToCome.push_back(JoinPath(cache, name));
    RemoveOutputsNoLongerMade({settings->GetOutputDirectory(), cache}, stillToCome);
}

}  // namespace

// Gathers the update, clears out stale outputs, then hands over to UpdateHPJFile or UpdateHHPFile.
// The fields of the engine's own kind must be set before that call, since the update is all those
// functions are given.
void TQ4RMainBuildTasks::UpdateHelpProjectFile(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const std::int32_t kind = CurrentOutputOf(args)->GetEngineKind();
    QS_ASSERT(kind == kWinHelpKind || kind == kHTMLHelpKind, kMainTasksUnit);
    // Checked before the first removal or write, so a build stopped at this point leaves the
    // output's files as they were.
    ProcessMessagesAndCheckBreak();
    THelpProjectUpdate update = UpdateFor(args);
    // The removal list and the update both start from this path, so an empty one must not get past
    // here.
    QS_ASSERT(!update.ProjectFile.empty(), kMainTasksUnit);
    RemoveWhatTheOutputNoLongerMakes(args, update.ProjectFile);
    IQ4XStatusReporter& reporter = StatusReporterOf(args);
    // Named so that it lives until the method returns, by either branch or by an exception; an
    // unnamed temporary would end on this very line.
    const ClearStatusText clearText{reporter};
    if (kind == kWinHelpKind) {
        // The project's own RTF files go after the sources the build produced, and the order of
        // this list is the order the help compiler gets.
        for (int i = 0; i < ProjectOf(args).GetWinHelpRTFFiles()->GetCount(); ++i)
            update.Sources.push_back(ProjectOf(args).GetWinHelpRTFFiles()->GetItem(i)->GetPath());
        update.TemplateImagesDirectory = VessaroSettings().GetImagesDir();
        reporter.SetStatusText("Updating " + AbbreviatePath(update.ProjectFile, true, true) + "...");
        TracepaneClient().EnterSection("Updating HPJ: " + update.ProjectFile);
        if (UpdateHPJFile(update)) TracepaneClient().LeaveSection("Updating HPJ: " + update.ProjectFile);
        return;
    }
    // The cast gives null when the settings are not those of HTML Help, so the assertion below
    // checks that engine kind and settings type agree.
    auto* settings = dynamic_cast<IQ4ROutputEngineSettings_HTMLHelp*>(SettingsOf(args).get());
    QS_ASSERT(settings, kMainTasksUnit);
    update.DefaultTopicType = settings->GetDefaultTopicType();
    update.CustomDefaultTopic = settings->GetCustomDefaultTopic();
    update.FullTextSearch = settings->GetEnableFullTextSearch();
    reporter.SetStatusText("Updating " + AbbreviatePath(update.ProjectFile, true, true) + "...");
    // The result is not looked at: a project file that is still missing is reported by
    // InvokeHelpCompiler, which throws for it.
    UpdateHHPFile(update);
}

// Runs the compiler that fits the output's kind. A missing WinHelp compiler only gives a warning
// and the task ends as done, while a missing HTML Help compiler path or project file throws.
void TQ4RMainBuildTasks::InvokeHelpCompiler(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4ROutput> output = CurrentOutputOf(args);
    const std::int32_t kind = output->GetEngineKind();
    QS_ASSERT(kind == kWinHelpKind || kind == kHTMLHelpKind, kMainTasksUnit);
    if (kind == kWinHelpKind) {
        Tqs_HelpCompiler& compiler = HelpCompiler();
        // Set on every call, so a compiler path changed in the global settings since the last run
        // is picked up.
        compiler.SetProgram(VessaroSettings().GetWinHelpCompilerFilename());
        if (IsEmptyTrimmed(compiler.GetProgram())) {
            // No WinHelp compiler exists for this platform: the sources are
            // written, the author is told once per build.
            const IntfPtr<IQ4XSimpleNamedValue> warned =
                args->GetVariables()->GetVariable("HelpCompilerWarningGiven");
            if (!warned->GetAsBoolean()) Logger().LogUserWarning("Path to help compiler is empty.");
            // The flag lives among the build's variables, not in this object, so the next WinHelp
            // output of the same build finds it set and stays silent.
            warned->SetAsBoolean(true);
            CurrentTaskOf(args).SetPercentDone(100);
            return;
        }
        compiler.CompileFile(output->GetHelpProjectFileName(), IsInteractive(args),
                             SettingsOf(args)->GetHelpFileName(), args->GetStatusReporter().get());
        CurrentTaskOf(args).SetPercentDone(100);
        return;
    }
    std::string program = VessaroSettings().GetMSHTMLHelpCompilerFilename();
    // A blank setting falls back to the default program here, whereas the WinHelp branch above
    // gives up.
    if (IsEmptyTrimmed(program)) program = kDefaultHTMLHelpCompiler;
    // A program named by its path must be there; a bare name is looked up in PATH.
    if (program.find('/') != std::string::npos && !FileExists(program))
        throw Exception("You must provide the location of the MS HTML Help Compiler. Please go to 'Global "
                        "Configuration | Main | MS HTML Help Compiler Location' to specify this.");
    const std::string project = output->GetHelpProjectFileName();
    if (project.empty() || !FileExists(project))
        throw Exception("HHP File (HTML Help Project File) not specified, or doesn't exist at the given name.");
    // The project directory is the limit: CompileHTMLHelp throws if the project or the help file
    // lies outside it. An empty help file name means the project's name with ".chm", and an empty
    // cache directory means no stamp, so each build compiles. With a stamp that still matches, the
    // compiler is not run.
    CompileHTMLHelp(program, project, SettingsOf(args)->GetHelpFileName(), ProjectOf(args).GetProjectDirectory(),
                    SettingsOf(args)->GetOutputCacheDirectory(), args->GetStatusReporter().get());
    CurrentTaskOf(args).SetPercentDone(100);
}

// Settings that are not for a help file, or that have map files switched off, end the task as done
// with nothing written.
void TQ4RMainBuildTasks::BuildMapFiles(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    auto* helpFile = dynamic_cast<IQ4ROutputEngineSettings_HelpFile*>(SettingsOf(args).get());
    if (!helpFile || !helpFile->GetBuildMapFiles()) {
        CurrentTaskOf(args).SetPercentDone(100);
        return;
    }
    const IntfPtr<IQ4XStrings> files = StringsVariable(args, "TopicFilesToBuildMapFilesFor");
    AppendProjectTopicFiles(ProjectOf(args), *files);
    const IntfPtr<IQ4XStrings> mapNames = StringsVariable(args, "MapFilenames");
    // Names are collected here first and added to MapFilenames once the call has returned. The
    // call is qualified because the plain name would find this method instead of the free
    // function.
    std::vector<std::string> written;
    ::vessaro::BuildMapFiles(ToVector(*files), args, &TopicStructureOf(args), written);
    for (const std::string& name : written) mapNames->Add(name);
}

void TQ4RMainBuildTasks::BuildKeywordFile(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    auto* settings = dynamic_cast<IQ4ROutputEngineSettings_WinHelp*>(SettingsOf(args).get());
    // Unlike BuildMapFiles, which passes over settings of another type, this task treats them as
    // an error.
    if (!settings) throw Exception("Output.Settings is supposed to be of WinHelp type.");
    IQ4RBuildProcess_TaskForOutput& task = CurrentTaskOf(args);
    if (!settings->GetKWF()) {
        task.SetStatus(kTaskStatusSucceeded);
        return;
    }
    const IntfPtr<IQ4XStrings> files = StringsVariable(args, "TopicFilesToIncludeInOutput");
    TqsDelphiHelpKeywords keywords;
    IQ4XStatusReporter& reporter = StatusReporterOf(args);
    // One step per topic file, so 40 files end at position 40 of 40.
    reporter.SetMax(files->GetCount());
    for (int i = 0; i < files->GetCount(); ++i) {
        ProcessMessagesAndCheckBreak();
        keywords.AddTopicFile(files->GetString(i));
        reporter.StepPosition();
    }
    reporter.SetStatusText("Saving keyword file...");
    // Written once, after all topics have been read. An exception or a break in the loop leaves an
    // existing keyword file untouched.
    keywords.WriteKeywordFile(settings->GetKeywordFileName());
}

void TQ4RMainBuildTasks::BuildALSFile(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    // An output without a help file (plain HTML) has no place for the file:
    // its name would be ".als" in the working directory.
    const std::string helpFile = CurrentOutputOf(args)->GetHelpFileName();
    // Below Delphi 6 no file is written and the task still ends at 100 percent.
    if (ProjectOf(args).GetDelphiVersion() >= 6 && !helpFile.empty()) {
        // "manual.hlp" gives "manual.als". RemoveWhatTheOutputNoLongerMakes spares the file under
        // this same derived name, so the two must change together.
        const std::string file = ChangeFileExt(helpFile, ".als");
        const IntfPtr<IQ4RTOC_Index> index = TopicStructureOf(args).GetAIndex();
        QS_ASSERT(index, kMainTasksUnit);
        TqsWriter writer;
        // Read as Windows-1252, as the help file's keywords are.
        for (int i = 0; i < index->GetKeywordCount(); ++i)
            writer.WriteString(
                UTF8ToAnsi(OneLineValue(index->GetKeyword(i)->GetText(), "The A-keyword written to " + file)) + "\r\n");
        // An index without keywords makes no file, rather than an empty one.
        if (index->GetKeywordCount() > 0) SaveStringToFile(writer.GetText(), file);
    }
    CurrentTaskOf(args).SetPercentDone(100);
}

// Opens the result only in an interactive build. Otherwise the file is not even checked for, and
// the task simply ends as done.
void TQ4RMainBuildTasks::OpenHelpFile(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    if (IsInteractive(args)) {
        const std::string file = SettingsOf(args)->GetHelpFileName();
        if (!FileExists(file))
            throw Exception("Couldn't open HTML [Help] file: " + file +
                            " because it doesn't exist. Probably didn't get created due to some error.");
        ExecuteShellCommand(file, "", "", kSwShowNormal);
    }
    CurrentTaskOf(args).SetPercentDone(100);
}

}  // namespace vessaro
