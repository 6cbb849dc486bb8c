// The log of the build running on this thread.

#include "foundation/files/build_file_log.h"

namespace vessaro {

namespace {
thread_local BuildFileLog* activeLog = nullptr;
}  // namespace

BuildFileLogScope::BuildFileLogScope(BuildFileLog& log) : previous_(activeLog) { activeLog = &log; }

BuildFileLogScope::~BuildFileLogScope() { activeLog = previous_; }

void NoteBuildFile(BuildFileUse use, std::string_view path) {
    if (activeLog && !path.empty()) activeLog->Note(use, path);
}

}  // namespace vessaro
