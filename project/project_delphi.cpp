// The Delphi part of a project: source directories and files, their full
// names below the project directory, and the defines of a Delphi version.

#include "project/project_delphi.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "project/directory_names.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_Project_Delphi";

// Ids are unique within the process and never reused.
std::int32_t NextSourceFileID() {
    static std::atomic<std::int32_t> counter{0};
    return ++counter;
}
std::int32_t NextSourceDirectoryID() {
    static std::atomic<std::int32_t> counter{0};
    return ++counter;
}

void Report(const ChangeEvent& onChange, IInterface* sender) {
    if (onChange) onChange(sender);
}

// A name below a directory path (with its trailing separator, or empty): the
// file as found on disk ignoring case, else the joined text. An absolute
// name stays as it is when absoluteStays; else it lies below the directory
// too, joined with one separator.
std::string FileBelow(const std::string& directoryWithSeparator, const std::string& name, bool absoluteStays) {
    if (directoryWithSeparator.empty()) return name;
    const std::string native = NativePath(name);
    const std::string joined =
        absoluteStays && native.starts_with('/') ? native : JoinPath(directoryWithSeparator, native);
    // In a build the directories' listings answer: every task asks for the
    // units' files again.
    const std::string found = FindPathIgnoringCase(joined, CurrentBuildListings());
    return found.empty() ? joined : found;
}

class TQ4RSourceFile final : public TInterfacedObject, public virtual IQ4RSourceFile {
public:
    TQ4RSourceFile(std::string fileName, TQ4RSourceDirectory* directory)
        : id_(NextSourceFileID()),
          fileName_(std::move(fileName)),
          baseName_(ChangeFileExt(fileName_, "")),
          directory_(directory) {}
    std::int32_t GetID() override { return id_; }
    std::string GetFileName() override { return fileName_; }
    std::string GetBaseName() override { return baseName_; }
    std::string GetFullName(std::uint8_t kind) override {
        if (kind != kSourceFullName && kind != kUnitDocFullName)
            RaisePreconditionViolated("TQ4RSourceFile.GetFullName", "Unknown kind of full name: " + std::to_string(kind));
        // Every task of a build asks for every file's names again: they are
        // worked out once for the build's listings, and again when the
        // directory's name was changed since.
        const DirectoryListingCache* listings = CurrentBuildListings();
        if (!listings) return FullName(kind);
        const IntfPtr<IQ4XDirectoryName> directory =
            kind == kSourceFullName ? directory_->GetSourceDir() : directory_->GetDocDir();
        const std::string directoryName = directory->GetName();
        Resolved& resolved = resolved_[kind == kSourceFullName ? 0 : 1];
        {
            const std::lock_guard<std::mutex> lock(resolving_);
            if (resolved.serial == listings->Serial() && resolved.directory == directoryName) return resolved.name;
        }
        std::string name = FullName(kind);
        const std::lock_guard<std::mutex> lock(resolving_);
        resolved = {listings->Serial(), directoryName, name};
        return name;
    }

private:
    std::string FullName(std::uint8_t kind) {
        if (kind == kSourceFullName) return FileBelow(directory_->PathWithSeparator(kind), fileName_, true);
        // The unit-doc file of an absolute name stays in the doc folder,
        // where it always lay.
        return FileBelow(directory_->PathWithSeparator(kind), baseName_ + ".UnitDoc", false);
    }

    // A full name as worked out for the build whose listings had serial.
    struct Resolved {
        std::uint64_t serial = 0;
        std::string directory;
        std::string name;
    };

    std::int32_t id_;
    std::string fileName_;
    std::string baseName_;
    TQ4RSourceDirectory* directory_;
    std::mutex resolving_;
    Resolved resolved_[2];
};

// Two resolved directory paths name the same directory.
bool SameDirectory(const std::string& a, const std::string& b) {
    return SameText(RemoveTrailingBackslash(a), RemoveTrailingBackslash(b));
}

}  // namespace

// ---- source files

TQ4RSourceFiles::TQ4RSourceFiles(TQ4RSourceDirectory* directory, ChangeEvent onChange)
    : directory_(directory), onChange_(std::move(onChange)) {}

