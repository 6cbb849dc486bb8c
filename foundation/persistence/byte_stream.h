#pragma once
// The byte streams the persistent-object filer reads and writes: a small
// abstract stream, so that memory, compound-file streams and database blobs
// can all carry stored objects, the memory stream and a read-only view.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/base/object.h"

namespace vessaro {

class ByteStream {
public:
    virtual ~ByteStream() = default;
    // Copies up to count bytes from the position and moves past them;
    // returns how many were copied (fewer only at the end of the stream).
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    // Writes all count bytes at the position, extending the stream as
    // needed; raises when it cannot.
    virtual void Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t GetPosition() const = 0;
    // Positions beyond the size are cut to the size.
    virtual void SetPosition(std::int64_t position) = 0;
    virtual std::int64_t GetSize() const = 0;

    std::int64_t BytesLeft() const { return GetSize() - GetPosition(); }
};

// A stream over bytes held in memory.
class MemoryStream : public TObject, public ByteStream {
public:
    MemoryStream() = default;
    // Starts at position 0 over a copy of the bytes.
    explicit MemoryStream(std::string_view bytes) : bytes_(bytes) {}
    // Starts at position 0 over the bytes given.
    explicit MemoryStream(std::string&& bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    void Write(const void* buffer, std::int64_t count) override;
    std::int64_t GetPosition() const override { return position_; }
    void SetPosition(std::int64_t position) override;
    std::int64_t GetSize() const override { return static_cast<std::int64_t>(bytes_.size()); }

    const std::string& Bytes() const { return bytes_; }
    // Replaces the content and goes back to the start.
    void SetBytes(std::string_view bytes);

private:
    std::string bytes_;
    std::int64_t position_ = 0;
};

// A read-only stream over bytes it does not own, which must outlive it:
// stored bytes read where they are, without a copy. Writing raises.
class ByteViewStream final : public ByteStream {
public:
    explicit ByteViewStream(std::string_view bytes) : bytes_(bytes) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    void Write(const void* buffer, std::int64_t count) override;
    std::int64_t GetPosition() const override { return position_; }
    void SetPosition(std::int64_t position) override;
    std::int64_t GetSize() const override { return static_cast<std::int64_t>(bytes_.size()); }

private:
    std::string_view bytes_;
    std::int64_t position_ = 0;
};

}  // namespace vessaro
