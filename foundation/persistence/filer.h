#pragma once
// The persistent-object filer: one object per direction over stored bytes.
// Every integer is little-endian two's complement; strings are a length
// followed by the bytes; lists are a count followed by the items. Nothing
// else is stored: the order of the calls in ReadWrite is the format.
//
// Readers treat the bytes as outside input: every length and count read is
// checked (never negative, never beyond the limits or beyond what the data
// still holds) before anything is allocated, and data that cannot be read
// raises E_QSPersistentObjects.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/base/owned_lists.h"
#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/persistent_object.h"

namespace vessaro {

class TStringList;

// Limits of the readers.
inline constexpr std::int32_t kMaxStoredStringLength = 3999999;
inline constexpr std::int32_t kMaxStoredListCount = 100000;
// The most items a medium list's 16-bit count can say.
inline constexpr std::int32_t kMaxMediumListCount = 65535;

// The argument of a Handle operation is read into when reading and written
// from when writing.
class IqsFiler : public virtual IInterface {
public:
    virtual bool IsReading() = 0;
    // 16 bytes: D1, D2, D3 little-endian, then D4.
    virtual void HandleGUID(TGUID& value) = 0;
    // Signed 32-bit length, then the bytes.
    virtual void HandleString(std::string& value) = 0;
    // Unsigned 8-bit length, then the bytes; longer strings are stored cut.
    virtual void HandleShortString(std::string& value) = 0;
    // Unsigned 16-bit length, then the bytes. From 65535 bytes on, the
    // length is 0xFFFF and a signed 32-bit length follows: nothing is cut.
    // Before this form a 0xFFFF length meant 65535 bytes; the files that hold
    // medium strings carry a version that keeps the two apart.
    virtual void HandleMediumString(std::string& value) = 0;
    // One byte, 0 or 1; any other byte reads as true.
    virtual void HandleBoolean(bool& value) = 0;
    virtual void HandleByte(std::uint8_t& value) = 0;
    virtual void HandleWord(std::uint16_t& value) = 0;
    virtual void HandleInteger(std::int32_t& value) = 0;
    virtual void HandleInt64(std::int64_t& value) = 0;
    // Reader only.
    virtual std::string ReadShortString() = 0;
    // Writer only.
    virtual void WriteShortString(std::string_view value) = 0;
    // Reader only.
    virtual std::string ReadString() = 0;
    // Reader only: pass over a string stored by HandleString,
    // HandleShortString or HandleMediumString, checked as reading it would
    // be, keeping nothing.
    virtual void SkipString() = 0;
    virtual void SkipShortString() = 0;
    virtual void SkipMediumString() = 0;
    // Writer only.
    virtual void WriteString(std::string_view value) = 0;
    // Signed 32-bit count, then each string as a short string. Reading
    // appends to the list.
    virtual void HandleStringList(TStringList* list) = 0;
    // Signed 32-bit count, then each object. Reading appends objects of the
    // item class, which the list then owns; a null list writes count 0.
    virtual void HandleObjectList(TObjectList* list, const PersistentClass& itemClass) = 0;
    // Unsigned 16-bit count, then the objects. Writing more than 65535
    // raises E_QSPersistentObjects naming the count, the item class and the
    // limit: a list is never stored cut short.
    virtual void HandleMediumObjectList(TObjectList* list, const PersistentClass& itemClass) = 0;
    // As HandleObjectList over the strings' objects; the strings are not
    // stored, reading adds each object under its GetName.
    virtual void HandleKeyedObjectList(TStringList* list, const PersistentClass& itemClass) = 0;
    virtual void HandleMediumKeyedObjectList(TStringList* list, const PersistentClass& itemClass) = 0;
    // A byte of the caller's choosing carried by the filer (0 at creation).
    virtual std::uint8_t GetOption() = 0;
    virtual void SetOption(std::uint8_t value) = 0;
    // Around the doc tags of a documented object, for a writer that keeps
    // them apart from the rest (a digest of what a unit's pages show);
    // nothing for the filers that store.
    virtual void BeginDocTags() {}
    virtual void EndDocTags() {}
    // Such a writer also takes, after the tags, what of them reaches the
    // pages of other objects (hidden or not, categories, custom topic ids).
    virtual bool WantsDocFacts() const { return false; }
    // A reader of outlines passes over the doc tags of what it reads now:
    // the documented objects then keep none.
    virtual bool SkipsDocTags() const { return false; }
};

class TqsBaseReader : public TInterfacedObject, public IqsFiler {
public:
    bool IsReading() override { return true; }
    void HandleGUID(TGUID& value) override;
    void HandleString(std::string& value) override;
    void HandleShortString(std::string& value) override;
    void HandleMediumString(std::string& value) override;
    void HandleBoolean(bool& value) override;
    void HandleByte(std::uint8_t& value) override;
    void HandleWord(std::uint16_t& value) override;
    void HandleInteger(std::int32_t& value) override;
    void HandleInt64(std::int64_t& value) override;
    std::string ReadShortString() override;
    void WriteShortString(std::string_view value) override;
    std::string ReadString() override;
    void WriteString(std::string_view value) override;
    void SkipString() override;
    void SkipShortString() override;
    void SkipMediumString() override;
    void HandleStringList(TStringList* list) override;
    void HandleObjectList(TObjectList* list, const PersistentClass& itemClass) override;
    void HandleMediumObjectList(TObjectList* list, const PersistentClass& itemClass) override;
    void HandleKeyedObjectList(TStringList* list, const PersistentClass& itemClass) override;
    void HandleMediumKeyedObjectList(TStringList* list, const PersistentClass& itemClass) override;
    std::uint8_t GetOption() override { return option_; }
    void SetOption(std::uint8_t value) override { option_ = value; }
    bool SkipsDocTags() const override { return skipsDocTags_ && keptDepth_ == 0; }

