// The start-tag position store.

#include "editors/xml/xml_document_positions.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/markup_tags.h"

namespace vessaro {

namespace {
// Collects one entry per start tag while a text is parsed, turns the stored byte offsets into rows
// and columns in a single forward pass, and then answers lookups by element. Add fills the chunk
// at current_ and moves on when it is full; the passes read only the first Count entries of each
// chunk. The order is ResetPositions, the adds, CalculatePositions, then GetPosition. Offsets must
// be added in ascending order, because the pass never steps back.
const char* const kUnit = "xml_document_positions";
}

const TqsXMLDocumentPosition* TqsPositionEnumerator::Next() {
    while (chunk_ < chunks_.size()) {
        const TqsXMLDocumentPositionChunk& chunk = *chunks_[chunk_];
        // Moves entry_ on before returning, so the next call resumes behind this entry. Empty
        // chunks left by a reset are stepped over.
        if (entry_ < chunk.Count) return &chunk.Entries[static_cast<std::size_t>(entry_++)];
        ++chunk_;
        entry_ = 0;
    }
    return nullptr;
}

// One chunk exists from the start because Add indexes chunks_[current_] without checking.
TqsXMLDocumentPositions::TqsXMLDocumentPositions() { chunks_.push_back(std::make_unique<TqsXMLDocumentPositionChunk>()); }

void TqsXMLDocumentPositions::ResetPositions() {
    for (auto& chunk : chunks_) chunk->Count = 0;
    if (chunks_.empty()) chunks_.push_back(std::make_unique<TqsXMLDocumentPositionChunk>());
    current_ = 0;
}

void TqsXMLDocumentPositions::AddPosition(TqsStartTagDuringParsing& tag, TSGML_element* element) {
    Add(element, tag.NameOffset);
}

void TqsXMLDocumentPositions::Add(TSGML_element* element, std::int32_t offset) {
    // The 1025th entry finds Count at 1024 and goes to slot 0 of the next chunk, which is
    // allocated only if no earlier parse left one.
    if (chunks_[current_]->Count == TqsXMLDocumentPositionChunk::kCapacity) {
        ++current_;
        if (current_ == chunks_.size()) chunks_.push_back(std::make_unique<TqsXMLDocumentPositionChunk>());
        QS_ASSERT(chunks_[current_]->Count == 0, kUnit);
    }
    TqsXMLDocumentPositionChunk& chunk = *chunks_[current_];
    TqsXMLDocumentPosition& entry = chunk.Entries[static_cast<std::size_t>(chunk.Count++)];
    entry.Element = element;
    entry.Offset = offset;
    entry.Row = 0;
    entry.Column = 0;
}

void TqsXMLDocumentPositions::CalculatePositions(const char* buffer, std::int32_t length) {
    QS_ASSERT(buffer, kUnit);
    if (length <= 0) return;
    std::int32_t i = 0;
    int row = 0;
    int column = 0;
    for (auto& chunk : chunks_) {
        for (int e = 0; e < chunk->Count; ++e) {
            TqsXMLDocumentPosition& entry = chunk->Entries[static_cast<std::size_t>(e)];
            // i, row and column carry over between entries, so each byte is read once. For
            // "a\r\n<b>" and offset 3, the CR also consumes the LF, giving row 1, column 0.
            while (i < entry.Offset && i < length) {
                const char ch = buffer[i++];
                if (ch == '\r' || ch == '\n') {
                    if (ch == '\r' && i < length && buffer[i] == '\n') ++i;
                    ++row;
                    column = 0;
                } else {
                    ++column;
                }
            }
            if (i < entry.Offset) {
                Logger().LogBug("Wasn't able to locate (col, row) info for some position",
                                "TqsXMLDocumentPositions.MakeLineAndColInfo");
                // This entry and the ones after it keep row 0 and column 0.
                return;
            }
            entry.Row = row;
            entry.Column = column;
        }
    }
}

// A linear search; row and column stay untouched when it returns false.
bool TqsXMLDocumentPositions::GetPosition(const TSGML_element* element, int& row, int& column) {
    for (const auto& chunk : chunks_)
        for (int e = 0; e < chunk->Count; ++e) {
            const TqsXMLDocumentPosition& entry = chunk->Entries[static_cast<std::size_t>(e)];
            if (entry.Element == element) {
                row = entry.Row;
                column = entry.Column;
                return true;
            }
        }
    return false;
}

}  // namespace vessaro
