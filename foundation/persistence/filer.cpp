/*
 * Turns persistent objects into a flat run of little-endian bytes and back. An object's one
 * ReadWrite serves both directions: it passes its fields to the Handle methods, which a reader
 * fills and a writer stores, so both sides must agree on the order and width of the fields. The
 * base classes build these methods on a raw Read or Write, and the stream reader takes its bytes
 * from a ByteStream. Sizes announced in the data are checked before strings are allocated, and
 * damage surfaces as an exception. The L1 functions wrap this for streams, byte strings and blob
 * fields.
 */
#include "foundation/persistence/filer.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "foundation/base/string_list.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1PersistentObjects";
constexpr std::size_t kShortStringMax = 255;
constexpr std::size_t kMediumMax = static_cast<std::size_t>(kMaxMediumListCount);
// A medium string's 16-bit length of this value says a 32-bit length follows.
constexpr std::uint16_t kLongMediumString = 0xFFFF;

std::string Str(std::int64_t value) { return std::to_string(value); }

std::string ByteCount(std::int64_t count) { return Str(count) + (count == 1 ? " byte" : " bytes"); }

[[noreturn]] void RaiseListLimit(std::int32_t count) {
    throw E_QSPersistentObjects(
        "Due to safety precautions, the Persistent Objects System has an internal limit of " +
        Str(kMaxStoredListCount) + "." + "\r\n\r\n" +
        "No list or string may exceed this size. The size currently read was: " + Str(count) + "\r\n\r\n" +
        "This typically happens if you try to open a wrong version \"database\"," + "\r\n" +
        "else it is probably a bug. Contact the vendor of this library or program." + "\r\n\r\n" +
        "If this is not a bug, but that the context really requires such a big size, contact Orvikdata AS.");
}

// A list whose stored form counts its items in 16 bits is never cut short:
// storing more is refused, and the caller names what it was storing.
[[noreturn]] void RefuseMediumList(std::size_t count, const PersistentClass& itemClass) {
    throw E_QSPersistentObjects("A list of " + Str(static_cast<std::int64_t>(count)) + " " +
                                std::string(itemClass.ClassName()) +
                                " items cannot be stored: its stored form holds at most " + Str(kMaxMediumListCount) +
                                ".");
}

[[noreturn]] void RaiseNegativeSize(const char* what, std::int64_t size) {
    throw E_QSPersistentObjects("The stored data is damaged: a " + std::string(what) + " of " + Str(size) +
                                " was read.");
}

[[noreturn]] void RaiseBeyondEnd(const char* what, std::int64_t size, std::int64_t left) {
    throw E_QSPersistentObjects("The stored data is damaged: a " + std::string(what) + " of " + Str(size) +
                                " was read, but the data holds only " + ByteCount(left) + " more.");
}

// A size announced in the data, in units of at least one byte each, must fit
// in what the data still holds (left is -1 when the source cannot tell).
void CheckSizeAgainstData(const char* what, std::int64_t size, std::int64_t left) {
    // The sign is checked even when the source cannot tell how much is left. With 20 bytes left, a
    // size of 300 is refused; with left at -1 it passes here and has to fail in the read itself.
    if (size < 0) RaiseNegativeSize(what, size);
    if (left >= 0 && size > left) RaiseBeyondEnd(what, size, left);
}

// Items may take no bytes at all, so a count is not checked against the data;
// only the reservation made ahead of reading is kept within it.
std::size_t Reservation(std::size_t current, std::int32_t count, std::int64_t left) {
    // A damaged count of 1000000 with 40 bytes left reserves room for 40 items, not a million. The
    // list can still grow beyond that when items take no bytes.
    std::int64_t extra = count;
    if (left >= 0) extra = std::min<std::int64_t>(extra, left);
    return current + static_cast<std::size_t>(extra);
}

// A null item fails the assertion just as an object of another kind does, since dynamic_cast gives
// null for both.
TqsPersistentObject* AsPersistent(TObject* item) {
    auto* object = dynamic_cast<TqsPersistentObject*>(item);
    QS_ASSERT(object != nullptr, kUnit);
    return object;
}

}  // namespace

// ---------------------------------------------------------------- reader

