#pragma once
// The message holder of a parsing task: counts messages per kind and keeps
// them, up to the hundredth error.

#include <array>

#include "output/parsingkit/parsing_parts.h"

namespace vessaro {

class TqsMessageHolder : public TqsAbstractMessageHolder {
public:
    static constexpr int kMaximumErrors = 100;
    static constexpr const char* kMaximumReachedText = "Maxmimum number of errors reached!";

    // Counts the message; once the error count reaches 100 the message
    // stored says so instead, and later ones are only counted.
    void Add(std::uint8_t kind, std::int32_t startOffset, std::int32_t endOffset, const std::string& text) override;
    int GetMessageCount(std::uint8_t kind) const override;
    std::vector<TqsParsingMessage> GetSortedMessages(ParsingMessageKinds kinds) const override;
    void Reset() override;
    std::string ClassName() const override { return "TqsMessageHolder"; }

private:
    std::array<int, 3> counts_{};
    std::vector<TqsParsingMessage> messages_;
};

}  // namespace vessaro
