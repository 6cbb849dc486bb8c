#pragma once
// The project's directory names and the factory that makes every file-name and
// directory-name object of a project.

#include <string>

#include "framework/file_name_objects.h"

namespace vessaro {

class TQ4RDirectoryName : public TQ4XNameImpl<IQ4XDirectoryName> {
public:
    explicit TQ4RDirectoryName(const std::string& name = {}) : TQ4XNameImpl(name) {}
    // The path names an existing directory.
    bool Exists() override;
    std::string GetCapitalizedPath() override;
};

class TQ4RFileAndDirectoryNameFactory : public TInterfacedObject, public IQ4XFileAndDirectoryNameFactory {
public:
    IntfPtr<IQ4XFilename> CreateFilename(const std::string& name) override;
    IntfPtr<IQ4XDirectoryName> CreateDirectoryName(const std::string& name) override;
};

}  // namespace vessaro
