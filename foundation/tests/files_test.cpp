/*
 * Runs the file routines against a real directory and checks what they leave on disk: bytes, mode,
 * times, directory entries and error texts. A fixture gives each test its own scratch directory;
 * tests seed files there, call a routine, then look at the result through plain standard streams,
 * so the routines are not used to verify themselves. Inode numbers tell a file that was replaced
 * from one that was left alone or written over. Some tests alter process-wide state, such as the
 * current directory, the file size limit or the host's answers, which reaches later tests in the
 * same process unless it is put back.
 */
#include "foundation/files/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/string_list_routines.h"
#include "foundation/host/ui_host.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/tests/scratch_directory.h"

namespace vessaro {
namespace {

namespace fs = std::filesystem;

// Keeps the list's order and drops the attached objects, so comparing the result checks both the
// texts and their sequence.
std::vector<std::string> Strings(const TStringList& list) {
    std::vector<std::string> result;
    for (const TStringList::Item& item : list.Items()) result.push_back(item.text);
    return result;
}

using Vec = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so scratch_ is new each time as well. dir_
// and root_ name the same place, once as a path and once as a string for building names by hand.
class Files : public testing::Test {
protected:
    void SetUp() override {
        dir_ = scratch_.Path();
        root_ = dir_.string();
    }

    // Joins without normalising, so odd names such as "a/b\\c/" reach the routine under test
    // unchanged.
    std::string Path(const std::string& name) const { return root_ + "/" + name; }

