/*
 * Describes the files of a package and gives access to their contents. A file object holds just
 * names and a pointer to its package; reading goes through that package to its loader, which
 * receives the file object and does the work. The list creates file objects for its own package
 * and searches them by name and directory. Once DeepRelease has cleared the package pointer, the
 * names still answer, but reading raises.
 */
#include "framework/components/resource_package_files.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ResourcePackages";

// Directories inside a package are compared with "/" as their separator.
std::string SlashedDirectory(std::string directory) {
    // Unifies the separators first, so that the trimming loop has one character to look for:
    // "a\b\" and "a/b" both end up as "a/b".
    for (char& c : directory)
        if (c == '\\') c = '/';
    while (!directory.empty() && directory.back() == '/') directory.pop_back();
    return directory;
}
}  // namespace

// The kind and base name are taken from name_, not from the moved-from parameter. This relies on
// name_ being declared before them in the class, since members are initialised in declaration
// order.
TQ4XResourcePackageFile::TQ4XResourcePackageFile(IQ4XComponentPackage* package, std::string directory,
                                                 std::string name)
    : package_(package),
      name_(std::move(name)),
      directory_(std::move(directory)),
      kind_(ExtractFileExtWithoutDot(name_)),
      baseName_(ExtractFileNameOnly(name_)) {}

IQ4XApplication* TQ4XResourcePackageFile::GetApplication() { return package_ ? package_->GetApplication() : nullptr; }

// A detached file and a package without a loader end in the same exception, so the read methods
// can use the result unchecked. The counted pointer holds the loader for the length of the call.
IntfPtr<IQ4XResourcePackageLoader> TQ4XResourcePackageFile::MustHaveLoader() {
    IntfPtr<IQ4XResourcePackageLoader> loader = package_ ? package_->GetLoader() : nullptr;
    if (!loader) throw Exception("Internal errorNo associated resource package loader");
    return loader;
}

void TQ4XResourcePackageFile::ReadToStream(ByteStream& stream) { MustHaveLoader()->ReadFileToStream(this, stream); }

std::string TQ4XResourcePackageFile::ReadAsString() { return MustHaveLoader()->ReadFileAsString(this); }

std::string TQ4XResourcePackageFile::GetFullPath() {
    std::string path;
    // IsOnDisk is true only with a package present, so package_ needs no further check here.
    if (IsOnDisk()) path = AddTrailingBackslash(package_->GetPath());
    if (!directory_.empty()) path += AddTrailingBackslash(directory_);
    return path + name_;
}

std::string ResourceFileDisplayName(IQ4XResourcePackageFile& file) {
    if (file.IsOnDisk()) return file.GetFullPath();
    const IntfPtr<IQ4XComponentPackage> package = file.GetPackage();
    // GetFullPath leaves out the package path for files that are not on disk, so it is put in
    // front here.
    return package ? AddTrailingBackslash(package->GetPath()) + file.GetFullPath() : file.GetFullPath();
}

bool TQ4XResourcePackageFile::IsOnDisk() { return package_ && package_->GetFilesOnDisk(); }

void TQ4XResourcePackageFiles::Add(IntfPtr<IQ4XResourcePackageFile> file) {
    QS_ASSERT(file, kUnit);
    Items.push_back(IntfPtr<IInterface>(file.get()));
}

IntfPtr<IQ4XResourcePackageFile> TQ4XResourcePackageFiles::AddNew(const std::string& directory,
                                                                  const std::string& name) {
    // The caller gets the same object that the list holds, not a copy.
    IntfPtr<IQ4XResourcePackageFile> file(new TQ4XResourcePackageFile(package_, directory, name));
    Add(file);
    return file;
}

IntfPtr<IQ4XResourcePackageFile> TQ4XResourcePackageFiles::GetItem(int index) {
    return IntfPtr<IQ4XResourcePackageFile>(ItemAs<IQ4XResourcePackageFile>(index));
}

IntfPtr<IQ4XResourcePackageFile> TQ4XResourcePackageFiles::FindFile(const std::string& directory,
                                                                    const std::string& name) {
    // Normalised once before the loop. Text made up of separators alone becomes empty too and then
    // matches any directory.
    const std::string wanted = SlashedDirectory(directory);
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IQ4XResourcePackageFile> file = GetItem(i);
        if (!SameText(file->GetName(), name)) continue;
        // The first match in list order wins, so a search without a directory depends on the order
        // in which files were added.
        if (wanted.empty() || SameText(SlashedDirectory(file->GetDirectory()), wanted)) return file;
    }
    return nullptr;
}

}  // namespace vessaro
