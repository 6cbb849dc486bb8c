// The last build's page memo read on a thread of its own.

#include "output/htmlconvert/page_memo_ahead.h"

#include <condition_variable>
#include <cstddef>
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
    // Read ahead: the room of the next memo's text, made once the memo is
    // read, which Take need not wait for.
    std::size_t roomSize = 0;
    std::string textRoom;
    std::mutex mutex;
    std::condition_variable done;
    bool memoRead = false;   // the memo is read: the rest of the job makes the room
    bool roomWanted = true;  // TextRoom has not yet gone without it
    KeptThreadJobs thread;  // last: waited for before the rest goes
};

namespace {

using Reading = PageMemoReading::Reading;

void ReadMemo(Reading& reading, bool makeTextRoom) {
    // Its reading is told to the build's log on the step's thread.
    DeferredFileLog quiet;
    const BuildFileLogScope noting(quiet);
    PageMemoRead& read = reading.read;
    try {
        reading.stamp = CurrentFileStampUnnoted(reading.file);
        std::string text = ReadFileBytes(reading.file);
        read.ofThisForm = HasPageMemoFormLine(text);
        read.memo = ReadPageMemo(std::move(text));
        if (read.memo && makeTextRoom) {
            const std::size_t size = PageMemoTextSize(*read.memo);
            reading.roomSize = size + size / 8 + (1u << 20);
        }
    } catch (const Exception&) {
        // No memo: every page is made.
    } catch (...) {
        reading.failure = std::current_exception();
    }
}

// Read ahead: the memo read, then the room of the next memo's text faulted
// in (the step's thread paid the kernel's zeroing of its fresh pages as it
// wrote the text), once Take may have the memo.
void ReadMemoAhead(Reading& reading) {
    ReadMemo(reading, true);
    const std::size_t size = reading.roomSize;
    {
        const std::lock_guard<std::mutex> lock(reading.mutex);
        reading.memoRead = true;
    }
    reading.done.notify_all();
    std::string room;
    {
        // The text made its own already: no room is made for nobody.
        const std::lock_guard<std::mutex> lock(reading.mutex);
        if (!reading.roomWanted) return;
    }
    try {
        room.resize(size);
        room.clear();
    } catch (...) {
        room = std::string();  // no room: the text makes its own
    }
    const std::lock_guard<std::mutex> lock(reading.mutex);
    if (reading.roomWanted) reading.textRoom = std::move(room);
}

std::unique_ptr<Reading> StartReading(const std::string& file, bool ahead) {
    auto reading = std::make_unique<Reading>();
    reading->file = file;
    if (WorkThreadCount() > 1) {
        try {
            if (ahead)
                reading->thread.Start([&reading = *reading] { ReadMemoAhead(reading); });
            else
                reading->thread.Start([&reading = *reading] {
                    ReadMemo(reading, false);
                    const std::lock_guard<std::mutex> lock(reading.mutex);
                    reading.memoRead = true;
                    reading.done.notify_all();
                });
            return reading;
        } catch (const std::system_error&) {
        }
    }
    ReadMemo(*reading, false);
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
    std::unique_ptr<Reading> reading = StartReading(memoFile, true);
    std::unique_ptr<Reading> before;
    const std::lock_guard<std::mutex> lock(AheadMutex());
    before = std::exchange(Ahead(), std::move(reading));
}

void DropPageMemoReadAhead() { TakeAhead().reset(); }

PageMemoReading::PageMemoReading(const std::string& memoFile) : reading_(TakeAhead()) {
    if (reading_ && reading_->file != memoFile) reading_.reset();
    if (!reading_) reading_ = StartReading(memoFile, false);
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
        ReadMemo(reading, false);
    }
    if (reading.failure) std::rethrow_exception(reading.failure);
    return std::move(reading.read);
}

std::string PageMemoReading::TextRoom() {
    // A room still being faulted in (its thread waits for a core while the
    // page step's threads run) is not waited for: the text makes its own,
    // and the room is no longer made.
    // A room not made yet is empty.
    const std::lock_guard<std::mutex> lock(reading_->mutex);
    reading_->roomWanted = false;
    return std::move(reading_->textRoom);
}

}  // namespace vessaro
