#pragma once
// The project's file names and directory names, the list of file names whose
// new entries the project makes, and the factory that makes every file-name
// and directory-name object of a project. A name keeps the text it was given;
// its path is resolved against the project's directory (see ResolveProjectPath).

#include <functional>
#include <string>

#include "framework/components/file_name_objects.h"

namespace vessaro {

// The directory relative names count from, with its trailing separator;
// empty while the project has no file.
using TProjectDirectoryFunction = std::function<std::string()>;

// The path a stored name stands for: a relative name counts from the project
// directory (never from the working directory), both separators are read, and
// a path not found as written is looked up ignoring letter case. Without a
// project directory a relative name stays as stored. An empty name gives the
// empty text.
std::string ResolveProjectPath(const std::string& projectDirectory, const std::string& name);

class TQ4RFileName final : public NameImpl<IQ4XFilename> {
public:
    explicit TQ4RFileName(const std::string& name = {}, TProjectDirectoryFunction projectDirectory = {})
        : NameImpl(name), projectDirectory_(std::move(projectDirectory)) {}
    // The resolved path; GetName keeps the stored text.
    std::string GetPath() override;
    // The resolved path names an existing file.
    bool Exists() override;

private:
    TProjectDirectoryFunction projectDirectory_;
};

class TQ4RDirectoryName final : public NameImpl<IQ4XDirectoryName> {
public:
    explicit TQ4RDirectoryName(const std::string& name = {}, TProjectDirectoryFunction projectDirectory = {})
        : NameImpl(name), projectDirectory_(std::move(projectDirectory)) {}
    // The resolved path; an empty name is the project directory itself.
    std::string GetPath() override;
    // The path names an existing directory.
    bool Exists() override;
    // The stored name, each blank-separated word capitalised.
    std::string GetCapitalizedPath() override;
    // The path with one trailing separator; empty for an empty name without
    // project directory (so a file below it stays a bare name, never one in
    // the file-system root).
    std::string GetPathWithBackslash();

private:
    TProjectDirectoryFunction projectDirectory_;
};

// GetPathWithBackslash of any directory name: the project's own, else its
// path with a trailing separator.
std::string PathWithBackslash(IQ4XDirectoryName& directory);

class TQ4RFileAndDirectoryNameFactory final : public TInterfacedObject, public IQ4XFileAndDirectoryNameFactory {
public:
    explicit TQ4RFileAndDirectoryNameFactory(TProjectDirectoryFunction projectDirectory = {})
        : projectDirectory_(std::move(projectDirectory)) {}
    IntfPtr<IQ4XFilename> CreateFilename(const std::string& name) override;
    IntfPtr<IQ4XDirectoryName> CreateDirectoryName(const std::string& name) override;

private:
    TProjectDirectoryFunction projectDirectory_;
};

// A project's file list: AddNew makes an empty name through the project's
// factory; every entry reports changes through the list's callback.
class TQ4RFilenames final : public TQ4XFilenames {
public:
    TQ4RFilenames(IntfPtr<IQ4XFileAndDirectoryNameFactory> factory, ChangeEvent onChange);
    IntfPtr<IQ4XFilename> CreateFilename() override;

private:
    IntfPtr<IQ4XFileAndDirectoryNameFactory> factory_;
};

}  // namespace vessaro
