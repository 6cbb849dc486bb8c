#pragma once
// Where each element's start tag stands in the text of the last parse: the
// parser fills the store (its position builder) with one entry per start
// tag, then the rows and columns are worked out in one walk over the text,
// so the editor can put the caret on an element's start tag.
//
// Entries live in chunks of 1024 that are kept across parses, so a re-parse
// allocates nothing once the store has grown. Rows and columns count from 0;
// CR LF, a lone CR and a lone LF each end a line.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/markup/markup_handler.h"
#include "foundation/messages/line_and_col_calculator.h"

namespace vessaro {

class IqsPositionInfoProvider : public virtual IInterface {
public:
    // The first entry of the element; false when the last parse made none.
    virtual bool GetPosition(const TSGML_element* element, int& row, int& column) = 0;
};

struct TqsXMLDocumentPosition {
    TSGML_element* Element = nullptr;  // not owned
    std::int32_t Offset = 0;
    int Row = 0;
    int Column = 0;
};

struct TqsXMLDocumentPositionChunk {
    static constexpr int kCapacity = 1024;
    int Count = 0;
    std::array<TqsXMLDocumentPosition, kCapacity> Entries;
};

// Walks every entry of every chunk in order.
class TqsPositionEnumerator : public TInterfacedObject {
public:
    explicit TqsPositionEnumerator(const std::vector<std::unique_ptr<TqsXMLDocumentPositionChunk>>& chunks)
        : chunks_(chunks) {}
    // Nil after the last.
    const TqsXMLDocumentPosition* Next();

private:
    const std::vector<std::unique_ptr<TqsXMLDocumentPositionChunk>>& chunks_;
    std::size_t chunk_ = 0;
    int entry_ = 0;
};

class TqsXMLDocumentPositions : public TInterfacedObject,
                                public IqsPositionInfoBuilder,
                                public IqsPositionInfoProvider {
public:
    TqsXMLDocumentPositions();

    // Every chunk emptied, kept for the next parse.
    void ResetPositions() override;
    void AddPosition(TqsStartTagDuringParsing& tag, TSGML_element* element) override;
    // Fills row and column of every entry from the parsed text.
    void CalculatePositions(const char* buffer, std::int32_t length) override;
    bool GetPosition(const TSGML_element* element, int& row, int& column) override;

    // Appends an entry at an offset (what AddPosition does with the tag's).
    void Add(TSGML_element* element, std::int32_t offset);
    IntfPtr<TqsPositionEnumerator> CreateEnumerator() const { return MakeInterface<TqsPositionEnumerator>(chunks_); }
    int GetChunkCount() const { return static_cast<int>(chunks_.size()); }
    const TqsXMLDocumentPositionChunk* GetChunk(int index) const { return chunks_[static_cast<std::size_t>(index)].get(); }

private:
    std::vector<std::unique_ptr<TqsXMLDocumentPositionChunk>> chunks_;
    std::size_t current_ = 0;
};

}  // namespace vessaro
