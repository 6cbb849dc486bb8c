#pragma once
// The entry of the HTML build step: the current task's output picks the
// builder (plain HTML or HTML Help), its settings give the page directory,
// colours and link translators, and the build's variables the image
// handler, the topic structure and the list of help-compiler sources.

#include <string>
#include <vector>

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;
class IVessaro_HelpFileInfo;
class TL1OPascalSymbolTable;

// Args, included topic ids and topic files are required (assertions); the
// symbol table must outlive the call. An output whose settings build no
// HTML raises "Output engine needs to support
// IQ4ROutputEngineSettings_HTMLOutput"; a missing page template raises
// EHTMLBuildError.
void BuildHTMLFiles(IQ4RBuildProcess_ExecuteTaskArgs* args, IVessaro_HelpFileInfo* includedTopicIDs,
                    const std::vector<std::string>& topicFiles, const TL1OPascalSymbolTable* symbolTable);

}  // namespace vessaro
