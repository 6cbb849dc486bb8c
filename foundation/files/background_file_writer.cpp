// The queue between the caller and the worker threads of a
// BackgroundFileWriter, and the workers' loop.

#include "foundation/files/background_file_writer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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

    std::size_t maxBytes;
    std::size_t maxFiles;
    std::mutex mutex;
    std::condition_variable changed;       // a file queued, taken or written, or stop
    std::vector<std::deque<File>> files;   // waiting per worker, oldest first
    std::size_t queuedFiles = 0;           // waiting, of all workers
    std::size_t queuedBytes = 0;           // of the waiting files and those being written
    std::size_t writing = 0;               // files the workers hold taken from the queue
    bool stop = false;
    std::exception_ptr firstFailure;
    std::vector<std::thread> workers;      // started by the first Write

    // Each name has its worker, so that writes of one name keep their order.
    std::size_t WorkerOf(const std::string& name) const { return std::hash<std::string>{}(name) % files.size(); }

    void Run(std::size_t worker) {
        std::deque<File>& mine = files[worker];
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stop || !mine.empty(); });
            if (mine.empty()) return;  // stopped, and nothing is left to write
            File file = std::move(mine.front());
            mine.pop_front();
            --queuedFiles;
            ++writing;
            lock.unlock();
            std::exception_ptr failure;
            try {
                WriteGeneratedFileAlreadyNoted(file.name, file.data);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            --writing;
            queuedBytes -= file.data.size();
            if (failure && !firstFailure) firstFailure = failure;
            changed.notify_all();
        }
    }
};

BackgroundFileWriter::BackgroundFileWriter(std::size_t maxQueuedBytes, std::size_t maxQueuedFiles, int writers)
    : queue_(new Queue{maxQueuedBytes, maxQueuedFiles == 0 ? 1 : maxQueuedFiles}) {
    queue_->files.resize(static_cast<std::size_t>(std::max(1, writers)));
}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stop = true;
    }
    queue_->changed.notify_all();
    for (std::thread& worker : queue_->workers)
        if (worker.joinable()) worker.join();
}

void BackgroundFileWriter::Write(std::string fileName, std::string data) {
    // Judged here: the boundary belongs to the caller's thread.
    CheckFileInsideWriteBoundary(fileName);
    NoteBuildFile(BuildFileUse::Written, NativePath(fileName));
    Queue& q = *queue_;
    std::unique_lock lock(q.mutex);
    if (q.workers.empty())
        for (std::size_t i = 0; i < q.files.size(); ++i) q.workers.emplace_back([&q, i] { q.Run(i); });
    q.changed.wait(lock, [&] {
        const bool empty = q.queuedFiles == 0 && q.writing == 0;
        return empty || (q.queuedFiles < q.maxFiles && q.queuedBytes + data.size() <= q.maxBytes);
    });
    q.queuedBytes += data.size();
    ++q.queuedFiles;
    q.files[q.WorkerOf(fileName)].push_back({std::move(fileName), std::move(data)});
    q.changed.notify_all();
}

void BackgroundFileWriter::Finish() {
    std::exception_ptr failure;
    {
        std::unique_lock lock(queue_->mutex);
        queue_->changed.wait(lock, [this] { return queue_->queuedFiles == 0 && queue_->writing == 0; });
        failure = std::exchange(queue_->firstFailure, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vessaro
