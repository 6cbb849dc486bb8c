// The steps whose writers are not part of this build yet: each says so, by
// a failure of its task or (for the contents file, which the rest of the
// build does not need) by a warning.

#include "output/tasks/pending_converters.h"

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"

namespace vessaro {

void ConvertTopicFilesToRTF(IQ4RBuildProcess_ExecuteTaskArgs*, IVessaro_CombinedLinkTranslator&,
                            IVessaro_SymbolLinkTranslator&, const std::vector<std::string>&,
                            const std::vector<std::string>&, bool) {
    throw Exception("Converting topic files to RTF is not available in this build.");
}

void ConvertTopicFilesToHTML(IQ4RBuildProcess_ExecuteTaskArgs*, TQ4RTOC&, const std::vector<std::string>&,
                             const TL1OPascalSymbolTable*, const TL1OPascalSymbolTable*) {
    throw Exception("Converting topic files to HTML pages is not available in this build.");
}

void BuildSchemaTopicFiles(IQ4RBuildProcess_ExecuteTaskArgs*, TqsDBSchemaDoc_Schemas&) {
    throw Exception("Database-schema topic files are not available in this build.");
}

void GenerateContentsLinks(IQ4RBuildProcess_ExecuteTaskArgs*, TQ4RTOC&) {
    // No contents-link generator is registered in this build.
}

void WriteContentsFile(IQ4RBuildProcess_ExecuteTaskArgs*, TQ4RTOC&, const std::string&, const std::string&,
                       const std::string& contentsFile) {
    Logger().LogUserWarning("The contents file " + contentsFile +
                            " is not written: contents writers are not available in this build.");
}

}  // namespace vessaro
