// The kept threads: each takes the next job from one queue, and waits for
// another when it is done; they end with the program.

#include "foundation/base/kept_threads.h"

#include <deque>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vessaro {

namespace {

struct Job {
    std::function<void()> run;
    std::function<void()> done;
};

class ThreadKeeper {
public:
    ~ThreadKeeper() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        queued_.notify_all();
        for (std::thread& thread : threads_)
            if (thread.joinable()) thread.join();
    }

    void Start(Job job) {
        std::unique_lock<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
        if (static_cast<size_t>(idle_) >= queue_.size()) {
            lock.unlock();
            queued_.notify_one();
            return;
        }
        // A new thread counts as idle from now, not from when it first
        // runs: one slow to start would otherwise count as busy, and the
        // next jobs would start threads beside it.
        ++idle_;
        try {
            threads_.emplace_back([this] { Serve(); });
        } catch (...) {
            --idle_;
            queue_.pop_back();
            throw;
        }
    }

    int Count() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(threads_.size());
    }

    // Starts idle threads, on the calling thread, until count are kept;
    // fewer when no more can be had.
    void KeepIdleUpTo(int count) {
        for (;;) {
            {
                // One at a time, so that jobs started meanwhile wait for
                // a start or so.
                const std::lock_guard<std::mutex> lock(mutex_);
                if (stop_ || threads_.size() >= static_cast<size_t>(count)) return;
                ++idle_;
                try {
                    threads_.emplace_back([this] { Serve(); });
                } catch (...) {
                    --idle_;
                    return;
                }
            }
            // A lock let go is mostly taken again by the thread that let it
            // go: give one waiting for it the turn.
            std::this_thread::yield();
        }
    }

private:
    void Serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            queued_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            --idle_;
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            {
                // What the job holds goes before its group hears it ended.
                const std::function<void()> run = std::move(job.run);
                run();
            }
            // Counted idle before the group hears it: jobs started right
            // after find this thread rather than a new one.
            lock.lock();
            ++idle_;
            lock.unlock();
            job.done();
            job = Job{};
            lock.lock();
        }
    }

    std::mutex mutex_;
    WakeCondition queued_;
    std::deque<Job> queue_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    bool stop_ = false;
};

ThreadKeeper& Keeper() {
    static ThreadKeeper keeper;
    return keeper;
}

}  // namespace

KeptThreadJobs::KeptThreadJobs() : group_(std::make_shared<Group>()) {}

KeptThreadJobs::~KeptThreadJobs() { Wait(); }

void KeptThreadJobs::Start(std::function<void()> job) {
    {
        const std::lock_guard<std::mutex> lock(group_->mutex);
        ++group_->running;
    }
    auto done = [group = group_] {
        {
            const std::lock_guard<std::mutex> lock(group->mutex);
            --group->running;
        }
        group->ended.notify_all();
    };
    try {
        Keeper().Start(Job{std::move(job), std::move(done)});
    } catch (...) {
        const std::lock_guard<std::mutex> lock(group_->mutex);
        --group_->running;
        throw;
    }
}

void KeptThreadJobs::Wait() {
    std::unique_lock<std::mutex> lock(group_->mutex);
    group_->ended.wait(lock, [this] { return group_->running == 0; });
}

int KeptThreadCount() { return Keeper().Count(); }

void StartKeptThreadsAhead(KeptThreadJobs& jobs, int count) {
    if (KeptThreadCount() >= count) return;
    try {
        jobs.Start([count] { Keeper().KeepIdleUpTo(count); });
    } catch (const std::system_error&) {
        // The steps start their threads themselves, as they need them.
    }
}

}  // namespace vessaro
