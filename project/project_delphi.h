#pragma once
// The Delphi part of a project: its conditional defines, its source
// directories with the unit files chosen in each (and where their unit-doc
// files live) and its component image files.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "framework/components/project_services.h"

namespace vessaro {

class TQ4RSourceDirectory;
class TVessaroProject;

// Kinds of GetFullName.
inline constexpr std::uint8_t kSourceFullName = 0;
inline constexpr std::uint8_t kUnitDocFullName = 1;

class IQ4RSourceFile : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{7E3014A2-B814-11D4-98F5-0080ADC83DCD}");
    virtual std::int32_t GetID() = 0;
    // As stored, normally a bare unit file name.
    virtual std::string GetFileName() = 0;
    // The file name without its extension.
    virtual std::string GetBaseName() = 0;
    // kSourceFullName: the source file in the source directory;
    // kUnitDocFullName: "<base name>.UnitDoc" in the doc directory.
    virtual std::string GetFullName(std::uint8_t kind) = 0;
};

class IQ4RSourceFiles : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{7E3014A1-B814-11D4-98F5-0080ADC83DCD}");
    virtual IntfPtr<IQ4RSourceFile> AddNew(const std::string& fileName) = 0;
    virtual IntfPtr<IQ4RSourceFile> GetItem(int index) = 0;
    // Ignoring case.
    virtual bool Contains(const std::string& fileName) = 0;
    // The former index, -1 when absent; a change is reported either way.
    virtual int Remove(const std::string& fileName) = 0;
    virtual void Clear() = 0;
};

// The files of one source directory; names compare ignoring case.
class TQ4RSourceFiles final : public TQ4XListBase, public virtual IQ4RSourceFiles {
public:
    TQ4RSourceFiles(TQ4RSourceDirectory* directory, ChangeEvent onChange);
    IntfPtr<IQ4RSourceFile> AddNew(const std::string& fileName) override;
    IntfPtr<IQ4RSourceFile> GetItem(int index) override;
    bool Contains(const std::string& fileName) override { return IndexOf(fileName) >= 0; }
    int Remove(const std::string& fileName) override;
    // Removes every file `picked` says yes to, the others keeping their
    // order, in one pass; the count removed. A change is reported when any
    // was.
    int RemoveIf(const std::function<bool(IQ4RSourceFile&)>& picked);
    void Clear() override { TQ4XListBase::Clear(); }
    bool GetCaseSensitive() const { return false; }

private:
    int IndexOf(const std::string& fileName);
    void Changed();
    TQ4RSourceDirectory* directory_;
    ChangeEvent onChange_;
};

class TQ4RSourceDirectory final : public TInterfacedObject, public virtual IQ4RSourceDirectory {
public:
    TQ4RSourceDirectory(IQ4XFileAndDirectoryNameFactory& factory, ChangeEvent onChange);
    IntfPtr<IQ4XDirectoryName> GetDocDir() { return docDir_; }
    IntfPtr<IQ4XDirectoryName> GetSourceDir() override { return sourceDir_; }
    std::int32_t GetID() const { return id_; }
    std::string GetName() const { return name_; }
    // Reports a change only when the name is different.
    void SetName(const std::string& name);
    IntfPtr<IQ4RSourceFiles> GetFiles() { return files_; }
    TQ4RSourceFiles& Files() { return *files_; }
    int RemoveFile(const std::string& fileName) { return files_->Remove(fileName); }
    bool ContainsFile(const std::string& fileName) { return files_->Contains(fileName); }
    void AddFile(const std::string& fileName) { files_->AddNew(fileName); }
    // The source (kSourceFullName) or doc directory's path with a trailing
    // separator, as PathWithBackslash gives it: in a build worked out once
    // for its listings, not once for each of its files.
    std::string PathWithSeparator(std::uint8_t kind);

private:
    // A path as worked out for the build whose listings had serial.
    struct ResolvedPath {
        std::uint64_t serial = 0;
        std::string name;
        std::string path;
    };

    std::mutex resolving_;
    ResolvedPath resolved_[2];
    IntfPtr<IQ4XDirectoryName> docDir_;
    IntfPtr<IQ4XDirectoryName> sourceDir_;
    IntfPtr<TQ4RSourceFiles> files_;
    std::string name_;
    std::int32_t id_;
    ChangeEvent onChange_;
};

class TQ4RSourceDirectories final : public TQ4XListBase, public virtual IQ4RSourceDirectories {
public:
    // The factory must not be nil.
    TQ4RSourceDirectories(IntfPtr<IQ4XFileAndDirectoryNameFactory> factory, ChangeEvent onChange);
    IntfPtr<IQ4RSourceDirectory> GetItem(int index) override;
    TQ4RSourceDirectory& Directory(int index);
    void Add(IntfPtr<TQ4RSourceDirectory> directory);
    IntfPtr<TQ4RSourceDirectory> AddNew();
    // The first directory whose resolved source directory is the resolved
    // path, ignoring case and a trailing separator; nil when none.
    IntfPtr<TQ4RSourceDirectory> FindBySourceDir(const std::string& path);
    IntfPtr<TQ4RSourceDirectory> FindByID(std::int32_t id);
    // The former index, -1 when absent.
    int Remove(TQ4RSourceDirectory* directory);
    // Empties the list without reporting a change.
    void Clear() override { TQ4XListBase::Clear(); }

private:
    IntfPtr<IQ4XFileAndDirectoryNameFactory> factory_;
    ChangeEvent onChange_;
};

class TQ4RProject_Delphi final : public TInterfacedObject, public virtual IVessaroProject_Delphi {
public:
    // The project must not be nil; it is not counted (it owns this part).
    TQ4RProject_Delphi(TVessaroProject* project, ChangeEvent onChange,
                       IntfPtr<IQ4XFileAndDirectoryNameFactory> factory);
    IntfPtr<IQ4XFilenames> GetComponentImageFiles() { return componentImageFiles_; }
    IntfPtr<IQ4RSourceDirectories> GetSourceDirectories() override { return sourceDirectories_; }
    TQ4RSourceDirectories& SourceDirectories() { return *sourceDirectories_; }
    IntfPtr<IQ4XStrings> GetDefines() { return defines_; }
    // The project's defines, then the symbols of its Delphi version it lacks.
    IntfPtr<IQ4XStrings> GetAllDefines() override;
    bool IsUsed();
    int GetSourceFileCount();
    // Removes the file given by its full path; true when it was listed.
    bool RemoveSourceFile(const std::string& fullName);
    // Removes the files given by their full paths as RemoveSourceFile
    // removes each (one file a name given), in one pass over the project's
    // files: many at once, as the missing-files check removes them. The
    // count removed.
    int RemoveSourceFiles(const std::vector<std::string>& fullNames);
    // Appends the full names of every source file of that kind; the count.
    int CollectFiles(std::uint8_t kind, TStringList* strings);

private:
    IntfPtr<IQ4XFilenames> componentImageFiles_;
    IntfPtr<TQ4RSourceDirectories> sourceDirectories_;
    IntfPtr<IQ4XStrings> defines_;
    TVessaroProject* project_;
    ChangeEvent onChange_;
};

// The conditional symbols a Delphi version defines, in order; an internal
// error ("Unknown Delphi version.") outside 1 to 10.
const std::vector<std::string>& DelphiVersionSymbols(int version);

}  // namespace vessaro