    // Parents are made first because an ofstream does not create directories. Writing to an
    // existing file truncates it in place, which keeps its inode and mode; several tests rely on
    // that. The stream is a temporary, so it is closed by the end of the statement.
    void Write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // A missing file reads as "", the same as an empty one, so tests that care about the
    // difference also check Entries or fs::exists.
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sorted because directory_iterator gives no fixed order. Subdirectories are listed too, but
    // not entered; a temporary file left beside the target shows up as an extra name.
    Vec Entries() const {
        Vec names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::ScratchDirectory scratch_;
    fs::path dir_;
    std::string root_;
};

// Returns the message of the Exception that action throws. If nothing is thrown, ADD_FAILURE marks
// the test failed without leaving it, which also works in a function that returns a value, where
// FAIL does not compile.
std::string ExpectMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    ADD_FAILURE() << "no exception";
    return {};
}

TEST_F(Files, SaveWritesBytesAndLoadEndsEveryLineWithCrLf) {
    // LF, CRLF and a lone CR each count as one line break, and the CRLF pair is not split in two.
    // The unfinished last line "d" gains an ending on load, while the saved bytes stay as given.
    SaveStringToFile("a\nb\r\nc\rd", Path("f.txt"));
    EXPECT_EQ(Read("f.txt"), "a\nb\r\nc\rd");
    EXPECT_EQ(LoadStringFromFile(Path("f.txt")), "a\r\nb\r\nc\r\nd\r\n");

    // The empty line between the two LFs survives, and the final CR ends "y" without starting
    // another line.
    Write("g.txt", "x\n\ny\r");
    EXPECT_EQ(LoadStringFromFile(Path("g.txt")), "x\r\n\r\ny\r\n");
    Write("empty.txt", "");
    EXPECT_EQ(LoadStringFromFile(Path("empty.txt")), "");
}

// Bytes come back whole whatever size the file tells: none, its own, or none
// although it has some (the kernel's files).
TEST_F(Files, ReadBytesReadsEveryFileToItsEnd) {
    // Large enough to need more than a small buffer; the different tail appended below shows that
    // the last bytes arrive too.
    const std::string large(200000, 'x');
    Write("empty.bin", "");
    // The explicit length keeps the embedded NUL; built from the literal alone, the string would
    // stop after "a".
    Write("small.bin", std::string("a\0b", 3));
    Write("large.bin", large + "end");
    EXPECT_EQ(ReadFileBytes(Path("empty.bin")), "");
    EXPECT_EQ(ReadFileBytes(Path("small.bin")), std::string("a\0b", 3));
    EXPECT_EQ(ReadFileBytes(Path("large.bin")), large + "end");
    // The kernel reports size 0 for this file although it has text, so a reader that trusted the
    // size would return nothing. The closing newline shows that reading went on to the end.
    const std::string status = ReadFileBytes("/proc/self/status");
    EXPECT_NE(status.find("Pid:"), std::string::npos);
    EXPECT_EQ(status.back(), '\n');
}

TEST_F(Files, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
    // Longer than the new text on purpose: writing over it without cutting the rest would leave
    // "new and longer content".
    Write("f.txt", "old and longer content");
    SaveStringToFile("new", Path("f.txt"));
    EXPECT_EQ(Read("f.txt"), "new");
    EXPECT_EQ(Entries(), (Vec{"f.txt"}));
}

// A file renamed over another has its own inode, since both exist at once, whereas writing into a
// file keeps the number. If stat fails, the test is marked failed and the zeroed structure gives
// 0.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// A file already holding the bytes (and mode) asked for is left in place;
// any difference replaces it.
TEST_F(Files, WriteAtomicallyReplacesOnlyAFileThatDiffers) {
    // The cases rule out shortcuts in the comparison: equal size is not enough, and neither is
    // agreement over the shorter length, as "conten" and "content!" show against "content".
    const struct {
        const char* name;
        const char* data;
        // Without a mode the file's present one must survive, which is why the check below falls
        // back to 0640, the mode set on the seeded file.
        std::optional<mode_t> mode;
        bool replaced;
    } cases[] = {
        {"same bytes", "content", std::nullopt, false},
        {"same bytes and mode", "content", 0640, false},
        {"same size, other bytes", "CONTENT", std::nullopt, true},
        {"a prefix", "conten", std::nullopt, true},
        {"longer", "content!", std::nullopt, true},
        {"same bytes, other mode", "content", 0600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("f.txt", "content");
        fs::permissions(Path("f.txt"), fs::perms(0640));
        // Taken after seeding, because each round removes the file at its end and the next one
        // makes it anew.
        const ino_t before = InodeOf(Path("f.txt"));
        WriteFileAtomically(Path("f.txt"), c.data, c.mode);
        EXPECT_EQ(Read("f.txt"), c.data);
        EXPECT_EQ(InodeOf(Path("f.txt")) != before, c.replaced);
        EXPECT_EQ(fs::status(Path("f.txt")).permissions(), fs::perms(c.mode.value_or(0640)));
        EXPECT_EQ(Entries(), (Vec{"f.txt"}));
        fs::remove(Path("f.txt"));
    }
}

// A replacement prepared in two steps changes the file only when put in
// place: dropped before, it leaves the file as it was and nothing beside it.
TEST_F(Files, APreparedReplacementChangesTheFileOnlyOnReplace) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced" : "dropped");
        Write("f.txt", "old");
        fs::permissions(Path("f.txt"), fs::perms(0640));
        {
            // The inner scope ends the object's life before the checks that follow, so the dropped
            // case sees what the destructor leaves behind.
            PreparedReplacement prepared(Path("f.txt"), "new");
            EXPECT_EQ(Read("f.txt"), "old");
            if (replace) prepared.Replace();
        }
        EXPECT_EQ(Read("f.txt"), replace ? "new" : "old");
        EXPECT_EQ(fs::status(Path("f.txt")).permissions(), fs::perms(0640));
        EXPECT_EQ(Entries(), (Vec{"f.txt"}));
    }
    // A new file is made on Replace only.
    {
        PreparedReplacement prepared(Path("g.txt"), "made");
        EXPECT_FALSE(fs::exists(Path("g.txt")));
        prepared.Replace();
    }
    EXPECT_EQ(Read("g.txt"), "made");
}

// Data written in pieces make the file their joined bytes, with its mode
// kept; a file that holds those bytes already is left alone, one that
// differs in a later piece or only in its length is replaced.
TEST_F(Files, DataWrittenInPiecesReplaceTheFileUnlessItHoldsThem) {
    const std::vector<std::string> pieces{"first piece,", "second,", "last"};
    // Hands the pieces to whatever writer it is given and changes nothing itself, so every run
    // yields the same bytes. The calls below depend on that when they compare a second run with
    // the file from the first.
    const PieceMaker make = [&pieces](const PieceWriter& write) {
        for (const std::string& piece : pieces) write(piece);
    };
    WriteFileAtomicallyInPieces(Path("f.txt"), make);
    EXPECT_EQ(Read("f.txt"), "first piece,second,last");
    fs::permissions(Path("f.txt"), fs::perms(0640));
    const ino_t before = InodeOf(Path("f.txt"));
    WriteFileAtomicallyInPieces(Path("f.txt"), make);
    EXPECT_EQ(InodeOf(Path("f.txt")), before);
    struct Case {
        const char* inPlace;
        const char* why;
    };
    // The joined pieces are 23 bytes. The first case has the same length and differs only in its
    // last byte; the "shorter" one stops after 19, exactly at the end of the second piece, so
    // every byte present matches and only the missing rest tells them apart.
    for (const Case& c : {Case{"first piece,second,lasT", "a later piece differs"},
                          Case{"first piece,second,last and more", "longer"},
                          Case{"first piece,second,", "shorter"}}) {
        SCOPED_TRACE(c.why);
        Write("f.txt", c.inPlace);
        fs::permissions(Path("f.txt"), fs::perms(0640));
        {
            PreparedReplacement prepared(Path("f.txt"), make);
            EXPECT_EQ(Read("f.txt"), c.inPlace);
            prepared.Replace();
        }
        EXPECT_EQ(Read("f.txt"), "first piece,second,last");
        EXPECT_EQ(fs::status(Path("f.txt")).permissions(), fs::perms(0640));
        EXPECT_EQ(Entries(), (Vec{"f.txt"}));
    }
}

// A generated file that changed is written over where it lies (a rebuild's
// threads writing many pages of one folder then never wait for its lock),
// unless it has a second name, which keeps what it held.
TEST_F(Files, GeneratedFilesAreWrittenOverInPlaceAndKeepTheirMode) {
    WriteGeneratedFile(Path("page.htm"), "first");
    // A new page gets the mode any new file gets under the umask.
    Write("plain.txt", "");
    EXPECT_EQ(fs::status(Path("page.htm")).permissions(), fs::status(Path("plain.txt")).permissions());
    // Removed so that the Entries check below finds page.htm alone.
    fs::remove(Path("plain.txt"));
    fs::permissions(Path("page.htm"), fs::perms(0640));
    const ino_t before = InodeOf(Path("page.htm"));
    WriteGeneratedFile(Path("page.htm"), "first");
    EXPECT_EQ(InodeOf(Path("page.htm")), before);  // same bytes: left alone
    WriteGeneratedFile(Path("page.htm"), "second, longer");
    // Shorter than the 14 bytes before it, so writing over must also cut the file; otherwise it
    // would hold "thirdd, longer".
    WriteGeneratedFile(Path("page.htm"), "third");
    EXPECT_EQ(Read("page.htm"), "third");
    EXPECT_EQ(InodeOf(Path("page.htm")), before);
    EXPECT_EQ(fs::status(Path("page.htm")).permissions(), fs::perms(0640));
    EXPECT_EQ(Entries(), (Vec{"page.htm"}));
    // Both names now share one inode, and writing over it would change copy.htm too. The page
    // therefore has to move to a new inode, taking its mode along, while the old bytes stay under
    // the second name.
    fs::create_hard_link(Path("page.htm"), Path("copy.htm"));
    WriteGeneratedFile(Path("page.htm"), "fourth");
    EXPECT_EQ(Read("page.htm"), "fourth");
    EXPECT_EQ(Read("copy.htm"), "third");
    EXPECT_NE(InodeOf(Path("page.htm")), before);
    EXPECT_EQ(fs::status(Path("page.htm")).permissions(), fs::perms(0640));
    fs::remove(Path("copy.htm"));
    try {
        // The missing folder is not created; the failure surfaces as an EFileError that names the
        // page.
        WriteGeneratedFile(Path("gone/page.htm"), "x");
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("gone/page.htm"), std::string::npos) << e.what();
    }
}