IntfPtr<IQ4RSourceFile> TQ4RSourceFiles::AddNew(const std::string& fileName) {
    IntfPtr<IQ4RSourceFile> file(new TQ4RSourceFile(fileName, directory_));
    Items.emplace_back(file.get());
    Changed();
    return file;
}

IntfPtr<IQ4RSourceFile> TQ4RSourceFiles::GetItem(int index) { return ItemAs<IQ4RSourceFile>(index); }

int TQ4RSourceFiles::IndexOf(const std::string& fileName) {
    for (int i = 0; i < GetCount(); ++i)
        if (AnsiSameText(GetItem(i)->GetFileName(), fileName)) return i;
    return -1;
}

int TQ4RSourceFiles::Remove(const std::string& fileName) {
    const int index = IndexOf(fileName);
    if (index >= 0) Items.erase(Items.begin() + index);
    Changed();
    return index;
}

int TQ4RSourceFiles::RemoveIf(const std::function<bool(IQ4RSourceFile&)>& picked) {
    const auto kept = std::remove_if(Items.begin(), Items.end(), [&](const IntfPtr<IInterface>& entry) {
        return picked(*dynamic_cast<IQ4RSourceFile*>(entry.get()));
    });
    const int removed = static_cast<int>(Items.end() - kept);
    Items.erase(kept, Items.end());
    if (removed > 0) Changed();
    return removed;
}

void TQ4RSourceFiles::Changed() { Report(onChange_, static_cast<IQ4RSourceFiles*>(this)); }

// ---- source directories

TQ4RSourceDirectory::TQ4RSourceDirectory(IQ4XFileAndDirectoryNameFactory& factory, ChangeEvent onChange)
    : onChange_(std::move(onChange)) {
    sourceDir_ = factory.CreateDirectoryName("");
    docDir_ = factory.CreateDirectoryName("");
    sourceDir_->SetOnChange(onChange_);
    docDir_->SetOnChange(onChange_);
    files_ = IntfPtr<TQ4RSourceFiles>(new TQ4RSourceFiles(this, onChange_));
    id_ = NextSourceDirectoryID();
}

std::string TQ4RSourceDirectory::PathWithSeparator(std::uint8_t kind) {
    IQ4XDirectoryName& directory = kind == kSourceFullName ? *sourceDir_ : *docDir_;
    const DirectoryListingCache* listings = CurrentBuildListings();
    if (!listings) return PathWithBackslash(directory);
    const std::string name = directory.GetName();
    ResolvedPath& resolved = resolved_[kind == kSourceFullName ? 0 : 1];
    {
        const std::lock_guard<std::mutex> lock(resolving_);
        if (resolved.serial == listings->Serial() && resolved.name == name) return resolved.path;
    }
    std::string path = PathWithBackslash(directory);
    const std::lock_guard<std::mutex> lock(resolving_);
    resolved = {listings->Serial(), name, path};
    return path;
}

void TQ4RSourceDirectory::SetName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    Report(onChange_, static_cast<IQ4RSourceDirectory*>(this));
}

TQ4RSourceDirectories::TQ4RSourceDirectories(IntfPtr<IQ4XFileAndDirectoryNameFactory> factory,
                                             ChangeEvent onChange)
    : factory_(std::move(factory)), onChange_(std::move(onChange)) {
    if (!factory_) RaiseInternalError("The source directories need the project's name factory.",
                                      "TQ4RSourceDirectories.Create");
}

IntfPtr<IQ4RSourceDirectory> TQ4RSourceDirectories::GetItem(int index) { return ItemAs<IQ4RSourceDirectory>(index); }

TQ4RSourceDirectory& TQ4RSourceDirectories::Directory(int index) {
    TQ4RSourceDirectory* directory = ItemAs<TQ4RSourceDirectory>(index);
    QS_ASSERT(directory, kUnit);
    return *directory;
}

void TQ4RSourceDirectories::Add(IntfPtr<TQ4RSourceDirectory> directory) {
    QS_ASSERT(directory, kUnit);
    Items.emplace_back(static_cast<IQ4RSourceDirectory*>(directory.get()));
    Report(onChange_, static_cast<IQ4RSourceDirectories*>(this));
}

