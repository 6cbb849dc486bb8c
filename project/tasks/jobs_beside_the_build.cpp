// Jobs beside the build's later steps, waited for at its end.

#include "project/tasks/jobs_beside_the_build.h"

#include <exception>
#include <mutex>
#include <system_error>
#include <utility>

#include "foundation/base/kept_threads.h"
#include "foundation/base/work_threads.h"

namespace vessaro {

namespace {

struct Beside {
    std::mutex mutex;
    std::exception_ptr failure;  // the first job's that failed
    KeptThreadJobs jobs;         // last: waited for before the rest goes
};

Beside& TheJobs() {
    static Beside beside;
    return beside;
}

}  // namespace

void RunBesideTheBuild(std::function<void()> job) {
    Beside& beside = TheJobs();
    auto caught = [&beside, job = std::move(job)] {
        try {
            job();
        } catch (...) {
            const std::lock_guard lock(beside.mutex);
            if (!beside.failure) beside.failure = std::current_exception();
        }
    };
    if (WorkThreadCount() <= 1) {
        caught();
        return;
    }
    try {
        beside.jobs.Start(caught);
    } catch (const std::system_error&) {
        caught();
    }
}

void WaitForJobsBesideTheBuild() {
    Beside& beside = TheJobs();
    beside.jobs.Wait();
    std::exception_ptr failure;
    {
        const std::lock_guard lock(beside.mutex);
        std::swap(failure, beside.failure);
    }
    if (failure) std::rethrow_exception(failure);
}

void WaitForJobsBesideTheBuildQuietly() noexcept {
    try {
        WaitForJobsBesideTheBuild();
    } catch (...) {
        // The way out already has a failure of its own to report.
    }
}

}  // namespace vessaro
