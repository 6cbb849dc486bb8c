// The look-ups the main build tasks share.

#include "output/tasks/main_task_lookups.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/file_name_objects.h"
#include "framework/components/named_value.h"
#include "framework/components/q4x_strings.h"
#include "framework/components/status_reporter.h"
#include "output/categories/category_system.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/topics/link_translators.h"
#include "output/topics/topic_id_clashes.h"
#include "output/topicstructure/topic_structure.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/model/unit_structure.h"

namespace vessaro {

namespace {

// Resolves what a build task needs from its execute arguments, asserting at each step that the
// piece is there, so callers can use most results without a null check. Build variables are found
// by name and then narrowed to the type the task expects, either as an interface or as an object.
// The output's settings and link translators are reached through a chain from the current task to
// its output to the engine settings. The exceptions that may answer null are the registry and the
// topic id clashes. Nothing is cached here: each call walks its chain again.
IntfPtr<IQ4XSimpleNamedValue> VariableOf(IQ4RBuildProcess_ExecuteTaskArgs* args, const std::string& name) {
    QS_ASSERT(args, kMainTasksUnit);
    const IntfPtr<IQ4RBuildProcess_Variables> variables = args->GetVariables();
    QS_ASSERT(variables, kMainTasksUnit);
    IntfPtr<IQ4XSimpleNamedValue> value = variables->GetVariable(name);
    QS_ASSERT(value, kMainTasksUnit);
    return value;
}

// One assertion covers two failures: a variable that holds no interface, and one whose interface
// is not an I. A variable that does not exist at all has already failed in VariableOf.
template <class I>
IntfPtr<I> InterfaceVariable(IQ4RBuildProcess_ExecuteTaskArgs* args, const std::string& name) {
    IntfPtr<I> value = Supports<I>(VariableOf(args, name)->GetInterface().get());
    QS_ASSERT(value, kMainTasksUnit);
    return value;
}

}  // namespace

// The cast gives null both for no project and for a project of another class, so the single
// assertion catches either. The reference carries no hold of its own: the project must be kept
// alive elsewhere while it is used.
TVessaroProject& ProjectOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    QS_ASSERT(args, kMainTasksUnit);
    auto* project = dynamic_cast<TVessaroProject*>(args->GetProject().get());
    QS_ASSERT(project, kMainTasksUnit);
    return *project;
}

IQ4RBuildProcess_TaskForOutput& CurrentTaskOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    QS_ASSERT(args, kMainTasksUnit);
    IQ4RBuildProcess_TaskForOutput* task = args->GetCurrentTask().get();
    QS_ASSERT(task, kMainTasksUnit);
    return *task;
}

IQ4XStatusReporter& StatusReporterOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    QS_ASSERT(args, kMainTasksUnit);
    IQ4XStatusReporter* reporter = args->GetStatusReporter().get();
    QS_ASSERT(reporter, kMainTasksUnit);
    return *reporter;
}

// Being a destructor, this also runs when a task leaves its scope early or by an exception, so no
// stale text stays behind. The reporter is held by reference and must outlive this object.
ClearStatusText::~ClearStatusText() { reporter.SetStatusText(""); }

IntfPtr<IQ4ROutput> CurrentOutputOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    IntfPtr<IQ4ROutput> output = CurrentTaskOf(args).GetOutput();
    QS_ASSERT(output, kMainTasksUnit);
    return output;
}

IntfPtr<IQ4ROutputEngineSettings> SettingsOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    IntfPtr<IQ4ROutputEngineSettings> settings = CurrentOutputOf(args)->GetEngineSettings();
    QS_ASSERT(settings, kMainTasksUnit);
    return settings;
}

// The task itself must exist, but its package may be missing, so callers have to check the result
// for null.
IQ4XApplication* RegistryOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4XComponent> task = CurrentTaskOf(args).GetTask();
    QS_ASSERT(task, kMainTasksUnit);
    const IntfPtr<IQ4XComponentPackage> package = task->GetSource();
    return package ? package->GetApplication() : nullptr;
}

