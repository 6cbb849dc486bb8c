/*
 * Links the error viewer to the parser while a document is being corrected. Saving and retrying
 * are independent: SaveText writes to the file, while Retry parses the text from memory, so a
 * correction can be tried without saving it.
 */
#include "foundation/markup/markup_retry_controller.h"

#include "foundation/base/errors.h"
#include "foundation/files/files.h"
#include "foundation/markup/markup_parser.h"

namespace vessaro {

// The parser is held counted, but the schema is a plain pointer and must outlive the controller.
TqsSGMLSaveAndRetryController::TqsSGMLSaveAndRetryController(std::string fileName, bool promptSaveOnClose,
                                                             IntfPtr<IqsQ4RMLParser> parser, TSGML_DTD* schema)
    : fileName_(std::move(fileName)),
      promptSaveOnClose_(promptSaveOnClose),
      parser_(std::move(parser)),
      schema_(schema) {}

void TqsSGMLSaveAndRetryController::SaveText(const std::string& text) { SaveStringToFile(text, fileName_); }

void TqsSGMLSaveAndRetryController::Retry(IntfPtr<IqsSourceInfo> sourceInfo, const std::string& text,
                                          IntfPtr<IInterface>& document, int&,
                                          IntfPtr<IqsProcessingMessages>& messages) {
    QS_ASSERT(parser_, "QS_Q4RMLParser_Imp");
    if (!sourceInfo) sourceInfo = IntfPtr<IqsSourceInfo>(new TqsSourceInfo("text in error viewer", false, "", true));
    static const char kEmptyText = '\0';
    sourceInfo->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.empty() ? &kEmptyText : text.data()));
    // With showErrors false, errors neither raise EQSParsingError nor open another viewer: the
    // document comes back nil and the messages tell why.
    document = parser_->ParseMemory(sourceInfo, static_cast<std::int32_t>(text.size()), false, schema_, nullptr);
    messages = parser_->GetProcessingMessages();
}

}  // namespace vessaro
