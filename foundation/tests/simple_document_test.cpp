/*
 * Checks how a document notices that its file on disk is no longer the one it took in, and when
 * its modified flag calls the hook. SetFileName takes the file in as it is now and clears the
 * flag; SetFileNameAsRead takes a stamp the caller got earlier. IsChangedOnDisk then tells whether
 * the file differs from what was taken in. The tests rewrite files in a scratch directory, and set
 * the modification time by hand where the clock would otherwise decide the result.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "foundation/files/simple_document.h"
#include "scratch_directory.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Sets the file's modification time to the second and nanosecond given.
void SetModified(const std::string& file, std::time_t seconds, long nanoseconds) {
    // utimensat takes the access time first and the modification time second; both get the same
    // value here.
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

class CountingDocument : public Tqs_SimpleDocument {
public:
    int changes = 0;
    void ModifiedChanged() override { ++changes; }
};

}  // namespace

TEST(SimpleDocument, AFileIsChangedOnDiskOnlyWhenItIsNotTheOneTakenIn) {
    // The rewrite keeps the size and lands in the same second as the reading:
    // only the nanoseconds tell them apart.
    const std::time_t second = std::time(nullptr) - 60;
    struct Case {
        const char* what;
        long rewrittenNanoseconds;  // -1: not rewritten; -2: deleted
        bool changed;
    };
    // Every rewrite stays within the same second, as 1000000000 - 1 is the highest nanosecond
    // value a timespec may hold. A deleted file does not count as changed.
    for (const Case& c : {Case{"untouched", -1, false}, Case{"rebuilt in the same second", 500000000, true},
                          Case{"rebuilt a second later", 1000000000 - 1, true}, Case{"deleted", -2, false}}) {
        ScratchDirectory scratch;
        const std::string file = scratch.Write("Lib.Q4R", "first");
        SetModified(file, second, 0);
        Tqs_SimpleDocument document;
        // The file is taken in after its time was set to nanosecond 0, so a later rewrite differs
        // from a known starting point.
        document.SetFileName(file);
        if (c.rewrittenNanoseconds >= 0) {
            scratch.Write("Lib.Q4R", "again");
            SetModified(file, second, c.rewrittenNanoseconds);
        } else if (c.rewrittenNanoseconds == -2) {
            std::remove(file.c_str());
        }
        EXPECT_EQ(document.IsChangedOnDisk(), c.changed) << c.what;
    }
}

TEST(SimpleDocument, TakingTheFileInAgainAnswersOneRebuildOnce) {
    ScratchDirectory scratch;
    const std::string file = scratch.Write("Lib.Q4R", "first");
    Tqs_SimpleDocument document;
    document.SetFileName(file);
    // The new contents have another length, so the change shows even if both writes get the same
    // modification time.
    scratch.Write("Lib.Q4R", "rebuilt, longer");
    EXPECT_TRUE(document.IsChangedOnDisk());
    // Asking does not use up the answer; only taking the file in again does.
    EXPECT_TRUE(document.IsChangedOnDisk());
    document.SetFileName(file);
    EXPECT_FALSE(document.IsChangedOnDisk());
    EXPECT_GT(document.OpeningTime(), 0);
}

TEST(SimpleDocument, AFileReplacedWhileItWasReadCountsAsChanged) {
    ScratchDirectory scratch;
    const std::string file = scratch.Write("Lib.Q4R", "first");
    // The stamp must be taken before the reading starts. Taken afterwards, it would describe the
    // replacement, and the document would hold old contents without noticing.
    const TFileStamp beforeReading = CurrentFileStamp(file);
    scratch.Write("Lib.Q4R", "replaced meanwhile");
    Tqs_SimpleDocument document;
    document.SetFileNameAsRead(file, beforeReading);
    EXPECT_TRUE(document.IsChangedOnDisk());
}

TEST(SimpleDocument, TheHookRunsOncePerChangeAndNotOnClear) {
    ScratchDirectory scratch;
    CountingDocument document;
    document.SetModified(true);
    // The flag is already set, so this call changes nothing and the hook stays silent.
    document.SetModified(true);
    EXPECT_EQ(document.changes, 1);
    // Clear resets the flag, the name and the opening time without calling the hook, so the count
    // stays at 1.
    document.Clear();
    EXPECT_FALSE(document.GetModified());
    EXPECT_EQ(document.changes, 1);
    EXPECT_EQ(document.OpeningTime(), 0);
    EXPECT_EQ(document.FileName(), "");
    EXPECT_FALSE(document.IsChangedOnDisk());
    document.SetModified(true);
    document.SetFileName(scratch.Write("Doc.txt", "x"));
    EXPECT_FALSE(document.GetModified());
    // One call from the start, one from setting the flag again after Clear, and one from
    // SetFileName clearing it.
    EXPECT_EQ(document.changes, 3);
}
