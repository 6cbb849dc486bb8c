// The holder of the main build tasks, the task classes that forward to it,
// the value factories of the variables the tasks share, and their
// registration.

#include "output/tasks/main_build_tasks.h"

#include <algorithm>
#include <iterator>

#include "foundation/base/errors.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/logging/log_task.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/named_value.h"
#include "framework/components/q4x_strings.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/imagehandler/image_handler.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/tasks/main_task_lookups.h"
#include "output/topics/topic_id_clashes.h"
#include "output/topicstructure/topic_structure.h"
#include "project/build_categories.h"
#include "project/build_process_args.h"
#include "project/build_task.h"
#include "project/build_variable_info.h"
#include "project/build_variables.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/units/units_in_project_settings.h"
#include "sourceanalysis/units/units_info.h"

namespace vessaro {

namespace {

// Registers the main build tasks and the factories for the build variables they share, and frees
// the units once the build needs them no more. One TQ4RMainBuildTasks object, kept in a
// function-local static, does the work and carries state from task to task; each registered task
// holds just a method pointer and looks that object up when it runs. RegisterMainBuildTasks
// therefore has to come before a task can do anything, and after FreeMainBuildTasks the tasks do
// nothing. Before a task that leaves the units alone, the holder checks the rest of the build's
// task list and may empty the UnitStructure variable.
std::unique_ptr<TQ4RMainBuildTasks>& Holder() {
    static std::unique_ptr<TQ4RMainBuildTasks> holder;
    return holder;
}

using TaskMethod = void (TQ4RMainBuildTasks::*)(IQ4RBuildProcess_ExecuteTaskArgs*);

// The main tasks that do not read the build's units: they work on the topic
// files, the topic structure, the symbol tables, the images and the help
// project.
bool LeavesUnitsAlone(TaskMethod method) {
    // A method absent from this list counts as a reader of the units, which at worst keeps them
    // longer. A method listed although it reads them could find the variable already emptied, so
    // check this list whenever a listed task changes.
    static const TaskMethod kLeaving[] = {
        &TQ4RMainBuildTasks::BuildHTMLFiles,        &TQ4RMainBuildTasks::BuildRTFFiles,
        &TQ4RMainBuildTasks::BuildMapFiles,         &TQ4RMainBuildTasks::BuildKeywordFile,
        &TQ4RMainBuildTasks::BuildALSFile,          &TQ4RMainBuildTasks::CopyStandardImageFiles,
        &TQ4RMainBuildTasks::ProcessImages,         &TQ4RMainBuildTasks::UpdateHelpProjectFile,
        &TQ4RMainBuildTasks::InvokeHelpCompiler,    &TQ4RMainBuildTasks::OpenHelpFile,
    };
    // Methods are compared, not registered names, so InvokeHTMLBrowser and OpenHelpFile, which
    // share one method, get the same answer.
    return std::find(std::begin(kLeaving), std::end(kLeaving), method) != std::end(kLeaving);
}

// A main task: forwards to the holder while there is one. One that reads no
// units first lets the holder free them when no later task reads them.
class TMainBuildTask final : public TQ4RBuildProcess_BaseTask {
public:
    explicit TMainBuildTask(TaskMethod method) : method_(method) {}
    void Execute(IQ4RBuildProcess_ExecuteTaskArgs* args) override {
        // Looked up on every run instead of being stored, so a task registered earlier follows a
        // replaced or freed holder and keeps no dangling pointer.
        TQ4RMainBuildTasks* holder = MainBuildTasks();
        if (!holder) return;
        // Done before the task's own work, so that the units are already given up while that work
        // runs.
        if (LeavesUnitsAlone(method_)) holder->LetGoOfUnitsNoLaterTaskReads(args);
        (holder->*method_)(args);
    }
    // Lets NoLaterTaskReadsUnits judge a task found in the build's list without running it.
    TaskMethod Method() const { return method_; }

private:
    TaskMethod method_;
};

// Whether the current task and every task after it in the build's order are
// main tasks that leave the units alone; false without the build's task
// list.
bool NoLaterTaskReadsUnits(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    // The task list is reached through the concrete class, not the interface. Null args or another
    // implementation give null here, and the answer is then false, so the units stay.
    auto* own = dynamic_cast<TQ4RBuildProcess_ExecuteTaskArgs*>(args);
    if (!own) return false;
    const IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks = own->GetTaskList();
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> current = args->GetCurrentTask();
    if (!tasks || !current) return false;
    const int count = tasks->GetCount();
    // Finds the current task by object identity. With the list BuildTempTopicFiles,
    // BuildHTMLFiles, ProcessImages and the second one running, i stops at 1; the reader at 0 has
    // already run and is not looked at.
    int i = 0;
    while (i < count && tasks->GetItem(i).get() != current.get()) ++i;
    // A current task that is not in the list says nothing about what follows, so the units are
    // kept.
    if (i == count) return false;
    // Starts at the current task itself, not at the one after it. In the example above, entries 1
    // and 2 are checked and the result is true; a BuildLibraryOverview after them would make it
    // false.
    for (; i < count; ++i) {
        const IntfPtr<IQ4XComponent> component = tasks->GetItem(i)->GetTask();
        const IntfPtr<IInterface> instance = component ? component->GetActiveInstance() : IntfPtr<IInterface>();
        const auto* task = dynamic_cast<const TMainBuildTask*>(instance.get());
        // A task without a component or active instance, or of another class, ends up as null here
        // and counts as a reader, since nothing is known about what it uses.
        if (!task || !LeavesUnitsAlone(task->Method())) return false;
    }
    return true;
}

class TQ4RBuildProcessVariable_ImageHandler final : public TInterfacedObject,
                                                    public IQ4RBuildVariableInterfaceFactory {
public:
    void CreateValue(IntfPtr<IInterface>& value) override {
        // Each call makes a new handler. The cast settles through which of the object's interfaces
        // it is turned into IInterface.
        value = IntfPtr<IInterface>(static_cast<IQ4RImageHandler_Build*>(new TqsQ4RImageHandler));
    }
};

class TQ4RBuildProcessVariable_TopicFilesToIncludeInOutput final : public TInterfacedObject,
                                                                   public IQ4RBuildVariableInterfaceFactory {
public:
    void CreateValue(IntfPtr<IInterface>& value) override {
        // A fresh, empty list per call, which is what lets one factory object serve several
        // variables.
        value = IntfPtr<IInterface>(static_cast<IQ4XStrings*>(new TQ4XStrings));
    }
};

// The structure is not counted: the variable holds it as its object and
// frees it with the build's variables.
class TQ4RBuildProcessVariable_TopicStructure final : public TInterfacedObject,
                                                      public IQ4RBuildVariableObjectFactory {
public:
    TObject* CreateObject() override { return new TQ4RTOC; }
};

class TQ4RBuildProcessVariable_UnitStructure final : public TInterfacedObject,
                                                     public IQ4RBuildVariableInterfaceFactory {
public:
    void CreateValue(IntfPtr<IInterface>& value) override {
        value = IntfPtr<IInterface>(static_cast<IQ4RUnitStructure*>(new TQ4RUnitStructure));
    }
};

// One row per registered name; two names may point to the same method.
struct TaskEntry {
    const char* name;
    TaskMethod method;
};

// The order of the category is the order users see.
const TaskEntry kTasks[] = {
    {"ParseUnitDocs", &TQ4RMainBuildTasks::ParseUnitDocFiles},
    {"ParseDelphiUnits", &TQ4RMainBuildTasks::ParseDelphiUnits},
    {"BuildGlobalSymbolDatabase", &TQ4RMainBuildTasks::BuildGlobalSymbolDatabase},
    {"BuildSymbolDatabase", &TQ4RMainBuildTasks::BuildSymbolDatabase},
    {"MergeUnitsdocsAndDocComments", &TQ4RMainBuildTasks::MergeUnitsdocsAndDocComments},
    {"BuildInMemoryUnitStructure", &TQ4RMainBuildTasks::BuildInMemoryUnitStructure},
    {"LoadDatabaseDocFiles", &TQ4RMainBuildTasks::LoadDatabaseDocFiles},
    {"ConvertDatabaseDocIntoTopicFiles", &TQ4RMainBuildTasks::ConvertDatabaseDocIntoTopicFiles},
    {"PrepareImageSystem", &TQ4RMainBuildTasks::PrepareImageSystem},
    {"BuildLibraryOverview", &TQ4RMainBuildTasks::BuildLibraryOverview},
    {"BuildUnitDependenciesFile", &TQ4RMainBuildTasks::BuildUnitDependenciesFile},
    {"BuildTopicStructurePhase1", &TQ4RMainBuildTasks::BuildTopicStructurePhase1},
    {"BuildTopicStructurePhase2", &TQ4RMainBuildTasks::BuildTopicStructurePhase2},
    {"BuildMapFiles", &TQ4RMainBuildTasks::BuildMapFiles},
    {"BuildTempTopicFiles", &TQ4RMainBuildTasks::BuildTempTopicFiles},
    {"BuildRTFFiles", &TQ4RMainBuildTasks::BuildRTFFiles},
    {"BuildKeywordFile", &TQ4RMainBuildTasks::BuildKeywordFile},
    {"UpdateHelpProjectFile", &TQ4RMainBuildTasks::UpdateHelpProjectFile},
    {"BuildHTMLFiles", &TQ4RMainBuildTasks::BuildHTMLFiles},
    {"CopyStandardImageFiles", &TQ4RMainBuildTasks::CopyStandardImageFiles},
    {"ProcessImages", &TQ4RMainBuildTasks::ProcessImages},
    {"InvokeHelpCompiler", &TQ4RMainBuildTasks::InvokeHelpCompiler},
    {"InvokeHTMLBrowser", &TQ4RMainBuildTasks::OpenHelpFile},
    {"OpenHelpFile", &TQ4RMainBuildTasks::OpenHelpFile},
    {"BuildALSFile", &TQ4RMainBuildTasks::BuildALSFile},
    {"CollectInheritedDocumentation", &TQ4RMainBuildTasks::CollectInheritedDocumentation},
    {"MarkClassesWithImagesAsComponents", &TQ4RMainBuildTasks::MarkClassesWithImagesAsComponents},
    {"BuildDelphiModel", &TQ4RMainBuildTasks::BuildDelphiModel},
};

}  // namespace

TQ4RMainBuildTasks::TQ4RMainBuildTasks()
    : schemas_(std::make_unique<TqsDBSchemaDoc_Schemas>()) {}

// Defined here, where the included headers make the member types complete, as deleting an object
// through a unique_ptr requires.
TQ4RMainBuildTasks::~TQ4RMainBuildTasks() = default;

// Builds the settings on the first call and returns the same object afterwards, so the args of
// later calls have no effect on them.
IqsDelphiParserSettings& TQ4RMainBuildTasks::ParserSettings(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    if (!parserSettings_) {
        // The cast yields null when the provider is unset or of another type, and the settings are
        // then made with a null registry.
        const IntfPtr<TL0UnitsInfo> registry(dynamic_cast<TL0UnitsInfo*>(eventTypeProvider_.get()));
        parserSettings_ =
            MakeProjectParserSettings(ProjectOf(args), args->GetMessages(), registry, listings_, checkedUnits_).Full;
    }
    return *parserSettings_;
}

// Does nothing unless the variable exists, still holds units and no task from the current one on
// reads them. The cheap tests come first, and once the variable is emptied, the following tasks
// return here without walking the task list again.
void TQ4RMainBuildTasks::LetGoOfUnitsNoLaterTaskReads(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4RBuildProcess_Variables> variables = args ? args->GetVariables() : nullptr;
    const IntfPtr<IQ4XSimpleNamedValue> variable = variables ? variables->FindVariable("UnitStructure") : nullptr;
    if (!variable || !variable->GetInterface() || !NoLaterTaskReadsUnits(args)) return;
    TLogTask log("Letting go of the units");
    // This reference keeps the units alive while the engine and the variable drop theirs, so that
    // clearing the variable does not delete them right here.
    IntfPtr<IInterface> units = variable->GetInterface();
    if (helpSourceEngine_) helpSourceEngine_->LetGoOfUnits();
    variable->SetInterface(nullptr);
    // Deleting them is some 20 ms of the page step's thread.
    FreeBeside(unitDeleting_, std::move(units));
    log.Succeeded();
}

TQ4RMainBuildTasks* MainBuildTasks() { return Holder().get(); }

// Destroys the holder and its state; MainBuildTasks returns null until the next registration.
void FreeMainBuildTasks() { Holder().reset(); }

void RegisterMainBuildTasks(IQ4XStandardComponentFactory& factory) {
    // A repeated call replaces the holder, and state gathered by the previous one goes with it.
    Holder() = std::make_unique<TQ4RMainBuildTasks>();
    for (const TaskEntry& task : kTasks)
        factory.RegisterInstance(kBuildTasksCategory, task.name, IntfPtr<IInterface>(new TMainBuildTask(task.method)));
    // One factory object is registered under five variable names; the variables still get separate
    // lists, because CreateValue makes a new one each time.
    const IntfPtr<IInterface> strings(new TQ4RBuildProcessVariable_TopicFilesToIncludeInOutput);
    factory.RegisterInstance(kBuildVariablesCategory, "ImageHandler",
                             IntfPtr<IInterface>(new TQ4RBuildProcessVariable_ImageHandler));
    factory.RegisterInstance(kBuildVariablesCategory, "TopicFilesToIncludeInOutput", strings);
    factory.RegisterInstance(kBuildVariablesCategory, "TopicFilesToBuildStructureFor", strings);
    factory.RegisterInstance(kBuildVariablesCategory, "TopicFilesToBuildMapFilesFor", strings);
    factory.RegisterInstance(kBuildVariablesCategory, "MapFilenames", strings);
    factory.RegisterInstance(kBuildVariablesCategory, "TopicStructure",
                             IntfPtr<IInterface>(new TQ4RBuildProcessVariable_TopicStructure));
    factory.RegisterInstance(kBuildVariablesCategory, "HelpCompilerTextSourceFiles", strings);
    // LetGoOfUnitsNoLaterTaskReads finds the variable by this same name; if only one of the two
    // were changed, it would return early and the units would stay in memory.
    factory.RegisterInstance(kBuildVariablesCategory, "UnitStructure",
                             IntfPtr<IInterface>(new TQ4RBuildProcessVariable_UnitStructure));
}

}  // namespace vessaro
