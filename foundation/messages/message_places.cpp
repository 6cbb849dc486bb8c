/*
 * Turns the character offsets of processing messages into places a reader can follow. One function
 * collects the names of files whose messages still lack a line and column, then feeds each file
 * through a character source with the message list attached; another formats the outcome. Both
 * depend on HasLineAndColumn to tell a known position from an unset one.
 */
#include "foundation/messages/message_places.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/messages/character_source.h"

namespace vessaro {

namespace {

bool HasPlace(IqsProcessingMessage& message) { return message.GetOffset() != 0 || message.GetLength() != 0; }

bool NeedsLineAndColumn(IqsProcessingMessage& message) {
    const IntfPtr<IqsSourceInfo> source = message.GetSourceInfo();
    return source && source->IsFileBased() && HasPlace(message) && !HasLineAndColumn(message);
}

// Tied to the message itself and not to its index, because the list is reordered while a file is
// fed.
struct TKeptPlace {
    IntfPtr<IqsProcessingMessage> message;
    int line;
    std::uint16_t column;
};

}  // namespace

// Positions are 0-based, so 0:0 means either unset or the very start. Offset 0 with length 5
// counts as known; offset 12 with line and column still 0 does not.
bool HasLineAndColumn(IqsProcessingMessage& message) {
    return message.GetLine() != 0 || message.GetColumn() != 0 || (message.GetOffset() == 0 && message.GetLength() != 0);
}

void FillLinesAndColumnsFromFiles(IqsProcessingMessages& messages) {
    // The names first: computing sorts the list.
    std::vector<std::string> files;
    for (int i = 0; i < messages.Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages.GetMessage(i);
        if (!NeedsLineAndColumn(*message)) continue;
        const std::string name = message->GetSourceInfo()->GetName();
        if (std::none_of(files.begin(), files.end(), [&](const std::string& f) { return AnsiSameText(f, name); }))
            files.push_back(name);
    }
    for (const std::string& file : files) {
        // The calculator places every message of the file: those that had a
        // place get theirs back.
        std::vector<TKeptPlace> kept;
        for (int i = 0; i < messages.Count(); ++i) {
            const IntfPtr<IqsProcessingMessage> message = messages.GetMessage(i);
            const IntfPtr<IqsSourceInfo> source = message->GetSourceInfo();
            if (source && AnsiSameText(source->GetName(), file) && HasLineAndColumn(*message))
                kept.push_back({message, message->GetLine(), message->GetColumn()});
        }
        try {
            const IntfPtr<Iqs_CharacterSource> source(new Tqs_FilemappedCharacterSource(file));
            source->FeedTo(&messages);
        } catch (const std::exception&) {
            // Gone meanwhile, or never readable: its messages stay without.
        }
        // Runs after a failed read too, so positions changed before the exception are also put
        // back.
        for (const TKeptPlace& place : kept) {
            place.message->SetLine(place.line);
            place.message->SetColumn(place.column);
        }
    }
}

std::string DescribeProcessingMessage(IqsProcessingMessage& message) {
    const std::string text = message.GetText();
    const std::string symbol = message.GetSymbol();
    const IntfPtr<IqsSourceInfo> source = message.GetSourceInfo();
    // Without a source the name is empty; the find below then matches at once and the place stays
    // empty.
    const std::string name = source ? source->GetName() : std::string();
    std::string place;
    if (!name.empty() && HasLineAndColumn(message))
        place = name + ":" + std::to_string(message.GetLine() + 1) + ":" + std::to_string(message.GetColumn() + 1);
    else if (text.find(name) == std::string::npos)
        place = name;
    // With no place the symbol stands alone, as in "Foo: text".
    if (!symbol.empty()) place += place.empty() ? symbol : " (" + symbol + ")";
    return place.empty() ? text : place + ": " + text;
}

}  // namespace vessaro
