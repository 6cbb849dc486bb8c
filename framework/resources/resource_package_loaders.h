#pragma once
// The package loaders, registered under "ResourcePackageLoaders" and asked in
// that order whether they can read a path: zipped packages ("*.Q4X" files),
// directory packages ("*.Q4X" directories) and the program's schemas
// directory. No file of a package is read beyond the size limit.

#include <cstdint>
#include <string>

#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"

namespace vessaro {

inline constexpr std::int64_t kMaxResourceFileSize = 64 * 1024 * 1024;

class ResourcePackageLoaderBase : public TInterfacedObject, public virtual IQ4XResourcePackageLoader {
public:
    explicit ResourcePackageLoaderBase(std::int64_t maxFileSize) : MaxFileSize(maxFileSize) {}
    void ReadFileToStream(IQ4XResourcePackageFile* file, ByteStream& stream) override;
    std::string ReadFileAsString(IQ4XResourcePackageFile* file) override;

protected:
    // The whole file, within the limit.
    virtual std::string ReadBytes(IQ4XResourcePackageFile& file) = 0;

    std::int64_t MaxFileSize;
};

class TQ4XResourcePackageLoader_Zip final : public ResourcePackageLoaderBase {
public:
    explicit TQ4XResourcePackageLoader_Zip(std::int64_t maxFileSize = kMaxResourceFileSize)
        : ResourcePackageLoaderBase(maxFileSize) {}
    // Every file entry in archive order, split into directory and name at the last "/".
    void ListFiles(IQ4XComponentPackage* package, IQ4XResourcePackageFiles* files) override;
    bool FilesOnDisk() override { return false; }
    // An existing file (not a directory) whose extension is ".Q4X" in any case.
    bool CanHandle(const std::string& path) override;

protected:
    std::string ReadBytes(IQ4XResourcePackageFile& file) override;
};

class TQ4XResourcePackageLoader_Q4XDirectory : public ResourcePackageLoaderBase {
public:
    explicit TQ4XResourcePackageLoader_Q4XDirectory(std::int64_t maxFileSize = kMaxResourceFileSize)
        : ResourcePackageLoaderBase(maxFileSize) {}
    // Every entry of the directory, files and directories alike, not
    // recursive, in name order.
    void ListFiles(IQ4XComponentPackage* package, IQ4XResourcePackageFiles* files) override;
    bool FilesOnDisk() override { return true; }
    // An existing directory whose extension is ".Q4X" in any case.
    bool CanHandle(const std::string& path) override;

protected:
    std::string ReadBytes(IQ4XResourcePackageFile& file) override;
};

class TQ4XResourcePackageLoader_SchemasDirectory final : public TQ4XResourcePackageLoader_Q4XDirectory {
public:
    using TQ4XResourcePackageLoader_Q4XDirectory::TQ4XResourcePackageLoader_Q4XDirectory;
    // The existing directory "Schemas" (any case) in the program's resource directory.
    bool CanHandle(const std::string& path) override;
};

void RegisterResourcePackageLoaders(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
