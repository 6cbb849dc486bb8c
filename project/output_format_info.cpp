// The output engine's description: the kind comes from its format.

#include "project/output_format_info.h"

#include "foundation/base/errors.h"

namespace vessaro {

// Builds an engine description around an existing format object and takes the engine's kind from
// it once, so GetKind later answers from the stored number without asking the format again.
TQ4ROutputEngineInfo::TQ4ROutputEngineInfo(std::string formatName, std::string symbolLinkTranslator,
                                           bool supportedByBrowser, IntfPtr<IQ4ROutputFormatInfo> format,
                                           std::string imageName)
    : imageName_(std::move(imageName)),
      formatName_(std::move(formatName)),
      format_(std::move(format)),
      supportedByBrowser_(supportedByBrowser),
      symbolLinkTranslator_(std::move(symbolLinkTranslator)) {
    // Checked before the next line, which would otherwise call GetID through a nil pointer.
    if (!format_) RaiseInternalError("An output engine needs its output format.", "TQ4ROutputEngineInfo.Create");
    kind_ = format_->GetID();
}

std::string TQ4ROutputEngineInfo::GetSymbolLinkTranslator() {
    return symbolLinkTranslator_.empty() ? "standard" : symbolLinkTranslator_;
}

}  // namespace vessaro
