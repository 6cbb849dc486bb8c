#pragma once
// The batch build: the project named on the command line is opened and
// built through the main window without a user, and an XML log of the build
// ("VessaroLog") is written next to the project, the log of the build before
// kept with the extension ".~log".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vessaro {

class IQ4ROutput;
class TqsManualXMLWriter;
class UpToDateBuild;

// What the batch build needs of the main window.
class IBatchBuildWindow {
public:
    virtual ~IBatchBuildWindow() = default;
    // Opens the project file as the window's current project; raises when
    // it does not load. False for a file that is no project file.
    virtual bool OpenProject(const std::string& fileName) = 0;
    // Builds with the depth: the one output given, or all outputs.
    virtual void Build(std::uint8_t depth, IQ4ROutput* output, bool allOutputs) = 0;
};

// The time stamps of the log: "YYYY-MM-DD HH:MM:SS", local time.
using TBatchLogClock = std::function<std::string()>;
std::string BatchLogTimeNow();

class TQ4RBatchBuilder {
public:
    TQ4RBatchBuilder(IBatchBuildWindow& window, TBatchLogClock clock = BatchLogTimeNow);
    ~TQ4RBatchBuilder();
    TQ4RBatchBuilder(const TQ4RBatchBuilder&) = delete;
    TQ4RBatchBuilder& operator=(const TQ4RBatchBuilder&) = delete;

    // Writes the whole log around BuildProject and saves it to logFile (an
    // earlier log moved to ".~log" first), also when the build raises; the
    // exception then goes on. A log that cannot be saved raises nothing:
    // LogNotSaved says why, OnLogNotSaved hears it, and the build counts as
    // not clean.
    void Run(const std::string& projectFile, const std::string& logFile);
    // Opens and builds the project through the window, writing its part of
    // the log; a load or build that raises is logged as a Failure and raised
    // on.
    void BuildProject(const std::string& projectFile);
    void LogError(const std::string& text);
    void LogFailure(const std::string& text);
    // A warning the build showed (a "Warning" element beside the errors);
    // counted neither as an error nor as a failure, so readers that know
    // only Error and Failure still judge the build as before.
    void LogWarning(const std::string& text);
    // A plain message of the build (OnLogged hears it as "Message").
    void LogMessage(const std::string& text);
    // The up-to-date session of the build: its record is written (or
    // removed) once the log is saved, since the log belongs to the build's
    // output. clean: the build skipped or finished without a failed task.
    void KeepBuildRecord(std::unique_ptr<UpToDateBuild> upToDate, bool clean);

    // How many Error and Failure elements the log holds.
    int ErrorCount() const { return errors_; }
    int FailureCount() const { return failures_; }
    // Why the log was not saved (the file routine's message); empty once it is.
    const std::string& LogNotSaved() const { return logNotSaved_; }
    // Told each Error, Failure, Warning and Message as it is logged (kind
    // "Error", "Failure", "Warning" or "Message").
    std::function<void(const std::string& kind, const std::string& text)> OnLogged;
    // Told why, when the log could not be saved.
    std::function<void(const std::string& why)> OnLogNotSaved;

private:
    void LogElement(const char* kind, const std::string& text);

    IBatchBuildWindow& window_;
    TBatchLogClock clock_;
    std::unique_ptr<TqsManualXMLWriter> writer_;
    std::unique_ptr<UpToDateBuild> upToDate_;
    bool upToDateClean_ = false;
    // Kept with the build record, for a skipped build to log again.
    std::vector<std::string> errorTexts_;
    std::vector<std::string> warningTexts_;
    int errors_ = 0;
    int failures_ = 0;
    std::string logNotSaved_;
};

// The batch builder of the running batch build; nil outside one.
TQ4RBatchBuilder* BatchBuilder();

// The project named on the command line: the first argument that is not the
// batch switch ("-batch" in any case). Without an extension the name with
// ".Q4RProject" appended, which must exist ("Unable to find project: ...");
// with the extension ".Q4RProject" (any case) the argument itself; with any
// other extension, or without arguments, empty.
std::string GetProjectFileFromCommandLine(const std::vector<std::string>& args);

// Whether the arguments hold the batch switch: "-batch" in any letter case
// ("/batch" is none).
bool HasBatchSwitch(const std::vector<std::string>& args);

// Builds the command-line project through the window, writing the log
// beside it ("<project>.log"). Raises "Expected command line parameter 1 to
// be a Q4RProject" without a project and "Unable to find project: ..." for a
// missing one, before any log exists. The builder is reachable through
// BatchBuilder() while it runs; prepare (when set) gets it first.
void RunBatchBuild(IBatchBuildWindow& window, const std::vector<std::string>& args,
                   const std::function<void(TQ4RBatchBuilder&)>& prepare = nullptr,
                   TBatchLogClock clock = BatchLogTimeNow);

}  // namespace vessaro