IntfPtr<TQ4RSourceDirectory> TQ4RSourceDirectories::AddNew() {
    IntfPtr<TQ4RSourceDirectory> directory(new TQ4RSourceDirectory(*factory_, onChange_));
    Add(directory);
    return directory;
}

IntfPtr<TQ4RSourceDirectory> TQ4RSourceDirectories::FindBySourceDir(const std::string& path) {
    // The path resolves as a source directory of this project would.
    const std::string wanted = PathWithBackslash(*factory_->CreateDirectoryName(path));
    for (int i = 0; i < GetCount(); ++i) {
        TQ4RSourceDirectory& directory = Directory(i);
        if (SameDirectory(PathWithBackslash(*directory.GetSourceDir()), wanted))
            return IntfPtr<TQ4RSourceDirectory>(&directory);
    }
    return nullptr;
}

IntfPtr<TQ4RSourceDirectory> TQ4RSourceDirectories::FindByID(std::int32_t id) {
    for (int i = 0; i < GetCount(); ++i)
        if (Directory(i).GetID() == id) return IntfPtr<TQ4RSourceDirectory>(&Directory(i));
    return nullptr;
}

int TQ4RSourceDirectories::Remove(TQ4RSourceDirectory* directory) {
    QS_ASSERT(directory, kUnit);
    IQ4RSourceDirectory& entry = *directory;
    const int index = IndexOfInterface(&Items, &entry);
    if (index >= 0) Items.erase(Items.begin() + index);
    Report(onChange_, static_cast<IQ4RSourceDirectories*>(this));
    return index;
}

// ---- the Delphi part

TQ4RProject_Delphi::TQ4RProject_Delphi(TVessaroProject* project, ChangeEvent onChange,
                                       IntfPtr<IQ4XFileAndDirectoryNameFactory> factory)
    : componentImageFiles_(new TQ4XFilenames),
      defines_(new TQ4XStrings),
      project_(project),
      onChange_(std::move(onChange)) {
    if (!project_) RaiseInternalError("The Delphi part needs its project.", "TQ4RProject_Delphi.Create");
    sourceDirectories_ = IntfPtr<TQ4RSourceDirectories>(new TQ4RSourceDirectories(std::move(factory), onChange_));
}

IntfPtr<IQ4XStrings> TQ4RProject_Delphi::GetAllDefines() {
    IntfPtr<IQ4XStrings> result(new TQ4XStrings);
    result->SetCaseSensitive(false);
    result->AddStrings(defines_.get());
    for (const std::string& symbol : DelphiVersionSymbols(project_->GetDelphiVersion()))
        if (!result->Contains(symbol)) result->Add(symbol);
    return result;
}

bool TQ4RProject_Delphi::IsUsed() {
    return componentImageFiles_->GetCount() > 0 || sourceDirectories_->GetCount() > 0 || defines_->GetCount() > 0;
}

int TQ4RProject_Delphi::GetSourceFileCount() {
    int count = 0;
    for (int i = 0; i < sourceDirectories_->GetCount(); ++i)
        count += sourceDirectories_->Directory(i).GetFiles()->GetCount();
    return count;
}

bool TQ4RProject_Delphi::RemoveSourceFile(const std::string& fullName) {
    const IntfPtr<TQ4RSourceDirectory> directory = sourceDirectories_->FindBySourceDir(ExtractFilePath(fullName));
    if (directory && directory->RemoveFile(ExtractFileName(fullName)) >= 0) return true;
    // A file stored with a path of its own ("/elsewhere/A.pas", "../A.pas")
    // lies in no directory of the list: it goes by the full name the project
    // gives it.
    for (int i = 0; i < sourceDirectories_->GetCount(); ++i) {
        TQ4RSourceDirectory& owner = sourceDirectories_->Directory(i);
        const IntfPtr<IQ4RSourceFiles> files = owner.GetFiles();
        for (int j = 0; j < files->GetCount(); ++j) {
            const IntfPtr<IQ4RSourceFile> file = files->GetItem(j);
            if (SameText(file->GetFullName(kSourceFullName), fullName))
                return owner.RemoveFile(file->GetFileName()) >= 0;
        }
    }
    return false;
}

