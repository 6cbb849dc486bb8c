// The last build's page memo read on a thread of its own.

#include "output/htmlconvert/page_memo_ahead.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/base/kept_threads.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_stamp.h"

namespace vessaro {

struct PageMemoReading::Reading {
    std::string file;
    TFileStamp stamp;  // before it was read
    PageMemoRead read;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable done;
    bool memoRead = false;
    KeptThreadJobs thread;  // last: waited for before the rest goes
};

namespace {

using Reading = PageMemoReading::Reading;

void ReadMemo(Reading& reading) {
    // Its reading is told to the build's log on the step's thread.
    DeferredFileLog quiet;
    const BuildFileLogScope noting(quiet);
    PageMemoRead& read = reading.read;
    try {
        reading.stamp = CurrentFileStampUnnoted(reading.file);
        std::string text = ReadFileBytes(reading.file);
        read.ofThisForm = HasPageMemoFormLine(text);
        read.memo = ReadPageMemo(std::move(text));
    } catch (const Exception&) {
        // No memo: every page is made.
    } catch (...) {
        reading.failure = std::current_exception();
    }
}

void ReadMemoOnItsThread(Reading& reading) {
    ReadMemo(reading);
    const std::lock_guard<std::mutex> lock(reading.mutex);
    reading.memoRead = true;
    reading.done.notify_all();
}

std::unique_ptr<Reading> StartReading(const std::string& file) {
    auto reading = std::make_unique<Reading>();
    reading->file = file;
    if (WorkThreadCount() > 1) {
        try {
            reading->thread.Start([&reading = *reading] { ReadMemoOnItsThread(reading); });
            return reading;
        } catch (const std::system_error&) {
        }
    }
    ReadMemo(*reading);
    reading->memoRead = true;
    return reading;
}

// The read started ahead, until the page step takes it. A build stopped in
// between leaves it to the next one, which takes it only while the file
// stands as it was read. Never freed: its thread may still read at exit.
std::mutex& AheadMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::unique_ptr<Reading>& Ahead() {
    static auto* ahead = new std::unique_ptr<Reading>;
    return *ahead;
}

std::unique_ptr<Reading> TakeAhead() {
    const std::lock_guard<std::mutex> lock(AheadMutex());
    return std::move(Ahead());
}

}  // namespace

void StartReadingPageMemoAhead(const std::string& memoFile) {
    // One work thread reads it in the page step, as it comes.
    if (WorkThreadCount() <= 1) return;
    std::unique_ptr<Reading> reading = StartReading(memoFile);
    std::unique_ptr<Reading> before;
    const std::lock_guard<std::mutex> lock(AheadMutex());
    before = std::exchange(Ahead(), std::move(reading));
}

void DropPageMemoReadAhead() { TakeAhead().reset(); }

PageMemoReading::PageMemoReading(const std::string& memoFile) : reading_(TakeAhead()) {
    if (reading_ && reading_->file != memoFile) reading_.reset();
    if (!reading_) reading_ = StartReading(memoFile);
}

PageMemoReading::~PageMemoReading() = default;

PageMemoRead PageMemoReading::Take() {
    Reading& reading = *reading_;
    {
        std::unique_lock<std::mutex> lock(reading.mutex);
        reading.done.wait(lock, [&reading] { return reading.memoRead; });
    }
    // Read ahead, the file may have changed since.
    if (reading.stamp != CurrentFileStampUnnoted(reading.file)) {
        reading.read = PageMemoRead{};
        reading.failure = nullptr;
        ReadMemo(reading);
    }
    if (reading.failure) std::rethrow_exception(reading.failure);
    return std::move(reading.read);
}

}  // namespace vessaro
