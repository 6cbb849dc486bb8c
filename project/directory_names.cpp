// Resolving the project's stored names against its directory.

#include "project/directory_names.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"

namespace vessaro {

// Both separators of the stored name are turned into the native one before the path is built. With
// the project directory "/home/p/", the name "docs\Intro.topics" becomes
// "/home/p/docs/Intro.topics"; if the disk holds "Docs/intro.topics" instead, the lookup returns
// that spelling. The test for an empty name must come first, since front() needs at least one
// character.
std::string ResolveProjectPath(const std::string& projectDirectory, const std::string& name) {
    if (name.empty()) return {};
    const std::string native = NativePath(name);
    std::string path;
    if (native.front() == '/')
        path = ExpandFileNameRelativeTo("/", native);
    else if (!projectDirectory.empty() && NativePath(projectDirectory).front() == '/')
        path = ExpandFileNameRelativeTo(projectDirectory, native);
    else
        return name;
    // In a build the directories' listings answer: every task resolves the
    // same names again.
    const std::string found = FindPathIgnoringCase(path, CurrentBuildListings());
    // A path that matches nothing is still returned, so a file that has yet to be written gets a
    // usable path. Callers that need the file to be there must ask Exists.
    return found.empty() ? path : found;
}

namespace {
// Calling an unset std::function throws, so a name made without one counts as having no project
// directory.
std::string DirectoryOf(const TProjectDirectoryFunction& function) { return function ? function() : std::string(); }
}  // namespace

// The directory is asked for on each call and nothing is cached, so the result follows the project
// when its file moves.
std::string TQ4RFileName::GetPath() { return ResolveProjectPath(DirectoryOf(projectDirectory_), Name); }

bool TQ4RFileName::Exists() {
    const std::string path = GetPath();
    return !path.empty() && FileExists(path);
}

std::string TQ4RDirectoryName::GetPath() {
    const std::string directory = DirectoryOf(projectDirectory_);
    // The name "." resolves to the project directory itself.
    if (Name.empty()) return directory.empty() ? std::string() : ResolveProjectPath(directory, ".");
    return ResolveProjectPath(directory, Name);
}

bool TQ4RDirectoryName::Exists() {
    const std::string path = GetPath();
    return !path.empty() && IsDirectory(path);
}

std::string TQ4RDirectoryName::GetCapitalizedPath() { return CapitalizeWords(GetName()); }

std::string TQ4RDirectoryName::GetPathWithBackslash() {
    const std::string path = GetPath();
    return path.empty() ? std::string() : AddTrailingBackslash(path);
}

std::string PathWithBackslash(IQ4XDirectoryName& directory) {
    // Both branches leave an empty path empty, so the result can take a file name appended in
    // either case.
    if (auto* own = dynamic_cast<TQ4RDirectoryName*>(&directory)) return own->GetPathWithBackslash();
    const std::string path = directory.GetPath();
    return path.empty() ? std::string() : AddTrailingBackslash(path);
}

// The new object gets the function, not the directory it returns now. A name made while the
// project has no file therefore resolves as soon as the project gets one.
IntfPtr<IQ4XFilename> TQ4RFileAndDirectoryNameFactory::CreateFilename(const std::string& name) {
    return IntfPtr<IQ4XFilename>(new TQ4RFileName(name, projectDirectory_));
}

IntfPtr<IQ4XDirectoryName> TQ4RFileAndDirectoryNameFactory::CreateDirectoryName(const std::string& name) {
    return IntfPtr<IQ4XDirectoryName>(new TQ4RDirectoryName(name, projectDirectory_));
}

TQ4RFilenames::TQ4RFilenames(IntfPtr<IQ4XFileAndDirectoryNameFactory> factory, ChangeEvent onChange)
    : factory_(std::move(factory)) {
    // CreateFilename uses the factory without a test, so a nil one has to be stopped here.
    QS_ASSERT(factory_, "Q4R_Project");
    SetOnChange(std::move(onChange));
}

IntfPtr<IQ4XFilename> TQ4RFilenames::CreateFilename() { return factory_->CreateFilename(""); }

}  // namespace vessaro
