/*
 * Stores the services and the defines that are read back through the settings' getters. Each call
 * replaces the earlier value.
 */
#include "sourceanalysis/parsing/delphi_parser_settings.h"

namespace vessaro {

void TqsDelphiParserSettings::SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor> processor) {
    docCommentProcessor_ = std::move(processor);
}

void TqsDelphiParserSettings::SetProcessingMessages(IntfPtr<IqsProcessingMessages> messages) {
    processingMessages_ = std::move(messages);
}

void TqsDelphiParserSettings::SetDefines(const TStringList* defines) {
    // The list is made even when defines is nullptr, so after any call GetDefines gives a list,
    // possibly empty. Later calls refill the same object, so a pointer got earlier shows the new
    // strings.
    if (!defines_) defines_ = std::make_unique<TStringList>();
    defines_->Clear();
    if (defines) {
        for (int i = 0; i < defines->Count(); ++i) defines_->Add(defines->Strings(i));
    }
}

void TqsDelphiParserSettings::SetFilenameResolver(IntfPtr<IqsFilenameResolver> resolver) {
    filenameResolver_ = std::move(resolver);
}

void TqsDelphiParserSettings::SetPropertySearcher(IntfPtr<IqsPropertySearcher> searcher) {
    propertySearcher_ = std::move(searcher);
}

void TqsDelphiParserSettings::SetEventTypeOracle(IntfPtr<IqsEventTypeOracle> oracle) {
    eventTypeOracle_ = std::move(oracle);
}

}  // namespace vessaro
