// The build tasks that fill the category system and its build variable.

#include "output/categorytasks/category_tasks.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_lookup.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_factory.h"
#include "framework/components/file_name_objects.h"
#include "framework/components/named_value.h"
#include "framework/components/project_services.h"
#include "framework/properties/global_settings.h"
#include "output/categories/category_system.h"
#include "output/categorytasks/category_structure_builder.h"
#include "project/build_categories.h"
#include "project/build_process_args.h"
#include "project/build_variable_info.h"
#include "project/build_variables.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Supplies a build with its category system and fills it. A variable factory makes an empty
// system, the load task clears it and reads the category files, and the structure task hands over
// to the walker that adds the entries. Both tasks reach the system through the build variable
// "CategorySystem", so they work on the same object. Loading has to come first, because it clears
// whatever the system holds.
constexpr const char* kUnit = "Q4R_CategoryTasks_Imp";

IntfPtr<IqsCategorySystem> CategorySystemOf(IQ4RBuildProcess_ExecuteTaskArgs& args) {
    const IntfPtr<IQ4RBuildProcess_Variables> variables = args.GetVariables();
    QS_ASSERT(variables, kUnit);
    IntfPtr<IqsCategorySystem> categories =
        Supports<IqsCategorySystem>(variables->GetVariable("CategorySystem")->GetInterface().get());
    QS_ASSERT(categories, kUnit);
    return categories;
}

bool LoadOne(IqsCategorySystem& categories, const std::string& fileName, IQ4RBuildProcess_TaskForOutput& task) {
    // The maximum grows before anything can fail, while the position moves only after a successful
    // load. A single missing file therefore stays at 0 of 1.
    task.IncProgressMax();
    if (FindFileIgnoringCase(fileName).empty()) {
        Logger().LogUserWarning("The category file " + fileName + " does not exist; its categories are left out.");
        return false;
    }
    const bool loaded = categories.LoadFromFile(fileName, 0);
    if (loaded) task.StepProgress();
    return loaded;
}

// A new, empty category system each time the build's variables are made.
class TQ4RBuildProcessVariable_CategorySystem final : public TInterfacedObject,
                                                      public IQ4RBuildVariableInterfaceFactory {
public:
    void CreateValue(IntfPtr<IInterface>& value) override {
        value = IntfPtr<IInterface>(static_cast<IqsCategorySystem*>(new TqsCategorySystem));
    }
};

}  // namespace

void LoadCategories(IqsCategorySystem& categories, const std::string& globalFile,
                    const std::vector<std::string>& projectFiles, IQ4RBuildProcess_TaskForOutput& task) {
    // Categories from an earlier run must not mix with those read now.
    categories.Clear();
    std::size_t count = projectFiles.size();
    // A global file that is named but missing is passed over here, before LoadOne could warn of
    // it; a missing project file does get the warning.
    if (!globalFile.empty() && !FindFileIgnoringCase(globalFile).empty()) {
        LoadOne(categories, globalFile, task);
        ++count;
    }
    // With nothing to load no step is counted, so the task is marked done outright. A global file
    // that exists makes the count 1 even if it fails to load, and the steps then decide.
    if (count == 0) task.SetPercentDone(100);
    // The result is ignored, so a file that gives false does not keep the later ones from being
    // read; an exception does.
    for (const std::string& fileName : projectFiles) LoadOne(categories, fileName, task);
}

void TQ4RBuildProcessTask_LoadCategories::Execute(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    QS_ASSERT(args, kUnit);
    const IntfPtr<IqsCategorySystem> categories = CategorySystemOf(*args);
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args->GetCurrentTask();
    QS_ASSERT(task, kUnit);
    std::vector<std::string> projectFiles;
    // For any other project type the list stays empty and only the global file is considered.
    if (auto* project = dynamic_cast<TVessaroProject*>(args->GetProject().get())) {
        const IntfPtr<IQ4XFilenames> files = project->GetCategoryFiles();
        for (int i = 0; i < files->GetCount(); ++i) projectFiles.push_back(files->GetItem(i)->GetPath());
    }
    LoadCategories(*categories, VessaroSettings().GetGlobalCategoryDocFilename(), projectFiles, *task);
}

void TQ4RBuildProcessTask_BuildCategoryStructure::Execute(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    BuildCategoryStructure(args);
}

void RegisterCategoryTasks(IQ4XStandardComponentFactory& factory) {
    factory.RegisterInstance(kBuildTasksCategory, "LoadCategories",
                             IntfPtr<IInterface>(new TQ4RBuildProcessTask_LoadCategories));
    factory.RegisterInstance(kBuildTasksCategory, "BuildCategoryStructure",
                             IntfPtr<IInterface>(new TQ4RBuildProcessTask_BuildCategoryStructure));
    factory.RegisterInstance(kBuildVariablesCategory, "CategorySystem",
                             IntfPtr<IInterface>(new TQ4RBuildProcessVariable_CategorySystem));
}

}  // namespace vessaro