// A new page is written straight under its name, a changed one over its
// bytes; a write that fails leaves no part of it behind (here the file size
// limit cuts it short).
TEST_F(Files, AGeneratedFileThatFailsToWriteLeavesNothing) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "written over" : "new");
        if (existing) Write("page.htm", "old");
        rlimit before {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        // Writing past the limit raises SIGXFSZ, whose default action ends the process. Ignored,
        // it lets the write return an error that the routine can report.
        void (*const previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        // Only the soft limit is lowered; with the hard limit unchanged, an unprivileged process
        // may raise it again afterwards. Of the 100 bytes at most 16 fit, so the failure can come
        // after part of the page is written.
        small.rlim_cur = 16;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // The outcome is only recorded here and checked once the limit and the signal handling are
        // restored, since test output sent to a file would fall under the same limit.
        bool failed = false;
        try {
            WriteGeneratedFile(Path("page.htm"), std::string(100, 'x'));
        } catch (const EFileError& e) {
            failed = std::string(e.what()).find("page.htm") != std::string::npos;
        }
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        EXPECT_TRUE(failed);
        // Holds for the existing page as well: the file is removed rather than left with a mixture
        // of old and new bytes.
        EXPECT_EQ(Entries(), Vec{});
    }
}

TEST_F(Files, SaveOfEmptyTextTouchesNothing) {
    Write("f.txt", "keep");
    const auto before = fs::last_write_time(Path("f.txt"));
    // Empty text means no operation, not truncation, so this routine cannot be used to empty a
    // file or to create an empty one.
    SaveStringToFile("", Path("f.txt"));
    SaveStringToFile("", Path("new.txt"));
    EXPECT_EQ(Read("f.txt"), "keep");
    EXPECT_EQ(fs::last_write_time(Path("f.txt")), before);
    EXPECT_EQ(Entries(), (Vec{"f.txt"}));
}

