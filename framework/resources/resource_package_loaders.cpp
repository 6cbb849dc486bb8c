/*
 * Lists and reads the files of resource packages, from zip archives and from plain directories.
 * Once CanHandle has accepted a path, ListFiles fills the package's file list with directory and
 * name pairs, and both public read methods go through the virtual ReadBytes, which keeps to
 * MaxFileSize. The zip loader rebuilds an entry's name from its stored pair, while the directory
 * loader opens the file's full path. The schemas loader replaces the path test and inherits the
 * rest.
 */
#include "framework/resources/resource_package_loaders.h"

#include <fstream>
#include <filesystem>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/persistence/byte_stream.h"
#include "framework/components/component_packages.h"
#include "framework/components/resource_package_directories.h"
#include "framework/resources/resource_package_zip.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ResourcePackageLoaders";

// A directory path may end in a separator, which would hide the extension, so that is removed
// first; upper-casing makes the test ignore case.
bool HasPackageExtension(const std::string& path) {
    return AnsiUpperCase(ExtractFileExt(RemoveTrailingBackslash(path))) == ".Q4X";
}

// Undoes the split made by the zip loader's ListFiles: "img" and "a.png" give "img/a.png", and an
// empty directory gives the bare name, without a leading slash that would match no entry.
std::string EntryName(IQ4XResourcePackageFile& file) {
    const std::string directory = file.GetDirectory();
    return directory.empty() ? file.GetName() : directory + "/" + file.GetName();
}
}  // namespace

void ResourcePackageLoaderBase::ReadFileToStream(IQ4XResourcePackageFile* file, ByteStream& stream) {
    QS_ASSERT(file, kUnit);
    const std::string bytes = ReadBytes(*file);
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

std::string ResourcePackageLoaderBase::ReadFileAsString(IQ4XResourcePackageFile* file) {
    QS_ASSERT(file, kUnit);
    return ReadBytes(*file);
}

void TQ4XResourcePackageLoader_Zip::ListFiles(IQ4XComponentPackage* package, IQ4XResourcePackageFiles* files) {
    QS_ASSERT(package && files, kUnit);
    for (const std::string& entry : ListZipEntries(package->GetPath())) {
        // "a/b/c.xml" becomes directory "a/b" and name "c.xml". The pair must join back to the
        // same text in EntryName, or the entry is not found when it is read.
        const std::size_t slash = entry.rfind('/');
        if (slash == std::string::npos)
            files->AddNew("", entry);
        else
            files->AddNew(entry.substr(0, slash), entry.substr(slash + 1));
    }
}

bool TQ4XResourcePackageLoader_Zip::CanHandle(const std::string& path) {
    return !IsDirectory(path) && FileExists(path) && HasPackageExtension(path);
}

std::string TQ4XResourcePackageLoader_Zip::ReadBytes(IQ4XResourcePackageFile& file) {
    const IntfPtr<IQ4XComponentPackage> package = file.GetPackage();
    QS_ASSERT(package, kUnit);
    return ReadZipEntry(package->GetPath(), EntryName(file), MaxFileSize);
}

void TQ4XResourcePackageLoader_Q4XDirectory::ListFiles(IQ4XComponentPackage* package,
                                                       IQ4XResourcePackageFiles* files) {
    QS_ASSERT(package && files, kUnit);
    for (const std::string& name : ListDirectoryEntries(package->GetPath())) files->AddNew("", name);
}

bool TQ4XResourcePackageLoader_Q4XDirectory::CanHandle(const std::string& path) {
    return HasPackageExtension(path) && IsDirectory(path);
}

std::string TQ4XResourcePackageLoader_Q4XDirectory::ReadBytes(IQ4XResourcePackageFile& file) {
    const std::string path = file.GetFullPath();
    // Noted before the file is opened, so a read that fails below is noted too.
    NoteBuildFile(BuildFileUse::Read, path);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    // With an error code, file_size does not throw but returns the largest uintmax_t value, so
    // size may not be used before this test.
    if (error || !in) throw EFileError("Unable to read file: " + path);
    // Tested before the buffer is allocated; a file of exactly MaxFileSize bytes still passes.
    if (size > static_cast<std::uintmax_t>(MaxFileSize)) throw Exception(ResourceFileTooLargeMessage(path, MaxFileSize));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank after it was measured gives a shorter string instead of one padded with
    // zero bytes.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool TQ4XResourcePackageLoader_SchemasDirectory::CanHandle(const std::string& path) {
    // The whole path is compared, without regard to case, so the lower-case "schemas" path built
    // by LoadSchemasDirectoryPackage matches. No package extension is asked for here.
    return SameText(RemoveTrailingBackslash(path), ResourceProgramDirectory() + "Schemas") && IsDirectory(path);
}

// Each loader is built with its default limit, 64 * 1024 * 1024 = 67108864 bytes.
void RegisterResourcePackageLoaders(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstanceWithInfo(kResourcePackageLoadersCategory, "zip",
                                     IntfPtr<IInterface>(new TQ4XResourcePackageLoader_Zip),
                                     "Handles standard .Q4X zipped files", "", nullptr);
    factory.RegisterInstanceWithInfo(kResourcePackageLoadersCategory, "Q4XDirectory",
                                     IntfPtr<IInterface>(new TQ4XResourcePackageLoader_Q4XDirectory),
                                     "Handles standard Q4X-directory packages (MyDirectory.Q4X)", "", nullptr);
    factory.RegisterInstanceWithInfo(kResourcePackageLoadersCategory, "Q4XSchemasDirectory",
                                     IntfPtr<IInterface>(new TQ4XResourcePackageLoader_SchemasDirectory),
                                     "Handles loading of schemas in the Schemas directory", "", nullptr);
}

}  // namespace vessaro
