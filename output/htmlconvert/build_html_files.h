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

// Starts reading the last build's page memo of the task's output on a
// thread of its own, for its page step (BuildHTMLFiles) to find read: the
// steps between go on meanwhile. Nothing with one work thread, when the
// last build's outputs do not stand or the output builds no HTML. The step
// reads the memo again when its file changed since.
void StartReadingPageMemoAhead(IQ4RBuildProcess_ExecuteTaskArgs* args);

}  // namespace vessaro