TEST_F(Files, NamesMayUseBackslashes) {
    fs::create_directory(dir_ / "sub");
    // On POSIX a backslash is an ordinary character in a name, so the routine must turn it into a
    // separator to reach the subdirectory.
    SaveStringToFile("x", root_ + "\\sub\\f.txt");
    EXPECT_EQ(Read("sub/f.txt"), "x");
    EXPECT_EQ(LoadStringFromFile(root_ + "\\sub\\f.txt"), "x\r\n");
}

TEST_F(Files, FileErrorsNameTheFile) {
    const std::string missing = Path("missing/f.txt");
    try {
        SaveStringToFile("x", missing);
        FAIL();
    } catch (const EFileError& e) {
        // ENOENT comes from the absent parent: saving, unlike CopyFileEx below, does not create
        // directories. The message quotes the name exactly as the caller gave it.
        EXPECT_EQ(e.Message(), "Cannot write file \"" + missing + "\". " + std::strerror(ENOENT));
    }
    try {
        LoadStringFromFile(missing);
        FAIL();
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". " + std::strerror(ENOENT));
    }
}

TEST_F(Files, CreateDirectoryCreatesMissingParents) {
    // Mixes both separators and ends in one, and two levels are missing. With false no question is
    // asked.
    L1CreateDirectoryIfNotExists(Path("a/b\\c/"), false, "");
    EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
    L1CreateDirectoryIfNotExists(Path("a/b/c"), false, "");  // exists: nothing happens
    // Only the part before the last separator becomes directories: "x/y/file.txt" makes x/y and
    // leaves the file itself unmade.
    CreateDirectoryForFile(Path("x/y/file.txt"), false, "");
    EXPECT_TRUE(fs::is_directory(Path("x/y")));
    EXPECT_FALSE(fs::exists(Path("x/y/file.txt")));
}

TEST_F(Files, CreateDirectoryMakesARelativeNameInTheCurrentDirectory) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    // Goes back in its destructor, so the old current directory returns even if a call below
    // throws, and before the fixture's scratch directory is destroyed.
    struct Back {
        fs::path to;
        ~Back() { fs::current_path(to); }
    } back{before};
    // Names short and long, nested, and one that leaves the directory first.
    L1CreateDirectoryIfNotExists("ab", false, "");
    L1CreateDirectoryIfNotExists("newdir/sub/", false, "");
    // Steps out of the scratch directory and in again by its own name, so "back" must end up
    // directly inside it.
    L1CreateDirectoryIfNotExists("../" + dir_.filename().string() + "/back", false, "");
    CreateDirectoryForFile("out/page.htm", false, "");
    for (const char* made : {"ab", "newdir/sub", "back", "out"}) EXPECT_TRUE(fs::is_directory(dir_ / made)) << made;
    EXPECT_FALSE(fs::exists(dir_ / "out/page.htm"));
}