    // From now on the doc tags are passed over, but for the objects of the
    // list items of keptUnder's class and all they hold.
    void SkipDocTagsBut(const PersistentClass& keptUnder);

protected:
    // Exactly count bytes; raises E_QSPersistentObjects when fewer are left.
    virtual void Read(void* buffer, std::int32_t count) = 0;
    // Passes over exactly count bytes, raising as Read does.
    virtual void Skip(std::int32_t count);
    // Bytes still to be read, or -1 when the source cannot tell.
    virtual std::int64_t BytesLeft() const { return -1; }

private:
    std::string ReadBytes(std::int32_t length);
    void SkipBytes(std::int32_t length);
    std::int32_t ReadStringLength();
    std::int32_t ReadListCount();
    template <class T>
    T ReadLittleEndian();
    void ReadObjectsInto(TObjectList& list, std::int32_t count, const PersistentClass& itemClass);
    void ReadKeyedObjectsInto(TStringList& list, std::int32_t count, const PersistentClass& itemClass);
    void ReadItem(TqsPersistentObject& item, const PersistentClass& itemClass);

    std::uint8_t option_ = 0;
    bool skipsDocTags_ = false;
    const PersistentClass* tagsKeptUnder_ = nullptr;
    int keptDepth_ = 0;  // items of that class being read
};

class TqsBaseWriter : public TInterfacedObject, public IqsFiler {
public:
    bool IsReading() override { return false; }
    void HandleGUID(TGUID& value) override;
    void HandleString(std::string& value) override;
    void HandleShortString(std::string& value) override;
    void HandleMediumString(std::string& value) override;
    void HandleBoolean(bool& value) override;
    void HandleByte(std::uint8_t& value) override;
    void HandleWord(std::uint16_t& value) override;
    void HandleInteger(std::int32_t& value) override;
    void HandleInt64(std::int64_t& value) override;
    std::string ReadShortString() override;
    void WriteShortString(std::string_view value) override;
    std::string ReadString() override;
    void WriteString(std::string_view value) override;
    void SkipString() override;
    void SkipShortString() override;
    void SkipMediumString() override;
    // An entry over 255 characters is stored cut, with a user warning
    // naming it.
    void HandleStringList(TStringList* list) override;
    void HandleObjectList(TObjectList* list, const PersistentClass& itemClass) override;
    void HandleMediumObjectList(TObjectList* list, const PersistentClass& itemClass) override;
    void HandleKeyedObjectList(TStringList* list, const PersistentClass& itemClass) override;
    void HandleMediumKeyedObjectList(TStringList* list, const PersistentClass& itemClass) override;
    std::uint8_t GetOption() override { return option_; }
    void SetOption(std::uint8_t value) override { option_ = value; }

