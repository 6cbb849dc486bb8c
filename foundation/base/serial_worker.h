#pragma once
// One kept thread that runs the jobs handed to it, in the order handed,
// while the caller goes on: work a step's main thread need not wait for
// (freeing what it is done with, say).

#include <functional>
#include <memory>

namespace vessaro {

class SerialWorker {
public:
    // Its thread is taken with the first job.
    SerialWorker();
    // Waits until every job handed over has run.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Hands the job over (it must not throw). When no thread can be had,
    // the job runs on the calling thread.
    void Post(std::function<void()> job);
    // Until every job handed over has run.
    void Wait();

private:
    struct Queue;
    std::unique_ptr<Queue> queue_;
};

}  // namespace vessaro
