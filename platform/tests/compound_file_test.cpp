/*
 * Checks the compound file layer by writing a small sample file to a scratch directory, opening it
 * again and comparing names, sizes, bytes and result codes. The first tests work through storage
 * and stream handles and cover locking, commits, access modes and the life of a handle. The later
 * ones work on raw bytes: a fixture keeps the sample in memory and finds its tables, a test
 * patches or cuts a copy, and the copy goes to the reader and in some tests to CheckCompoundFile
 * too. A root handle holds the lock on its file, so it must be released before the same file can
 * be opened again.
 */
#include "platform/compound_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/tests/scratch_directory.h"
#include "platform/compound_file_check.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

using StorageP = IntfPtr<CompoundStorage>;
using StreamP = IntfPtr<CompoundStream>;

// Moves to position 0 first, so the result is the whole stream wherever its position stood. The
// position is not put back afterwards.
std::string ReadAll(CompoundStream& stream) {
    std::string bytes(static_cast<std::size_t>(stream.GetSize()), '\0');
    stream.SetPosition(0);
    std::int64_t done = 0;
    EXPECT_EQ(stream.ReadBytes(bytes.data(), stream.GetSize(), done), S_OK);
    return bytes;
}

// Creating over an existing name replaces that stream, which the commit tests use to change
// "small". The handle is released on return, so the caller can open the stream again at once. A
// failed ASSERT leaves only this helper; the calling test goes on.
void WriteStream(CompoundStorage& storage, const std::string& name, const std::string& bytes) {
    StreamP stream;
    ASSERT_EQ(storage.CreateStream(name, StorageAccessMode::ReadWrite, stream), S_OK);
    stream->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// The bytes repeat after 251 positions, a length that does not divide evenly into sectors, so two
// sectors of a 9000-byte stream hold different bytes and a swapped one shows up. With seed 1 the
// stream begins 1, 32, 63.
std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed)) % 251);
    return bytes;
}

// A file with a large stream (regular sectors), small ones (mini sectors)
// and a sub-storage.
std::string WriteSample(const ScratchDirectory& dir) {
    const std::string file = dir.File("sample.cfb");
    StorageP root;
    EXPECT_EQ(CreateCompoundFile(file, StorageAccessMode::ReadWrite, root), S_OK);
    // The format's usual limit for mini sectors is 4096 bytes: 9000 lies above it and fills 18
    // sectors of 512 bytes, while 100 and 700 lie below it.
    WriteStream(*root, "Big", Pattern(9000, 1));
    WriteStream(*root, "small", Pattern(100, 2));
    StorageP sub;
    EXPECT_EQ(root->CreateStorage("Sub", StorageAccessMode::ReadWrite, sub), S_OK);
    WriteStream(*sub, "Inner", Pattern(700, 3));
    WriteStream(*sub, "Empty", "");
    sub.reset();
    // Without this commit the streams would not be in the file. The root handle goes away at the
    // return, which gives up the lock so that the caller can open the file.
    EXPECT_EQ(root->Commit(), S_OK);
    return file;
}

TEST(CompoundFile, TreeAndBytesSurviveAFileRoundTrip) {
    ScratchDirectory dir;
    const std::string file = WriteSample(dir);
    StorageP root;
    ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::Read, root), S_OK);
    std::vector<CompoundElementInfo> elements;
    ASSERT_EQ(root->Enumerate(elements), S_OK);
    ASSERT_EQ(elements.size(), 3u);
    // The creation order was Big, small, Sub. The listing follows the sort order of the directory
    // instead, where shorter names come first.
    EXPECT_EQ(elements[0].name, "Big");
    EXPECT_EQ(elements[1].name, "Sub");
    EXPECT_TRUE(elements[1].isStorage);
    EXPECT_EQ(elements[2].name, "small");
    EXPECT_EQ(elements[2].size, 100);

    StreamP stream;
    ASSERT_EQ(root->OpenStream("BIG", StorageAccessMode::Read, stream), S_OK);  // names ignore case
    EXPECT_EQ(ReadAll(*stream), Pattern(9000, 1));
    StorageP sub;
    ASSERT_EQ(root->OpenStorage("sub", StorageAccessMode::Read, sub), S_OK);
    ASSERT_EQ(sub->OpenStream("Inner", StorageAccessMode::Read, stream), S_OK);
    EXPECT_EQ(ReadAll(*stream), Pattern(700, 3));
    ASSERT_EQ(sub->OpenStream("Empty", StorageAccessMode::Read, stream), S_OK);
    // A stream without bytes is still an element of its own and can be opened; only its size tells
    // that it is empty.
    EXPECT_EQ(stream->GetSize(), 0);
}

