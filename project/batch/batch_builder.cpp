// The batch builder and its log.

#include "project/batch/batch_builder.h"

#include <ctime>
#include <filesystem>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/logger.h"
#include "project/build_process_args.h"
#include "project/uptodate/up_to_date_build.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "U_Q4R_BatchBuilds";
constexpr const char* kProjectExtension = ".Q4RProject";

// Returns a reference to the one shared pointer, so RunBatchBuild can set and clear it through the
// call. It is null until a batch build sets it.
TQ4RBatchBuilder*& CurrentBuilder() {
    static TQ4RBatchBuilder* builder = nullptr;
    return builder;
}

// What a stop without text of its own tells the log.
std::string ProblemText(const Exception& e) {
    // Asked first, so a break by the user gets this text whatever message the exception carries.
    if (dynamic_cast<const EQSBreak*>(&e)) return "The build was broken off by the user.";
    // Only an abort that still has the stock text is reworded; one with a text of its own falls
    // through and is logged with it.
    if (dynamic_cast<const EAbort*>(&e) && e.Message().starts_with("You're not supposed to see this message!"))
        return "The build was stopped.";
    return e.Message();
}

bool IsBatchSwitch(const std::string& arg) { return SameText(arg, "-batch"); }

// The last build's log is kept as oldLog. One that cannot be copied (a FIFO
// in its place, say) is warned of and replaced by the new log all the same.
void KeepLastLog(const std::string& logFile, const std::string& oldLog) {
    // Without an earlier log there is nothing to keep, and an older ".~log" stays as it is.
    if (!FileExists(logFile)) return;
    try {
        CopyFileOverwrite(logFile, oldLog);
    } catch (const Exception& e) {
        Logger().LogUserWarning("The log of the last build is not kept: " + e.Message());
    }
}

}  // namespace

std::string BatchLogTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 19 characters and a terminating zero for a four-digit year. strftime returns
    // the length without the zero.
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

TQ4RBatchBuilder::TQ4RBatchBuilder(IBatchBuildWindow& window, TBatchLogClock clock)
    : window_(window), clock_(std::move(clock)), writer_(std::make_unique<TqsManualXMLWriter>()) {
    // Checks the member, since the parameter has been moved from by now.
    QS_ASSERT(clock_, kUnit);
    // Project names and messages may hold characters such as "<" or "&", which would break the XML
    // if written as they are.
    writer_->SetEscapeAttributes(true);
    writer_->SetEscapeText(true);
}

TQ4RBatchBuilder::~TQ4RBatchBuilder() = default;

void TQ4RBatchBuilder::Run(const std::string& projectFile, const std::string& logFile) {
    writer_->WriteDocType("VessaroLog");
    writer_->WriteStartTagWithAttributes("VessaroLog", {"Started", clock_()}, true, true);
    // Ends and saves the log from a destructor, so it happens on a normal return and while an
    // exception of the build unwinds. Destructors are noexcept by default; noexcept(false) lets an
    // exception out after a build that raised none.
    struct Finish {
        TQ4RBatchBuilder& builder;
        const std::string& logFile;
        ~Finish() noexcept(false) {
            TqsManualXMLWriter& writer = *builder.writer_;
            const std::string oldLog = ChangeFileExt(logFile, ".~log");
            // Must come before the save below, or the copy would hold the new log. For "App.log"
            // the copy is "App.~log".
            KeepLastLog(logFile, oldLog);
            writer.WriteEmptyElementWithAttributes("LogFinished", {"Time", builder.clock_()}, true, true);
            writer.WriteEndTag("VessaroLog", true, true);
            // A log that cannot be saved (a full disk, a folder in its
            // place) is told as such, never named as if it were there; nor
            // does it hide the build's own exception.
            try {
                WriteFileAtomically(logFile, writer.GetText());
            } catch (const Exception& e) {
                builder.logNotSaved_ = e.Message();
            } catch (...) {
                // The exception caught here no longer counts as uncaught, so a count above zero
                // means the build's own exception is still under way. A second one leaving the
                // destructor would then end the program, so it is only noted. With a count of zero
                // it is raised on, and the build record below is not reached.
                if (std::uncaught_exceptions() == 0) throw;
                builder.logNotSaved_ = "the build stopped while it was written";
            }
            // Taking the session out of the builder ends its life with this block. It is null when
            // KeepBuildRecord was not called.
            if (const std::unique_ptr<UpToDateBuild> upToDate = std::move(builder.upToDate_)) {
                upToDate->NoteWritten(logFile);
                upToDate->NoteWritten(oldLog);
                // Clean needs all four: the caller's flag, no Failure element, a saved log and no
                // exception under way. Error elements alone do not count against it: two errors
                // and no failure can still be clean, and their texts go into the record.
                upToDate->Finish(builder.upToDateClean_ && builder.failures_ == 0 && builder.logNotSaved_.empty() &&
                                     std::uncaught_exceptions() == 0,
                                 builder.errorTexts_, builder.warningTexts_);
            }
            if (!builder.logNotSaved_.empty() && builder.OnLogNotSaved) builder.OnLogNotSaved(builder.logNotSaved_);
        }
    } finish{*this, logFile};
    // Comes after finish is set up, so the log is completed however this call ends.
    BuildProject(projectFile);
}

