#pragma once
// Parsing a unit file for the parser tests: the unit (or none), and the
// messages as "<kind> <line>:<column> <text>" lines, positions 0-based.

#include <memory>
#include <string>
#include <vector>

#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/doc_comment_processor.h"

namespace vessaro::testing_support {

struct ParseResult {
    std::unique_ptr<TOPascal_Unit> unit;
    std::vector<std::string> messages;
};

// Lines and columns from each file that the messages name.
inline std::vector<std::string> PositionedMessageLines(IqsProcessingMessages* messages) {
    std::vector<std::string> fed;
    for (int i = 0; i < messages->Count(); ++i) {
        IntfPtr<IqsSourceInfo> info = messages->GetMessage(i)->GetSourceInfo();
        if (!info || !info->IsFileBased()) continue;
        const std::string name = info->GetName();
        bool seen = false;
        for (const std::string& f : fed) seen = seen || f == name;
        if (seen) continue;
        fed.push_back(name);
        IntfPtr<Iqs_CharacterSource> source(new Tqs_FilemappedCharacterSource(name));
        source->FeedTo(messages);
    }
    std::vector<std::string> lines;
    for (int i = 0; i < messages->Count(); ++i) {
        IntfPtr<IqsProcessingMessage> m = messages->GetMessage(i);
        lines.push_back(std::to_string(m->GetKind()) + " " + std::to_string(m->GetLine()) + ":" +
                        std::to_string(m->GetColumn()) + " " + m->GetText());
    }
    return lines;
}

// Parses with the doc-comment processor of the product unless the settings
// given name another (or none).
inline ParseResult ParseFile(const std::string& fileName, IntfPtr<IqsDelphiParserSettings> settings = nullptr) {
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    if (!settings) {
        settings = IntfPtr<IqsDelphiParserSettings>(new TqsDelphiParserSettings);
        settings->SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor>(new TQ4R_DocCommentProcessor));
    }
    settings->SetProcessingMessages(messages);
    settings->SetShowMessages(false);
    IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
    ParseResult result;
    result.unit = parser->ParseUnit(fileName, settings);
    result.messages = PositionedMessageLines(messages.get());
    return result;
}

}  // namespace vessaro::testing_support