TEST(CompoundFile, FileIsOpenExclusivelyUntilItsRootIsReleased) {
    ScratchDirectory dir;
    const std::string file = WriteSample(dir);
    StorageP first, second;
    ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::ReadWrite, first), S_OK);
    // The lock also works inside one process, and asking for mere read access does not get round
    // it. Creating is refused as well, so a file in use is not replaced by an empty one.
    EXPECT_EQ(OpenCompoundFile(file, StorageAccessMode::Read, second), STG_E_SHAREVIOLATION);
    EXPECT_EQ(CreateCompoundFile(file, StorageAccessMode::ReadWrite, second), STG_E_SHAREVIOLATION);
    // A commit puts a new file in place; the lock goes with it.
    WriteStream(*first, "more", "x");
    ASSERT_EQ(first->Commit(), S_OK);
    EXPECT_EQ(OpenCompoundFile(file, StorageAccessMode::Read, second), STG_E_SHAREVIOLATION);
    first.reset();
    EXPECT_EQ(OpenCompoundFile(file, StorageAccessMode::Read, second), S_OK);
}

TEST(CompoundFile, ChangesReachTheFileOnlyByCommit) {
    ScratchDirectory dir;
    const std::string file = WriteSample(dir);
    const std::string before = dir.Read("sample.cfb");
    {
        StorageP root;
        ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::ReadWrite, root), S_OK);
        WriteStream(*root, "small", "changed");
    }
    // The block above released its root without a commit, so the replaced "small" was dropped and
    // the file has its old bytes.
    EXPECT_EQ(dir.Read("sample.cfb"), before);
    {
        StorageP root;
        ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::ReadWrite, root), S_OK);
        EXPECT_EQ(root->Commit(), S_OK);  // nothing changed: nothing written
    }
    EXPECT_EQ(dir.Read("sample.cfb"), before);
}

// A commit whose tree writes the bytes the file holds leaves the file (and
// its lock) as it is; other bytes replace it.
TEST(CompoundFile, ACommitOfTheSameBytesLeavesTheFile) {
    ScratchDirectory dir;
    const std::string file = WriteSample(dir);
    // Comparing bytes could not tell a file left alone from one rewritten with the same content.
    // The inode number can, because a commit that writes puts a new file in place of the old one.
    const auto inode = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return status.st_ino;
    };
    const ino_t first = inode();
    StorageP root;
    ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::ReadWrite, root), S_OK);
    // These are the very bytes WriteSample stored, so the stream has been replaced in the tree,
    // yet the tree as a whole comes out the same as the file.
    WriteStream(*root, "small", Pattern(100, 2));
    EXPECT_EQ(root->Commit(), S_OK);
    EXPECT_EQ(inode(), first);
    StorageP second;
    EXPECT_EQ(OpenCompoundFile(file, StorageAccessMode::Read, second), STG_E_SHAREVIOLATION) << "still locked";
    WriteStream(*root, "small", "changed");
    EXPECT_EQ(root->Commit(), S_OK);
    EXPECT_NE(inode(), first);
    EXPECT_EQ(OpenCompoundFile(file, StorageAccessMode::Read, second), STG_E_SHAREVIOLATION) << "still locked";
    root.reset();
    ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::Read, second), S_OK);
    StreamP stream;
    ASSERT_EQ(second->OpenStream("small", StorageAccessMode::Read, stream), S_OK);
    EXPECT_EQ(ReadAll(*stream), "changed");
}

