// Jobs beside a step's thread, their failure handed back to it.

#include "foundation/base/jobs_beside.h"

#include <system_error>
#include <utility>

#include "foundation/base/work_threads.h"

namespace vessaro {

void JobsBeside::Run(std::function<void()> job) {
    auto caught = [this, job = std::move(job)] {
        try {
            job();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    };
    // One work thread keeps everything on the calling thread.
    if (WorkThreadCount() <= 1) {
        caught();
        return;
    }
    try {
        jobs_.Start(caught);
    } catch (const std::system_error&) {
        caught();
    }
}

void JobsBeside::Wait() {
    jobs_.Wait();
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace vessaro
