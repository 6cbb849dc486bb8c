#pragma once
// The settings of a unit parse that reads the doc comments and collects its
// messages without showing them, as the developer tools and the parser's
// corpus checks parse.

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "foundation/messages/processing_messages.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"

namespace vessaro {

// The defines must outlive the settings.
IntfPtr<IqsDelphiParserSettings> QuietDocParseSettings(const TStringList* defines,
                                                       IntfPtr<IqsProcessingMessages> messages);

}  // namespace vessaro
