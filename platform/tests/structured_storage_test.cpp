/*
 * Exercises the structured storage classes on real compound files in a scratch directory, each
 * test writing what it then reads back or provokes an error from. The error tests compare whole
 * message texts, so wording, spacing and line breaks are part of the contract. Elements have to be
 * released before they are opened again, which is why many tests close a root or stream by a block
 * or a reset halfway through. The last tests cover item names too long for a storage element:
 * first the shortening rule alone, then the lookup through a mapping list stored in the file.
 */
#include "platform/structured_storage.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/base/string_list.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/storage_names.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

// Turns a raised Exception into its text, so one EXPECT_EQ checks both that the action raised and
// what it said. The fixed text returned otherwise matches none of the expected messages, so an
// action that wrongly succeeds fails the comparison. An exception of another type passes through
// and fails the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// A minimal persistent object for the save and load tests. One ReadWrite serves both directions,
// so the order of its calls is the stream layout: the base part first, then x.
class TqsPoint : public TqsNamedPersistentObject {
public:
    static constexpr std::string_view kClassName = "TqsPoint";
    std::string_view ClassName() const override { return kClassName; }
    void ReadWrite(IqsFiler& filer) override {
        TqsNamedPersistentObject::ReadWrite(filer);
        filer.HandleInteger(x);
    }
    std::int32_t x = 0;
};

class StructuredStorage : public testing::Test {
protected:
    // Gives the same path at each call within a test, so a root can be closed and reopened by
    // calling it again. Each test has its own fixture object and with it its own scratch directory
    // member.
    std::string File() const { return dir_.File("store.cfb"); }
    ScratchDirectory dir_;
};

TEST_F(StructuredStorage, ErrorTextsNameTheOperationTheElementAndTheFile) {
    const std::string file = File();
    {
        // The block releases the root at its end; the file must be closed before it can be opened
        // again below.
        auto root = TqsRootStorage::Create(file, StorageAccessMode::ReadWrite);
        root->CreateSubStorage("Sub", StorageAccessMode::ReadWrite);
        root->Commit();
    }
    EXPECT_EQ(MessageOf([&] { TqsRootStorage::Open(dir_.File("missing.cfb"), StorageAccessMode::Read); }),
              "Fatal error [ssOpenDocFileError] occurred when doing operation on storage: " + dir_.File("missing.cfb") +
                  ".\r\n\r\n" + dir_.File("missing.cfb") + " could not be found.");

    // This root stays open to the end of the test. The next check depends on it: the second open
    // of the same file is refused because this one still holds it.
    auto root = TqsRootStorage::Open(file, StorageAccessMode::ReadWrite);
    EXPECT_EQ(MessageOf([&] { TqsRootStorage::Open(file, StorageAccessMode::Read); }),
              "Fatal error [ssOpenDocFileError] occurred when doing operation on storage: " + file + ".\r\n\r\n" +
                  "The file " + file + " is being used by another program.");
    // The stream messages have two spaces after the bracket where the storage messages have one.
    // The difference is part of the expected text.
    EXPECT_EQ(MessageOf([&] { root->OpenStream("Nope", StorageAccessMode::Read); }),
              "Fatal error [ssOpenStreamError]  occurred when doing operation on stream: Nope inside the file: " + file +
                  ".\r\n\r\nNope could not be found.");
    // Names in a compound file hold at most 31 characters, so 40 are refused as an invalid name.
    EXPECT_EQ(MessageOf([&] { root->CreateStream(std::string(40, 'L'), StorageAccessMode::ReadWrite); }),
              "Fatal error [ssCreateStreamError]  occurred when doing operation on stream: " + std::string(40, 'L') +
                  " inside the file: " + file + ".\r\n\r\nThe name " + std::string(40, 'L') + " is not valid.");
    EXPECT_EQ(MessageOf([&] { root->OpenSubStorage("Nope", StorageAccessMode::Read); }),
              "Fatal error [ssOpenSubStorageError] occurred when doing operation on storage: Nope inside the file: " +
                  file + ".\r\n\r\nNope could not be found.");
    auto sub = root->OpenSubStorage("Sub", StorageAccessMode::ReadWrite);
    // A colon is not allowed in an element name, so the check raises instead of answering false.
    // The message names the storage that was asked, Sub, and not the root.
    EXPECT_EQ(MessageOf([&] { sub->HasStream("a:b"); }),
              "Fatal error [ssHasStreamCheckError] occurred when doing operation on storage: Sub inside the file: " +
                  file + ".\r\n\r\nThe name a:b is not valid.");
    EXPECT_EQ(sub->GetFileName(), file);
    EXPECT_EQ(sub->GetRoot(), root.get());
}

