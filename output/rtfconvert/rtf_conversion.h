#pragma once
// The build step that turns the help-source topic files of a WinHelp output
// into RTF files for the help compiler: one converter for all files, each
// RTF file listed for the compiler once written.

#include "foundation/base/object.h"

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;
class IQ4RBuildProcess_TaskForOutput;
class IQ4RTOC;
class IQ4XStatusReporter;
class IQ4XStrings;
class IVessaro_CombinedLinkTranslator;
class IVessaro_SymbolLinkTranslator;
class TqsHelp_SGMLHelpSource;

// Converts topic file i of the sources into RTF file i of the targets (lists
// of equal length; assertion), with the structure's entry of each file as
// the converter's current topic file. Progress goes to the reporter and the
// task (may be nil); a user break stops between files. Each target written
// is appended to helpCompilerFiles; a file the structure could not read is
// left out (counted as not done), any other that fails to parse ends the
// step with the parser's error, the files written before it stay listed.
void ConvertTopicFiles(TqsHelp_SGMLHelpSource& converter, IQ4XStrings& sources, IQ4XStrings& targets,
                       IQ4RTOC& topicStructure, IQ4XStrings& helpCompilerFiles, IQ4XStatusReporter& reporter,
                       IQ4RBuildProcess_TaskForOutput* task);

// The same for the current task of a build: the build variables
// "TopicStructure" and "HelpCompilerTextSourceFiles" must exist
// (assertions), "ImageHandler" may. The symbol link translator is required
// (assertion), the combined one may be nil. The plain-RTF variant is refused
// (the user is told; the silent abort follows) and nothing is converted.
void ConvertHelpSourceFilesToRTF(IQ4RBuildProcess_ExecuteTaskArgs* args,
                                 IntfPtr<IVessaro_CombinedLinkTranslator> combinedLinkTranslator,
                                 IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinkTranslator, IQ4XStrings* sources,
                                 IQ4XStrings* targets, bool plainRTF);

}  // namespace vessaro
