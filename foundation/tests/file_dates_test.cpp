/*
 * Checks the conversion of Unix times to fractional day counts, the reading of file dates and the
 * routines for single bits. The date tests share a fixture that fixes the time zone, since the
 * results are in local time and would otherwise depend on the machine. The bit tests need no such
 * setup and stand outside the fixture.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "foundation/base/bits.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_dates.h"
#include "scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

class FileDates : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied before setenv, which may invalidate the pointer from getenv. The
        // separate flag tells an unset variable from an empty one, so that TearDown can restore
        // either state.
        const char* zone = std::getenv("TZ");
        if (zone) savedZone_ = zone;
        hadZone_ = zone != nullptr;
        // The rule puts local time one hour ahead of UTC, and two hours from the last Sunday in
        // March to the last Sunday in October. The C library takes up the change through tzset.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_)
            setenv("TZ", savedZone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    std::string savedZone_;
    bool hadZone_ = false;
};

TEST_F(FileDates, DateTimesCountDaysFrom1899InLocalTime) {
    // 25569 is the number of days from 30 December 1899 to 1 January 1970. The added 1/24 is the
    // winter hour ahead of UTC.
    EXPECT_DOUBLE_EQ(UnixTimeToDateTime(0), 25569.0 + 1.0 / 24);
    // 2024-07-01 10:30:15 UTC is 12:30:15 summer time.
    EXPECT_DOUBLE_EQ(UnixTimeToDateTime(1719829815), 45474.0 + (12 * 3600 + 30 * 60 + 15) / 86400.0);
}

TEST_F(FileDates, GetFileDateTimeGivesTheModificationTime) {
    ScratchDirectory dir;
    const std::string name = dir.Write("a.txt", "x");
    // The first entry is the access time and the second the modification time, each as seconds and
    // nanoseconds.
    const timespec times[2] = {{1719829815, 0}, {1719829815, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
    EXPECT_DOUBLE_EQ(GetFileDateTime(name), UnixTimeToDateTime(1719829815));
    EXPECT_DOUBLE_EQ(GetFileDateTimeOrZero(name), UnixTimeToDateTime(1719829815));
}

TEST_F(FileDates, MissingFilesRaiseOrGiveZero) {
    ScratchDirectory dir;
    const std::string name = dir.File("gone.txt");
    EXPECT_EQ(GetFileDateTimeOrZero(name), 0.0);
    // A failure names the file and the system's reason.
    EXPECT_EQ(MessageOf([&] { GetFileDateTime(name); }),
              "Couldn't read the date of the file " + name + ": No such file or directory.");
    // A path that runs through a plain file gives a different system error from a missing name,
    // and the message must pass that reason on.
    const std::string below = dir.Write("plain.txt", "x") + "/sub.txt";
    EXPECT_EQ(MessageOf([&] { GetFileDateTime(below); }),
              "Couldn't read the date of the file " + below + ": Not a directory.");
}

TEST_F(FileDates, AnUnreadableFileRaises) {
    // File permissions do not hold root back, so the expected error could not occur. A file
    // without permissions can still be queried by stat, which means the date must be read by
    // opening the file.
    if (geteuid() == 0) GTEST_SKIP() << "root opens every file";
    ScratchDirectory dir;
    const std::string name = dir.Write("locked.txt", "x");
    ::chmod(name.c_str(), 0);
    EXPECT_EQ(MessageOf([&] { GetFileDateTime(name); }),
              "Couldn't read the date of the file " + name + ": Permission denied.");
}

TEST(Bits, ByteRoutines) {
    std::uint8_t value = 0b0000'0001;
    SetBit(value, 7);
    EXPECT_EQ(value, 0b1000'0001);
    ClearBit(value, 0);
    EXPECT_EQ(value, 0b1000'0000);
    ChangeBit(value, 3, true);
    ChangeBit(value, 7, false);
    EXPECT_EQ(value, 0b0000'1000);
    // A byte has bits 0 to 7. Setting bit 8 changes nothing, and testing it gives false even for
    // 0xFF.
    SetBit(value, 8);
    EXPECT_EQ(value, 0b0000'1000);
    EXPECT_TRUE(IsBitSet(value, 3));
    EXPECT_FALSE(IsBitSet(value, 2));
    EXPECT_FALSE(IsBitSet(0xFF, 8));
}

TEST(Bits, WordRoutines) {
    std::uint16_t value = 0;
    SetWordBit(value, 15);
    SetWordBit(value, 8);
    // Bits 15 and 8 are 0x8000 and 0x0100. Clearing 15 and setting 0 then leaves 0x0101.
    EXPECT_EQ(value, 0x8100);
    ClearWordBit(value, 15);
    ChangeWordBit(value, 0, true);
    EXPECT_EQ(value, 0x0101);
    EXPECT_TRUE(IsWordBitSet(value, 8));
    EXPECT_FALSE(IsWordBitSet(value, 9));
    EXPECT_FALSE(IsWordBitSet(0xFFFF, 16));
}

}  // namespace
