#pragma once
// Byte collectors: generated text is appended to a chain of fixed 8192-byte
// chunks, so appending never moves what is already written, and is copied out
// once, into a string or a file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/object.h"
#include "foundation/files/byte_chunks.h"

namespace vessaro {

class TqsByteCollector : public TObject {
public:
    virtual std::string GetText() const = 0;
    virtual std::int32_t GetSize() const = 0;
    virtual void WriteBuffer(const void* buffer, std::size_t count) = 0;
    virtual void WriteString(std::string_view text) = 0;
    // Nothing written: no file is created or changed. A missing directory is
    // created; with ask the user is asked first and a refusal stops silently.
    virtual void SaveToFile(const std::string& fileName, bool ask) = 0;
    // Frees every chunk after the first, then Reset.
    virtual void Clear() = 0;
    // Back to the start; the chunks are kept for reuse.
    virtual void Reset() = 0;
};

class TqsByteCollectorImpl : public TqsByteCollector {
public:
    static constexpr std::int32_t kChunkSize = ByteChunkChain::kChunkSize;

    TqsByteCollectorImpl();

    std::string GetText() const override;
    std::int32_t GetSize() const override;
    // Raises "Integer overflow" when the size would pass 2 GB minus one byte.
    void WriteBuffer(const void* buffer, std::size_t count) override;
    void WriteString(std::string_view text) override;
    void SaveToFile(const std::string& fileName, bool ask) override;
    void Clear() override;
    void Reset() override;

    std::int32_t Position() const { return chunks_.Position(); }
    std::int32_t FullChunkCount() const { return chunks_.FullChunkCount(); }
    // Chunks allocated, used or kept from before a Reset.
    int ChunkCount() const { return chunks_.ChunkCount(); }

private:
    ByteChunkChain chunks_;
};

class TqsByteCollectorWithIndentHandling : public TqsByteCollectorImpl {
public:
    TqsByteCollectorWithIndentHandling() = default;

    // Also sets the indent level to 0.
    void Reset() override;

    void Indent();
    // Never goes below level 0.
    void Unindent();
    void WriteIndented(std::string_view text);
    // Indent string, text and CR LF.
    void WriteIndentedLine(std::string_view text);

    std::int32_t IndentLevel() const { return indentLevel_; }
    const std::string& IndentString() const { return indentString_; }

private:
    std::int32_t indentLevel_ = 0;
    std::string indentUnit_ = "   ";
    std::string indentString_;
};

}  // namespace vessaro
