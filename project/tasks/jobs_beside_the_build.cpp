// Jobs beside the build's later steps, waited for at its end.

#include "project/tasks/jobs_beside_the_build.h"

#include <utility>

#include "foundation/base/jobs_beside.h"

namespace vessaro {

namespace {

JobsBeside& TheJobs() {
    static JobsBeside jobs;
    return jobs;
}

}  // namespace

void RunBesideTheBuild(std::function<void()> job) { TheJobs().Run(std::move(job)); }

void WaitForJobsBesideTheBuild() { TheJobs().Wait(); }

void WaitForJobsBesideTheBuildQuietly() noexcept {
    try {
        WaitForJobsBesideTheBuild();
    } catch (...) {
        // The way out already has a failure of its own to report.
    }
}

}  // namespace vessaro
