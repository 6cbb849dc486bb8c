#pragma once
// Topic files to RTF files in one directory, outside a build: the topic
// structure of the files is built first (the first file is the master and
// names the help file), then every file is converted into <name>.rtf with
// its topics linked to the topics the files hold.

#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "output/imagehandler/image_handler_interfaces.h"

namespace vessaro {

class IQ4XStatusReporter;
class TL1OPascalSymbolTable;

struct TRTFDirectoryConversion {
    // The first is the master topic file.
    std::vector<std::string> TopicFiles;
    // Made when missing.
    std::string OutputDirectory;
    // The library's symbols (not owned), so that code and See references
    // link to the topics of its symbols; without one a reference links
    // when the files hold the topic of its id.
    const TL1OPascalSymbolTable* SymbolTable = nullptr;
    // Image names as the output spells them; nil writes names as they stand.
    IntfPtr<IQ4RImageHandler> ImageHandler;
};

// The RTF file a topic file becomes in the directory.
std::string RTFFileNameFor(const std::string& outputDirectory, const std::string& topicFile);

// Converts the files and appends the RTF files written to `written`, in the
// order of the topic files, also when a later file fails. No topic file, or
// two whose RTF files would be the same file, raise an Exception naming the
// problem before anything is written; a topic file that does not parse stops
// the conversion with the parser's error before anything is written (the
// topic structure reads every file first). The reporter may be nil.
void ConvertTopicFilesToRTFDirectory(const TRTFDirectoryConversion& request, std::vector<std::string>& written,
                                     IQ4XStatusReporter* reporter = nullptr);

}  // namespace vessaro
