#pragma once
// The look-ups every main build task shares: the build variables it reads,
// the current output and its link translators, the project and its source
// files. A missing piece is an assertion error naming the task's unit.

#include <string>
#include <vector>

#include "foundation/base/object.h"

namespace vessaro {

class IQ4RBuildProcess_ExecuteTaskArgs;
class IQ4RBuildProcess_TaskForOutput;
class IQ4RBuildProcess_Variables;
class IQ4RImageHandler_Build;
class IQ4ROutput;
class IQ4ROutputEngineSettings;
class IQ4RSourceFile;
class IQ4RUnitStructure;
class IQ4XApplication;
class IQ4XStatusReporter;
class IQ4XStrings;
class IVessaro_HyperLinkTranslator;
class IVessaro_SymbolLinkTranslator;
class IqsCategorySystem;
class TQ4RTOC;
class TQ4RUnitStructure;
class TqsTopicIDClashes;
class TVessaroProject;

inline constexpr const char* kMainTasksUnit = "Q4R_MainBuildTasks_Imp";

// The task arguments' parts; each must exist.
TVessaroProject& ProjectOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
IQ4RBuildProcess_TaskForOutput& CurrentTaskOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
IQ4XStatusReporter& StatusReporterOf(IQ4RBuildProcess_ExecuteTaskArgs* args);

// Clears the reporter's status text when it goes.
struct ClearStatusText {
    IQ4XStatusReporter& reporter;
    ~ClearStatusText();
};
IntfPtr<IQ4ROutput> CurrentOutputOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
IntfPtr<IQ4ROutputEngineSettings> SettingsOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
// The component registry of the package that declares the current task;
// nil for a task no package declares.
IQ4XApplication* RegistryOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
// False in batch builds (and without a registry).
bool IsInteractive(IQ4RBuildProcess_ExecuteTaskArgs* args);

// Build variables of the current task's output (or the global ones).
IntfPtr<IQ4XStrings> StringsVariable(IQ4RBuildProcess_ExecuteTaskArgs* args, const std::string& name);
TQ4RTOC& TopicStructureOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
IntfPtr<TQ4RUnitStructure> UnitStructureOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
IntfPtr<IQ4RImageHandler_Build> ImageHandlerOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
IntfPtr<IqsCategorySystem> CategorySystemOf(IQ4RBuildProcess_ExecuteTaskArgs* args);

// The current output's translators (their active instances); the symbol
// link translator answers the unit-qualified ids of the build's clashes.
IntfPtr<IVessaro_HyperLinkTranslator> HyperlinkTranslatorOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
IntfPtr<IVessaro_SymbolLinkTranslator> SymbolLinkTranslatorOf(IQ4RBuildProcess_ExecuteTaskArgs* args);
// The build's variable "TopicIDClashes"; null before the global symbol
// table is built.
TqsTopicIDClashes* TopicIDClashesOf(IQ4RBuildProcess_Variables& variables);

// The source files of the project's Delphi part: each source directory in
// order, each of its files in order.
std::vector<IntfPtr<IQ4RSourceFile>> SourceFilesOf(TVessaroProject& project);

// The full names of the project's topic files, appended to the list.
void AppendProjectTopicFiles(TVessaroProject& project, IQ4XStrings& list);

std::vector<std::string> ToVector(IQ4XStrings& strings);

}  // namespace vessaro
