// The serial worker's queue and its thread's loop.

#include "foundation/base/serial_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <utility>

#include "foundation/base/kept_threads.h"

namespace vessaro {

struct SerialWorker::Queue {
    std::mutex mutex;
    std::condition_variable changed;  // a job for the thread, or the last one done
    std::deque<std::function<void()>> jobs;
    bool running = false;  // the thread is there
    bool busy = false;     // it runs a job
    bool stop = false;
    KeptThreadJobs thread;

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Stop alone does not end the loop: jobs still queued are run first, and the thread
            // leaves only once the queue is empty.
            changed.wait(lock, [&] { return stop || !jobs.empty(); });
            if (jobs.empty()) return;
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            // Unlocked while the job runs, so other threads can go on posting.
            lock.unlock();
            job();
            // Cleared before busy drops, so Wait also covers the destructors of what the job
            // captured.
            job = nullptr;  // what it holds goes here too
            lock.lock();
            busy = false;
            if (jobs.empty()) changed.notify_all();
        }
    }
};

SerialWorker::SerialWorker() : queue_(new Queue) {}

SerialWorker::~SerialWorker() {
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->stop = true;
    }
    queue_->changed.notify_all();
    // The thread uses the queue by reference, so it must be finished before queue_ is freed.
    queue_->thread.Wait();
}

void SerialWorker::Post(std::function<void()> job) {
    Queue& q = *queue_;
    {
        const std::lock_guard lock(q.mutex);
        if (!q.running) {
            try {
                q.thread.Start([&q] { q.Run(); });
                q.running = true;
            } catch (const std::system_error&) {
            }
        }
        if (q.running) {
            q.jobs.push_back(std::move(job));
            // A moved-from function has no certain value; null marks it as queued for the test
            // below.
            job = nullptr;
        }
    }
    if (job) {
        job();
        return;
    }
    // The thread and callers of Wait share one condition, so waking just one could miss the
    // thread.
    q.changed.notify_all();
}

void SerialWorker::Wait() {
    Queue& q = *queue_;
    std::unique_lock lock(q.mutex);
    // An empty queue is not enough, as the last job may still be running.
    q.changed.wait(lock, [&] { return q.jobs.empty() && !q.busy; });
}

}  // namespace vessaro
