// The log of the build running on this thread; what the program writes is
// also told to the directory listings kept.

#include "foundation/files/build_file_log.h"

#include "foundation/files/directory_listing_cache.h"

namespace vessaro {

namespace {
thread_local BuildFileLog* activeLog = nullptr;
}  // namespace

BuildFileLogScope::BuildFileLogScope(BuildFileLog& log) : previous_(activeLog) { activeLog = &log; }

BuildFileLogScope::~BuildFileLogScope() { activeLog = previous_; }

BuildFileLog* ActiveBuildFileLog() { return activeLog; }

void NoteBuildFile(BuildFileUse use, std::string_view path) {
    if (path.empty()) return;
    if (use == BuildFileUse::Written) DirectoryListingCache::NoteWritten(path);
    if (activeLog) activeLog->Note(use, path);
}

}  // namespace vessaro
