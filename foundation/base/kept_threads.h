#pragma once
// Threads kept for the program's parallel work and used again: a build runs
// a dozen parallel steps, and starting their threads afresh each time costs
// more than it should (each new thread maps a stack, which waits for the
// address space's lock while the heap is faulted in).

#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "foundation/base/wake_condition.h"
#include "foundation/base/work_threads.h"

namespace vessaro {

// Jobs run on kept threads, waited for as a group.
class KeptThreadJobs {
public:
    KeptThreadJobs();
    // Waits for every job started.
    ~KeptThreadJobs();
    KeptThreadJobs(const KeptThreadJobs&) = delete;
    KeptThreadJobs& operator=(const KeptThreadJobs&) = delete;

    // Runs job on an idle kept thread, or on a new one when none is idle (so
    // a job that starts jobs of its own never waits for a thread). A job
    // must not throw. Throws std::system_error, starting nothing, when no
    // thread can be had.
    void Start(std::function<void()> job);
    // Until every job started has returned.
    void Wait();

private:
    struct Group {
        std::mutex mutex;
        WakeCondition ended;
        int running = 0;
    };
    std::shared_ptr<Group> group_;
};

// The number of threads kept now (idle or running a job).
int KeptThreadCount();

// Has a job on jobs start idle kept threads until count are kept, so that
// the steps that use them later find them started and the calling thread
// does not pay for the starting (mapping each thread's stack). What runs on
// them is not changed: each step still starts as many jobs as it did.
void StartKeptThreadsAhead(KeptThreadJobs& jobs, int count);

// Lets go of held on a job of jobs while the caller goes on: what a step
// leaves behind (many thousand small blocks) need not cost its thread the
// freeing. With one work thread (a thread of its own would only take turns
// with this one), or when no thread can be had, it is freed here.
template <class T>
void FreeBeside(KeptThreadJobs& jobs, T held) {
    if (WorkThreadCount() <= 1) return;
    try {
        jobs.Start([box = std::make_shared<T>(std::move(held))]() mutable { box.reset(); });
    } catch (const std::system_error&) {
        // Freed here, with the job that was not started.
    }
}

}  // namespace vessaro