int TQ4RProject_Delphi::RemoveSourceFiles(const std::vector<std::string>& fullNames) {
    // As RemoveSourceFile does for each name, with one pass over the files:
    // first by the directory the path names and the file's name, then what
    // is left by the full name the project gives each file.
    std::unordered_map<std::string, TQ4RSourceDirectory*> directoryOf;  // by path as given
    std::unordered_map<TQ4RSourceDirectory*, std::unordered_map<std::string, std::vector<size_t>>> wanted;
    for (size_t i = 0; i < fullNames.size(); ++i) {
        const std::string path = ExtractFilePath(fullNames[i]);
        auto [at, isNew] = directoryOf.try_emplace(path, nullptr);
        if (isNew) at->second = sourceDirectories_->FindBySourceDir(path).get();
        if (at->second) wanted[at->second][AnsiUpperCase(ExtractFileName(fullNames[i]))].push_back(i);
    }
    std::vector<bool> done(fullNames.size(), false);
    // Takes the first name still waiting in the list; false when none is.
    auto take = [&](std::vector<size_t>& waiting) {
        while (!waiting.empty() && done[waiting.back()]) waiting.pop_back();
        if (waiting.empty()) return false;
        done[waiting.back()] = true;
        waiting.pop_back();
        return true;
    };
    int removed = 0;
    for (int i = 0; i < sourceDirectories_->GetCount(); ++i) {
        TQ4RSourceDirectory& directory = sourceDirectories_->Directory(i);
        const auto names = wanted.find(&directory);
        if (names == wanted.end()) continue;
        removed += directory.Files().RemoveIf([&](IQ4RSourceFile& file) {
            const auto found = names->second.find(AnsiUpperCase(file.GetFileName()));
            return found != names->second.end() && take(found->second);
        });
    }
    // A file stored with a path of its own lies in no directory of the list.
    std::unordered_map<std::string, std::vector<size_t>> left;  // by full name in upper case
    int leftCount = 0;
    for (size_t i = fullNames.size(); i-- > 0;) {
        if (done[i]) continue;
        left[UpperCase(fullNames[i])].push_back(i);
        ++leftCount;
    }
    for (int i = 0; i < sourceDirectories_->GetCount() && leftCount > 0; ++i)
        removed += sourceDirectories_->Directory(i).Files().RemoveIf([&](IQ4RSourceFile& file) {
            if (leftCount == 0) return false;
            const auto found = left.find(UpperCase(file.GetFullName(kSourceFullName)));
            if (found == left.end() || !take(found->second)) return false;
            --leftCount;
            return true;
        });
    return removed;
}

int TQ4RProject_Delphi::CollectFiles(std::uint8_t kind, TStringList* strings) {
    QS_ASSERT(strings, kUnit);
    int count = 0;
    for (int i = 0; i < sourceDirectories_->GetCount(); ++i) {
        const IntfPtr<IQ4RSourceFiles> files = sourceDirectories_->Directory(i).GetFiles();
        for (int j = 0; j < files->GetCount(); ++j) {
            strings->Add(files->GetItem(j)->GetFullName(kind));
            ++count;
        }
    }
    return count;
}

const std::vector<std::string>& DelphiVersionSymbols(int version) {
    static const std::vector<std::string> symbols[] = {
        {"WINDOWS", "VER80", "CPU86", "CPU87"},
        {"WIN32", "VER90", "CPU386", "MSWINDOWS"},
        {"WIN32", "VER100", "CPU386", "MSWINDOWS"},
        {"WIN32", "VER120", "CPU386", "MSWINDOWS"},
        {"WIN32", "VER130", "CPU386", "MSWINDOWS"},
        {"WIN32", "VER140", "CPU386", "MSWINDOWS"},
        {"WIN32", "VER150", "CPU386", "MSWINDOWS"},
        {"VER160", "CLR"},
        {"WIN32", "VER170", "CPU386", "MSWINDOWS"},
        {"VER170", "CLR"},
    };
    if (version < 1 || version > 10) RaiseInternalError("Unknown Delphi version.", "TQ4RProject_Delphi.GetAllDefines");
    return symbols[version - 1];
}

}  // namespace vessaro