TEST(CompoundFile, OpeningFilesThatAreNoCompoundFiles) {
    ScratchDirectory dir;
    dir.Write("text.txt", "just some text that is long enough to be anything");
    StorageP root;
    // A file that exists but is no compound file gets this code, despite its name. IsDamageCode
    // accepts it for the same reason.
    EXPECT_EQ(OpenCompoundFile(dir.File("text.txt"), StorageAccessMode::Read, root), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(OpenCompoundFile(dir.File("missing.cfb"), StorageAccessMode::Read, root), STG_E_FILENOTFOUND);
    EXPECT_EQ(OpenCompoundFile(dir.File("no/dir.cfb"), StorageAccessMode::Read, root), STG_E_PATHNOTFOUND);
    // S_FALSE is a success code that means no, so a caller has to compare with S_OK; a test for
    // success alone would take the text file for a compound file. A missing file gives an error
    // code instead.
    EXPECT_EQ(IsCompoundFile(dir.File("text.txt")), S_FALSE);
    EXPECT_EQ(IsCompoundFile(dir.File("missing.cfb")), STG_E_FILENOTFOUND);
    EXPECT_EQ(root, nullptr);
}

TEST(CompoundFile, ElementRules) {
    ScratchDirectory dir;
    const std::string file = WriteSample(dir);
    StorageP root;
    ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::ReadWrite, root), S_OK);
    StreamP stream, other;

    EXPECT_EQ(root->CreateStream(std::string(31, 'n'), StorageAccessMode::ReadWrite, stream), S_OK);
    EXPECT_EQ(root->CreateStream(std::string(32, 'n'), StorageAccessMode::ReadWrite, stream), STG_E_INVALIDNAME);
    // The limit counts UTF-16 units: a character past U+FFFF takes two.
    std::string accents, faces;
    // The accented letter takes two bytes in UTF-8 but one UTF-16 unit, so 62 bytes make 31 units
    // and fit. Each face takes four bytes and two units: 15 of them make 30, one "n" fills the
    // limit of 31, and a second one passes it.
    for (int i = 0; i < 31; ++i) accents += "\xC3\xA9";
    for (int i = 0; i < 15; ++i) faces += "\xF0\x9F\x98\x80";
    EXPECT_EQ(root->CreateStream(accents, StorageAccessMode::ReadWrite, stream), S_OK);
    EXPECT_EQ(root->CreateStream(faces + "n", StorageAccessMode::ReadWrite, stream), S_OK);
    EXPECT_EQ(root->CreateStream(faces + "nn", StorageAccessMode::ReadWrite, stream), STG_E_INVALIDNAME);
    // A broken UTF-8 sequence is read as Windows-1252: 31 bytes, 31 characters.
    EXPECT_EQ(root->CreateStream(std::string(30, 'w') + "\xF0", StorageAccessMode::ReadWrite, stream), S_OK);
    for (const char* bad : {"", "a/b", "a\\b", "a:b", "a!b"})
        EXPECT_EQ(root->CreateStream(bad, StorageAccessMode::ReadWrite, stream), STG_E_INVALIDNAME) << bad;
    EXPECT_EQ(root->OpenStream("Sub", StorageAccessMode::Read, stream), STG_E_FILENOTFOUND);  // a storage

    ASSERT_EQ(root->OpenStream("small", StorageAccessMode::Read, stream), S_OK);
    // An open element is held exclusively, whatever the case of the name used to reach it. While
    // the first handle lives, the stream can be neither opened a second time nor replaced.
    EXPECT_EQ(root->OpenStream("SMALL", StorageAccessMode::Read, other), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->CreateStream("small", StorageAccessMode::ReadWrite, other), STG_E_ACCESSDENIED);
    std::int64_t done = 0;
    // The root is open for writing, but the mode given to OpenStream decides here. WriteBytes
    // reports the refusal as a code, Write raises it as an exception.
    EXPECT_EQ(stream->WriteBytes("x", 1, done), STG_E_ACCESSDENIED);
    EXPECT_THROW(stream->Write("x", 1), E_OrvikdataOleError);

    StorageP readOnlySub;
    ASSERT_EQ(root->OpenStorage("Sub", StorageAccessMode::Read, readOnlySub), S_OK);
    // A storage opened for reading limits what is reached through it: its streams cannot be opened
    // for writing, and creating one is refused even in Read mode, since that would change the
    // storage.
    EXPECT_EQ(readOnlySub->OpenStream("Inner", StorageAccessMode::ReadWrite, other), STG_E_ACCESSDENIED);
    EXPECT_EQ(readOnlySub->CreateStream("New", StorageAccessMode::Read, other), STG_E_ACCESSDENIED);

    // Handles of a released file are dead.
    root.reset();
    char byte;
    // The two handles still hold their objects after the root is gone, so the calls arrive and are
    // answered with STG_E_REVERTED.
    EXPECT_EQ(stream->ReadBytes(&byte, 1, done), STG_E_REVERTED);
    EXPECT_EQ(readOnlySub->OpenStream("Inner", StorageAccessMode::Read, other), STG_E_REVERTED);
}