template <class T>
T TqsBaseReader::ReadLittleEndian() {
    using U = std::make_unsigned_t<T>;
    // Builds the value from the last byte down, so the result does not depend on the byte order of
    // the machine: the bytes 34 12 give 0x12 and then 0x1234. The shifting is done on the unsigned
    // type and the sign comes back with the final cast.
    unsigned char bytes[sizeof(T)];
    Read(bytes, sizeof(T));
    U value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<U>((value << 8) | bytes[i]);
    return static_cast<T>(value);
}

// The length comes from the data, so it is checked before the string is allocated; a damaged
// length then raises instead of asking for gigabytes.
std::string TqsBaseReader::ReadBytes(std::int32_t length) {
    CheckSizeAgainstData("string length", length, BytesLeft());
    std::string result(static_cast<std::size_t>(length), '\0');
    if (length > 0) Read(result.data(), length);
    return result;
}

void TqsBaseReader::SkipBytes(std::int32_t length) {
    CheckSizeAgainstData("string length", length, BytesLeft());
    if (length > 0) Skip(length);
}

// Skips by reading into a scratch buffer, for sources that can only be read forward: 600 bytes go
// as 256, 256 and 88. TqsDelphiStreamReader moves its position instead.
void TqsBaseReader::Skip(std::int32_t count) {
    char buffer[256];
    while (count > 0) {
        const std::int32_t part = std::min<std::int32_t>(count, sizeof buffer);
        Read(buffer, part);
        count -= part;
    }
}

// Used for the 32-bit counts. The 16-bit counts of the medium lists do not pass through here, as
// they can be neither negative nor very large.
std::int32_t TqsBaseReader::ReadListCount() {
    const auto count = ReadLittleEndian<std::int32_t>();
    if (count < 0) RaiseNegativeSize("list count", count);
    if (count > kMaxStoredListCount) RaiseListLimit(count);
    return count;
}

void TqsBaseReader::HandleGUID(TGUID& value) {
    // Filled in a local first, so that value keeps its old content when the data ends in the
    // middle.
    TGUID guid;
    guid.D1 = ReadLittleEndian<std::uint32_t>();
    guid.D2 = ReadLittleEndian<std::uint16_t>();
    guid.D3 = ReadLittleEndian<std::uint16_t>();
    Read(guid.D4, sizeof guid.D4);
    value = guid;
}

void TqsBaseReader::HandleString(std::string& value) { value = ReadString(); }

void TqsBaseReader::HandleShortString(std::string& value) { value = ReadShortString(); }

// Lengths up to 65534 stand in the 16 bits themselves; 0xFFFF is a marker and the real length
// follows in 32 bits. A negative 32-bit length is refused by ReadBytes.
void TqsBaseReader::HandleMediumString(std::string& value) {
    const auto length = ReadLittleEndian<std::uint16_t>();
    value = ReadBytes(length == kLongMediumString ? ReadLittleEndian<std::int32_t>() : length);
}

// Has to consume exactly the bytes HandleMediumString would, or the fields after it are read from
// the wrong place.
void TqsBaseReader::SkipMediumString() {
    const auto length = ReadLittleEndian<std::uint16_t>();
    SkipBytes(length == kLongMediumString ? ReadLittleEndian<std::int32_t>() : length);
}

void TqsBaseReader::SkipShortString() { SkipBytes(ReadLittleEndian<std::uint8_t>()); }

void TqsBaseReader::SkipString() { SkipBytes(ReadStringLength()); }

void TqsBaseReader::HandleBoolean(bool& value) { value = ReadLittleEndian<std::uint8_t>() != 0; }

void TqsBaseReader::HandleByte(std::uint8_t& value) { value = ReadLittleEndian<std::uint8_t>(); }

void TqsBaseReader::HandleWord(std::uint16_t& value) { value = ReadLittleEndian<std::uint16_t>(); }

void TqsBaseReader::HandleInteger(std::int32_t& value) { value = ReadLittleEndian<std::int32_t>(); }

void TqsBaseReader::HandleInt64(std::int64_t& value) { value = ReadLittleEndian<std::int64_t>(); }

std::string TqsBaseReader::ReadShortString() { return ReadBytes(ReadLittleEndian<std::uint8_t>()); }

// Readers and writers share one interface, so the calls of the opposite direction exist here too
// and raise.
void TqsBaseReader::WriteShortString(std::string_view) {
    RaiseAssertionFailed(kUnit, __LINE__, "WriteShortString called on a reader");
}

