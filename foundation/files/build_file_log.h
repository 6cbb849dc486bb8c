#pragma once
// The files a build reads, looks for and writes, told to the log that the
// running build installed on its thread. The file routines report each use
// with one call; without an installed log the call does nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

enum class BuildFileUse {
    Read,      // a file read (or a file whose date decides what is read)
    Probed,    // a name looked up: it may exist or not
    Listed,    // a directory whose entries were listed or searched
    Written,   // a file or directory written, made or removed
    Cache,     // a cache the build may change: neither input nor output
    Kept,      // an output of the last build, left as it stood (not written)
};

class BuildFileLog {
public:
    virtual ~BuildFileLog() = default;
    virtual void Note(BuildFileUse use, std::string_view path) = 0;
    // True when the last clean build's outputs all stand as it left them
    // and what changed since are only files read for their content
    // (sources, unit docs, topic files): a step may then keep what it made
    // of inputs that did not change. False when nothing says so.
    virtual bool LastBuildOutputsStand() const { return false; }
    // When the last build's outputs stand: the files the units are made of
    // (IsUnitInputName) that changed since, as recorded (none when only
    // topic files did: all the units make stands as it did then). Nothing
    // when nothing says so.
    virtual std::optional<std::vector<std::string>> UnitInputsChangedSinceLastBuild() const { return std::nullopt; }
    // The same files as the last build's record tells them, without waiting
    // to learn whether its outputs stand: a hint of what the build will
    // read anew, never a reason to keep an output. Nothing when no record
    // tells (a full build).
    virtual std::optional<std::vector<std::string>> UnitInputsChangedSinceLastRecord() const { return std::nullopt; }
    // A log that takes the settings the build reads (TakesSettings) gets
    // them from every thread while its scope is installed: a value of the
    // per-user registry by its key and name, and the value as read ("" when
    // missing). They count by their value, not by the file that holds them.
    virtual bool TakesSettings() const { return false; }
    virtual void NoteSetting(std::string_view /*key*/, std::string_view /*name*/, std::string_view /*value*/) {}
    // Called before a step that lists what the build made below the folders
    // (the help project names the pictures found): what earlier builds made
    // there that this build has not made goes now, but for the paths still
    // to come (files written after the step, and what lies below them).
    virtual void RemoveOutputsNoLongerMade(const std::vector<std::string>& /*folders*/,
                                           const std::vector<std::string>& /*stillToCome*/) {}
};

// Installs the log for the scope's life on this thread (the log before it
// comes back at the end); one that takes settings takes them from every
// thread for that time.
class BuildFileLogScope {
public:
    explicit BuildFileLogScope(BuildFileLog& log);
    ~BuildFileLogScope();
    BuildFileLogScope(const BuildFileLogScope&) = delete;
    BuildFileLogScope& operator=(const BuildFileLogScope&) = delete;

private:
    BuildFileLog* previous_;
    BuildFileLog* previousSettings_ = nullptr;
    bool settings_ = false;
};

// The log installed on this thread; nullptr when there is none.
BuildFileLog* ActiveBuildFileLog();

// What the installed log says of the last build (false without a log).
bool LastBuildOutputsStand();
std::optional<std::vector<std::string>> UnitInputsChangedSinceLastBuild();
std::optional<std::vector<std::string>> UnitInputsChangedSinceLastRecord();
// True when that says no file the units are made of changed.
bool LastBuildUnitsStand();

// A Pascal source or include file, a unit-doc file or a topic file: what a
// build reads only for what it says (the extension in any letter case).
bool IsContentInputName(std::string_view path);
// One of those that the units are made of: all but a topic file.
bool IsUnitInputName(std::string_view path);

// Asks the installed log, if any (BuildFileLog::RemoveOutputsNoLongerMade).
void RemoveOutputsNoLongerMade(const std::vector<std::string>& folders, const std::vector<std::string>& stillToCome);
// Tells the installed log, if any.
void NoteBuildFile(BuildFileUse use, std::string_view path);
// True while a log takes the settings read; NoteBuildSetting tells it one.
bool BuildSettingsNoted();
void NoteBuildSetting(std::string_view key, std::string_view name, std::string_view value);

}  // namespace vessaro
