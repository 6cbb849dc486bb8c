// The log of the build running on this thread; what the program writes is
// also told to the directory listings kept.

#include "foundation/files/build_file_log.h"

#include <algorithm>
#include <atomic>

#include "foundation/base/ansi_text.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {
// One pointer per thread: notes made on a worker thread don't reach the log of the thread that
// started it, so work handed over must be noted by the caller first.
thread_local BuildFileLog* activeLog = nullptr;
// The log that takes the settings read on any thread.
std::atomic<BuildFileLog*> settingsLog{nullptr};
}  // namespace

// The old log is saved before it is replaced. TakesSettings is asked once and remembered, so the
// destructor undoes exactly what was done here.
BuildFileLogScope::BuildFileLogScope(BuildFileLog& log) : previous_(activeLog), settings_(log.TakesSettings()) {
    activeLog = &log;
    if (settings_) previousSettings_ = settingsLog.exchange(&log);
}

// Puts back saved pointers, so scopes must end in reverse order and on the thread that made them.
BuildFileLogScope::~BuildFileLogScope() {
    activeLog = previous_;
    if (settings_) settingsLog = previousSettings_;
}

BuildFileLog* ActiveBuildFileLog() { return activeLog; }

bool IsContentInputName(std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    // A name such as ".pas" has no extension.
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view extension = name.substr(dot + 1);
    // Setting bit 0x20 folds ASCII letter case on both sides, so "Main.PAS" matches "pas". Sizes
    // are compared first because std::equal reads as many characters of content as extension has.
    for (const std::string_view content : {"pas", "pp", "p", "inc", "dpr", "dpk", "lpr", "UnitDoc", "topics"})
        if (extension.size() == content.size() &&
            std::equal(extension.begin(), extension.end(), content.begin(),
                       [](char a, char b) { return (a | 0x20) == (b | 0x20); }))
            return true;
    return false;
}

bool IsUnitInputName(std::string_view path) {
    return IsContentInputName(path) && !SameText(ExtractFileExt(path), ".topics");
}

bool LastBuildOutputsStand() { return activeLog && activeLog->LastBuildOutputsStand(); }

// No value means nothing is known; an empty list means that nothing changed. Callers must keep the
// two apart.
std::optional<std::vector<std::string>> UnitInputsChangedSinceLastBuild() {
    return activeLog ? activeLog->UnitInputsChangedSinceLastBuild() : std::nullopt;
}

std::optional<std::vector<std::string>> UnitInputsChangedSinceLastRecord() {
    return activeLog ? activeLog->UnitInputsChangedSinceLastRecord() : std::nullopt;
}

bool LastBuildUnitsStand() {
    const std::optional<std::vector<std::string>> changed = UnitInputsChangedSinceLastBuild();
    return changed && changed->empty();
}

void RemoveOutputsNoLongerMade(const std::vector<std::string>& folders, const std::vector<std::string>& stillToCome) {
    if (activeLog) activeLog->RemoveOutputsNoLongerMade(folders, stillToCome);
}

void NoteBuildFile(BuildFileUse use, std::string_view path) {
    if (path.empty()) return;
    // The listing cache is told even when no log is installed.
    if (use == BuildFileUse::Written) DirectoryListingCache::NoteWritten(path);
    if (activeLog) activeLog->Note(use, path);
}

bool BuildSettingsNoted() { return settingsLog.load(std::memory_order_relaxed) != nullptr; }

void NoteBuildSetting(std::string_view key, std::string_view name, std::string_view value) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // changes it in between.
    if (BuildFileLog* log = settingsLog.load()) log->NoteSetting(key, name, value);
}

}  // namespace vessaro