// Checks only the upper limit. A negative length passes through and is refused by the size check
// in ReadBytes or SkipBytes, which both callers run next.
std::int32_t TqsBaseReader::ReadStringLength() {
    const auto length = ReadLittleEndian<std::int32_t>();
    if (length > kMaxStoredStringLength) {
        const std::string text = "String exceeded maximum \"safe\" limit. Length read was: " + Str(length);
        Logger().LogBug(text, "TqsBaseReader.HandleString");
        throw E_QSPersistentObjects(text);
    }
    return length;
}

std::string TqsBaseReader::ReadString() { return ReadBytes(ReadStringLength()); }

void TqsBaseReader::WriteString(std::string_view) {
    RaiseAssertionFailed(kUnit, __LINE__, "WriteString called on a reader");
}

// Entries are added to those the list already holds, which is why the capacity is the sum of both
// counts.
void TqsBaseReader::HandleStringList(TStringList* list) {
    QS_ASSERT(list != nullptr, kUnit);
    const std::int32_t count = ReadListCount();
    // Every entry takes at least its length byte.
    CheckSizeAgainstData("list count", count, BytesLeft());
    list->SetCapacity(list->Count() + count);
    for (std::int32_t i = 0; i < count; ++i) list->Add(ReadShortString());
}

// Keeps the address of keptUnder, so that class object must outlive the reading. It has to be
// called before the object's ReadWrite to take effect on it.
void TqsBaseReader::SkipDocTagsBut(const PersistentClass& keptUnder) {
    skipsDocTags_ = true;
    tagsKeptUnder_ = &keptUnder;
}

// Raises keptDepth_ for as long as an item of the kept class, with whatever is nested in it, is
// being read. It is a count rather than a flag because such items can contain one another. Classes
// are compared by address, so an item class derived from the kept one does not match.
void TqsBaseReader::ReadItem(TqsPersistentObject& item, const PersistentClass& itemClass) {
    if (&itemClass != tagsKeptUnder_) {
        item.ReadWrite(*this);
        return;
    }
    ++keptDepth_;
    try {
        item.ReadWrite(*this);
    } catch (...) {
        // The depth is put back on failure too, so that it still matches the nesting if the
        // exception is caught further out.
        --keptDepth_;
        throw;
    }
    --keptDepth_;
}

// The stored form names no class, so the objects are created from itemClass, which must be the
// class that was written. An object belongs to the unique_ptr until it is completely read: if its
// ReadWrite raises, it is freed, while the items before it stay in the list.
void TqsBaseReader::ReadObjectsInto(TObjectList& list, std::int32_t count, const PersistentClass& itemClass) {
    list.reserve(Reservation(list.size(), count, BytesLeft()));
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<TqsPersistentObject> object = itemClass.Create();
        ReadItem(*object, itemClass);
        list.push_back(object.release());
    }
}

void TqsBaseReader::ReadKeyedObjectsInto(TStringList& list, std::int32_t count, const PersistentClass& itemClass) {
    list.SetCapacity(static_cast<int>(Reservation(list.Count(), count, BytesLeft())));
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<TqsPersistentObject> object = itemClass.Create();
        ReadItem(*object, itemClass);
        // The key is not stored separately but taken from the object, so the object must be read
        // before it is added. When the list already has that name and ignores duplicates, the
        // index returned is that of the earlier entry, and the new object is freed at the end of
        // the round.
        const int index = list.Add(object->GetName(), object.get());
        // A sorted list that ignores duplicates does not take the object.
        if (list.Objects(index) == object.get()) object.release();
    }
}

void TqsBaseReader::HandleObjectList(TObjectList* list, const PersistentClass& itemClass) {
    QS_ASSERT(list != nullptr, kUnit);
    ReadObjectsInto(*list, ReadListCount(), itemClass);
}

// Differs from HandleObjectList only in its 16-bit count. The two forms are not interchangeable:
// reading one as the other shifts everything after it by two bytes.
void TqsBaseReader::HandleMediumObjectList(TObjectList* list, const PersistentClass& itemClass) {
    QS_ASSERT(list != nullptr, kUnit);
    ReadObjectsInto(*list, ReadLittleEndian<std::uint16_t>(), itemClass);
}

