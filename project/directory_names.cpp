#include "project/directory_names.h"

#include "foundation/file_names.h"
#include "foundation/strings.h"

namespace vessaro {

bool TQ4RDirectoryName::Exists() { return IsDirectory(Name); }

std::string TQ4RDirectoryName::GetCapitalizedPath() { return CapitalizeWords(GetPath()); }

IntfPtr<IQ4XFilename> TQ4RFileAndDirectoryNameFactory::CreateFilename(const std::string& name) {
    return IntfPtr<IQ4XFilename>(new TQ4XFileName(name));
}

IntfPtr<IQ4XDirectoryName> TQ4RFileAndDirectoryNameFactory::CreateDirectoryName(const std::string& name) {
    return IntfPtr<IQ4XDirectoryName>(new TQ4RDirectoryName(name));
}

}  // namespace vessaro
