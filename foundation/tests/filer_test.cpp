/*
 * Checks the binary form in which the filer stores values, strings, lists and whole objects, and
 * how it behaves at its limits and on damaged data. Each handler runs unchanged against a writer
 * or a reader over a memory stream, since the same Handle calls serve both directions; the small
 * helpers return the bytes written or the error raised. Expected bytes are spelled out in hex, so
 * a change of layout fails here even if writer and reader still agree with each other. Lists hold
 * plain object pointers, so whoever fills or reads one must free its objects.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/string_list.h"
#include "foundation/logging/logger.h"
#include "foundation/persistence/filer.h"
#include "foundation/tests/hex_bytes.h"

using namespace vessaro;

namespace {

using test::Bytes;
using test::Hex;

// Keeps each entry as its kind's number, a colon and the text, so the expected strings below
// depend on the numeric values of LogEntryKind. The level is set to detailed so that the detail
// lines reach the list too.
class RecordingLogger : public TqsBaseLogger {
public:
    RecordingLogger() { SetLevel(kLogLevelDetailed); }
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        entries.push_back(std::to_string(static_cast<int>(kind)) + ":" + text);
    }
    std::vector<std::string> entries;
};

// The stream is declared before the writer and so outlives it. The bytes are returned only if the
// handler finishes; an exception passes through to the caller.
std::string Write(const std::function<void(IqsFiler&)>& handle) {
    MemoryStream stream;
    IntfPtr<IqsFiler> writer(new TqsDelphiStreamWriter(stream));
    handle(*writer);
    return stream.Bytes();
}

// Bytes left over after the handler are not reported. A test that cares where reading stopped has
// to read a further value or look at the stream's position.
void Read(std::string_view bytes, const std::function<void(IqsFiler&)>& handle) {
    MemoryStream stream(bytes);
    IntfPtr<IqsFiler> reader(new TqsDelphiStreamReader(stream));
    handle(*reader);
}

std::string WriteObject(TqsPersistentObject& object) {
    return Write([&](IqsFiler& f) { object.ReadWrite(f); });
}

template <class T>
std::unique_ptr<T> ReadObject(std::string_view bytes) {
    auto object = std::make_unique<T>();
    Read(bytes, [&](IqsFiler& f) { object->ReadWrite(f); });
    return object;
}

// Only the filer's own error is turned into text; an exception of another type escapes and fails
// the test. The text "(no error)" matches none of the expected messages, so a read that wrongly
// succeeds shows up in the comparison.
std::string ReadError(std::string_view bytes, const std::function<void(IqsFiler&)>& handle) {
    try {
        Read(bytes, handle);
    } catch (const E_QSPersistentObjects& e) {
        return e.Message();
    }
    return "(no error)";
}

std::string WriteError(const std::function<void(IqsFiler&)>& handle) {
    try {
        Write(handle);
    } catch (const E_QSPersistentObjects& e) {
        return e.Message();
    }
    return "(no error)";
}

const PersistentClass& Named = PersistentClassOf<TqsNamedPersistentObject>;

// The caller takes over the new object, usually by putting it in a list that is later emptied with
// one of the FreeObjectsAndClear routines.
TObject* NamedObject(std::string name) { return new TqsNamedPersistentObject(std::move(name)); }

// Both steps throw on a mismatch: at() for an index past the end, the reference cast for an object
// of another class.
std::string NameAt(const TObjectList& list, size_t index) {
    return dynamic_cast<TqsNamedPersistentObject&>(*list.at(index)).GetName();
}

// Uses every operation of the filer.
class TSample : public TqsPersistentObject {
public:
    static constexpr std::string_view kClassName = "TSample";
    std::string_view ClassName() const override { return kClassName; }

    // This also runs after a read that failed halfway, and frees the objects that had already
    // reached the lists.
    ~TSample() override {
        FreeObjectsAndClearList(&objects);
        FreeObjectsAndClearList(&mediumObjects);
        FreeObjectsAndClearStrings(&keyed);
        FreeObjectsAndClearStrings(&mediumKeyed);
    }

    // The order of these calls is the stored layout. Moving, adding or dropping one changes the
    // bytes in both directions at once, and data written earlier would no longer read back.
    void ReadWrite(IqsFiler& f) override {
        TqsPersistentObject::ReadWrite(f);
        f.HandleGUID(guid);
        f.HandleString(text);
        f.HandleShortString(shortText);
        f.HandleMediumString(mediumText);
        f.HandleBoolean(flag);
        f.HandleByte(byte);
        f.HandleWord(word);
        f.HandleInteger(integer);
        f.HandleInt64(int64);
        // ReadString and WriteString work in one direction each and raise an assertion failure on
        // the other filer, so the direction has to be asked first. The Handle calls need no such
        // test.
        if (f.IsReading())
            written = f.ReadString();
        else
            f.WriteString(written);
        if (f.IsReading())
            writtenShort = f.ReadShortString();
        else
            f.WriteShortString(writtenShort);
        f.HandleStringList(&strings);
        f.HandleObjectList(&objects, Named);
        f.HandleMediumObjectList(&mediumObjects, Named);
        f.HandleKeyedObjectList(&keyed, Named);
        f.HandleMediumKeyedObjectList(&mediumKeyed, Named);
    }

    TGUID guid;
    std::string text, shortText, mediumText, written, writtenShort;
    bool flag = false;
    std::uint8_t byte = 0;
    std::uint16_t word = 0;
    std::int32_t integer = 0;
    std::int64_t int64 = 0;
    TStringList strings;
    TObjectList objects, mediumObjects;
    TStringList keyed, mediumKeyed;
};

// Holds the zero byte and every value above 127, so text that was cut at a zero or converted
// between encodings would not survive the round trip.
std::string AllBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
}

void FillFull(TSample& s) {
    s.guid = TGUID::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
    s.text = AllBytes() + AllBytes();
    // 255 is the greatest length that a one-byte prefix can hold, so this is stored whole.
    s.shortText = std::string(255, '\xFF');
    // The first length that no longer fits the two-byte form: 65535 itself marks a longer string,
    // so this one goes through the four-byte length.
    s.mediumText = std::string(65535, 'm');
    s.flag = true;
    s.byte = 0xFF;
    s.word = 0xFFFF;
    s.integer = INT32_MIN;
    s.int64 = INT64_MIN;
    s.written = "w";
    // Stored as 01 00, which differs from the single 00 of an empty string.
    s.writtenShort = std::string(1, '\0');
    s.strings.Add("");
    s.strings.Add("one");
    s.objects = {NamedObject("o1"), NamedObject("")};
    s.mediumObjects = {NamedObject("m1")};
    // The key is lost in storage, yet the round trip still gives equal bytes, because only the
    // object is written.
    s.keyed.Add("ignored", NamedObject("k1"));
    s.mediumKeyed.Add("k", NamedObject("mk1"));
    // The repeated key is deliberate input for an unsorted list: both entries stay, and both
    // objects are stored.
    s.mediumKeyed.Add("k", NamedObject("mk2"));
}

// Leaves several fields and lists at their defaults, so filled and empty parts follow one another
// in one stream. The keyed object's name has the full 255 bytes.
void FillSmall(TSample& s) {
    s.guid = TGUID::Parse("{FFFFFFFF-0000-0001-8000-7FFFFFFFFFFF}");
    s.text = "t";
    s.integer = INT32_MAX;
    s.int64 = INT64_MAX;
    s.word = 1;
    s.byte = 0x80;
    s.objects = {NamedObject("x")};
    s.keyed.Add("", NamedObject(std::string(255, 'k')));
}

// ---------------------------------------------------------------- stored forms

struct WriteCase {
    const char* name;
    std::function<void(IqsFiler&)> handle;
    // Compared as text with what Hex returns, so it needs the same upper-case pairs with single
    // spaces between them.
    const char* bytes;
};

// Numbers are stored lowest byte first, so 0x1234 becomes 34 12. A string's length takes one byte
// in the short form, two in the medium and four in the plain one; a list's count takes two bytes
// in the medium form and four otherwise. A nil list is stored just like an empty one, as a count
// of zero.
TEST(Filer, WritesEveryPrimitiveInItsStoredForm) {
    const std::vector<WriteCase> cases = {
        {"named object", [](IqsFiler& f) { TqsNamedPersistentObject("ab").ReadWrite(f); }, "02 61 62"},
        {"short string", [](IqsFiler& f) { std::string v = "ab"; f.HandleShortString(v); }, "02 61 62"},
        {"empty short string", [](IqsFiler& f) { std::string v; f.HandleShortString(v); }, "00"},
        {"string", [](IqsFiler& f) { std::string v = "abc"; f.HandleString(v); }, "03 00 00 00 61 62 63"},
        {"empty string", [](IqsFiler& f) { std::string v; f.HandleString(v); }, "00 00 00 00"},
        {"WriteString", [](IqsFiler& f) { f.WriteString("q"); }, "01 00 00 00 71"},
        {"WriteShortString", [](IqsFiler& f) { f.WriteShortString("q"); }, "01 71"},
        {"medium string", [](IqsFiler& f) { std::string v = "hi"; f.HandleMediumString(v); }, "02 00 68 69"},
        {"true", [](IqsFiler& f) { bool v = true; f.HandleBoolean(v); }, "01"},
        {"false", [](IqsFiler& f) { bool v = false; f.HandleBoolean(v); }, "00"},
        {"byte", [](IqsFiler& f) { std::uint8_t v = 0xFE; f.HandleByte(v); }, "FE"},
        {"word", [](IqsFiler& f) { std::uint16_t v = 0x1234; f.HandleWord(v); }, "34 12"},
        {"integer", [](IqsFiler& f) { std::int32_t v = 0x12345678; f.HandleInteger(v); }, "78 56 34 12"},
        {"negative integer", [](IqsFiler& f) { std::int32_t v = -2; f.HandleInteger(v); }, "FE FF FF FF"},
        {"int64", [](IqsFiler& f) { std::int64_t v = 0x0102030405060708; f.HandleInt64(v); },
         "08 07 06 05 04 03 02 01"},
        {"negative int64", [](IqsFiler& f) { std::int64_t v = -2; f.HandleInt64(v); }, "FE FF FF FF FF FF FF FF"},
        {"GUID",
         [](IqsFiler& f) {
             // The first three groups are stored as little-endian numbers, so 00112233 becomes 33
             // 22 11 00 and 4455 becomes 55 44. The last eight bytes keep the order in which they
             // are written in the text.
             TGUID v = TGUID::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}");
             f.HandleGUID(v);
         },
         "33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF"},
        {"string list",
         [](IqsFiler& f) {
             // After the four-byte count of 2, each entry is a short string: 01 61 for "a" and a
             // lone 00 for the empty one.
             TStringList v;
             v.Add("a");
             v.Add("");
             f.HandleStringList(&v);
         },
         "02 00 00 00 01 61 00"},
        {"empty string list", [](IqsFiler& f) { TStringList v; f.HandleStringList(&v); }, "00 00 00 00"},
        {"nil string list", [](IqsFiler& f) { f.HandleStringList(nullptr); }, "00 00 00 00"},
        {"nil object list", [](IqsFiler& f) { f.HandleObjectList(nullptr, Named); }, "00 00 00 00"},
        {"nil medium object list", [](IqsFiler& f) { f.HandleMediumObjectList(nullptr, Named); }, "00 00"},
        {"nil keyed list", [](IqsFiler& f) { f.HandleKeyedObjectList(nullptr, Named); }, "00 00 00 00"},
        {"nil medium keyed list", [](IqsFiler& f) { f.HandleMediumKeyedObjectList(nullptr, Named); }, "00 00"},
        {"object list",
         [](IqsFiler& f) {
             // Items follow the count with neither a class name nor a separator: 01 78 is "x" and
             // 02 79 7A is "yz". The reader can therefore only know what to create from the class
             // passed to it.
             TObjectList v = {NamedObject("x"), NamedObject("yz")};
             f.HandleObjectList(&v, Named);
             // Writing leaves the objects with the caller, so they are freed here.
             FreeObjectsAndClearList(&v);
         },
         "02 00 00 00 01 78 02 79 7A"},
        {"medium object list",
         [](IqsFiler& f) {
             TObjectList v = {NamedObject("x"), NamedObject("yz")};
             f.HandleMediumObjectList(&v, Named);
             FreeObjectsAndClearList(&v);
         },
         "02 00 01 78 02 79 7A"},
        {"keyed list stores no keys",
         [](IqsFiler& f) {
             // Only the count and the object "x" reach the stream; "key" appears nowhere in the
             // bytes.
             TStringList v;
             v.Add("key", NamedObject("x"));
             f.HandleKeyedObjectList(&v, Named);
             FreeObjectsAndClearStrings(&v);
         },
         "01 00 00 00 01 78"},
        {"medium keyed list",
         [](IqsFiler& f) {
             TStringList v;
             v.Add("key", NamedObject("x"));
             f.HandleMediumKeyedObjectList(&v, Named);
             FreeObjectsAndClearStrings(&v);
         },
         "01 00 01 78"},
    };
    for (const WriteCase& c : cases) EXPECT_EQ(Hex(Write(c.handle)), c.bytes) << c.name;
}

TEST(Filer, ReadsEveryPrimitiveFromItsStoredForm) {
    TGUID guid;
    std::string text, shortText, medium;
    bool flag = false, odd = false;
    std::uint8_t byte = 0;
    std::uint16_t word = 0;
    std::int32_t integer = 0;
    std::int64_t int64 = 0;
    // All values lie in one stream, so each call must consume exactly its own bytes or the ones
    // after it come out wrong. The second boolean is stored as 02 and must read as true, and the
    // last eight bytes, F8 up to 7F, are 0x7FFFFFFFFFFFFFF8, the greatest int64 less 7.
    Read(Bytes("33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF 03 00 00 00 61 62 63 02 61 62 02 00 68 69 01 02 FE "
               "34 12 FE FF FF FF F8 FF FF FF FF FF FF 7F"),
         [&](IqsFiler& f) {
             f.HandleGUID(guid);
             f.HandleString(text);
             f.HandleShortString(shortText);
             f.HandleMediumString(medium);
             f.HandleBoolean(flag);
             f.HandleBoolean(odd);
             f.HandleByte(byte);
             f.HandleWord(word);
             f.HandleInteger(integer);
             f.HandleInt64(int64);
         });
    EXPECT_EQ(GUIDToText(guid), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(shortText, "ab");
    EXPECT_EQ(medium, "hi");
    EXPECT_TRUE(flag);
    EXPECT_TRUE(odd);
    EXPECT_EQ(byte, 0xFE);
    EXPECT_EQ(word, 0x1234);
    EXPECT_EQ(integer, -2);
    EXPECT_EQ(int64, INT64_MAX - 7);
}

// Compares bytes instead of fields, so a new field in the sample is covered as soon as ReadWrite
// handles it. Keys of the keyed lists are outside this check, as they are not stored.
TEST(Filer, WriteReadWriteGivesIdenticalBytes) {
    const std::vector<std::pair<const char*, std::function<void(TSample&)>>> cases = {
        {"empty", [](TSample&) {}}, {"full", FillFull}, {"small", FillSmall}};
    for (const auto& [name, fill] : cases) {
        TSample original;
        fill(original);
        const std::string first = WriteObject(original);
        std::unique_ptr<TSample> copy = ReadObject<TSample>(first);
        EXPECT_EQ(WriteObject(*copy), first) << name;
    }
}

TEST(Filer, ReadingAListRecreatesObjectsOfTheItemClassInStreamOrderAndAppends) {
    TObjectList objects = {NamedObject("before")};
    TStringList keyed;
    keyed.Add("before", nullptr);
    // The first nine bytes are a four-byte count of 2 with "x" and "yz"; the other six are a
    // two-byte count of 2 with "a" and "b". Both lists already hold one entry, so the items read
    // start at index 1.
    Read(Bytes("02 00 00 00 01 78 02 79 7A 02 00 01 61 01 62"), [&](IqsFiler& f) {
        f.HandleObjectList(&objects, Named);
        f.HandleMediumKeyedObjectList(&keyed, Named);
    });
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(NameAt(objects, 1), "x");
    EXPECT_EQ(NameAt(objects, 2), "yz");
    EXPECT_EQ(dynamic_cast<TqsPersistentObject&>(*objects[2]).ClassName(), "TqsNamedPersistentObject");
    ASSERT_EQ(keyed.Count(), 3);
    // The stream holds no key, so the entry's text here comes from the name of the object just
    // read.
    EXPECT_EQ(keyed[1], "a");
    EXPECT_EQ(keyed[2], "b");
    EXPECT_EQ(dynamic_cast<TqsNamedPersistentObject&>(*keyed.Objects(2)).GetName(), "b");
    FreeObjectsAndClearList(&objects);
    FreeObjectsAndClearStrings(&keyed);
}

TEST(Filer, ReadingAStringListAppends) {
    TStringList list;
    list.Add("before");
    Read(Bytes("02 00 00 00 01 61 00"), [&](IqsFiler& f) { f.HandleStringList(&list); });
    // The last line break belongs to the empty entry: "before", "a" and "" each end in one.
    EXPECT_EQ(list.Text(), "before\r\na\r\n\r\n");
}

TEST(Filer, ASortedKeyedListThatIgnoresADuplicateFreesTheObjectItDidNotTake) {
    TStringList keyed;
    keyed.SetSorted(true);
    // The stream holds "a" and then "A", which the sorted list takes for the same key. It keeps
    // the first object and refuses the second, which then belongs to no list, so the reader itself
    // has to free it.
    Read(Bytes("02 00 00 00 01 61 01 41"), [&](IqsFiler& f) { f.HandleKeyedObjectList(&keyed, Named); });
    ASSERT_EQ(keyed.Count(), 1);
    EXPECT_EQ(dynamic_cast<TqsNamedPersistentObject&>(*keyed.Objects(0)).GetName(), "a");
    FreeObjectsAndClearStrings(&keyed);
}

TEST(Filer, OptionByteStartsAtZeroAndIsKept) {
    MemoryStream stream;
    for (IntfPtr<IqsFiler> filer : {IntfPtr<IqsFiler>(new TqsDelphiStreamReader(stream)),
                                    IntfPtr<IqsFiler>(new TqsDelphiStreamWriter(stream))}) {
        EXPECT_EQ(filer->GetOption(), 0);
        filer->SetOption(7);
        EXPECT_EQ(filer->GetOption(), 7);
    }
    // The option lives in the filer alone: setting it on the reader and on the writer has put
    // nothing into the stream they share.
    EXPECT_EQ(stream.GetSize(), 0);
}

TEST(Filer, OneDirectionOperationsAreAssertionFailuresOnTheOtherFiler) {
    // The stream holds a complete stored "a", so the calls fail because of their direction and not
    // for want of data. The check at the end shows that they are refused before a byte is changed.
    MemoryStream stream(Bytes("01 00 00 00 61"));
    IntfPtr<IqsFiler> reader(new TqsDelphiStreamReader(stream));
    IntfPtr<IqsFiler> writer(new TqsDelphiStreamWriter(stream));
    EXPECT_THROW(reader->WriteString("a"), EAssertionFailed);
    EXPECT_THROW(reader->WriteShortString("a"), EAssertionFailed);
    EXPECT_THROW(writer->ReadString(), EAssertionFailed);
    EXPECT_THROW(writer->ReadShortString(), EAssertionFailed);
    EXPECT_EQ(stream.Bytes(), Bytes("01 00 00 00 61"));
}

TEST(Filer, WriterKeepsTheLastStringGivenToWriteString) {
    MemoryStream stream;
    IntfPtr<TqsBaseWriter> writer(new TqsDelphiStreamWriter(stream));
    writer->WriteString("first");
    writer->WriteString("second");
    // The second call replaces the remembered string; the two are not joined.
    EXPECT_EQ(writer->LastString(), "second");
}

// ---------------------------------------------------------------- writer limits

TEST(Filer, AnOverlongShortStringIsStoredCutWithABugEntry) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    // 300 characters, with the "z" marking the end. The stored form is the length byte FF and the
    // first 255 characters, so the tail is what is lost, while the log entry gives the full
    // length.
    TqsNamedPersistentObject object(std::string(299, 'a') + "z");
    EXPECT_EQ(WriteObject(object), "\xFF" + std::string(255, 'a'));
    EXPECT_EQ(logger.entries,
              std::vector<std::string>{
                  "4:String supposed to be <=255 characters. String length was: 300  (TqsBaseWriter.WriteShortString)"});
}

TEST(Filer, AMediumStringOf65535BytesOrMoreIsStoredWholeAfterA32BitLength) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    const struct {
        size_t size;
        const char* length;
    } cases[] = {{65534, "FE FF"}, {65535, "FF FF FF FF 00 00"}, {70000, "FF FF 70 11 01 00"}};
    // A two-byte length of FF FF means that a four-byte length follows. So 65534 is still stored
    // as FE FF, 65535 already needs the long form FF FF FF FF 00 00, and 70000, which is 0x11170,
    // becomes FF FF 70 11 01 00.
    for (const auto& c : cases) {
        std::string text(c.size, 'a');
        text.back() = 'z';
        const std::string stored = Write([&](IqsFiler& f) { f.HandleMediumString(text); });
        const size_t header = Bytes(c.length).size();
        EXPECT_EQ(Hex(stored.substr(0, header)), c.length) << c.size;
        EXPECT_EQ(stored.size(), header + c.size);
        // Comparing inside EXPECT_TRUE keeps a failure from printing tens of thousands of
        // characters.
        EXPECT_TRUE(stored.compare(header, std::string::npos, text) == 0) << c.size;
        std::string read;
        // The extra byte 01 is read as a boolean after the string, which shows that the reader
        // stopped exactly at the end of the text.
        Read(stored + "\x01", [&](IqsFiler& f) {
            f.HandleMediumString(read);
            bool after = false;
            f.HandleBoolean(after);
            EXPECT_TRUE(after) << c.size;
        });
        EXPECT_EQ(read.size(), c.size);
        EXPECT_TRUE(read == text) << c.size;
    }
    EXPECT_TRUE(logger.entries.empty());
}

TEST(Filer, AnOverlongStringListEntryIsStoredCutWithAWarningNamingIt) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    TStringList list;
    // 300 characters are cut to 255, that is, the 40 of "b" and 215 of the 260 of "c". The warning
    // quotes just the first 40, so the change of letter marks where its quotation must end.
    list.Add(std::string(40, 'b') + std::string(260, 'c'));
    EXPECT_EQ(Write([&](IqsFiler& f) { f.HandleStringList(&list); }),
              Bytes("01 00 00 00 FF") + std::string(40, 'b') + std::string(215, 'c'));
    EXPECT_EQ(logger.entries, std::vector<std::string>{"2:A string list entry of 300 characters was stored cut to 255 "
                                                       "characters: \"" +
                                                       std::string(40, 'b') + "...\""});
}

TEST(Filer, AMediumListOfMoreThan65535ItemsIsRefusedNeverCut) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    TObjectList list;
    TStringList keyed;
    for (int i = 0; i < 65535; ++i) {
        list.push_back(NamedObject("a"));
        keyed.Add("", NamedObject("a"));
    }
    const std::string whole = Bytes("FF FF") + [] {
        std::string items;
        // The literal is split because "\x01a" would be read as the single character 0x1A.
        for (int i = 0; i < 65535; ++i) items += "\x01" "a";
        return items;
    }();
    // Here FF FF is simply a count of 65535. Medium lists have no longer form behind that value,
    // unlike medium strings.
    EXPECT_EQ(Write([&](IqsFiler& f) { f.HandleMediumObjectList(&list, Named); }), whole);
    EXPECT_EQ(Write([&](IqsFiler& f) { f.HandleMediumKeyedObjectList(&keyed, Named); }), whole);

    // One item more makes 65536, which two bytes cannot hold: cut to 16 bits it would be stored as
    // 0. Both kinds of list raise an error instead, and nothing is logged.
    list.push_back(NamedObject("b"));
    keyed.Add("", NamedObject("b"));
    const std::string refused =
        "A list of 65536 TqsNamedPersistentObject items cannot be stored: its stored form holds at most 65535.";
    EXPECT_EQ(WriteError([&](IqsFiler& f) { f.HandleMediumObjectList(&list, Named); }), refused);
    EXPECT_EQ(WriteError([&](IqsFiler& f) { f.HandleMediumKeyedObjectList(&keyed, Named); }), refused);
    EXPECT_TRUE(logger.entries.empty());
    FreeObjectsAndClearList(&list);
    FreeObjectsAndClearStrings(&keyed);
}

// ---------------------------------------------------------------- reader limits

std::string LimitText(const std::string& size) {
    // Compared with the whole message, so wording and line breaks must match exactly. The size is
    // the count as it was read from the stream.
    return "Due to safety precautions, the Persistent Objects System has an internal limit of 100000.\r\n\r\n"
           "No list or string may exceed this size. The size currently read was: " +
           size +
           "\r\n\r\nThis typically happens if you try to open a wrong version \"database\",\r\n"
           "else it is probably a bug. Contact the vendor of this library or program.\r\n\r\n"
           "If this is not a bug, but that the context really requires such a big size, contact Orvikdata AS.";
}

struct ReadCase {
    const char* name;
    const char* bytes;
    std::function<void(IqsFiler&)> handle;
    // The complete expected text, not a part of it, including the singular or plural of "byte".
    std::string message;
};

// A1 86 01 00 is 100001, one over the list limit; no data follows it, yet the limit is what gets
// reported, so that check comes before the one against the data left. FF 08 3D 00 is 3999999, just
// below the string limit, and so reaches the check against the data. In the last case a count of 2
// passes with two bytes left, the first item uses both, and the second finds none.
TEST(Filer, ReaderRejectsSizesBeyondTheLimitsNegativeOrBeyondTheData) {
    TStringList strings;
    TObjectList objects;
    std::string s;
    auto stringList = [&](IqsFiler& f) { f.HandleStringList(&strings); };
    auto objectList = [&](IqsFiler& f) { f.HandleObjectList(&objects, Named); };
    auto keyedList = [&](IqsFiler& f) { f.HandleKeyedObjectList(&strings, Named); };
    auto string = [&](IqsFiler& f) { f.HandleString(s); };
    auto shortString = [&](IqsFiler& f) { f.HandleShortString(s); };
    auto mediumString = [&](IqsFiler& f) { f.HandleMediumString(s); };
    const std::vector<ReadCase> cases = {
        {"string list over limit", "A1 86 01 00", stringList, LimitText("100001")},
        {"object list over limit", "A1 86 01 00", objectList, LimitText("100001")},
        {"keyed list over limit", "A1 86 01 00", keyedList, LimitText("100001")},
        {"negative string list", "FF FF FF FF", stringList, "The stored data is damaged: a list count of -1 was read."},
        {"negative object list", "00 00 00 80", objectList,
         "The stored data is damaged: a list count of -2147483648 was read."},
        {"negative keyed list", "FE FF FF FF", keyedList, "The stored data is damaged: a list count of -2 was read."},
        {"string list beyond data", "05 00 00 00 00 00", stringList,
         "The stored data is damaged: a list count of 5 was read, but the data holds only 2 bytes more."},
        {"negative string", "FF FF FF FF", string, "The stored data is damaged: a string length of -1 was read."},
        {"string beyond data", "FF 08 3D 00 61", string,
         "The stored data is damaged: a string length of 3999999 was read, but the data holds only 1 byte more."},
        {"short string beyond data", "03 61", shortString,
         "The stored data is damaged: a string length of 3 was read, but the data holds only 1 byte more."},
        {"medium string beyond data", "FE FF", mediumString,
         "The stored data is damaged: a string length of 65534 was read, but the data holds only 0 bytes more."},
        {"long medium string beyond data", "FF FF 70 11 01 00 61", mediumString,
         "The stored data is damaged: a string length of 70000 was read, but the data holds only 1 byte more."},
        {"long medium string of 2 GB", "FF FF FF FF FF 7F", mediumString,
         "The stored data is damaged: a string length of 2147483647 was read, but the data holds only 0 bytes "
         "more."},
        {"negative long medium string", "FF FF FE FF FF FF 61", mediumString,
         "The stored data is damaged: a string length of -2 was read."},
        {"object list item beyond data", "02 00 00 00 01 61", objectList,
         "The stored data ends too early: 1 byte needed, 0 left."},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(ReadError(Bytes(c.bytes), c.handle), c.message) << c.name;
    // The last case read one whole item before it failed, and that object is still in the list.
    FreeObjectsAndClearList(&objects);
    FreeObjectsAndClearStrings(&strings);
}

TEST(Filer, ReaderAcceptsListsOfExactlyTheLimit) {
    TStringList strings;
    // A0 86 01 00 is exactly 100000. Each zero byte after it is one empty entry, so the count also
    // equals the number of bytes left, the highest that the check against the data can accept.
    Read(Bytes("A0 86 01 00") + std::string(100000, '\0'), [&](IqsFiler& f) { f.HandleStringList(&strings); });
    EXPECT_EQ(strings.Count(), 100000);
    TObjectList objects;
    Read(Bytes("A0 86 01 00") + std::string(100000, '\0'), [&](IqsFiler& f) { f.HandleObjectList(&objects, Named); });
    EXPECT_EQ(objects.size(), 100000u);
    FreeObjectsAndClearList(&objects);
}

TEST(Filer, AStringOverTheSafeLimitIsLoggedAsABugAndRaised) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    std::string s;
    // 00 09 3D 00 is 4000000, the first length refused as too long, since 3999999 gets past this
    // check above. Nothing follows the length, so the limit is tested before the data left.
    EXPECT_EQ(ReadError(Bytes("00 09 3D 00"), [&](IqsFiler& f) { f.HandleString(s); }),
              "String exceeded maximum \"safe\" limit. Length read was: 4000000");
    EXPECT_EQ(ReadError(Bytes("00 09 3D 00"), [&](IqsFiler& f) { s = f.ReadString(); }),
              "String exceeded maximum \"safe\" limit. Length read was: 4000000");
    // The log entry carries the name of the routine after the message; the exception's text does
    // not.
    EXPECT_EQ(logger.entries.at(0),
              "4:String exceeded maximum \"safe\" limit. Length read was: 4000000  (TqsBaseReader.HandleString)");
}

TEST(Filer, ReaderRaisesWhenThePrimitiveIsCutShort) {
    bool b;
    std::uint16_t w;
    std::int32_t i;
    std::int64_t l;
    TGUID g;
    std::string s;
    // In the GUID case the first eight of the 15 bytes are consumed, then the last eight are asked
    // for in one piece and only seven are left. In the last case the marker FF FF is read, and the
    // four-byte length after it finds two bytes.
    const std::vector<ReadCase> cases = {
        {"boolean", "", [&](IqsFiler& f) { f.HandleBoolean(b); }, "The stored data ends too early: 1 byte needed, 0 left."},
        {"word", "34", [&](IqsFiler& f) { f.HandleWord(w); }, "The stored data ends too early: 2 bytes needed, 1 left."},
        {"integer", "01 02 03", [&](IqsFiler& f) { f.HandleInteger(i); },
         "The stored data ends too early: 4 bytes needed, 3 left."},
        {"int64", "", [&](IqsFiler& f) { f.HandleInt64(l); }, "The stored data ends too early: 8 bytes needed, 0 left."},
        {"GUID", "00 00 00 00 00 00 00 00 01 02 03 04 05 06 07", [&](IqsFiler& f) { f.HandleGUID(g); },
         "The stored data ends too early: 8 bytes needed, 7 left."},
        {"long medium string length", "FF FF 70 11", [&](IqsFiler& f) { f.HandleMediumString(s); },
         "The stored data ends too early: 4 bytes needed, 2 left."},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(ReadError(Bytes(c.bytes), c.handle), c.message) << c.name;
}

// Every proper prefix of a stored object, and every stored byte replaced by a
// few telling values, must either read or raise the filer's error.
TEST(Filer, TruncatedAndCorruptedStreamsRaiseOnlyTheFilersError) {
    TSample full;
    FillFull(full);
    // Every stored byte is damaged in five ways below, each with a full read. The 65535-character
    // text alone would add over 300,000 reads.
    full.mediumText = "medium";
    full.text = "long";
    const std::string stored = WriteObject(full);
    // Stops short of the full size, because the complete data reads without an error. Every
    // shorter piece must raise.
    for (size_t length = 0; length < stored.size(); ++length) {
        TSample target;
        EXPECT_THROW(Read(stored.substr(0, length), [&](IqsFiler& f) { target.ReadWrite(f); }),
                     E_QSPersistentObjects)
            << length;
    }
    for (size_t position = 0; position < stored.size(); ++position) {
        // In the top byte of a four-byte length, 7F makes it huge while 80 and FF make it
        // negative; 00 and 01 give small lengths that shift where later values are read.
        for (char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
            std::string damaged = stored;
            damaged[position] = value;
            TSample target;
            // Damage may go unnoticed, as when one letter of a text becomes another, so a read
            // that succeeds is accepted too. Another standard exception is recorded with its
            // position, and the loop goes on.
            try {
                Read(damaged, [&](IqsFiler& f) { target.ReadWrite(f); });
            } catch (const E_QSPersistentObjects&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "byte " << position << " = " << int(value) << ": " << e.what();
            }
        }
    }
}

// ---------------------------------------------------------------- stream and blob routines

TEST(Filer, SaveToStreamWritesAtThePositionAndLogsDetailLines) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    MemoryStream stream(Bytes("AA BB CC DD"));
    // Saving starts at the second byte and writes over what is there: AA stays, and BB CC DD
    // become 02 61 62.
    stream.SetPosition(1);
    TqsNamedPersistentObject object("ab");
    L1SaveObjectToDelphiStream(&object, &stream);
    EXPECT_EQ(Hex(stream.Bytes()), "AA 02 61 62");
    EXPECT_EQ(logger.entries,
              (std::vector<std::string>{"1:<>L1SaveObjectToDelphiStream: TqsNamedPersistentObject", "1:</>"}));
    EXPECT_THROW(L1SaveObjectToDelphiStream(&object, nullptr), EAssertionFailed);
}

TEST(Filer, LoadFromStreamReadsAnObjectOfTheClassFromThePosition) {
    MemoryStream stream(Bytes("AA 02 61 62 EE"));
    stream.SetPosition(1);
    std::unique_ptr<TqsNamedPersistentObject> object = L1LoadObjectFromDelphiStream<TqsNamedPersistentObject>(&stream);
    EXPECT_EQ(object->GetName(), "ab");
    // The object takes three bytes from position 1, so the stream is left at 4 with EE unread,
    // ready for whatever follows.
    EXPECT_EQ(stream.GetPosition(), 4);
}

TEST(Filer, LoadFromStreamNamesTheClassWhenReadingFails) {
    RecordingLogger logger;
    LoggerScope scope(logger);
    // TSample begins with its GUID, whose first group needs four bytes, and the stream has two.
    // The error that comes out keeps that reason and puts the class and function in front of it;
    // the same text is logged.
    MemoryStream stream(Bytes("05 61"));
    const std::string text =
        "Problem occurred while trying to load the object of class: TSample in the function named: "
        "L1LoadObjectFromDelphiStream.\r\n\r\nThe stored data ends too early: 4 bytes needed, 2 left.";
    try {
        L1LoadObjectFromDelphiStream<TSample>(&stream);
        ADD_FAILURE() << "no exception";
    } catch (const E_QSPersistentObjects& e) {
        EXPECT_EQ(e.Message(), text);
    }
    EXPECT_EQ(logger.entries, (std::vector<std::string>{"1:<>L1LoadObjectFromDelphiStream", "2:" + text}));
}

// Null and empty are different states: an unset optional is null, an empty string is not. GetBytes
// returns an empty string for both, so only IsNull can tell them apart.
class FakeBlob : public IqsBlobField {
public:
    bool IsNull() const override { return !bytes; }
    void Clear() override { bytes.reset(); }
    std::string GetBytes() const override { return bytes.value_or(""); }
    void SetBytes(std::string_view b) override { bytes = std::string(b); }
    std::optional<std::string> bytes;
};

TEST(Filer, BlobFieldsHoldTheStoredFormAndNullMeansNoObject) {
    FakeBlob blob;
    // A null field must be recognised before reading, since reading a name from no bytes would
    // raise an error.
    EXPECT_EQ(L1LoadObjectFromBlobField(&blob, Named), nullptr);
    TqsNamedPersistentObject object("ab");
    L1SaveObjectToBlobField(&object, &blob);
    EXPECT_EQ(blob.bytes, Bytes("02 61 62"));
    std::unique_ptr<TqsPersistentObject> loaded = L1LoadObjectFromBlobField(&blob, Named);
    EXPECT_EQ(loaded->GetName(), "ab");
    // Saving no object clears the field instead of storing empty bytes, so that loading it again
    // gives no object.
    L1SaveObjectToBlobField(nullptr, &blob);
    EXPECT_TRUE(blob.IsNull());
}

}  // namespace
