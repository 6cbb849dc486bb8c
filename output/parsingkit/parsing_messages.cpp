/*
 * Turns character offsets of messages into lines and columns, and formats a message as one line of
 * text. AddLineInfo goes through the text once for all messages, which is why they must come
 * sorted by start offset.
 */
#include "output/parsingkit/parsing_messages.h"

namespace vessaro {

std::vector<TqsParsingMessageWithLineInfo> AddLineInfo(const std::vector<TqsParsingMessage>& sortedMessages,
                                                      const std::string& text) {
    std::vector<TqsParsingMessageWithLineInfo> result;
    result.reserve(sortedMessages.size());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t position = 1;   // 1-based offset of the next character to look at
    std::int64_t lineStart = 1;  // offset of the first character of the current line
    int line = 1;
    for (const TqsParsingMessage& message : sortedMessages) {
        TqsParsingMessageWithLineInfo withLine;
        static_cast<TqsParsingMessage&>(withLine) = message;
        const std::int64_t start = message.startOffset;
        // An offset outside the text, such as 0 or one past the last character, keeps the line and
        // column the struct starts with.
        if (start >= 1 && start <= length) {
            // The position, line and line start carry over from the previous message; an offset
            // lower than that one would be given the later line.
            for (; position < start; ++position) {
                const char c = text[static_cast<std::size_t>(position - 1)];
                // The CR of a CR LF leaves the ending of the line to its LF.
                const bool endsLine =
                    c == '\n' ||
                    (c == '\r' && (position == length || text[static_cast<std::size_t>(position)] != '\n'));
                if (endsLine) {
                    ++line;
                    lineStart = position + 1;
                }
            }
            withLine.line = line;
            withLine.column = static_cast<int>(start - lineStart + 1);
        }
        result.push_back(std::move(withLine));
    }
    return result;
}

std::string ParsingMessageKindName(std::uint8_t kind) {
    switch (kind) {
        case kParsingMessageError: return "error";
        case kParsingMessageWarning: return "warning";
        // Any kind other than error and warning is named a hint, so an unknown value does not
        // fail.
        default: return "hint";
    }
}

std::string FormatParsingMessage(const std::string& sourceName, const TqsParsingMessageWithLineInfo& message) {
    return sourceName + ": " + ParsingMessageKindName(message.kind) + " " + std::to_string(message.line) + ":" +
           std::to_string(message.column) + " " + message.text;
}

}  // namespace vessaro
