#pragma once
// The save-and-retry controller the markup parser hands to the error viewer:
// it saves the corrected text over the file and parses it again with the
// parser and schema that failed.

#include <string>

#include "foundation/messages/message_viewers.h"

namespace vessaro {

class IqsQ4RMLParser;
class TSGML_DTD;

class TqsSGMLSaveAndRetryController : public TInterfacedObject, public IqsSaveAndRetryController {
public:
    TqsSGMLSaveAndRetryController(std::string fileName, bool promptSaveOnClose, IntfPtr<IqsQ4RMLParser> parser,
                                  TSGML_DTD* schema);

    void SaveText(const std::string& text) override;
    void Retry(IntfPtr<IqsSourceInfo> sourceInfo, const std::string& text, IntfPtr<IInterface>& document, int& reserved,
               IntfPtr<IqsProcessingMessages>& messages) override;
    bool CanSave() override { return true; }
    bool CanRetry() override { return true; }
    std::string GetFileName() override { return fileName_; }
    bool PromptSaveOnClose() override { return promptSaveOnClose_; }

private:
    std::string fileName_;
    bool promptSaveOnClose_;
    IntfPtr<IqsQ4RMLParser> parser_;
    TSGML_DTD* schema_;
};

}  // namespace vessaro