bool IsInteractive(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    IQ4XApplication* registry = RegistryOf(args);
    return registry && registry->GetInteractive();
}

IntfPtr<IQ4XStrings> StringsVariable(IQ4RBuildProcess_ExecuteTaskArgs* args, const std::string& name) {
    return InterfaceVariable<IQ4XStrings>(args, name);
}

// The table of contents is a plain object rather than an interface, hence GetObject and a cast
// instead of InterfaceVariable.
TQ4RTOC& TopicStructureOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    auto* toc = dynamic_cast<TQ4RTOC*>(VariableOf(args, "TopicStructure")->GetObject());
    QS_ASSERT(toc, kMainTasksUnit);
    return *toc;
}

IntfPtr<TQ4RUnitStructure> UnitStructureOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    return InterfaceVariable<TQ4RUnitStructure>(args, "UnitStructure");
}

IntfPtr<IQ4RImageHandler_Build> ImageHandlerOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    return InterfaceVariable<IQ4RImageHandler_Build>(args, "ImageHandler");
}

IntfPtr<IqsCategorySystem> CategorySystemOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    return InterfaceVariable<IqsCategorySystem>(args, "CategorySystem");
}

IntfPtr<IVessaro_HyperLinkTranslator> HyperlinkTranslatorOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4XComponent> component = SettingsOf(args)->GetHyperlinkTranslator();
    QS_ASSERT(component, kMainTasksUnit);
    IntfPtr<IVessaro_HyperLinkTranslator> translator =
        Supports<IVessaro_HyperLinkTranslator>(component->GetActiveInstance().get());
    QS_ASSERT(translator, kMainTasksUnit);
    return translator;
}

// The output's own translator is wrapped on each call, together with the clashes known at that
// moment. These are null if the variable does not exist yet, so a translator fetched before then
// is not given them.
IntfPtr<IVessaro_SymbolLinkTranslator> SymbolLinkTranslatorOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4XComponent> component = SettingsOf(args)->GetSymbolLinkTranslator();
    QS_ASSERT(component, kMainTasksUnit);
    IntfPtr<IVessaro_SymbolLinkTranslator> translator =
        Supports<IVessaro_SymbolLinkTranslator>(component->GetActiveInstance().get());
    QS_ASSERT(translator, kMainTasksUnit);
    return WithUnitQualifiedIDs(std::move(translator), TopicIDClashesOf(*args->GetVariables()));
}

// FindVariable is used instead of VariableOf because absence is a normal answer here, not an
// assertion error. A variable holding another kind of object also gives null.
TqsTopicIDClashes* TopicIDClashesOf(IQ4RBuildProcess_Variables& variables) {
    const IntfPtr<IQ4XSimpleNamedValue> value = variables.FindVariable("TopicIDClashes");
    return value ? dynamic_cast<TqsTopicIDClashes*>(value->GetObject()) : nullptr;
}

// The order is flat across directories: with two files in the first and three in the second,
// indexes 0 and 1 come from the first and 2 to 4 from the second.
std::vector<IntfPtr<IQ4RSourceFile>> SourceFilesOf(TVessaroProject& project) {
    std::vector<IntfPtr<IQ4RSourceFile>> files;
    TQ4RSourceDirectories& directories = project.Delphi().SourceDirectories();
    for (int i = 0; i < directories.GetCount(); ++i) {
        const IntfPtr<IQ4RSourceFiles> inDirectory = directories.Directory(i).GetFiles();
        for (int j = 0; j < inDirectory->GetCount(); ++j) files.push_back(inDirectory->GetItem(j));
    }
    return files;
}

void AppendProjectTopicFiles(TVessaroProject& project, IQ4XStrings& list) {
    project.GetTopicFiles()->AddNamesTo(&list, false);
}

// Takes a snapshot in index order, duplicates included; later changes to the list do not reach the
// vector.
std::vector<std::string> ToVector(IQ4XStrings& strings) {
    std::vector<std::string> result;
    for (int i = 0; i < strings.GetCount(); ++i) result.push_back(strings.GetString(i));
    return result;
}

}  // namespace vessaro