TEST(CompoundFile, ReplacedElementsAreDeadAndNamesMayBeWindows1252) {
    ScratchDirectory dir;
    const std::string file = WriteSample(dir);
    {
        StorageP root, sub;
        ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::ReadWrite, root), S_OK);
        ASSERT_EQ(root->OpenStorage("Sub", StorageAccessMode::ReadWrite, sub), S_OK);
        StreamP inner;
        ASSERT_EQ(sub->OpenStream("Inner", StorageAccessMode::ReadWrite, inner), S_OK);
        sub.reset();
        // The stream "inner" is still open at this point and does not stop the replacement. It
        // belongs to the storage just removed, so writing to it raises.
        ASSERT_EQ(root->CreateStorage("Sub", StorageAccessMode::ReadWrite, sub), S_OK);
        EXPECT_THROW(inner->Write("x", 1), E_OrvikdataOleError);
        // The byte E9 would begin a three-byte UTF-8 sequence, but nothing follows it, so the name
        // is read as Windows-1252. Enumerate later gives the letter back in UTF-8, as C3 A9.
        WriteStream(*sub, "Caf\xE9", "latin");
        ASSERT_EQ(root->Commit(), S_OK);
    }
    StorageP root, sub;
    ASSERT_EQ(OpenCompoundFile(file, StorageAccessMode::Read, root), S_OK);
    ASSERT_EQ(root->OpenStorage("Sub", StorageAccessMode::Read, sub), S_OK);
    std::vector<CompoundElementInfo> elements;
    ASSERT_EQ(sub->Enumerate(elements), S_OK);
    // Creating "Sub" anew started from an empty storage, so the earlier "Inner" and "Empty" are
    // gone.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].name, "Caf\xC3\xA9");
    StreamP stream;
    EXPECT_EQ(sub->OpenStream("Caf\xE9", StorageAccessMode::Read, stream), S_OK);
}

// ------------------------------------------------------------ damaged files

