// The queue between the caller and the worker thread of a
// BackgroundFileWriter, and the worker's loop.

#include "foundation/files/background_file_writer.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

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
    std::condition_variable changed;  // a file queued, taken or written, or stop
    std::deque<File> files;           // waiting, oldest first
    std::size_t queuedBytes = 0;      // of the waiting files and the one being written
    bool writing = false;             // the worker holds a file taken from the queue
    bool stop = false;
    std::exception_ptr firstFailure;
    std::thread worker;               // started by the first Write

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stop || !files.empty(); });
            if (files.empty()) return;  // stopped, and nothing is left to write
            File file = std::move(files.front());
            files.pop_front();
            writing = true;
            lock.unlock();
            std::exception_ptr failure;
            try {
                WriteGeneratedFileAlreadyNoted(file.name, file.data);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            writing = false;
            queuedBytes -= file.data.size();
            if (failure && !firstFailure) firstFailure = failure;
            changed.notify_all();
        }
    }
};

BackgroundFileWriter::BackgroundFileWriter(std::size_t maxQueuedBytes, std::size_t maxQueuedFiles)
    : queue_(new Queue{maxQueuedBytes, maxQueuedFiles == 0 ? 1 : maxQueuedFiles}) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stop = true;
    }
    queue_->changed.notify_all();
    if (queue_->worker.joinable()) queue_->worker.join();
}

void BackgroundFileWriter::Write(std::string fileName, std::string data) {
    // Judged here: the boundary belongs to the caller's thread.
    CheckFileInsideWriteBoundary(fileName);
    NoteBuildFile(BuildFileUse::Written, NativePath(fileName));
    Queue& q = *queue_;
    std::unique_lock lock(q.mutex);
    if (!q.worker.joinable()) q.worker = std::thread([&q] { q.Run(); });
    q.changed.wait(lock, [&] {
        const bool empty = q.files.empty() && !q.writing;
        return empty || (q.files.size() < q.maxFiles && q.queuedBytes + data.size() <= q.maxBytes);
    });
    q.queuedBytes += data.size();
    q.files.push_back({std::move(fileName), std::move(data)});
    q.changed.notify_all();
}

void BackgroundFileWriter::Finish() {
    std::exception_ptr failure;
    {
        std::unique_lock lock(queue_->mutex);
        queue_->changed.wait(lock, [this] { return queue_->files.empty() && !queue_->writing; });
        failure = std::exchange(queue_->firstFailure, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace vessaro
