// The queue between the caller and the worker threads of a
// BackgroundFileWriter, and the workers' loop.

#include "foundation/files/background_file_writer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/base/huge_page_heap.h"
#include "foundation/base/kept_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/write_boundary.h"

namespace vessaro {

struct BackgroundFileWriter::Queue {
    struct File {
        std::string name;
        std::string data;
    };
    // One writing thread with its files, oldest first, under a lock of its
    // own: the threads and the caller wait on each other only for a file
    // handed over, never for one another's writes.
    struct Worker {
        std::mutex mutex;
        std::condition_variable queued;  // a file for it, or stop
        std::deque<File> files;
        bool waiting = false;
        bool stop = false;
    };

    std::size_t maxBytes;
    std::size_t maxFiles;
    std::vector<std::unique_ptr<Worker>> workers;
    std::once_flag started;  // by the first Write
    KeptThreadJobs threads;  // a job per worker
    // Files handed over and not written yet, and their bytes.
    std::atomic<std::size_t> pendingFiles{0};
    std::atomic<std::size_t> pendingBytes{0};
    // A caller waits here for room, or for the end, only while it must.
    std::mutex roomMutex;
    std::condition_variable room;
    std::atomic<int> callersWaiting{0};
    std::exception_ptr firstFailure;  // under roomMutex

    // Each name has its worker, so that writes of one name keep their order.
    Worker& WorkerOf(const std::string& name) {
        return *workers[std::hash<std::string>{}(name) % workers.size()];
    }

    void Run(Worker& worker) {
        KeepHeapOnHugePages();
        for (;;) {
            File file;
            {
                std::unique_lock lock(worker.mutex);
                worker.waiting = true;
                worker.queued.wait(lock, [&] { return worker.stop || !worker.files.empty(); });
                worker.waiting = false;
                if (worker.files.empty()) return;  // stopped, and nothing is left to write
                file = std::move(worker.files.front());
                worker.files.pop_front();
            }
            std::exception_ptr failure;
            try {
                WriteGeneratedFileAlreadyNoted(file.name, file.data);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                const std::lock_guard lock(roomMutex);
                if (!firstFailure) firstFailure = failure;
            }
            pendingBytes -= file.data.size();
            pendingFiles -= 1;
            // A caller counts itself before it looks at the figures: either it
            // sees these, or this sees it waiting and wakes it.
            if (callersWaiting > 0) {
                const std::lock_guard lock(roomMutex);
                room.notify_all();
            }
        }
    }

    // Waits on the caller's side until done() holds.
    template <class Done>
    void WaitUntil(Done done) {
        if (done()) return;
        std::unique_lock lock(roomMutex);
        ++callersWaiting;
        room.wait(lock, done);
        --callersWaiting;
    }
};

BackgroundFileWriter::BackgroundFileWriter(std::size_t maxQueuedBytes, std::size_t maxQueuedFiles, int writers)
    : queue_(new Queue{maxQueuedBytes, maxQueuedFiles == 0 ? 1 : maxQueuedFiles}) {
    for (int i = 0; i < std::max(1, writers); ++i) queue_->workers.push_back(std::make_unique<Queue::Worker>());
}

BackgroundFileWriter::~BackgroundFileWriter() {
    for (const auto& worker : queue_->workers) {
        {
            const std::lock_guard lock(worker->mutex);
            worker->stop = true;
        }
        worker->queued.notify_one();
    }
    queue_->threads.Wait();
}

void BackgroundFileWriter::Write(std::string fileName, std::string data) {
    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back(std::move(fileName), std::move(data));
    WriteAll(std::move(files));
}

void BackgroundFileWriter::WriteAll(std::vector<std::pair<std::string, std::string>> files) {
    Queue& q = *queue_;
    std::call_once(q.started, [&q] {
        for (const auto& worker : q.workers) q.threads.Start([&q, &w = *worker] { q.Run(w); });
    });
    // A waiting worker is woken once for the files it gets, and before the
    // caller waits for room or leaves.
    struct Wakes {
        std::vector<Queue::Worker*> workers;
        void Now() {
            for (Queue::Worker* worker : workers) worker->queued.notify_one();
            workers.clear();
        }
        ~Wakes() { Now(); }
    } wakes;
    for (auto& [fileName, data] : files) {
        // Judged here: the boundary belongs to the caller's thread.
        CheckFileInsideWriteBoundary(fileName);
        NoteBuildFile(BuildFileUse::Written, NativePath(fileName));
        const std::size_t size = data.size();
        auto roomFor = [&] {
            const std::size_t pending = q.pendingFiles;
            return pending == 0 || (pending < q.maxFiles && q.pendingBytes + size <= q.maxBytes);
        };
        if (!roomFor()) {
            wakes.Now();
            q.WaitUntil(roomFor);
        }
        q.pendingBytes += size;
        q.pendingFiles += 1;
        Queue::Worker& worker = q.WorkerOf(fileName);
        bool waiting = false;
        {
            const std::lock_guard lock(worker.mutex);
            worker.files.push_back({std::move(fileName), std::move(data)});
            waiting = worker.waiting;
        }
        if (waiting && std::find(wakes.workers.begin(), wakes.workers.end(), &worker) == wakes.workers.end())
            wakes.workers.push_back(&worker);
    }
}

void BackgroundFileWriter::Finish() {
    queue_->WaitUntil([this] { return queue_->pendingFiles == 0; });
    std::exception_ptr failure;
    {
        const std::lock_guard lock(queue_->roomMutex);
        failure = std::exchange(queue_->firstFailure, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vessaro
