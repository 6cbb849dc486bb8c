/*
 * Follows a storage database from attaching to a file until detaching, and through the ways in
 * which attaching can fail. TestDatabase states the version it expects and records its hooks in a
 * string, from which the tests read what was called and in which order. A headless host stands in
 * for the user: it keeps the messages shown and gives the answer set beforehand. Files of other
 * versions are made by attaching a TestDatabase with another expected version. An attached file is
 * closed to others, so tests detach before they open it again.
 */
#include "platform/storage_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "foundation/host/ui_host.h"
#include "foundation/tests/program_output.h"
#include "foundation/tests/scratch_directory.h"

using namespace vessaro;
using testing_support::RunProgram;
using testing_support::ScratchDirectory;

namespace {

// A database as a program sets one up: its expected version, and a record of
// the hooks called.
class TestDatabase : public TqsStorageDatabase {
public:
    // The expected values are set before attaching, because Attach compares them with an existing
    // file and writes them into a new one.
    explicit TestDatabase(std::int32_t version = 3) {
        ExpectedInfo().SetName("TestDB");
        ExpectedInfo().SetVersion(version);
        ExpectedInfo().SetSecondNumber(77);
    }
    std::string_view ClassName() const override { return "TestDatabase"; }
    // Grows over several attachments until a test clears it.
    std::string calls;

protected:
    // Tells a newly made file from one that was already there.
    void OnAttached(bool created) override { calls += created ? "created;" : "opened;"; }
    void AfterDetach() override { calls += "detached;"; }
};

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EAbort&) {
        return "(silent stop)";
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// The version stream's bytes: the name as a short string, then version and
// second number as 32-bit little-endian integers.
std::string VersionBytes(const std::string& name, std::int32_t version, std::int32_t second) {
    // "TestDB" gives the length byte 06 and six letters. Version 3 follows as 03 00 00 00 and 77
    // as 4D 00 00 00, 15 bytes in all.
    std::string bytes(1, static_cast<char>(name.size()));
    bytes += name;
    for (std::int32_t v : {version, second})
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return bytes;
}

class StorageDatabase : public testing::Test {
protected:
    void SetUp() override {
        host_.SetOutput(nullptr);
        // The host is global and this one belongs to the fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        SetUIHost(&host_);
    }
    void TearDown() override { SetUIHost(nullptr); }

    std::string File() const { return dir_.File("data.sdb"); }
    // A database file whose version stream holds the version; only the
    // version is compared, not the name or the second number.
    void MakeFileOfVersion(std::int32_t version) {
        TestDatabase database(version);
        // A name and number that no test expects: if Attach compared them as well, the tests of a
        // matching version would fail.
        database.ExpectedInfo().SetName("Written elsewhere");
        database.ExpectedInfo().SetSecondNumber(5);
        database.Attach(File(), true, false);
        // Lets go of the file; the test could not attach to it otherwise.
        database.Detach();
    }

    ScratchDirectory dir_;
    HeadlessUserInterfaceHost host_;
};

TEST_F(StorageDatabase, AttachingToAMissingFileCreatesItWithTheVersionStream) {
    TestDatabase database;
    // The directory "sub" does not exist yet; attaching creates it along with the file. The second
    // argument allows creating, the third asks for read-only access.
    database.Attach(dir_.File("sub/data.sdb"), true, false);
    EXPECT_EQ(database.calls, "created;");
    EXPECT_TRUE(database.IsAttached());
    // For a new file the found information equals the expected one.
    EXPECT_EQ(database.FoundInfo().GetName(), "TestDB");
    EXPECT_EQ(database.FoundInfo().SecondNumber(), 77);
    // The file must be released before it is opened directly below.
    database.Detach();
    EXPECT_EQ(database.calls, "created;detached;");

    auto root = TqsRootStorage::Open(dir_.File("sub/data.sdb"), StorageAccessMode::Read);
    std::vector<CompoundElementInfo> elements;
    ASSERT_EQ(root->Storage()->Enumerate(elements), S_OK);
    // A new database holds the version stream and nothing else.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].name, "_sys__DatabaseInfo");
    auto stream = root->OpenStream("_sys__DatabaseInfo", StorageAccessMode::Read);
    std::string bytes(static_cast<std::size_t>(stream->Stream()->GetSize()), '\0');
    stream->Stream()->Read(bytes.data(), stream->Stream()->GetSize());
    EXPECT_EQ(bytes, VersionBytes("TestDB", 3, 77));
}

std::string Hex(const std::string& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    // As unsigned values, bytes from 80 upwards cannot give a negative index into the digits.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// olefile is a reader of its own, sharing no code with the library that
// writes our files.
TEST_F(StorageDatabase, AnIndependentReaderSeesTheStreamsAndBytes) {
    const char* kPython = "/usr/bin/python3";
    // Importing the module in a trial run shows whether it is there; a missing interpreter skips
    // the test as well.
    if (::access(kPython, X_OK) != 0 || !RunProgram({kPython, "-c", "import olefile"}))
        GTEST_SKIP() << "python3-olefile is not installed";
    {
        TestDatabase database;
        database.Attach(File(), true, false);
        auto sub = database.GetRootStorage()->CreateSubStorage("Units", StorageAccessMode::ReadWrite);
        TqsDatabaseInfo other;
        // Only the name is set. Version and second number keep their starting value of 1, as the
        // expected bytes below show.
        other.SetName("Nested");
        L1SaveObjectToItsOwnStream(&other, sub.get(), "Info");
        // The sub-storage is let go before Detach closes the root it belongs to.
        sub.reset();
        database.Detach();
    }
    // Lists storages and streams in sorted order, with sizes for streams and a dash for storages,
    // then dumps both information streams in hex.
    const char* script =
        "import olefile, sys\n"
        "f = olefile.OleFileIO(sys.argv[1])\n"
        "for e in sorted(f.listdir(streams=True, storages=True)):\n"
        "    p = '/'.join(e)\n"
        "    print(p, f.get_size(p) if f.get_type(p) == olefile.STGTY_STREAM else '-')\n"
        "print(f.openstream('_sys__DatabaseInfo').read().hex())\n"
        "print(f.openstream('Units/Info').read().hex())\n";
    const auto output = RunProgram({kPython, "-c", script, File()});
    ASSERT_TRUE(output);
    // Units sorts before _sys__DatabaseInfo because capitals precede the underscore in ASCII. Both
    // streams have 15 bytes, as both names have six letters: 1 + 6 + 4 + 4.
    EXPECT_EQ(*output, "Units -\nUnits/Info 15\n_sys__DatabaseInfo 15\n" + Hex(VersionBytes("TestDB", 3, 77)) +
                           "\n" + Hex(VersionBytes("Nested", 1, 1)) + "\n");
}

TEST_F(StorageDatabase, ReadOnlyAttachOfTheSameVersionWritesNothing) {
    MakeFileOfVersion(3);
    struct stat before {};
    ASSERT_EQ(::stat(File().c_str(), &before), 0);
    const std::string bytes = dir_.Read("data.sdb");
    TestDatabase database;
    database.Attach(File(), false, true);
    EXPECT_EQ(database.calls, "opened;");
    EXPECT_EQ(database.GetRootStorage()->AccessMode(), StorageAccessMode::Read);
    database.Detach();
    EXPECT_EQ(database.calls, "opened;detached;");
    struct stat after {};
    ASSERT_EQ(::stat(File().c_str(), &after), 0);
    // The same inode rules out a new file put in place of the old one, and the comparison below
    // rules out a change within it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(dir_.Read("data.sdb"), bytes);
}

TEST_F(StorageDatabase, AttachFailuresAndTheirTexts) {
    const std::string text = dir_.Write("plain.sdb", "not a compound file");
    TestDatabase database;
    // An existing file of another kind is not overwritten, even though creating is allowed.
    EXPECT_EQ(MessageOf([&] { database.Attach(text, true, false); }),
              "The Persistent Objects System should attach to the Structured Storage file: " + text +
                  ", \r\nbut this file was not a storage file, but exists as a \"normal\" file. In case this is a "
                  "valuable file, move it, else just delete it.");
    // With creating not allowed, a missing file is an error and is not made.
    EXPECT_EQ(MessageOf([&] { database.Attach(File(), false, false); }),
              "The Persistent Objects System couldn't attach to the Structured Storage Database file: " + File() +
                  ". Probably because the file doesn't exist.");
    EXPECT_FALSE(database.IsAttached());
    // The path of the last attempt is kept although attaching failed.
    EXPECT_EQ(database.FileName(), File());
    EXPECT_THROW(database.Attach(text, true, false), E_QSPersistentObjects);

    TestDatabase fresh;
    // No attach was attempted on this object. The message starts with the class name, which
    // ClassName() provides.
    EXPECT_EQ(MessageOf([&] { fresh.GetRootStorage(); }),
              "Precondition violated in: TestDatabase.GetRootStorage\r\n\r\nMust have been attached to a database "
              "before accessing the RootStorage property.\r\n\r\nThis is most likely a bug!\r\n\r\nContact support "
              "if this event is utterly surprising!");
}

TEST_F(StorageDatabase, ASecondDatabaseCannotOpenAnAttachedFile) {
    MakeFileOfVersion(3);
    // Both ask for read-only access, and still only one may hold the file at a time.
    TestDatabase first, second;
    first.Attach(File(), false, true);
    EXPECT_EQ(MessageOf([&] { second.Attach(File(), false, true); }),
              "Fatal error [ssOpenDocFileError] occurred when doing operation on storage: " + File() + ".\r\n\r\n" +
                  "The file " + File() + " is being used by another program.");
    EXPECT_FALSE(second.IsAttached());
    first.Detach();
    // Works on the object that was refused before: a failed attach leaves it usable, and the first
    // database's Detach has freed the file.
    second.Attach(File(), false, true);
    EXPECT_TRUE(second.IsAttached());
}

TEST_F(StorageDatabase, ATooNewFileIsRefusedSilentlyAfterTheMessage) {
    MakeFileOfVersion(4);
    // The file has version 4 and the program knows 3, so the file is newer.
    TestDatabase database(3);
    // The user learns the reason from the host's message; the exception that follows only ends the
    // operation.
    EXPECT_EQ(MessageOf([&] { database.Attach(File(), false, false); }), "(silent stop)");
    ASSERT_FALSE(host_.Shown().empty());
    // The name in the message is the expected one, TestDB, not the "Written elsewhere" stored in
    // the file.
    EXPECT_EQ(host_.Shown().back(),
              "This program tried to attach to a \"too new\" version of database (TestDB). Please get a newer build "
              "of this program to read this new version.");
    EXPECT_FALSE(database.IsAttached());

    // A message of the program's own takes the place of the standard text.
    database.ExpectedInfo().SetTooNewMessage("Update the browser.");
    EXPECT_EQ(MessageOf([&] { database.Attach(File(), false, false); }), "(silent stop)");
    EXPECT_EQ(host_.Shown().back(), "Update the browser.");
}

TEST_F(StorageDatabase, AnOldFileIsRefusedUnlessItMayBeRecreated) {
    MakeFileOfVersion(2);
    TestDatabase database(3);
    // Version 2 is older than 3 and no recreation has been allowed, so nothing is asked and the
    // file is refused.
    EXPECT_EQ(MessageOf([&] { database.Attach(File(), false, false); }), "(silent stop)");
    EXPECT_EQ(host_.Shown().back(),
              "This program tried to attach to an old version of database (TestDB). Please rebuild this database "
              "with the appropriate tool/application before trying to attach to/open it again.");
    EXPECT_FALSE(database.IsAttached());

    database.ExpectedInfo().SetRecreateWithQuestion(true);
    // Recreating throws away the file's contents, so a refused question must end like any other
    // refusal.
    host_.SetAnswer(HeadlessAnswer::Cancel);
    EXPECT_EQ(MessageOf([&] { database.Attach(File(), false, false); }), "(silent stop)");
    EXPECT_EQ(host_.Shown().back(),
              "The database (TestDB) you are attaching to is of an old version.\r\n\r\nPlease press 'ok' to recreate "
              "it from scratch.\r\n(No essential data will be lost, it will be completely rebuilt.)");
    EXPECT_FALSE(database.IsAttached());

    host_.SetAnswer(HeadlessAnswer::Affirmative);
    // Clears what the refused attempts may have recorded, so that only the next one is seen.
    database.calls.clear();
    database.Attach(File(), false, false);
    // The old file is let go before the new one is made. OnAttached runs just once, for the new
    // file, so a program does not get to work on old contents.
    EXPECT_EQ(database.calls, "detached;created;");
    EXPECT_EQ(database.FoundInfo().Version(), 3);
    // The reader below could not attach while this one still holds the file.
    database.Detach();

    TestDatabase reader(3);
    reader.Attach(File(), false, true);
    // A plain read-only attach now succeeds, so the new version did reach the file.
    EXPECT_EQ(reader.calls, "opened;");
}

TEST_F(StorageDatabase, SilentRecreationAsksNothing) {
    MakeFileOfVersion(1);
    // The number of messages before attaching; finding the same number afterwards proves that
    // nothing was asked or shown.
    const std::size_t shown = host_.Shown().size();
    TestDatabase database(3);
    database.ExpectedInfo().SetRecreateSilently(true);
    database.Attach(File(), false, false);
    EXPECT_EQ(database.calls, "detached;created;");
    EXPECT_EQ(host_.Shown().size(), shown);
}

TEST_F(StorageDatabase, AFileWithoutTheVersionStreamCannotBeAttached) {
    // The returned root is dropped at once, which closes the file. What remains is a valid storage
    // without any stream.
    TqsRootStorage::Create(File(), StorageAccessMode::ReadWrite);
    TestDatabase database;
    // The message is built in layers, from the database down to the stream and the reason, and
    // each layer names the file so that it can be understood on its own.
    EXPECT_EQ(MessageOf([&] { database.Attach(File(), false, false); }),
              "Couldn't load database/version info for this structured storage file: " + File() +
                  ".\r\nDepending upon which type of database this is, you may want to delete and regenerate it."
                  "\r\n\r\nProblem occurred while trying to load the stream named: _sys__DatabaseInfo inside the "
                  "file: " +
                  File() +
                  ".\r\n\r\nFatal error [ssOpenStreamError]  occurred when doing operation on stream: "
                  "_sys__DatabaseInfo inside the file: " +
                  File() + ".\r\n\r\n_sys__DatabaseInfo could not be found.");
    EXPECT_FALSE(database.IsAttached());
}

}  // namespace
