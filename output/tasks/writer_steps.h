#pragma once
// The steps of the main build tasks that hand their work to the writers of
// other parts of the output: the RTF converter, the HTML builders, the
// contents writers and link generators, the schema-doc templates.

#include <string>
#include <vector>

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;
class IVessaro_CombinedLinkTranslator;
class IVessaro_SymbolLinkTranslator;
class TL1OPascalSymbolTable;
class TQ4RTOC;
class TqsDBSchemaDoc_Schemas;

// Writes each topic file as the RTF file of the same index, adding each to
// "HelpCompilerTextSourceFiles".
void ConvertTopicFilesToRTF(IQ4RBuildProcess_ExecuteTaskArgs* args, IVessaro_CombinedLinkTranslator& translator,
                            IVessaro_SymbolLinkTranslator& symbolTranslator, const std::vector<std::string>& topicFiles,
                            const std::vector<std::string>& rtfFiles, bool plainRTF);

// Writes the HTML pages of the topic files (the saved pages of HTML Help go
// into "HelpCompilerTextSourceFiles").
void ConvertTopicFilesToHTML(IQ4RBuildProcess_ExecuteTaskArgs* args, TQ4RTOC& topics,
                             const std::vector<std::string>& topicFiles, const TL1OPascalSymbolTable* globalSymbols);

// One topic file per documented schema, added to "TopicFilesToIncludeInOutput".
void BuildSchemaTopicFiles(IQ4RBuildProcess_ExecuteTaskArgs* args, TqsDBSchemaDoc_Schemas& schemas);

// Runs the registered contents-link generators over the structure.
void GenerateContentsLinks(IQ4RBuildProcess_ExecuteTaskArgs* args, TQ4RTOC& topics);

// Writes the contents file through the writer registered at writerPath.
void WriteContentsFile(IQ4RBuildProcess_ExecuteTaskArgs* args, TQ4RTOC& topics, const std::string& writerPath,
                       const std::string& masterTopicFile, const std::string& contentsFile);

}  // namespace vessaro
