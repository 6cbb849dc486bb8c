#pragma once
// Jobs of a step run on threads of their own beside the step's thread
// (reading or writing a memo while the thread goes on), their failure
// thrown on the step's thread once they are done.

#include <exception>
#include <functional>
#include <mutex>

#include "foundation/base/kept_threads.h"

namespace vessaro {

class JobsBeside {
public:
    JobsBeside() = default;
    // Waits for the jobs; a failure is dropped then (Wait throws it).
    ~JobsBeside() = default;
    JobsBeside(const JobsBeside&) = delete;
    JobsBeside& operator=(const JobsBeside&) = delete;

    // Starts job on a kept thread; on the calling thread, done before the
    // return, when the build has one work thread or no thread can be had.
    void Run(std::function<void()> job);
    // Until every job has returned; then throws the first failure of one.
    void Wait();

private:
    std::mutex mutex_;
    std::exception_ptr failure_;
    KeptThreadJobs jobs_;  // last: waited for before the rest goes
};

}  // namespace vessaro