TEST_F(Files, CreateDirectoryAsksFirst) {
    HeadlessUserInterfaceHost& host = HeadlessHost();
    host.SetOutput(nullptr);
    const std::string directory = Path("asked/");

    host.SetAnswer(HeadlessAnswer::Negative);
    // Both a negative answer and a cancel raise EAbort and make nothing. The question shows the
    // directory without its trailing slash, followed by the extra text after a blank line, or by
    // nothing if that text is empty.
    EXPECT_THROW(L1CreateDirectoryIfNotExists(directory, true, "The output goes there."), EAbort);
    EXPECT_EQ(host.Shown().back(),
              "Do you want to create the directory:\r\n" + Path("asked") + "?\r\n\r\nThe output goes there.");
    host.SetAnswer(HeadlessAnswer::Cancel);
    EXPECT_THROW(L1CreateDirectoryIfNotExists(directory, true, ""), EAbort);
    EXPECT_EQ(host.Shown().back(), "Do you want to create the directory:\r\n" + Path("asked") + "?");
    EXPECT_FALSE(fs::exists(Path("asked")));

    host.SetAnswer(HeadlessAnswer::Affirmative);
    L1CreateDirectoryIfNotExists(directory, true, "");
    EXPECT_TRUE(fs::is_directory(Path("asked")));
    // The host is held by reference, so its output was changed for other users of it too and is
    // set again here.
    host.SetOutput(&std::cerr);
}

TEST_F(Files, CreateDirectoryErrors) {
    // Rebuilds the fixed frame that the routine puts around this kind of error; only the middle
    // text varies.
    const auto unknownError = [](const std::string& text) {
        return "Unknown error occurred in L1CreateDirectoryIfNotExists.\r\n\r\n" + text +
               "\r\n\r\nContact support if this message is completely unexpected!";
    };
    // If /ab existed, the call would simply return, as it does for any directory already there,
    // and no message would come.
    ASSERT_FALSE(fs::exists("/ab"));
    EXPECT_EQ(ExpectMessage([] { L1CreateDirectoryIfNotExists("/ab", false, ""); }),
              unknownError("Can't create directory with name: /ab."));

    // A file-system failure names the folder and the system's reason (here
    // a regular file where a parent directory should be).
    Write("file", "x");
    // The message names "file", the level at which creation failed, not the full "file/sub" that
    // was asked for.
    EXPECT_EQ(ExpectMessage([this] { L1CreateDirectoryIfNotExists(Path("file/sub"), false, ""); }),
              "Couldn't create the directory " + Path("file") + ": File exists.");
}

TEST_F(Files, LastErrorHex) {
    // Set directly before the call, since library calls in between may change errno. The result is
    // padded to eight upper-case digits.
    errno = 0x1A2B;
    EXPECT_EQ(LastErrorHex(), "00001A2B");
}

TEST_F(Files, ListSubdirectories) {
    fs::create_directory(dir_ / "b");
    fs::create_directory(dir_ / "a");
    Write("f.txt", "");
    TStringList list;
    // Already in the list, so "a" must not be added twice, and the returned count covers only the
    // new entry "b".
    list.Add("a");
    EXPECT_EQ(ListSubdirectories(root_, false, &list), 1);
    EXPECT_EQ(Strings(list), (Vec{"a", "b"}));

    TStringList withPath;
    EXPECT_EQ(ListSubdirectories(root_, true, &withPath), 2);
    EXPECT_EQ(Strings(withPath), (Vec{Path("a"), Path("b")}));
}

TEST(FileMask, Matching) {
    // Pins the rules: case is ignored, "?" takes exactly one character, "*" may take none ("abc"
    // fits "a*b*c"), and the mask must cover the whole name ("ab" does not fit "abc"). "*.*" also
    // accepts a name without a dot.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"File.TXT", "*.txt", true}, {"a.txt", "?.txt", true},   {"ab.txt", "?.txt", false},
        {"noext", "*.*", true},      {"a.b.c", "*.c", true},     {"abc", "a*b*c", true},
        {"aXbYc", "a*b*c", true},    {"abc", "a*d", false},      {"abc", "ab", false},
        {"", "*", true},             {"x", "", false},           {"a.txt", "*.tx", false},
    };
    for (const auto& [name, mask, matches] : cases) EXPECT_EQ(MatchesFileMask(name, mask), matches) << name << " " << mask;
}