std::uint32_t Get32(const std::string& b, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
// Overwrites four bytes in place and never lengthens the string, so the offset must leave room for
// all four.
void Put32(std::string& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// Opening never crashes: it fails with a code, or gives a tree whose every
// stream can be read.
HRESULT OpenAndReadEverything(const std::string& file) {
    StorageP root;
    const HRESULT result = OpenCompoundFile(file, StorageAccessMode::Read, root);
    if (result != S_OK) return result;
    // Walks the tree with a list of open storages instead of recursion. The variable root keeps
    // its handle until the end, because the handles below it stop working once the root is
    // released.
    std::vector<StorageP> pending{root};
    while (!pending.empty()) {
        StorageP storage = pending.back();
        pending.pop_back();
        std::vector<CompoundElementInfo> elements;
        EXPECT_EQ(storage->Enumerate(elements), S_OK);
        for (const auto& e : elements) {
            if (e.isStorage) {
                StorageP sub;
                // An element that cannot be opened, for example because its name was damaged, is
                // passed over; one that opens must also read.
                if (storage->OpenStorage(e.name, StorageAccessMode::Read, sub) == S_OK) pending.push_back(sub);
            } else {
                StreamP stream;
                if (storage->OpenStream(e.name, StorageAccessMode::Read, stream) == S_OK) {
                    // ReadAll sizes its result from GetSize, so this compares the stream's own
                    // size with the one in the listing. The read itself is checked inside ReadAll.
                    EXPECT_EQ(ReadAll(*stream).size(), static_cast<std::size_t>(e.size));
                }
            }
        }
    }
    return S_OK;
}

// The codes a damaged file may give: the first for bad header values, the second for broken chains
// or directory entries, the third for bytes not recognised as a compound file. Another code, such
// as STG_E_FILENOTFOUND, counts as a failure of the test.
bool IsDamageCode(HRESULT code) {
    return code == STG_E_INVALIDHEADER || code == STG_E_DOCFILECORRUPT || code == STG_E_FILEALREADYEXISTS;
}

class DamagedCompoundFile : public testing::Test {
protected:
    void SetUp() override {
        WriteSample(dir_);
        original_ = dir_.Read("sample.cfb");
        // fatOffset_ is taken from the first entry of the sector list in the header, so it covers
        // the whole allocation table only when there is a single sector. If this fails, the test
        // body does not run.
        ASSERT_EQ(Get32(original_, 0x2C), 1u) << "the sample has one allocation-table sector";
        // The header takes the first 512 bytes and sector n follows at 512 + 512 * n, so sector 0
        // starts at 512 and sector 3 at 2048.
        fatOffset_ = 512 + 512 * std::size_t{Get32(original_, 0x4C)};
        directoryOffset_ = 512 + 512 * std::size_t{Get32(original_, 0x30)};
    }
    // The sample itself stays untouched; each call overwrites damaged.cfb. That works because
    // OpenAndReadEverything has released its handles, and with them the lock, by the time it
    // returns.
    HRESULT Open(const std::string& bytes) { return OpenAndReadEverything(dir_.Write("damaged.cfb", bytes)); }
    std::string Check(const std::string& bytes) { return CheckCompoundFile(bytes).problem; }
    // The directory entry of the element with that ASCII name.
    std::size_t Entry(const std::string& name) {
        // Steps through the 128-byte entries by position and does not follow the sector chain. One
        // sector holds four entries, so later ones are found only if the directory's sectors lie
        // next to each other.
        for (std::size_t at = directoryOffset_; at + 128 <= original_.size(); at += 128) {
            std::string entryName;
            // Names are stored in UTF-16, so an ASCII letter is the first byte of each pair. The
            // zero wanted after the last letter keeps a short name from matching the start of a
            // longer one.
            for (std::size_t i = 0; i < name.size(); ++i) entryName += original_[at + 2 * i];
            if (entryName == name && original_[at + 2 * name.size()] == 0) return at;
        }
        ADD_FAILURE() << name;
        return 0;
    }

    ScratchDirectory dir_;
    std::string original_;
    std::size_t fatOffset_ = 0, directoryOffset_ = 0;
};

TEST_F(DamagedCompoundFile, TheUntouchedSamplePassesTheCheck) {
    EXPECT_EQ(CheckCompoundFile(original_).code, S_OK) << Check(original_);
    EXPECT_EQ(Open(original_), S_OK);
}

TEST_F(DamagedCompoundFile, EveryTruncationFailsCleanly) {
    // The sizes run 0, 61, 122 and so on. As 61 is odd, the cuts fall at many places inside
    // sectors and not just at their borders. The empty file is included and must give a damage
    // code too.
    for (std::size_t size = 0; size < original_.size(); size += 61)
        EXPECT_TRUE(IsDamageCode(Open(original_.substr(0, size)))) << size;
}

TEST_F(DamagedCompoundFile, DamagedStructuresAreNamed) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* problem;
        HRESULT code;
    };
    const std::size_t big = Entry("Big"), small = Entry("small"), sub = Entry("Sub");
    // An entry keeps its first sector at 0x74 and its size at 0x78. For "Big" the number counts
    // regular sectors, for "small" mini sectors, so the two loops below are made in different
    // tables.
    const std::uint32_t bigStart = Get32(original_, big + 0x74);
    const std::uint32_t smallStart = Get32(original_, small + 0x74);
    const std::uint32_t miniFat = Get32(original_, 0x3C);
    // Each case damages one field. A chain loops when the table entry of a sector, at four bytes
    // per sector, names that sector itself. A size of 9500 needs 19 sectors, but the 18 of "Big"
    // hold 9216 bytes. The directory loop makes "Sub" its own child by storing its entry index,
    // the distance from the directory start divided by 128.
    const std::vector<Case> cases = {
        {"sector size", [](std::string& b) { b[0x1E] = 20; }, "sector size 2^20 is not 512 or 4096 bytes",
         STG_E_INVALIDHEADER},
        {"allocation-table count", [](std::string& b) { Put32(b, 0x2C, 0x40000000); },
         "the header announces 1073741824 allocation-table sectors", STG_E_INVALIDHEADER},
        {"directory start", [](std::string& b) { Put32(b, 0x30, 0x00FFFFFF); },
         "the directory refers to sector 16777215 outside the allocation table", STG_E_DOCFILECORRUPT},
        {"looping chain", [&](std::string& b) { Put32(b, fatOffset_ + 4 * bigStart, bigStart); },
         "loops or shares sector", STG_E_DOCFILECORRUPT},
        {"huge stream size", [&](std::string& b) { Put32(b, big + 0x78, 0xFFFFFFF0u); },
         "has a size of 4294967280 bytes, more than the file's", STG_E_DOCFILECORRUPT},
        {"stream longer than its chain", [&](std::string& b) { Put32(b, big + 0x78, 9500); },
         "chain is shorter than its size", STG_E_DOCFILECORRUPT},
        {"directory loop", [&](std::string& b) { Put32(b, sub + 0x4C, static_cast<std::uint32_t>((sub - directoryOffset_) / 128)); },
         "is reached twice", STG_E_DOCFILECORRUPT},
        {"link beyond the directory", [&](std::string& b) { Put32(b, sub + 0x44, 5000); },
         "links to entry 5000 beyond the directory", STG_E_DOCFILECORRUPT},
        {"mini chain loop",
         [&](std::string& b) { Put32(b, 512 + 512 * std::size_t{miniFat} + 4 * smallStart, smallStart); },
         "loops or shares mini sector", STG_E_DOCFILECORRUPT},
        {"root with siblings", [&](std::string& b) { Put32(b, directoryOffset_ + 0x48, 1); },
         "the root entry has siblings", STG_E_DOCFILECORRUPT},
        {"entry type", [&](std::string& b) { b[small + 0x42] = 7; }, "has type 7", STG_E_DOCFILECORRUPT},
    };
    for (const Case& c : cases) {
        std::string bytes = original_;
        c.damage(bytes);
        const CompoundFileCheck check = CheckCompoundFile(bytes);
        EXPECT_EQ(check.code, c.code) << c.what;
        // Looks for a part of the text only, since the full message may also carry names or
        // numbers that depend on the sample's layout.
        EXPECT_NE(check.problem.find(c.problem), std::string::npos) << c.what << ": " << check.problem;
        // The reader has to give the same code as the checker for the same bytes.
        EXPECT_EQ(Open(bytes), c.code) << c.what;
    }
}

