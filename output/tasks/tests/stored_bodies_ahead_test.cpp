// The units' stored bodies read ahead: each file's bodies handed to its
// taker, read in the given order on another thread, their read's failure
// and log told at the take, and no more read than the window allows.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/logging/deferred_logger.h"
#include "foundation/logging/logger.h"
#include "output/tasks/stored_bodies_ahead.h"

using namespace vessaro;

namespace {

// The files read, in the order read, and whether any was read on the caller.
struct Reads {
    std::mutex mutex;
    std::vector<int> files;
    bool onCaller = false;
    std::thread::id caller = std::this_thread::get_id();

    StoredBodiesAhead::Read Reader() {
        return [this](int i) {
            const std::lock_guard<std::mutex> lock(mutex);
            files.push_back(i);
            if (std::this_thread::get_id() == caller) onCaller = true;
            if (i == 13) throw std::runtime_error("file 13 does not read");
            if (i == 7) Logger().LogUserWarning("file 7 read with a warning");
            return "bodies of " + std::to_string(i);
        };
    }
};

TEST(StoredBodiesAhead, HandsEachFileItsBodiesReadInOrderOnAnotherThread) {
    Reads reads;
    std::vector<std::optional<std::string>> taken;
    {
        StoredBodiesAhead ahead({3, 1, 4}, reads.Reader());
        struct Case {
            int file;
            std::optional<std::string> expected;
        };
        const Case cases[] = {{1, "bodies of 1"}, {3, "bodies of 3"}, {2, std::nullopt},
                              {4, "bodies of 4"}, {3, std::nullopt}};  // not in the order; taken already
        for (const Case& c : cases) EXPECT_EQ(ahead.Take(c.file), c.expected) << "file " << c.file;
    }
    EXPECT_EQ(reads.files, (std::vector<int>{3, 1, 4}));
    EXPECT_FALSE(reads.onCaller);
}

TEST(StoredBodiesAhead, TellsAReadsFailureAndLogAtItsTake) {
    Reads reads;
    DeferredLogger logged(kLogLevelOff);
    const ThreadLoggerScope logging(logged);
    StoredBodiesAhead ahead({13, 7, 8}, reads.Reader());
    EXPECT_THROW(ahead.Take(13), std::runtime_error);
    EXPECT_EQ(ahead.Take(8), "bodies of 8");
    EXPECT_FALSE(logged.HasMessages());  // file 7's warning waits for its take
    EXPECT_EQ(ahead.Take(7), "bodies of 7");
    EXPECT_TRUE(logged.HasMessages());
}

TEST(StoredBodiesAhead, ReadsNoFurtherThanTheWindowPastTheFilesTakenAndStopsWhenGone) {
    Reads reads;
    {
        StoredBodiesAhead ahead({0, 1, 2, 3, 4, 5, 6, 8, 9, 10}, reads.Reader(), 2);
        EXPECT_EQ(ahead.Take(0), "bodies of 0");
        ahead.WaitUntilReaderWaits();
        {
            const std::lock_guard<std::mutex> lock(reads.mutex);
            EXPECT_EQ(reads.files, (std::vector<int>{0, 1, 2}));
        }
        EXPECT_EQ(ahead.Take(2), "bodies of 2");
        ahead.WaitUntilReaderWaits();
    }
    EXPECT_EQ(reads.files, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