TEST_F(Files, ListFilesByMask) {
    Write("b.TXT", "");
    Write("a.txt", "");
    Write("c.doc", "");
    // A directory whose name fits the mask is listed like a file, which makes the count below 3
    // rather than 2.
    fs::create_directory(dir_ / "d.txt");
    TStringList list;
    EXPECT_EQ(ListFilesByMask(root_, "*.txt", &list), 3);
    EXPECT_EQ(Strings(list), (Vec{"a.txt", "b.TXT", "d.txt"}));

    TStringList all;
    // A trailing backslash on the directory is accepted, and "*.*" finds all four entries.
    EXPECT_EQ(ListFilesByMask(root_ + "\\", "*.*", &all), 4);
    TStringList none;
    // A directory that does not exist gives an empty result, not an error.
    EXPECT_EQ(ListFilesByMask(Path("missing"), "*.*", &none), 0);
}

TEST_F(Files, ListFileNamesByMaskBuildsNamesFromTheirParts) {
    Write("a.txt", "");
    struct Case {
        bool withDirectory, withName, withExtension;
        std::string expected;
    };
    // The extension carries its own dot and the directory its closing slash, so the chosen parts
    // can be joined as they are; with only the directory asked for, the slash remains.
    const Case cases[] = {
        {true, true, true, Path("a.txt")}, {false, true, false, "a"},   {false, true, true, "a.txt"},
        {true, true, false, Path("a")},    {false, false, true, ".txt"}, {true, false, false, root_ + "/"},
    };
    for (const Case& c : cases) {
        TStringList list;
        EXPECT_EQ(ListFileNamesByMask(root_, "*", c.withDirectory, c.withName, c.withExtension, &list), 1);
        EXPECT_EQ(Strings(list), (Vec{c.expected}));
    }

    // Written only after the loop, whose "*" mask expects exactly one match. Asking for the
    // extension of a name without one adds no dot.
    Write("noext", "");
    TStringList list;
    ListFileNamesByMask(root_, "no*", false, true, true, &list);
    EXPECT_EQ(Strings(list), (Vec{"noext"}));
}

TEST_F(Files, ListFileNamesByMaskSortedAppends) {
    Write("B.txt", "");
    Write("a.txt", "");
    TStringList list;
    list.Add("zzz");
    EXPECT_EQ(ListFileNamesByMaskSorted(root_, "*.txt", false, true, false, &list), 2);
    // Only the new names are sorted, behind the "zzz" already there. "a" precedes "B" because case
    // is ignored; by byte value 'B' (66) would come before 'a' (97).
    EXPECT_EQ(Strings(list), (Vec{"zzz", "a", "B"}));
}

TEST_F(Files, CopyFileExKeepsContentTimeAndPermissions) {
    Write("src.bin", std::string("a\0b\r\n", 5));
    ::chmod(Path("src.bin").c_str(), 0640);
    // Moved 50 hours back so that a copy stamped with the current time could not pass for one that
    // kept the source's time.
    const auto time = fs::last_write_time(Path("src.bin")) - std::chrono::hours(50);
    fs::last_write_time(Path("src.bin"), time);

    // The missing folders new/dir are created on the way. With true as the last argument an
    // existing target is refused, as the failure test below shows.
    EXPECT_TRUE(CopyFileEx(Path("src.bin"), Path("new/dir/dst.bin"), true));
    EXPECT_EQ(Read("new/dir/dst.bin"), std::string("a\0b\r\n", 5));
    EXPECT_EQ(fs::last_write_time(Path("new/dir/dst.bin")), time);
    EXPECT_EQ(fs::status(Path("new/dir/dst.bin")).permissions(), fs::status(Path("src.bin")).permissions());
    EXPECT_EQ(Entries(), (Vec{"new", "src.bin"}));
}

