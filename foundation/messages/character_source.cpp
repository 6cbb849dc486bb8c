/*
 * Holds the text of a file or a string as one buffer with a 32-bit length, and turns addresses in
 * it into offsets for messages. Tokens and suspended scans keep plain pointers into the buffer, so
 * a token must not be read after its source is gone. FeedTo hands the same buffer to the message
 * list, so that offsets and text belong together.
 */
#include "foundation/messages/character_source.h"

#include <filesystem>
#include <limits>

#include "foundation/files/file_names.h"
#include "foundation/files/memory_mapped_file.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1ParsingTypes";

std::int32_t CheckedDifference(const char* address, const char* base) {
    // The difference has pointer width and is checked before narrowing, as a cast alone would
    // silently give a wrong offset.
    const std::ptrdiff_t difference = address - base;
    if (difference > std::numeric_limits<std::int32_t>::max() || difference < std::numeric_limits<std::int32_t>::min())
        throw EIntOverflow("Integer overflow");
    return static_cast<std::int32_t>(difference);
}

}  // namespace

std::int32_t Utf8ByteOrderMarkLength(const char* buffer, std::int32_t length) {
    // The length comes first, so a text of fewer than three characters is not read beyond its end.
    return length >= 3 && buffer[0] == '\xEF' && buffer[1] == '\xBB' && buffer[2] == '\xBF' ? 3 : 0;
}

Tqs_FilemappedCharacterSource::Tqs_FilemappedCharacterSource(const std::string& fileName) : fileName_(fileName) {
    // The mapping refuses an empty file; for a scanner it is an empty text.
    std::error_code ec;
    const auto size = std::filesystem::file_size(NativePath(fileName), ec);
    // A failed size query also comes this way and leaves it to the mapping to raise the error;
    // only a size known to be 0 leaves file_ null.
    if (ec || size != 0) file_ = std::make_unique<TL1MemoryMappedFile>(fileName, 0, kFmOpenRead);
}

Tqs_FilemappedCharacterSource::~Tqs_FilemappedCharacterSource() = default;

std::int32_t Tqs_FilemappedCharacterSource::GetLength() { return file_ ? file_->Size() : 0; }

// Without a mapping the buffer is an empty string, not null, to go with the length 0.
const char* Tqs_FilemappedCharacterSource::GetBuffer() { return file_ ? file_->Data() : ""; }

void Tqs_FilemappedCharacterSource::FeedTo(IqsProcessingMessages* messages) {
    QS_ASSERT(messages, kUnit);
    messages->MakeLineAndColInfo(fileName_, GetBuffer(), GetLength());
}

Tqs_StringBasedCharacterSource::Tqs_StringBasedCharacterSource(std::string text) : text_(std::move(text)) {
    if (text_.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EIntOverflow("Integer overflow");
    length_ = static_cast<std::int32_t>(text_.size());
    // Taken from the member after the move, because a short string may keep its characters inside
    // the object, and their address then changes with the move.
    buffer_ = text_.data();
}

void Tqs_StringBasedCharacterSource::FeedTo(IqsProcessingMessages* messages) {
    QS_ASSERT(messages, kUnit);
    messages->MakeLineAndColInfo("", buffer_, length_);
}

std::string TqsPointerStringToken::GetText() const {
    return length_ > 0 ? std::string(start_, static_cast<size_t>(length_)) : std::string();
}

std::string TqsPointerStringToken::GetDisplayText() const {
    // Goes through the virtual range, so a descendant that overrides GetLogicalRange changes the
    // displayed text while GetText still gives the whole token.
    const PointerAndLength range = GetLogicalRange();
    return range.length > 0 ? std::string(range.start, static_cast<size_t>(range.length)) : std::string();
}

Tqs_CharacterSourceContext::Tqs_CharacterSourceContext(IntfPtr<Iqs_CharacterSource> source, const char* position)
    : source_(std::move(source)), position_(position) {
    QS_ASSERT(source_, kUnit);
}

IntfPtr<IqsSourceInfo> MakeSourceInfo(Iqs_CharacterSource* source, const std::string& defaultName) {
    QS_ASSERT(source, kUnit);
    const bool fileBased = source->IsFileBased();
    return IntfPtr<IqsSourceInfo>(
        new TqsSourceInfo(fileBased ? source->GetFileName() : defaultName, fileBased, "", false));
}

IntfPtr<IqsSourceInfo> MakeSourceInfoWithBuffer(Iqs_CharacterSource* source, const std::string& defaultName) {
    IntfPtr<IqsSourceInfo> info = MakeSourceInfo(source, defaultName);
    info->SetBufferAddress(reinterpret_cast<std::uintptr_t>(source->GetBuffer()));
    return info;
}

std::int32_t OffsetInCharacterSource(Iqs_CharacterSource* source, const char* address) {
    QS_ASSERT(source && address && address >= source->GetBuffer(), kUnit);
    // With the buffer at address 1000, the address 1012 gives 12 and the start of the buffer gives
    // 0.
    return CheckedDifference(address, source->GetBuffer());
}

std::int32_t TokenOffsetInCharacterSource(Iqs_CharacterSource* source, const PointerAndLength& token) {
    QS_ASSERT(source && token.start, kUnit);
    return CheckedDifference(token.start, source->GetBuffer());
}

}  // namespace vessaro
