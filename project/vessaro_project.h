#pragma once
// The open help project: its named properties, file lists, master topic file,
// project file name, Delphi part and default output; the directories it works
// in, its Delphi version and the files it collects for a build. Relative names
// count from the directory of the project file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/components/project_services.h"

namespace vessaro {

class IQ4XTypedProperties;
class IQ4ROutput;
class IQ4ROutputs;
class TQ4RProject_Delphi;
class TQ4R_DBSchemaDocs;
class TSealedSecrets;
class TVessaroProject;

// Kinds of CollectFiles beyond the source kinds.
inline constexpr int kCollectDBSchemaDocs = 2;
inline constexpr int kCollectTopicFiles = 3;
inline constexpr int kCollectGeneratedTopicFiles = 4;
inline constexpr int kCollectWinHelpRTFFiles = 5;
inline constexpr int kCollectGeneratedRTFFiles = 6;
inline constexpr int kCollectGeneratedHTMLFiles = 7;

// The main window's "Save Project": asks for a file name when the project
// has none and saves it. Empty until the main window installs it.
using TSaveProjectAction = std::function<void(TVessaroProject&)>;
TSaveProjectAction& SaveProjectAction();

// The main window's current project, for tools that work on it (the
// build-task viewer); the main window sets it when it opens, makes and
// closes projects. Empty without a main window or a project.
IntfPtr<TVessaroProject>& CurrentProject();

// "Delphi<n>", "delphi<n>", "<n>", "2005win32" (9) and "2005dotnet" (10) after
// an optional "Delphi", ignoring case and surrounding blanks; 0 for anything
// else, including a number that does not fit a byte.
std::uint8_t ReadDelphiVersion(const std::string& text);

class TVessaroProject : public TInterfacedObject, public virtual IVessaroProject {
public:
    TVessaroProject();
    ~TVessaroProject() override;

    // Reads the project file the project file name names; the project is
    // unchanged when the file does not parse (project/file/project_file.cpp).
    void Load();
    // Writes the project file; a file that already holds those bytes is left
    // untouched.
    void Save();
    // The database-schema documentation entries.
    TQ4R_DBSchemaDocs& GetDBSchemaDocs() { return *dbSchemaDocs_; }
    // The sealed forms of the passwords read from or written to the file.
    TSealedSecrets& SealedSecrets() { return *sealedSecrets_; }

    IntfPtr<IQ4XFilename> GetMasterTopicFile() { return masterTopicFile_; }
    bool GetModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    IntfPtr<IQ4XFileAndDirectoryNameFactory> GetFileNameFactory() { return factory_; }
    IntfPtr<IQ4XFilenames> GetWinHelpRTFFiles() { return winHelpRTFFiles_; }
    IntfPtr<IQ4XFilenames> GetTopicFiles() { return topicFiles_; }
    IntfPtr<IQ4XFilenames> GetCategoryFiles() { return categoryFiles_; }
    IntfPtr<IQ4XFilename> GetProjectFileName() { return projectFileName_; }
    // The line end the project file is written with: the one of the file
    // read (LineBreakOf), LF for a project never loaded.
    const std::string& GetProjectFileLineBreak() const { return projectFileLineBreak_; }
    IntfPtr<IVessaroProject_Delphi> GetDelphi() override;
    TQ4RProject_Delphi& Delphi() { return *delphi_; }

    std::string GetName();
    void SetName(const std::string& name);
    std::string GetTitle();
    void SetTitle(const std::string& title);
    std::string GetTitleOrName();

    // What parts that may outlive the project keep of it: reads nil once the
    // project died.
    std::shared_ptr<TVessaroProject*> Handle() const { return self_; }
    // Marks the project modified while it lives; does nothing afterwards.
    ChangeEvent ModifiedCallback() const;

    // The outputs; nil until the outputs are given to the project.
    IntfPtr<IQ4ROutputs> GetOutputs();
    // The outputs held before are deep-released.
    void SetOutputs(IntfPtr<IQ4ROutputs> outputs);
    std::string GetDefaultOutputName();
    IntfPtr<IQ4ROutput> GetDefaultOutput();
    // Stores the output's id (0 for nil).
    void SetDefaultOutput(IQ4ROutput* output);
    std::int32_t GetDefaultOutputID() const { return defaultOutputID_; }

    // The directory of the project file, with its trailing separator; makes
    // sure the project is saved first.
    std::string GetProjectDirectory();
    std::string GetLocalCacheDirectory();
    std::string GetImagesDirectory();

    int CollectFiles(int kind, TStringList* strings) override;
    IntfPtr<IQ4XTypedProperties> GetProperties();
    // Shows a message and fails for a "CompilerVersion" it cannot read.
    int GetDelphiVersion() override;
    void SetDelphiVersion(std::uint8_t version);
    // Runs the save action when the project has no file name; still none
    // afterwards: the silent abort "User didn't save project".
    void EnsureSaved();

    // Empties the project before a load: everything but the project file
    // name and the default output id.
    virtual void Reset();

private:
    // The directory relative names count from; empty while untitled.
    std::string BaseDirectory();
    void MakeParts();
    void Modified(IInterface*) { modified_ = true; }
    bool SetProperty(const std::string& name, const std::string& value);

    bool modified_ = false;
    IntfPtr<IQ4XFilenames> winHelpRTFFiles_;
    IntfPtr<IQ4XFilenames> topicFiles_;
    IntfPtr<IQ4XFilenames> categoryFiles_;
    IntfPtr<IQ4XFileAndDirectoryNameFactory> factory_;
    IntfPtr<IQ4XFilename> masterTopicFile_;
    IntfPtr<IQ4XFilename> projectFileName_;
    std::string projectFileLineBreak_ = "\n";
    IntfPtr<TQ4RProject_Delphi> delphi_;
    IntfPtr<IQ4ROutputs> outputs_;
    IntfPtr<IQ4XTypedProperties> properties_;
    std::int32_t defaultOutputID_ = 0;
    std::unique_ptr<TQ4R_DBSchemaDocs> dbSchemaDocs_;
    std::unique_ptr<TSealedSecrets> sealedSecrets_;
    // What the parts' callbacks reach the project through; cleared when the
    // project dies, so a name or list kept longer reports to no one.
    std::shared_ptr<TVessaroProject*> self_ = std::make_shared<TVessaroProject*>(this);
};

}  // namespace vessaro