void TqsBaseReader::HandleKeyedObjectList(TStringList* list, const PersistentClass& itemClass) {
    QS_ASSERT(list != nullptr, kUnit);
    ReadKeyedObjectsInto(*list, ReadListCount(), itemClass);
}

void TqsBaseReader::HandleMediumKeyedObjectList(TStringList* list, const PersistentClass& itemClass) {
    QS_ASSERT(list != nullptr, kUnit);
    ReadKeyedObjectsInto(*list, ReadLittleEndian<std::uint16_t>(), itemClass);
}

// ---------------------------------------------------------------- writer

template <class T>
void TqsBaseWriter::WriteLittleEndian(T value) {
    using U = std::make_unsigned_t<T>;
    // The counterpart of ReadLittleEndian: 0x1234 is written as 34 12.
    auto bits = static_cast<U>(value);
    unsigned char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<unsigned char>(bits & 0xFF);
        bits = static_cast<U>(bits >> 8);
    }
    Write(bytes, sizeof(T));
}

void TqsBaseWriter::HandleGUID(TGUID& value) {
    WriteLittleEndian(value.D1);
    WriteLittleEndian(value.D2);
    WriteLittleEndian(value.D3);
    Write(value.D4, sizeof value.D4);
}

void TqsBaseWriter::HandleString(std::string& value) { WriteString(value); }

void TqsBaseWriter::HandleShortString(std::string& value) { WriteShortString(value); }

void TqsBaseWriter::HandleMediumString(std::string& value) {
    // A string of 65534 bytes still gets the two-byte length. One of 65535 already needs the long
    // form with six bytes ahead of the text, because its length would read as the marker.
    if (value.size() < kLongMediumString) {
        WriteLittleEndian(static_cast<std::uint16_t>(value.size()));
    } else {
        QS_ASSERT(value.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()), kUnit);
        WriteLittleEndian(kLongMediumString);
        WriteLittleEndian(static_cast<std::int32_t>(value.size()));
    }
    Write(value.data(), static_cast<std::int32_t>(value.size()));
}

void TqsBaseWriter::HandleBoolean(bool& value) { WriteLittleEndian<std::uint8_t>(value ? 1 : 0); }

void TqsBaseWriter::HandleByte(std::uint8_t& value) { WriteLittleEndian(value); }

void TqsBaseWriter::HandleWord(std::uint16_t& value) { WriteLittleEndian(value); }

void TqsBaseWriter::HandleInteger(std::int32_t& value) { WriteLittleEndian(value); }

void TqsBaseWriter::HandleInt64(std::int64_t& value) { WriteLittleEndian(value); }

std::string TqsBaseWriter::ReadShortString() {
    RaiseAssertionFailed(kUnit, __LINE__, "ReadShortString called on a writer");
}

// The value must already be within 255 bytes: the cast would turn a length of 256 into 0 while all
// the bytes were still written. Both callers cut it first.
void TqsBaseWriter::WriteShortBytes(std::string_view value) {
    WriteLittleEndian(static_cast<std::uint8_t>(value.size()));
    Write(value.data(), static_cast<std::int32_t>(value.size()));
}

// A longer string does not stop the save: it is logged as a bug and its first 255 bytes are
// stored.
void TqsBaseWriter::WriteShortString(std::string_view value) {
    if (value.size() > kShortStringMax) {
        Logger().LogBug("String supposed to be <=255 characters. String length was: " + Str(value.size()),
                        "TqsBaseWriter.WriteShortString");
        value = value.substr(0, kShortStringMax);
    }
    WriteShortBytes(value);
}

std::string TqsBaseWriter::ReadString() { RaiseAssertionFailed(kUnit, __LINE__, "ReadString called on a writer"); }

void TqsBaseWriter::SkipString() { RaiseAssertionFailed(kUnit, __LINE__, "SkipString called on a writer"); }

void TqsBaseWriter::SkipShortString() {
    RaiseAssertionFailed(kUnit, __LINE__, "SkipShortString called on a writer");
}

void TqsBaseWriter::SkipMediumString() {
    RaiseAssertionFailed(kUnit, __LINE__, "SkipMediumString called on a writer");
}

