#pragma once
// The message records of the parsing kit: a text with the character offsets
// (1-based) it is about, and the same with the line and column worked out
// from the text that was parsed.

#include <cstdint>
#include <string>
#include <vector>

namespace vessaro {

// Kinds of messages; only errors are ever produced, the others are counted.
inline constexpr std::uint8_t kParsingMessageError = 0;
inline constexpr std::uint8_t kParsingMessageWarning = 1;
inline constexpr std::uint8_t kParsingMessageHint = 2;

// A set of kinds: bit n stands for kind n.
using ParsingMessageKinds = std::uint8_t;
inline constexpr ParsingMessageKinds kAllParsingMessageKinds = 0b111;
constexpr ParsingMessageKinds ParsingMessageKind(std::uint8_t kind) {
    return static_cast<ParsingMessageKinds>(1u << kind);
}

struct TqsParsingMessage {
    std::int32_t startOffset = 0;
    std::int32_t endOffset = 0;
    std::uint8_t kind = kParsingMessageError;
    std::string text;
};

struct TqsParsingMessageWithLineInfo : TqsParsingMessage {
    // Both from 1; 0 for a message whose start lies outside the text.
    int line = 0;
    int column = 0;
    bool HasLine() const { return line > 0; }
};

// The messages (sorted by start offset) with the lines and columns of their
// start offsets in the text, in one pass. CR LF, a lone CR and a lone LF
// each end a line. A message outside the text keeps line and column 0.
std::vector<TqsParsingMessageWithLineInfo> AddLineInfo(const std::vector<TqsParsingMessage>& sortedMessages,
                                                      const std::string& text);

// "error", "warning" or "hint".
std::string ParsingMessageKindName(std::uint8_t kind);

// One message as batch runs print it: "<source>: error <line>:<column> <text>"
// (0:0 for a message outside the text).
std::string FormatParsingMessage(const std::string& sourceName, const TqsParsingMessageWithLineInfo& message);

}  // namespace vessaro