    // The last string given to WriteString.
    const std::string& LastString() const { return lastString_; }

protected:
    virtual void Write(const void* buffer, std::int32_t count) = 0;
    // Each object of a list is written through here.
    virtual void WriteItem(TqsPersistentObject& item) { item.ReadWrite(*this); }

private:
    void WriteShortBytes(std::string_view value);
    template <class T>
    void WriteLittleEndian(T value);

    std::uint8_t option_ = 0;
    std::string lastString_;
};

// Filers over a byte stream, starting at its position. The stream must
// outlive the filer.
class TqsDelphiStreamReader final : public TqsBaseReader {
public:
    explicit TqsDelphiStreamReader(ByteStream& stream) : stream_(stream) {}

protected:
    void Read(void* buffer, std::int32_t count) override;
    void Skip(std::int32_t count) override;
    std::int64_t BytesLeft() const override { return stream_.BytesLeft(); }

private:
    ByteStream& stream_;
};

class TqsDelphiStreamWriter final : public TqsBaseWriter {
public:
    explicit TqsDelphiStreamWriter(ByteStream& stream) : stream_(stream) {}

protected:
    void Write(const void* buffer, std::int32_t count) override { stream_.Write(buffer, count); }

private:
    ByteStream& stream_;
};

// Writes the object at the stream's position.
void L1SaveObjectToDelphiStream(TqsPersistentObject* object, ByteStream* stream);
// A new object of the class read from the stream's position; the caller owns
// it. A failure is logged as a user warning and raised as
// E_QSPersistentObjects naming the class, with the reason after a blank line.
std::unique_ptr<TqsPersistentObject> L1LoadObjectFromDelphiStream(const PersistentClass& objectClass,
                                                                  ByteStream* stream);

// The same from stored bytes, quietly: nullptr with the reason in problem
// when they do not read (a damaged cache record is read again from its
// source by the caller, who says so once).
std::unique_ptr<TqsPersistentObject> L1TryLoadObjectFromBytes(const PersistentClass& objectClass, std::string bytes,
                                                              std::string& problem);

// The same from bytes the caller keeps (read where they are), passing over
// the doc tags of everything except the list items of keptUnder's class and
// what they hold: an outline of the object that allocates nothing for the
// tags it has no use for.
std::unique_ptr<TqsPersistentObject> L1TryLoadObjectWithoutDocTags(const PersistentClass& objectClass,
                                                                   std::string_view bytes,
                                                                   const PersistentClass& keptUnder,
                                                                   std::string& problem);

template <class T>
std::unique_ptr<T> L1LoadObjectFromDelphiStream(ByteStream* stream) {
    return std::unique_ptr<T>(
        static_cast<T*>(L1LoadObjectFromDelphiStream(PersistentClassOf<T>, stream).release()));
}

// A binary field of a database record.
class IqsBlobField {
public:
    virtual ~IqsBlobField() = default;
    virtual bool IsNull() const = 0;
    virtual void Clear() = 0;
    virtual std::string GetBytes() const = 0;
    virtual void SetBytes(std::string_view bytes) = 0;
};

// A null object clears the field.
void L1SaveObjectToBlobField(TqsPersistentObject* object, IqsBlobField* field);
// Null for a null field.
std::unique_ptr<TqsPersistentObject> L1LoadObjectFromBlobField(IqsBlobField* field,
                                                               const PersistentClass& objectClass);

}  // namespace vessaro
