/*
 * Concrete base classes implement the package loader and package file interfaces, so a derived
 * test class compiles with just the overrides it needs. Both are reference counted through
 * TInterfacedObject, so tests can hand them over as interface pointers.
 */
#pragma once
// Resource-package stand-ins for tests that need only part of the interfaces:
// every operation answers empty; a test overrides what it uses.

#include <string>

#include "framework/components/component_interfaces.h"

namespace vessaro {

class TResourcePackageLoaderStub : public TInterfacedObject, public virtual IQ4XResourcePackageLoader {
public:
    void ListFiles(IQ4XComponentPackage*, IQ4XResourcePackageFiles*) override {}
    // The stream is left exactly as the caller passed it, so a read looks like that of an empty
    // file and not like a failure.
    void ReadFileToStream(IQ4XResourcePackageFile*, ByteStream&) override {}
    std::string ReadFileAsString(IQ4XResourcePackageFile*) override { return {}; }
    bool FilesOnDisk() override { return false; }
    // A loader built on this stub claims no file until the test overrides this method.
    bool CanHandle(const std::string&) override { return false; }
};

class TResourcePackageFileStub : public TInterfacedObject, public virtual IQ4XResourcePackageFile {
public:
    IntfPtr<IQ4XComponentPackage> GetPackage() override { return nullptr; }
    IQ4XApplication* GetApplication() override { return nullptr; }
    void ReadToStream(ByteStream&) override {}
    std::string ReadAsString() override { return {}; }
    std::string GetName() override { return {}; }
    std::string GetDirectory() override { return {}; }
    std::string GetKind() override { return {}; }
    std::string GetFullPath() override { return {}; }
    std::string GetBaseName() override { return {}; }
    bool IsOnDisk() override { return false; }
};

}  // namespace vessaro