// Copying again onto the copy leaves it as it is; a target with the same
// size, mode and time but other bytes is replaced.
TEST_F(Files, CopyingOntoAnEqualCopyLeavesIt) {
    Write("src.bin", "abc");
    ASSERT_TRUE(CopyFileOverwrite(Path("src.bin"), Path("dst.bin")));
    const auto inode = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(Path("dst.bin").c_str(), &status), 0);
        return status.st_ino;
    };
    const ino_t first = inode();
    ASSERT_TRUE(CopyFileOverwrite(Path("src.bin"), Path("dst.bin")));
    EXPECT_EQ(inode(), first);

    const auto time = fs::last_write_time(Path("dst.bin"));
    Write("dst.bin", "xyz");
    // Puts the old time back after the write. Size (3 bytes), mode and time now all equal the
    // source's, so only comparing the bytes can reveal the difference.
    fs::last_write_time(Path("dst.bin"), time);
    ASSERT_TRUE(CopyFileOverwrite(Path("src.bin"), Path("dst.bin")));
    EXPECT_EQ(Read("dst.bin"), "abc");
}

TEST_F(Files, CopyFailuresRaiseWithTheReason) {
    Write("src.txt", "new");
    Write("dst.txt", "old");
    const std::string source = Path("src.txt"), target = Path("dst.txt");
    // The target exists, so the copy fails with EEXIST and "old" must remain.
    EXPECT_EQ(ExpectMessage([&] { CopyFileEx(source, target, true); }),
              "Couldn't copy file " + source + " into " + target + " because: \r\n\r\n" + std::strerror(EEXIST));
    EXPECT_EQ(Read("dst.txt"), "old");

    const std::string missing = Path("missing.txt");
    EXPECT_EQ(ExpectMessage([&] { CopyFileOverwrite(missing, target); }),
              "Couldn't copy file " + missing + " into " + target + " because: \r\n\r\n" + std::strerror(ENOENT));

    // The same two files copy without trouble here, so the refusal above came from the flag and
    // not from the files.
    EXPECT_TRUE(CopyFileOverwrite(source, target));
    EXPECT_EQ(Read("dst.txt"), "new");
}

TEST_F(Files, CopyFilesByMaskCopiesMatchingFiles) {
    Write("src/a.txt", "A");
    Write("src/b.txt", "B");
    Write("src/c.doc", "C");
    // A directory that fits the mask is skipped when copying, although ListFilesByMask counts such
    // entries.
    fs::create_directories(Path("src/d.txt"));
    Write("dst/a.txt", "old");
    EXPECT_TRUE(CopyFilesByMask(Path("src"), "*.txt", Path("dst")));
    EXPECT_EQ(Read("dst/a.txt"), "A");
    EXPECT_EQ(Read("dst/b.txt"), "B");
    EXPECT_FALSE(fs::exists(Path("dst/c.doc")));
    EXPECT_FALSE(fs::exists(Path("dst/d.txt")));
}

TEST_F(Files, CopyFilesByMaskReleasesTheWaitCursorOnFailure) {
    Write("src/a.txt", "A");
    fs::create_directories(Path("dst/a.txt"));  // a directory where the copy must go
    // Compared with the count from before, not with zero, so the test does not depend on what else
    // holds the cursor. A copy that ends in an exception must give back whatever it took.
    const int count = WaitCursor().Count();
    const std::string message = ExpectMessage([this] { CopyFilesByMask(Path("src"), "*", Path("dst")); });
    EXPECT_EQ(message, "Couldn't copy file " + Path("src/a.txt") + " into " + Path("dst/a.txt") +
                           " because: \r\n\r\n" + std::strerror(EISDIR));
    EXPECT_EQ(WaitCursor().Count(), count);
}

TEST_F(Files, CollectMissingFiles) {
    Write("here.txt", "");
    TObject object;
    TStringList names;
    names.Add(Path("here.txt"));
    // The attached object has to travel with its name into the missing list, and it is compared by
    // address. The file that exists adds neither an entry nor to the count.
    names.Add(Path("gone.txt"), &object);
    TStringList missing;
    EXPECT_EQ(CollectMissingFiles(&names, &missing), 1);
    EXPECT_EQ(Strings(missing), (Vec{Path("gone.txt")}));
    EXPECT_EQ(missing.Objects(0), &object);
}

}  // namespace
}  // namespace vessaro
