#pragma once
// Counted byte writers: the same chunk design as the byte collectors, reached
// through interfaces. Base of the RTF writer and the XML writers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/char_set.h"
#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/files/byte_chunks.h"

namespace vessaro {

class IqsWriter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{D53F06A1-655F-11D3-966A-000000000000}");
    virtual std::string GetText() = 0;
    virtual std::int32_t GetSize() = 0;
    virtual void WriteBuffer(const void* buffer, std::size_t count) = 0;
    virtual void WriteString(std::string_view text) = 0;
    // Nothing written: no file is created or changed. A missing directory is
    // created without asking.
    virtual void SaveToFile(const std::string& fileName) = 0;
    // Removes every trailing byte that belongs to the set; returns how many.
    virtual std::int32_t TrimTrailingChars(const TCharSet& chars) = 0;
    // Frees every chunk after the first, then Reset.
    virtual void Clear() = 0;
    // Back to the start; the chunks are kept for reuse.
    virtual void Reset() = 0;
};

class IqsWriterWithIndentHandling : public virtual IqsWriter {
public:
    static constexpr TGUID IID = TGUID::Parse("{4712C731-DC15-11D3-9745-0080ADC83DCD}");
    virtual std::string GetIndentUnit() = 0;
    virtual void SetIndentUnit(const std::string& unit) = 0;
    virtual void Indent() = 0;
    // Never goes below level 0.
    virtual void Unindent() = 0;
    // Indent string, text and CR LF.
    virtual void WriteIndentedLine(std::string_view text) = 0;
    virtual void WriteIndented(std::string_view text) = 0;
};

class TqsWriter : public TInterfacedObject, public virtual IqsWriter {
public:
    TqsWriter();

    std::string GetText() override;
    std::int32_t GetSize() override;
    // Raises "Integer overflow" when the size would pass 2 GB minus one byte.
    void WriteBuffer(const void* buffer, std::size_t count) override;
    void WriteString(std::string_view text) override;
    void WriteChar(char c);
    void SaveToFile(const std::string& fileName) override;
    std::int32_t TrimTrailingChars(const TCharSet& chars) override;
    void Clear() override;
    void Reset() override;

    std::int32_t Position() const { return chunks_.Position(); }
    std::int32_t FullChunkCount() const { return chunks_.FullChunkCount(); }
    int ChunkCount() const { return chunks_.ChunkCount(); }

private:
    ByteChunkChain chunks_;
};

class TqsWriterWithIndentHandling : public TqsWriter, public virtual IqsWriterWithIndentHandling {
public:
    // Also sets the indent level to 0.
    void Reset() override;

    std::string GetIndentUnit() override { return indentUnit_; }
    // Rebuilds the indent string for the current level.
    void SetIndentUnit(const std::string& unit) override;
    void Indent() override;
    void Unindent() override;
    void WriteIndentedLine(std::string_view text) override;
    void WriteIndented(std::string_view text) override;

    std::int32_t IndentLevel() const { return indentLevel_; }
    const std::string& IndentString() const { return indentString_; }

private:
    std::int32_t indentLevel_ = 0;
    std::string indentUnit_ = "   ";
    std::string indentString_;
};

// The writer handed out as IqsWriterWithIndentHandling.
class TqsWriterWithIndentHandlingImp : public TqsWriterWithIndentHandling {};

}  // namespace vessaro
