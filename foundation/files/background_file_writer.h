#pragma once
// Writes generated files on worker threads while the caller makes the next
// ones: the kernel's work of creating thousands of pages in one directory
// overlaps the work of making them.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vessaro {

class BackgroundFileWriter {
public:
    // Write blocks while more than maxQueuedBytes or maxQueuedFiles wait to
    // be written (a single larger file is still taken when nothing waits).
    // Files go to `writers` threads (at least one), each name always to the
    // same one.
    explicit BackgroundFileWriter(std::size_t maxQueuedBytes = 64u << 20, std::size_t maxQueuedFiles = 512,
                                  int writers = 1);
    // Waits until everything handed over is written; a failure not yet
    // raised by Finish is dropped.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Hands the file over to be written as WriteGeneratedFile writes it. The
    // write is told to the build file log of the calling thread now. The
    // writes of one name are made in the order they were handed over, so the
    // last of them wins. A file that leads outside the calling
    // thread's write boundary raises EFileError at once (write_boundary.h).
    void Write(std::string fileName, std::string data);
    // Hands the files over in their order, as Write does one by one; a
    // thread that waits for work is woken once for all of them.
    void WriteAll(std::vector<std::pair<std::string, std::string>> files);
    // Waits until everything handed over is written, then raises the first
    // failure since the last Finish (the EFileError naming the file). A
    // failure does not stop the writes after it: they are all attempted.
    void Finish();

private:
    struct Queue;
    std::unique_ptr<Queue> queue_;
};

}  // namespace vessaro