// An empty file, a text file and a directory are no compound files, and the
// message says so, naming them.
TEST_F(StructuredStorage, OpeningWhatIsNoCompoundFileSaysSo) {
    // Three paths times two modes make six opens, each expected to give the same message with only
    // the path differing.
    for (const std::string& path : {dir_.Write("empty.cfb", ""), dir_.Write("text.cfb", "plain text"), dir_.Path()}) {
        for (const StorageAccessMode mode : {StorageAccessMode::Read, StorageAccessMode::ReadWrite}) {
            EXPECT_EQ(MessageOf([&] { TqsRootStorage::Open(path, mode); }),
                      "Fatal error [ssOpenDocFileError] occurred when doing operation on storage: " + path +
                          ".\r\n\r\nThe file " + path + " is not a valid compound file.");
        }
    }
}

TEST_F(StructuredStorage, HasStreamAndHasSubStorage) {
    auto root = TqsRootStorage::Create(File(), StorageAccessMode::ReadWrite);
    root->CreateStream("Data", StorageAccessMode::ReadWrite);
    auto sub = root->OpenOrCreateSubStorage("Sub", StorageAccessMode::ReadWrite);
    EXPECT_TRUE(root->HasStream("Data"));
    // Element names are compared without regard to case.
    EXPECT_TRUE(root->HasStream("DATA"));
    EXPECT_FALSE(root->HasStream("Missing"));
    // An existing element of the other kind does not count: a storage is no stream, and below a
    // stream is no storage.
    EXPECT_FALSE(root->HasStream("Sub"));
    // Open already, so the test open is refused: still there.
    EXPECT_TRUE(root->HasSubStorage("Sub"));
    EXPECT_FALSE(root->HasSubStorage("Data"));
    // Releases Sub so that it can be opened again. The first OpenOrCreateSubStorage had to create
    // it; the second finds it and takes the opening path.
    sub.reset();
    auto again = root->OpenOrCreateSubStorage("Sub", StorageAccessMode::ReadWrite);
    EXPECT_EQ(again->Name(), "Sub");
}

TEST_F(StructuredStorage, CreatingARootMakesItsDirectory) {
    const std::string file = dir_.File("a/b/store.cfb");
    // The returned root is not kept, so it is released at the end of this statement and the file
    // is closed when L1IsStorageFile looks at it.
    TqsRootStorage::Create(file, StorageAccessMode::ReadWrite);
    EXPECT_TRUE(L1IsStorageFile(file));
    EXPECT_FALSE(L1IsStorageFile(dir_.File("a/b/missing.cfb")));
    EXPECT_FALSE(L1IsStorageFile(dir_.Write("text.txt", "plain text")));
}

TEST_F(StructuredStorage, ObjectsLiveInStreamsOfTheirOwn) {
    {
        auto root = TqsRootStorage::Create(File(), StorageAccessMode::ReadWrite);
        TqsPoint point;
        point.SetName("origin");
        point.x = -7;
        L1SaveObjectToItsOwnStream(&point, root.get(), "Point");
        root->Commit();
    }
    auto root = TqsRootStorage::Open(File(), StorageAccessMode::Read);
    auto stream = root->OpenStream("Point", StorageAccessMode::Read);
    // 11 bytes in all: six for the characters of "origin", four for the 32-bit x, and one byte
    // beyond these. A change of the stored format shows here even if saving and loading still
    // agree.
    EXPECT_EQ(stream->Stream()->GetSize(), 1 + 6 + 4);
    // The load below opens the stream "Point" by itself, which would be refused while this one is
    // open.
    stream.reset();
    const auto point = L1LoadObjectFromItsOwnStream<TqsPoint>(root.get(), "Point");
    EXPECT_EQ(point->GetName(), "origin");
    EXPECT_EQ(point->x, -7);
}

TEST_F(StructuredStorage, LoadingAMissingStreamNamesStreamAndFile) {
    auto root = TqsRootStorage::Create(File(), StorageAccessMode::ReadWrite);
    const std::string file = File();
    // The loader puts its own sentence in front and keeps the message of the failed open after a
    // blank line, so the stream and the file are named twice.
    EXPECT_EQ(MessageOf([&] { L1LoadObjectFromItsOwnStream<TqsPoint>(root.get(), "Gone"); }),
              "Problem occurred while trying to load the stream named: Gone inside the file: " + file +
                  ".\r\n\r\nFatal error [ssOpenStreamError]  occurred when doing operation on stream: Gone inside "
                  "the file: " +
                  file + ".\r\n\r\nGone could not be found.");
}