// Words of the header, the allocation table and the directory set to values
// a hostile file would use.
TEST_F(DamagedCompoundFile, HostileWordsNeverCrashTheReader) {
    std::vector<std::size_t> offsets;
    // Starts behind the file signature, so that the files are still taken for compound files. The
    // step of two with four-byte writes also reaches 16-bit fields. With 42 offsets here and 128
    // in each of the next two loops, 298 places times three values make 894 files.
    for (std::size_t at = 0x18; at < 0x4C + 4 * 8; at += 2) offsets.push_back(at);
    for (std::size_t at = fatOffset_; at < fatOffset_ + 512; at += 4) offsets.push_back(at);
    for (std::size_t at = directoryOffset_; at < directoryOffset_ + 512; at += 4) offsets.push_back(at);
    for (std::size_t at : offsets) {
        for (std::uint32_t value : {0u, 0x7FFFFFFFu, 0xFFFFFFFEu}) {
            std::string bytes = original_;
            Put32(bytes, at, value);
            const HRESULT result = Open(bytes);
            // Some words do not matter to the reader, so S_OK is a valid result, but then the
            // streams that opened have also been read.
            EXPECT_TRUE(result == S_OK || IsDamageCode(result)) << at << " " << value << " " << result;
        }
    }
}

TEST_F(DamagedCompoundFile, ScatteredByteDamageNeverCrashesTheReader) {
    // The fixed start value makes the 300 rounds the same on each run, so the round number in a
    // failure message is enough to repeat it.
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1103515245u + 12345u; };
    for (int round = 0; round < 300; ++round) {
        std::string bytes = original_;
        // The top two bits give 0 to 3, so a round damages one to four bytes. The shifts use the
        // high bits because the low bits of such a generator repeat after few steps.
        for (int n = 1 + static_cast<int>(next() >> 30); n > 0; --n)
            bytes[(next() >> 8) % bytes.size()] = static_cast<char>(next() >> 24);
        const HRESULT result = Open(bytes);
        EXPECT_TRUE(result == S_OK || IsDamageCode(result)) << round << " " << result;
    }
}

}  // namespace