// The text is also kept in lastString_, which short and medium strings leave as it was.
void TqsBaseWriter::WriteString(std::string_view value) {
    QS_ASSERT(value.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()), kUnit);
    lastString_.assign(value);
    WriteLittleEndian(static_cast<std::int32_t>(value.size()));
    Write(value.data(), static_cast<std::int32_t>(value.size()));
}

// A null list is stored like an empty one, as a count of zero, so the difference is lost on
// reading. Long entries are shortened but never dropped, which keeps the count true.
void TqsBaseWriter::HandleStringList(TStringList* list) {
    const std::int32_t count = list ? list->Count() : 0;
    WriteLittleEndian(count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string_view entry = list->Strings(i);
        if (entry.size() > kShortStringMax) {
            Logger().LogUserWarning("A string list entry of " + Str(entry.size()) +
                                    " characters was stored cut to 255 characters: \"" +
                                    std::string(entry.substr(0, 40)) + "...\"");
            entry = entry.substr(0, kShortStringMax);
        }
        WriteShortBytes(entry);
    }
}

// Writes the count and then the items, with nothing to tell their class. Each goes through
// WriteItem, the point where a derived writer can step in, as DigestWriter does.
void TqsBaseWriter::HandleObjectList(TObjectList* list, const PersistentClass&) {
    const auto count = static_cast<std::int32_t>(list ? list->size() : 0);
    WriteLittleEndian(count);
    for (std::int32_t i = 0; i < count; ++i) WriteItem(*AsPersistent((*list)[i]));
}

void TqsBaseWriter::HandleMediumObjectList(TObjectList* list, const PersistentClass& itemClass) {
    const std::size_t count = list ? list->size() : 0;
    // Refused before the count is written, so nothing of the list reaches the output.
    if (count > kMediumMax) RefuseMediumList(count, itemClass);
    WriteLittleEndian(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) WriteItem(*AsPersistent((*list)[i]));
}

// The keys are not written: the reader rebuilds them from GetName, so a key that differs from its
// object's name does not survive storing.
void TqsBaseWriter::HandleKeyedObjectList(TStringList* list, const PersistentClass&) {
    const std::int32_t count = list ? list->Count() : 0;
    WriteLittleEndian(count);
    for (std::int32_t i = 0; i < count; ++i) WriteItem(*AsPersistent(list->Objects(i)));
}

void TqsBaseWriter::HandleMediumKeyedObjectList(TStringList* list, const PersistentClass& itemClass) {
    const int count = list ? list->Count() : 0;
    if (count > static_cast<int>(kMediumMax)) RefuseMediumList(static_cast<std::size_t>(count), itemClass);
    WriteLittleEndian(static_cast<std::uint16_t>(count));
    for (int i = 0; i < count; ++i) WriteItem(*AsPersistent(list->Objects(i)));
}

// ---------------------------------------------------------------- over streams

namespace {

[[noreturn]] void RaiseEndsEarly(std::int32_t count, std::int64_t left) {
    throw E_QSPersistentObjects("The stored data ends too early: " + ByteCount(count) + " needed, " +
                                Str(std::max<std::int64_t>(left, 0)) + " left.");
}

}  // namespace

// Gives the full count or raises. Asking for the bytes left first means that a request for too
// many fails without moving the stream; the second test catches a stream that delivers fewer than
// it announced.
void TqsDelphiStreamReader::Read(void* buffer, std::int32_t count) {
    const std::int64_t left = stream_.BytesLeft();
    if (count > left || stream_.Read(buffer, count) != count) RaiseEndsEarly(count, left);
}

void TqsDelphiStreamReader::Skip(std::int32_t count) {
    const std::int64_t left = stream_.BytesLeft();
    // Must come before the move: SetPosition cuts a position beyond the end without complaint, so
    // missing data would go unnoticed. A negative count would move backwards and is refused too.
    if (count < 0 || count > left) RaiseEndsEarly(count, left);
    stream_.SetPosition(stream_.GetPosition() + count);
}

// Writes from the stream's current position without rewinding, so several objects can follow one
// another. If ReadWrite raises, what was written until then stays in the stream.
void L1SaveObjectToDelphiStream(TqsPersistentObject* object, ByteStream* stream) {
    QS_ASSERT(stream != nullptr, kUnit);
    QS_ASSERT(object != nullptr, kUnit);
    Logger().LogDetail("<>L1SaveObjectToDelphiStream: " + std::string(object->ClassName()));
    IntfPtr<IqsFiler> writer(new TqsDelphiStreamWriter(*stream));
    object->ReadWrite(*writer);
    Logger().LogDetail("</>");
}

