#pragma once
// Runs of 8-bit characters that scanners work on (a file read into memory
// or a string), tokens that point into such a run, and the helpers that turn
// addresses into offsets and make the source identity of processing messages.
//
// A source keeps its whole text, a UTF-8 byte-order mark included, so that
// message offsets are offsets into the file; scanners begin at
// GetContentStart, which lies past the mark.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/messages/processing_messages.h"

namespace vessaro {

class TL1MemoryMappedFile;

class Iqs_SourceInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{1102A336-81FD-11D2-950D-0080ADC83DCD}");
    virtual bool IsFileBased() = 0;
    virtual std::string GetFileName() = 0;
    virtual std::string GetText() = 0;
};

class Iqs_CharacterSource : public virtual Iqs_SourceInfo {
public:
    static constexpr TGUID IID = TGUID::Parse("{1102A337-81FD-11D2-950D-0080ADC83DCD}");
    virtual std::int32_t GetLength() = 0;
    // Valid as long as the source lives.
    virtual const char* GetBuffer() = 0;
    // Has the list compute the lines and columns of its messages of this source.
    virtual void FeedTo(IqsProcessingMessages* messages) = 0;
    // Offset of the first character to scan: 3 after a UTF-8 byte-order mark, else 0.
    virtual std::int32_t GetContentStart() = 0;
};

// 3 when the text begins with a UTF-8 byte-order mark, else 0.
std::int32_t Utf8ByteOrderMarkLength(const char* buffer, std::int32_t length);

class Tqs_FilemappedCharacterSource : public TInterfacedObject, public Iqs_CharacterSource {
public:
    // Reads the whole file; an empty file is an empty source. Raises EMMFError
    // when the file cannot be read.
    explicit Tqs_FilemappedCharacterSource(const std::string& fileName);
    bool IsFileBased() override { return true; }
    std::string GetFileName() override { return fileName_; }
    std::string GetText() override { return std::string(GetBuffer(), static_cast<size_t>(GetLength())); }
    std::int32_t GetLength() override;
    const char* GetBuffer() override;
    void FeedTo(IqsProcessingMessages* messages) override;
    std::int32_t GetContentStart() override { return Utf8ByteOrderMarkLength(GetBuffer(), GetLength()); }

private:
    ~Tqs_FilemappedCharacterSource() override;
    std::unique_ptr<TL1MemoryMappedFile> file_;
    std::string fileName_;
};

class Tqs_StringBasedCharacterSource : public TInterfacedObject, public Iqs_CharacterSource {
public:
    explicit Tqs_StringBasedCharacterSource(std::string text);
    bool IsFileBased() override { return false; }
    std::string GetFileName() override { return {}; }
    std::string GetText() override { return text_; }
    std::int32_t GetLength() override { return length_; }
    const char* GetBuffer() override { return buffer_; }
    void FeedTo(IqsProcessingMessages* messages) override;
    std::int32_t GetContentStart() override { return Utf8ByteOrderMarkLength(buffer_, length_); }

private:
    std::string text_;
    std::int32_t length_;
    const char* buffer_;
};

// A start address and a length inside a scanned buffer.
struct PointerAndLength {
    const char* start = nullptr;
    std::int32_t length = 0;
};

class TqsToken : public TObject {
public:
    virtual std::string GetText() const { return {}; }
    virtual std::string GetDisplayText() const { return GetText(); }
};

// A token that refers to a range of the scanned text and copies nothing.
// The logical range is the part a reader cares about (a comment without its
// delimiters); here it is the whole token.
class TqsPointerStringToken : public TqsToken {
public:
    std::string GetText() const override;
    // The text of the logical range.
    std::string GetDisplayText() const override;
    std::string GetLogicalText() const { return GetDisplayText(); }
    virtual PointerAndLength GetLogicalRange() const { return {start_, length_}; }
    virtual const char* GetLogicalStart() const { return start_; }
    virtual std::int32_t GetLogicalContentLength() const { return length_; }

    const char* Start() const { return start_; }
    std::int32_t Length() const { return length_; }
    void SetRange(const char* start, std::int32_t length) {
        start_ = start;
        length_ = length;
    }

private:
    const char* start_ = nullptr;
    std::int32_t length_ = 0;
};

// A suspended source and the position at which its scan resumes.
class Tqs_CharacterSourceContext : public TObject {
public:
    Tqs_CharacterSourceContext(IntfPtr<Iqs_CharacterSource> source, const char* position);
    const IntfPtr<Iqs_CharacterSource>& Source() const { return source_; }
    const char* Position() const { return position_; }

private:
    IntfPtr<Iqs_CharacterSource> source_;
    const char* position_;
};

// The source identity of messages: the file name of a file-based source, else
// defaultName. The buffer address stays 0.
IntfPtr<IqsSourceInfo> MakeSourceInfo(Iqs_CharacterSource* source, const std::string& defaultName);
// The same with the source's buffer address.
IntfPtr<IqsSourceInfo> MakeSourceInfoWithBuffer(Iqs_CharacterSource* source, const std::string& defaultName);
// address - buffer of the source; raises EIntOverflow beyond 32 bits.
std::int32_t OffsetInCharacterSource(Iqs_CharacterSource* source, const char* address);
std::int32_t TokenOffsetInCharacterSource(Iqs_CharacterSource* source, const PointerAndLength& token);

class EIntOverflow : public Exception {
    using Exception::Exception;
};

}  // namespace vessaro
