#pragma once
// The main build tasks: one holder carries the work of every task and the few
// results that pass between tasks outside the build variables; each task is a
// small class whose Execute forwards to it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/base/kept_threads.h"
#include "sourceanalysis/model/unit_bodies.h"

namespace vessaro {

class CheckedUnitRecords;
class DirectoryListingCache;
class IQ4RBuildProcess_ExecuteTaskArgs;
class IQ4RSourceFile;
class IQ4XStandardComponentFactory;
class IqsDelphiParserSettings;
class IqsEventTypeProvider;
class TL1OPascalSymbolTable;
class TqsTopicIDClashes;
class TqsDBSchemaDoc_Schemas;
class TqsVessaro_TemplatoEngine;

class TQ4RMainBuildTasks final {
public:
    TQ4RMainBuildTasks();
    ~TQ4RMainBuildTasks();
    TQ4RMainBuildTasks(const TQ4RMainBuildTasks&) = delete;
    TQ4RMainBuildTasks& operator=(const TQ4RMainBuildTasks&) = delete;

    // Source side.
    void ParseUnitDocFiles(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void ParseDelphiUnits(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildInMemoryUnitStructure(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildGlobalSymbolDatabase(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildSymbolDatabase(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void MergeUnitsdocsAndDocComments(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void CollectInheritedDocumentation(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void MarkClassesWithImagesAsComponents(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildDelphiModel(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void LoadDatabaseDocFiles(IQ4RBuildProcess_ExecuteTaskArgs* args);

    // Topics and pages.
    void ConvertDatabaseDocIntoTopicFiles(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void PrepareImageSystem(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildLibraryOverview(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildUnitDependenciesFile(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildTopicStructurePhase1(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildTopicStructurePhase2(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildTempTopicFiles(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildRTFFiles(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildHTMLFiles(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void CopyStandardImageFiles(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs* args);

    // Help projects, compilers and index files.
    void BuildMapFiles(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildKeywordFile(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void UpdateHelpProjectFile(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void InvokeHelpCompiler(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void OpenHelpFile(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void BuildALSFile(IQ4RBuildProcess_ExecuteTaskArgs* args);

    // The library's symbol table of the last build; nil before the first.
    TL1OPascalSymbolTable* GetGlobalSymbolTable() const { return globalSymbolTable_.get(); }
    IqsEventTypeProvider* GetEventTypeProvider() const { return eventTypeProvider_.get(); }
    TqsDBSchemaDoc_Schemas& GetSchemas() const { return *schemas_; }

    // Frees the build's units (the variable "UnitStructure", and the help-
    // source engine's hold on it) when the current task and every task
    // after it in the build's order are main tasks known not to read them:
    // the page, RTF, map, keyword, A-keyword, help project, image and help
    // compiler steps of the outputs. Any other task then or later (another
    // output's topic files, a task of another package), or arguments
    // without the build's task list, keep them. Each of those main tasks
    // calls it first. The units are deleted on a thread beside (on one work
    // thread, here).
    void LetGoOfUnitsNoLaterTaskReads(IQ4RBuildProcess_ExecuteTaskArgs* args);

private:
    void BuildSymbolTable(IQ4RBuildProcess_ExecuteTaskArgs* args, bool global);
    // The topic ids two units' declarations give, found in the order the
    // units' topic files are made, each warned of once a build.
    void FindTopicIDClashes(IQ4RBuildProcess_ExecuteTaskArgs* args);
    void PrepareHelpSourceEngine(IQ4RBuildProcess_ExecuteTaskArgs* args);
    // The settings the units of this build were parsed with.
    IqsDelphiParserSettings& ParserSettings(IQ4RBuildProcess_ExecuteTaskArgs* args);
    // shown receives the bodies the file showed (unit_bodies.h); stored is
    // the unit's stored bodies when read ahead, else they are read here.
    void BuildUnitTopicFile(IQ4RBuildProcess_ExecuteTaskArgs* args, IQ4RSourceFile& sourceFile, IqsEventTypeProvider& eventTypes,
                            TqsVessaro_TemplatoEngine& engine, std::vector<ShownBody>& shown,
                            std::optional<std::string> stored = std::nullopt);

    IntfPtr<IqsEventTypeProvider> eventTypeProvider_;
    IntfPtr<IqsDelphiParserSettings> parserSettings_;
    // The directory listings of the build, from the unit parse on: the parse,
    // the checks of the parsed-unit cache and the file-name resolver read
    // each directory once (one the build writes in is read from the disk).
    std::shared_ptr<DirectoryListingCache> listings_;
    // The records of the parsed-unit cache this build's unit parse found
    // current or stored: the unit structure and the topic files load them
    // without checking the files again (each unit is checked once a build).
    std::shared_ptr<CheckedUnitRecords> checkedUnits_;
    // Files of the last unit parse whose unit another file declares too.
    std::vector<std::string> leftOutUnitFiles_;
    // Files of units whose parse failed this build.
    std::vector<std::string> failedUnitFiles_;
    // Owned: replaced (and the last build's freed) by each global table built.
    std::unique_ptr<TL1OPascalSymbolTable> globalSymbolTable_;
    // Made with the global table; the variable "TopicIDClashes" refers to it,
    // the translators made with it hold it.
    IntfPtr<TqsTopicIDClashes> topicIDClashes_;
    std::unique_ptr<TqsDBSchemaDoc_Schemas> schemas_;
    // Made by the first task that prepares it (PrepareHelpSourceEngine).
    std::unique_ptr<TqsVessaro_TemplatoEngine> helpSourceEngine_;
    // Deletes the units let go of, beside the page step (last: the holder
    // waits for it first). A job on a kept thread, not a worker of its
    // own: that would wait for jobs on its thread until the holder goes,
    // which may be after the kept threads are ended.
    KeptThreadJobs unitDeleting_;
};

// The one holder; it exists from the registration on.
TQ4RMainBuildTasks* MainBuildTasks();

// Makes the holder (freeing one made before), then registers the 28 tasks
// in "BuildProcess/Tasks" and the eight value factories in
// "BuildProcess/Variables", each in its fixed order.
void RegisterMainBuildTasks(IQ4XStandardComponentFactory& factory);

// Frees the holder; the tasks then do nothing.
void FreeMainBuildTasks();

}  // namespace vessaro