namespace {

// The object read, or nullptr with the reason in problem.
std::unique_ptr<TqsPersistentObject> ReadObject(const PersistentClass& objectClass, ByteStream& stream,
                                                std::string& problem) {
    // Created outside the try, so a failure to create the object goes to the caller and is not
    // reported as damaged data.
    std::unique_ptr<TqsPersistentObject> object = objectClass.Create();
    try {
        IntfPtr<IqsFiler> reader(new TqsDelphiStreamReader(stream));
        object->ReadWrite(*reader);
    } catch (const std::exception& e) {
        problem = e.what();
        // Frees the half-read object. The stream stays wherever reading stopped.
        return nullptr;
    }
    return object;
}

}  // namespace

std::unique_ptr<TqsPersistentObject> L1LoadObjectFromDelphiStream(const PersistentClass& objectClass,
                                                                  ByteStream* stream) {
    Logger().LogDetail("<>L1LoadObjectFromDelphiStream");
    QS_ASSERT(stream != nullptr, kUnit);
    std::string problem;
    std::unique_ptr<TqsPersistentObject> object = ReadObject(objectClass, *stream, problem);
    // Raises where the L1TryLoad functions return nullptr: the reason is wrapped in a text naming
    // the class, logged as a warning and thrown.
    if (!object) {
        const std::string text = "Problem occurred while trying to load the object of class: " +
                                 std::string(objectClass.ClassName()) +
                                 " in the function named: L1LoadObjectFromDelphiStream." + "\r\n\r\n" + problem;
        Logger().LogUserWarning(text);
        throw E_QSPersistentObjects(text);
    }
    Logger().LogDetail("</>");
    return object;
}

// Takes the bytes by value and moves them into the stream, so a caller that passes a temporary
// pays for no copy. A failure is neither logged nor raised; problem is set only then.
std::unique_ptr<TqsPersistentObject> L1TryLoadObjectFromBytes(const PersistentClass& objectClass, std::string bytes,
                                                              std::string& problem) {
    MemoryStream stream(std::move(bytes));
    return ReadObject(objectClass, stream, problem);
}

std::unique_ptr<TqsPersistentObject> L1TryLoadObjectWithoutDocTags(const PersistentClass& objectClass,
                                                                   std::string_view bytes,
                                                                   const PersistentClass& keptUnder,
                                                                   std::string& problem) {
    // Reads the bytes where they are, so they need to stay alive only for the duration of the
    // call.
    ByteViewStream stream(bytes);
    std::unique_ptr<TqsPersistentObject> object = objectClass.Create();
    try {
        // Held as the concrete reader, not as IqsFiler, because SkipDocTagsBut is called on it
        // before reading starts.
        IntfPtr<TqsDelphiStreamReader> reader(new TqsDelphiStreamReader(stream));
        reader->SkipDocTagsBut(keptUnder);
        object->ReadWrite(*reader);
    } catch (const std::exception& e) {
        problem = e.what();
        return nullptr;
    }
    return object;
}

void L1SaveObjectToBlobField(TqsPersistentObject* object, IqsBlobField* field) {
    QS_ASSERT(field != nullptr, kUnit);
    // No object is stored as a cleared field, which L1LoadObjectFromBlobField gives back as
    // nullptr.
    if (!object) {
        field->Clear();
        return;
    }
    // Saved to memory first, so the field keeps its old content when the object fails to write
    // itself.
    MemoryStream stream;
    L1SaveObjectToDelphiStream(object, &stream);
    field->SetBytes(stream.Bytes());
}

// A nullptr result means that the field is null; data that cannot be read raises instead.
std::unique_ptr<TqsPersistentObject> L1LoadObjectFromBlobField(IqsBlobField* field,
                                                               const PersistentClass& objectClass) {
    QS_ASSERT(field != nullptr, kUnit);
    if (field->IsNull()) return nullptr;
    MemoryStream stream(field->GetBytes());
    return L1LoadObjectFromDelphiStream(objectClass, &stream);
}

}  // namespace vessaro
