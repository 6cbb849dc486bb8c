/*
 * Hands the collector calls to one chunk chain and adds a variant that puts an indent before text.
 * Indent and Unindent keep the indent string ready, so writing a line only appends it. Reset takes
 * the content and the indent back to the start together.
 */
#include "foundation/files/byte_collector.h"

#include <algorithm>

namespace vessaro {

TqsByteCollectorImpl::TqsByteCollectorImpl() : chunks_("L1ByteCollectorImpl") {}

std::string TqsByteCollectorImpl::GetText() const { return chunks_.Text(); }

std::int32_t TqsByteCollectorImpl::GetSize() const { return chunks_.Size(); }

void TqsByteCollectorImpl::WriteBuffer(const void* buffer, std::size_t count) { chunks_.Write(buffer, count); }

void TqsByteCollectorImpl::WriteString(std::string_view text) { chunks_.Write(text.data(), text.size()); }

void TqsByteCollectorImpl::SaveToFile(const std::string& fileName, bool ask) { chunks_.SaveToFile(fileName, ask); }

void TqsByteCollectorImpl::Clear() {
    chunks_.Clear();
    // The chain is already reset; this virtual call lets a derived class drop its own state, here
    // the indent.
    Reset();
}

void TqsByteCollectorImpl::Reset() { chunks_.Reset(); }

void TqsByteCollectorWithIndentHandling::Reset() {
    TqsByteCollectorImpl::Reset();
    indentLevel_ = 0;
    indentString_.clear();
}

void TqsByteCollectorWithIndentHandling::Indent() {
    ++indentLevel_;
    indentString_ += indentUnit_;
}

void TqsByteCollectorWithIndentHandling::Unindent() {
    if (--indentLevel_ < 0) {
        indentLevel_ = 0;
        indentString_.clear();
    } else {
        // Takes off one unit, so 9 spaces become 6; the minimum keeps the size from wrapping below
        // zero.
        indentString_.resize(indentString_.size() - std::min(indentString_.size(), indentUnit_.size()));
    }
}

void TqsByteCollectorWithIndentHandling::WriteIndented(std::string_view text) {
    // Only the start of the text is indented, not further lines inside it.
    WriteString(indentString_);
    WriteString(text);
}

void TqsByteCollectorWithIndentHandling::WriteIndentedLine(std::string_view text) {
    WriteIndented(text);
    WriteString("\r\n");
}

}  // namespace vessaro
