/*
 * Builds a new settings object around the caller's defines and message list; whatever is not set
 * here, such as the filename resolver, stays as the constructor of TqsDelphiParserSettings leaves
 * it.
 */
#include "sourceanalysis/parsing/quiet_parse_settings.h"

#include <utility>

#include "sourceanalysis/parsing/doc_comment_processor.h"

namespace vessaro {

IntfPtr<IqsDelphiParserSettings> QuietDocParseSettings(const TStringList* defines,
                                                       IntfPtr<IqsProcessingMessages> messages) {
    IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
    settings->SetDefines(defines);
    settings->SetProcessingMessages(std::move(messages));
    settings->SetShowMessages(false);
    settings->SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor>(new TQ4R_DocCommentProcessor));
    return settings;
}

}  // namespace vessaro