void TQ4RBatchBuilder::BuildProject(const std::string& projectFile) {
    writer_->WriteStartTagWithAttributes("BuildingProject", {"Name", projectFile, "Time", clock_()}, true, true);
    // Writes the end tag on each way out of its scope, so the XML stays nested after an early
    // return or an exception. Declare one only after its start tag is written.
    struct Close {
        TqsManualXMLWriter& writer;
        const char* name;
        ~Close() { writer.WriteEndTag(name, true, true); }
    } closeBuilding{*writer_, "BuildingProject"};
    if (!FileExists(projectFile)) {
        // Raises nothing: the caller sees a normal return, and only the Failure element and its
        // count tell of the missing file.
        LogFailure("Project file not found: " + projectFile);
        return;
    }
    {
        // The inner block closes LoadingProject before the build starts. A load failure is logged
        // inside that element, since its catch runs before closeLoading is destroyed.
        writer_->WriteStartTag("LoadingProject", true, true);
        const Close closeLoading{*writer_, "LoadingProject"};
        try {
            window_.OpenProject(projectFile);
        } catch (const Exception& e) {
            LogFailure("Unable to load project. Problem: " + ProblemText(e));
            throw;
        }
    }
    try {
        window_.Build(kBuildDepthDeep, nullptr, true);
    } catch (const Exception& e) {
        LogFailure("Unable to build project. Problem: " + ProblemText(e));
        throw;
    }
}

void TQ4RBatchBuilder::LogElement(const char* kind, const std::string& text) {
    QS_ASSERT(writer_, kUnit);
    writer_->WriteStartTagWithAttributes(kind, {"Time", clock_()}, true, false);
    writer_->WriteText(text);
    writer_->WriteEndTag(kind, false, true);
    // Called after the end tag, so a listener that logs something itself adds an element beside
    // this one, not within it.
    if (OnLogged) OnLogged(kind, text);
}

void TQ4RBatchBuilder::LogError(const std::string& text) {
    // Count and text are stored before the element is written, so a listener already sees this
    // error in ErrorCount.
    ++errors_;
    errorTexts_.push_back(text);
    LogElement("Error", text);
}

void TQ4RBatchBuilder::LogFailure(const std::string& text) {
    // Unlike an error, a single failure keeps the build record from being clean. Its text goes to
    // the log only.
    ++failures_;
    LogElement("Failure", text);
}

void TQ4RBatchBuilder::LogWarning(const std::string& text) {
    warningTexts_.push_back(text);
    LogElement("Warning", text);
}

void TQ4RBatchBuilder::LogMessage(const std::string& text) { LogElement("Message", text); }

void TQ4RBatchBuilder::KeepBuildRecord(std::unique_ptr<UpToDateBuild> upToDate, bool clean) {
    // Takes ownership and only stores the session; it is finished at the end of Run, once the log
    // has been written or has failed.
    upToDate_ = std::move(upToDate);
    upToDateClean_ = clean;
}

TQ4RBatchBuilder* BatchBuilder() { return CurrentBuilder(); }

bool HasBatchSwitch(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (IsBatchSwitch(arg)) return true;
    return false;
}

std::string GetProjectFileFromCommandLine(const std::vector<std::string>& args) {
    // The first argument that is not the switch decides and later ones are not looked at. With
    // "-batch App" in "/work" the result is "/work/App.Q4RProject" if that exists; "App.txt" gives
    // an empty string.
    for (const std::string& arg : args) {
        if (IsBatchSwitch(arg)) continue;
        // The project's folders are resolved from its file's folder, so a
        // name relative to the working directory is made absolute here.
        const std::string file = std::filesystem::absolute(arg).lexically_normal().string();
        const std::string extension = ExtractFileExt(file);
        if (extension.empty()) {
            const std::string withExtension = file + kProjectExtension;
            if (FileExists(withExtension)) return withExtension;
            throw Exception("Unable to find project: " + withExtension);
        }
        return SameText(extension, kProjectExtension) ? file : std::string();
    }
    return {};
}

void RunBatchBuild(IBatchBuildWindow& window, const std::vector<std::string>& args,
                   const std::function<void(TQ4RBatchBuilder&)>& prepare, TBatchLogClock clock) {
    // These checks come before the builder exists, so a wrong command line raises without touching
    // an earlier log.
    const std::string projectFile = GetProjectFileFromCommandLine(args);
    if (projectFile.empty()) throw Exception("Expected command line parameter 1 to be a Q4RProject");
    if (!FileExists(projectFile)) throw Exception("Unable to find project: " + projectFile);
    const std::string logFile = ChangeFileExt(projectFile, ".log");
    TQ4RBatchBuilder builder(window, std::move(clock));
    if (prepare) prepare(builder);
    // Makes the builder reachable only for the time of Run; prepare has already been called by
    // then and still finds BatchBuilder() null. Being declared after the builder, it is destroyed
    // first, so the shared pointer is cleared before the builder goes, also when Run raises.
    struct Current {
        explicit Current(TQ4RBatchBuilder& builder) { CurrentBuilder() = &builder; }
        ~Current() { CurrentBuilder() = nullptr; }
    } current(builder);
    builder.Run(projectFile, logFile);
}

}  // namespace vessaro
