/*
 * Passes writes, size and text queries, trimming and saving to one chain of byte chunks, and adds
 * indentation on top. The indenting writer keeps a level and a ready-made string of that many
 * units, which must change together.
 */
#include "foundation/files/writer.h"

#include <algorithm>

namespace vessaro {

TqsWriter::TqsWriter() : chunks_("QS_Writer_Imp") {}

std::string TqsWriter::GetText() { return chunks_.Text(); }

std::int32_t TqsWriter::GetSize() { return chunks_.Size(); }

void TqsWriter::WriteBuffer(const void* buffer, std::size_t count) { chunks_.Write(buffer, count); }

void TqsWriter::WriteString(std::string_view text) { chunks_.Write(text.data(), text.size()); }

void TqsWriter::WriteChar(char c) { chunks_.Write(&c, 1); }

void TqsWriter::SaveToFile(const std::string& fileName) { chunks_.SaveToFile(fileName, false); }

std::int32_t TqsWriter::TrimTrailingChars(const TCharSet& chars) { return chunks_.TrimTrailing(chars); }

void TqsWriter::Clear() {
    chunks_.Clear();
    // Reset is virtual, so clearing an indenting writer also returns its level to 0.
    Reset();
}

void TqsWriter::Reset() { chunks_.Reset(); }

void TqsWriterWithIndentHandling::Reset() {
    TqsWriter::Reset();
    indentLevel_ = 0;
    indentString_.clear();
}

void TqsWriterWithIndentHandling::SetIndentUnit(const std::string& unit) {
    indentUnit_ = unit;
    indentString_.clear();
    for (std::int32_t i = 0; i < indentLevel_; ++i) indentString_ += indentUnit_;
}

void TqsWriterWithIndentHandling::Indent() {
    ++indentLevel_;
    indentString_ += indentUnit_;
}

void TqsWriterWithIndentHandling::Unindent() {
    if (--indentLevel_ < 0) {
        indentLevel_ = 0;
        indentString_.clear();
    } else {
        // Cuts one unit off the end: two levels of three spaces go from 6 characters to 3. The min
        // keeps the unsigned subtraction from wrapping.
        indentString_.resize(indentString_.size() - std::min(indentString_.size(), indentUnit_.size()));
    }
}

void TqsWriterWithIndentHandling::WriteIndented(std::string_view text) {
    // Written once per call, so line breaks within text get no indent.
    WriteString(indentString_);
    WriteString(text);
}

void TqsWriterWithIndentHandling::WriteIndentedLine(std::string_view text) {
    WriteIndented(text);
    WriteString("\r\n");
}

}  // namespace vessaro
