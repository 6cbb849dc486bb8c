// The lock that keeps two builds of one project apart.

#include "project/build_lock.h"

#include <filesystem>
#include <system_error>

#include "foundation/files/file_lock.h"
#include "foundation/files/path_containment.h"

namespace vessaro {

namespace {

// The lock of the file, or nothing when it cannot be used (the caller
// falls back); raises when another build holds it.
std::unique_ptr<FileLock> TakeOrRaise(const std::string& lockFile, const std::string& projectFile,
                                      std::string& failure) {
    FileLockAttempt attempt = TryLockFile(lockFile);
    if (attempt.busy)
        throw EProjectBuildRunning("A build of the project " + projectFile + " is already running (it holds " +
                                   lockFile + "); this build stops. Build again when that one has finished.");
    failure = attempt.failure;
    return std::move(attempt.lock);
}

}  // namespace

ProjectBuildLock::ProjectBuildLock(const std::string& projectFile) {
    std::error_code error;
    const std::filesystem::path project = std::filesystem::absolute(projectFile, error).lexically_normal();
    if (error || !std::filesystem::is_regular_file(project, error)) return;
    const std::filesystem::path folder = project.parent_path();
    const std::filesystem::path localCache = folder / "LocalCache";
    std::string failure;
    if (PathLiesInside(localCache.string(), folder.string())) {
        std::filesystem::create_directory(localCache, error);
        lock_ = TakeOrRaise((localCache / "Build.lock").string(), project.string(), failure);
    }
    if (!lock_) lock_ = TakeOrRaise(project.string(), project.string(), failure);
    if (!lock_)
        throw Exception("Unable to lock the project " + project.string() + " for its build: " + failure);
}

ProjectBuildLock::~ProjectBuildLock() = default;

std::string ProjectBuildLock::FileName() const { return lock_ ? lock_->FileName() : std::string(); }

}  // namespace vessaro