TEST_F(StructuredStorage, ReadingPastTheEndOfAStreamRaises) {
    auto root = TqsRootStorage::Create(File(), StorageAccessMode::ReadWrite);
    auto stream = root->CreateStream("Short", StorageAccessMode::ReadWrite);
    stream->Stream()->Write("ab", 2);
    // Back to the start, so the reader finds two of the four bytes an integer needs. Without this
    // it would start at the end and the message would report 0 bytes read.
    stream->Stream()->SetPosition(0);
    IntfPtr<TqsSSStreamReader> reader(new TqsSSStreamReader(stream->Stream()));
    std::int32_t value = 0;
    EXPECT_EQ(MessageOf([&] { reader->HandleInteger(value); }),
              "Unknown error occurred in TqsSSStreamReader.Read.\r\n\r\nShould read 4 bytes, but 2 was read."
              "\r\n\r\nContact support if this message is completely unexpected!");
}

TEST_F(StructuredStorage, WritingIntoAReadOnlyStreamRaisesTheOleError) {
    auto root = TqsRootStorage::Create(File(), StorageAccessMode::ReadWrite);
    // Created and released at once, so that the next line can open the stream again, this time for
    // reading only.
    root->CreateStream("Data", StorageAccessMode::ReadWrite);
    auto stream = root->OpenStream("Data", StorageAccessMode::Read);
    IntfPtr<TqsSSStreamWriter> writer(new TqsSSStreamWriter(stream->Stream()));
    std::int32_t value = 1;
    // MessageOf would lose the result code, so the typed exception is caught here. FAIL is reached
    // only if the write raised nothing.
    try {
        writer->HandleInteger(value);
        FAIL();
    } catch (const E_OrvikdataOleError& e) {
        EXPECT_EQ(e.ResultCode(), STG_E_ACCESSDENIED);
    }
}

// ------------------------------------------------------------ long item names

TEST(StorageNames, MappingValueStorageNames) {
    // With 31 characters as the limit, the name gives way to the suffix: "~12" takes three,
    // leaving 28 of the name, and a lone "~" leaves 30. "short~7" fits uncut. A suffix of 33
    // leaves no room, so the name is dropped altogether, but the suffix itself is not cut and the
    // result has 34 characters.
    const std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    struct Case {
        std::string name, suffix, expected;
    } cases[] = {
        {forty, "12", forty.substr(0, 28) + "~12"},
        {forty, "", forty.substr(0, 30) + "~"},
        {"short", "7", "short~7"},
        {forty, std::string(33, 's'), "~" + std::string(33, 's')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TqsStorage_SubItemName_MappingValue(c.name, c.suffix).GetStorageName(), c.expected) << c.suffix;
}

TEST_F(StructuredStorage, LongNamesMapThroughTheStoredList) {
    const std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    {
        auto root = TqsRootStorage::Create(File(), StorageAccessMode::ReadWrite);
        TStringList list;
        // Stored sorted, as the list's other writer keeps it.
        list.Add(forty, new TqsStorage_SubItemName_MappingValue(forty, "12"));
        list.Add("Another long name that needs a suffix",
                 new TqsStorage_SubItemName_MappingValue("Another long name that needs a suffix", "A1"));
        auto stream = root->CreateStream(kSubItemsListStreamName, StorageAccessMode::ReadWrite);
        IntfPtr<TqsSSStreamWriter> writer(new TqsSSStreamWriter(stream->Stream()));
        writer->HandleKeyedObjectList(&list, PersistentClassOf<TqsStorage_SubItemName_MappingValue>);
        // The mappings are deleted by hand, and only after the writer has stored them. From here
        // on the list holds dangling pointers and must not be read.
        for (int i = 0; i < list.Count(); ++i) delete list.Objects(i);
        stream.reset();
        root->Commit();
    }
    auto root = TqsRootStorage::Open(File(), StorageAccessMode::Read);
    TqsStorage_SubItemNames_Server server;
    const std::string thirtyOne(31, 'x');
    // 31 characters still fit, so the name comes back unchanged although it is not in the list.
    // The call loads the list all the same, as the next check shows, and MapLoadedName relies on
    // that.
    EXPECT_EQ(server.MapName(root.get(), thirtyOne), thirtyOne);
    EXPECT_TRUE(server.Loaded());
    EXPECT_EQ(server.MapLoadedName(forty), forty.substr(0, 28) + "~12");
    // The lookup ignores case, but the result is built from the stored spelling, hence the
    // lower-case letters.
    EXPECT_EQ(server.MapLoadedName("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZABCD"), forty.substr(0, 28) + "~12");
    // The whole name must match. This one shares its first 40 characters with a stored name and is
    // still unknown, which gives an empty string and no exception.
    EXPECT_EQ(server.MapLoadedName(forty + "E"), "");

    TqsStorage_SubItemNames_Server empty;
    auto bare = TqsRootStorage::Create(dir_.File("bare.cfb"), StorageAccessMode::ReadWrite);
    // A file without the list stream loads without raising, and a long name then maps to an empty
    // string.
    empty.LoadFrom(bare.get());
    EXPECT_EQ(empty.MapLoadedName(forty), "");
}

}  // namespace
