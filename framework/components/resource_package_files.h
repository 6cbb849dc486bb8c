#pragma once
// The files of a resource package, as its package loader lists them. A file
// knows its package without counting it: the package owns its file list and
// detaches the files when it goes.

#include <string>

#include "framework/components/component_interfaces.h"

namespace vessaro {

class TQ4XResourcePackageFile final : public TInterfacedObject,
                                      public virtual IQ4XResourcePackageFile,
                                      public virtual IQ4XDeepReleaseable {
public:
    TQ4XResourcePackageFile(IQ4XComponentPackage* package, std::string directory, std::string name);

    IntfPtr<IQ4XComponentPackage> GetPackage() override { return IntfPtr<IQ4XComponentPackage>(package_); }
    IQ4XApplication* GetApplication() override;
    // Both raise when the package has no package loader.
    void ReadToStream(ByteStream& stream) override;
    std::string ReadAsString() override;
    std::string GetName() override { return name_; }
    std::string GetDirectory() override { return directory_; }
    std::string GetKind() override { return kind_; }
    // On disk: the package path, the directory and the name joined; otherwise
    // the directory and the name.
    std::string GetFullPath() override;
    std::string GetBaseName() override { return baseName_; }
    bool IsOnDisk() override;

    // Forgets the package.
    void DeepRelease() override { package_ = nullptr; }

private:
    IntfPtr<IQ4XResourcePackageLoader> MustHaveLoader();

    IQ4XComponentPackage* package_;  // not counted
    std::string name_;
    std::string directory_;
    std::string kind_;
    std::string baseName_;
};

class TQ4XResourcePackageFiles : public TQ4XListBase, public virtual IQ4XResourcePackageFiles {
public:
    explicit TQ4XResourcePackageFiles(IQ4XComponentPackage* package) : package_(package) {}

    void Add(IntfPtr<IQ4XResourcePackageFile> file) override;
    IntfPtr<IQ4XResourcePackageFile> AddNew(const std::string& directory, const std::string& name) override;
    IntfPtr<IQ4XResourcePackageFile> GetItem(int index) override;
    // An empty directory matches the name in any directory; otherwise the
    // directory must match too. Both ignore ASCII case.
    IntfPtr<IQ4XResourcePackageFile> FindFile(const std::string& directory, const std::string& name) override;

private:
    IQ4XComponentPackage* package_;  // not counted
};

using ResourcePackageFilesWithDeepRelease = WithDeepRelease<TQ4XResourcePackageFiles>;

// The name messages give a package file: its full path on disk, or inside a
// zipped package the package's path followed by the member's path in it.
std::string ResourceFileDisplayName(IQ4XResourcePackageFile& file);

}  // namespace vessaro
