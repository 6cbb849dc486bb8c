#pragma once
// One build of a project at a time: a build holds the lock file
// "LocalCache/Build.lock" of the project's folder while it runs, and a
// second build of the same project (the batch program or the tool, in any
// process) stops at once with EProjectBuildRunning instead of breaking the
// first one's files. The lock is an flock, so a build that was killed holds
// nothing; the file stays and means nothing on its own.

#include <memory>
#include <string>

#include "foundation/base/errors.h"

namespace vessaro {

class FileLock;

class EProjectBuildRunning : public Exception {
    using Exception::Exception;
};

class ProjectBuildLock {
public:
    // Takes the lock of the project file's folder. Raises
    // EProjectBuildRunning when another build holds it, Exception when the
    // lock file cannot be made. Nothing is locked for a project file that
    // does not exist (there is nothing to build). Where "LocalCache" leads
    // outside the project's folder, or the lock file is a symbolic link, the
    // project file itself is locked instead, so nothing is written there.
    explicit ProjectBuildLock(const std::string& projectFile);
    ~ProjectBuildLock();
    ProjectBuildLock(const ProjectBuildLock&) = delete;
    ProjectBuildLock& operator=(const ProjectBuildLock&) = delete;

    // The file locked; empty when nothing is.
    std::string FileName() const;

private:
    std::unique_ptr<FileLock> lock_;
};

}  // namespace vessaro
