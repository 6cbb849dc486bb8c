// The shipped declarations of the main build tasks: which formats each task
// serves, that each runs after the tasks whose results it reads, and that
// every registered task and variable is declared.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/components/component_interfaces.h"
#include "output/categorytasks/category_tasks.h"
#include "output/tasks/main_build_tasks.h"
#include "output/tasks/tests/main_tasks_fixture.h"
#include "project/all_build_tasks.h"
#include "project/build_categories.h"
#include "project/build_task_info.h"
#include "project/build_variable_info.h"
#include "project/tasks/build_services.h"
#include "project/task_for_output_interfaces.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// The formats the per-format tests loop over. Each name is handed to Add as the format of the one
// output planned, and is looked up in the sets of kFormatsOf, so its spelling must be the same
// there. A format added here but to none of those sets is expected to have none of the tasks
// listed in kFormatsOf.
const std::vector<std::string> kFormats = {"WinHelp", "PlainHTML", "HTMLHelp"};

// Tasks that serve some formats only; every other main task serves all.
const std::map<std::string, std::set<std::string>> kFormatsOf = {
    {"BuildMapFiles", {"WinHelp", "HTMLHelp"}},
    {"BuildRTFFiles", {"WinHelp"}},
    {"BuildKeywordFile", {"WinHelp"}},
    {"BuildHTMLFiles", {"PlainHTML", "HTMLHelp"}},
    {"CopyStandardImageFiles", {"PlainHTML", "HTMLHelp"}},
    {"UpdateHelpProjectFile", {"WinHelp", "HTMLHelp"}},
    {"InvokeHelpCompiler", {"WinHelp", "HTMLHelp"}},
    {"OpenHelpFile", {"WinHelp", "HTMLHelp"}},
    {"InvokeHTMLBrowser", {"PlainHTML"}},
};

// Tasks whose planned invoke kind must be kInvokeForEachBuild; a planned task that is not named
// here must have kInvokeForEachOutput. BuildGlobalSymbolDatabase is in the set and
// BuildSymbolDatabase is not, so the two are expected to differ.
const std::set<std::string> kPerBuild = {
    "ParseUnitDocs",      "ParseDelphiUnits",        "BuildInMemoryUnitStructure", "BuildGlobalSymbolDatabase",
    "MergeUnitsdocsAndDocComments", "CollectInheritedDocumentation", "BuildDelphiModel", "LoadDatabaseDocFiles"};

// Each task, with the tasks whose results it reads.
const std::vector<std::pair<std::string, std::vector<std::string>>> kReads = {
    {"BuildInMemoryUnitStructure", {"ParseDelphiUnits"}},
    {"BuildGlobalSymbolDatabase", {"BuildInMemoryUnitStructure"}},
    {"BuildSymbolDatabase", {"BuildInMemoryUnitStructure"}},
    {"MergeUnitsdocsAndDocComments", {"BuildInMemoryUnitStructure", "ParseUnitDocs"}},
    {"CollectInheritedDocumentation", {"MergeUnitsdocsAndDocComments"}},
    {"BuildDelphiModel", {"MergeUnitsdocsAndDocComments"}},
    {"LoadCategories", {"BuildInMemoryUnitStructure"}},
    {"BuildCategoryStructure", {"LoadCategories", "MergeUnitsdocsAndDocComments"}},
    {"MarkClassesWithImagesAsComponents", {"BuildInMemoryUnitStructure", "PrepareImageSystem"}},
    {"ConvertDatabaseDocIntoTopicFiles", {"LoadDatabaseDocFiles"}},
    {"BuildTempTopicFiles",
     {"BuildInMemoryUnitStructure", "BuildGlobalSymbolDatabase", "ParseDelphiUnits", "PrepareImageSystem",
      "BuildCategoryStructure", "MergeUnitsdocsAndDocComments", "MarkClassesWithImagesAsComponents"}},
    {"BuildLibraryOverview", {"LoadDatabaseDocFiles", "PrepareImageSystem", "BuildCategoryStructure"}},
    {"BuildUnitDependenciesFile", {"BuildGlobalSymbolDatabase", "PrepareImageSystem", "BuildCategoryStructure"}},
    {"BuildTopicStructurePhase1", {"BuildGlobalSymbolDatabase", "BuildCategoryStructure"}},
    {"BuildTopicStructurePhase2",
     {"BuildTopicStructurePhase1", "BuildTempTopicFiles", "BuildLibraryOverview", "BuildUnitDependenciesFile",
      "ConvertDatabaseDocIntoTopicFiles"}},
    {"BuildMapFiles", {"BuildTopicStructurePhase2"}},
    {"BuildRTFFiles", {"BuildTopicStructurePhase2", "PrepareImageSystem", "BuildTempTopicFiles"}},
    {"BuildHTMLFiles", {"BuildTopicStructurePhase2", "BuildSymbolDatabase", "PrepareImageSystem"}},
    {"BuildKeywordFile", {"BuildRTFFiles", "BuildTempTopicFiles"}},
    {"ProcessImages", {"PrepareImageSystem", "BuildRTFFiles", "BuildHTMLFiles"}},
    {"UpdateHelpProjectFile", {"BuildRTFFiles", "BuildHTMLFiles", "BuildMapFiles", "CopyStandardImageFiles",
                               "ProcessImages"}},
    {"InvokeHelpCompiler", {"UpdateHelpProjectFile", "BuildKeywordFile", "BuildTopicStructurePhase2"}},
    {"BuildALSFile", {"BuildTopicStructurePhase2"}},
    {"OpenHelpFile", {"InvokeHelpCompiler"}},
    {"InvokeHTMLBrowser", {"BuildHTMLFiles", "ProcessImages", "CopyStandardImageFiles"}},
};

// Order plans a build of a single output and turns the plan into a map from task name to position,
// which both per-format tests read: one for its keys, the other for its numbers. The declarations
// are already loaded by the base fixture's SetUp.
class MainTaskDeclarations : public MainTasksFixture {
protected:
    // The position of each task in the order of a build of one output.
    std::map<std::string, int> Order(const std::string& format) {
        IntfPtr<TQ4ROutputs_ReadOnly> chosen(new TQ4ROutputs_ReadOnly);
        chosen->Add(Add("Out", format));
        TBuildTaskPlan plan(GetAllBuildTasks(), chosen.get());
        // Names and positions are copied out of the plan, so the result stays usable after the
        // plan is gone. Were a name planned twice, the later position would overwrite the earlier
        // one.
        std::map<std::string, int> order;
        IQ4RBuildProcess_TasksForOutput& linear = *plan.Linear();
        for (int i = 0; i < linear.GetCount(); ++i) {
            const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = linear.GetItem(i);
            const std::string name = task->GetTask()->GetName();
            order[name] = i;
            // Checked while the order is built, so every plan a test asks for has its invoke kinds
            // checked too. It has to be an EXPECT: a fatal ASSERT needs a function returning void.
            EXPECT_EQ(task->GetInvokeKind(), kPerBuild.count(name) ? kInvokeForEachBuild : kInvokeForEachOutput)
                << name;
        }
        return order;
    }
};

TEST_F(MainTaskDeclarations, EachFormatGetsItsTasks) {
    // Both sides of kReads are gathered, because a task that reads no other, such as
    // ParseDelphiUnits or PrepareImageSystem, appears there only as something read. A planned task
    // missing from kReads altogether makes the comparison below fail.
    std::set<std::string> all;
    for (const auto& [task, reads] : kReads) {
        all.insert(task);
        all.insert(reads.begin(), reads.end());
    }
    for (const std::string& format : kFormats) {
        std::set<std::string> expected;
        for (const std::string& task : all) {
            const auto formats = kFormatsOf.find(task);
            // A task without an entry is expected in every format: LoadCategories in all three,
            // but BuildRTFFiles, whose set holds WinHelp alone, in that one only.
            if (formats == kFormatsOf.end() || formats->second.count(format)) expected.insert(task);
        }
        std::set<std::string> planned;
        for (const auto& [task, position] : Order(format)) planned.insert(task);
        // Comparing whole sets catches a task planned for a format it does not serve as well as
        // one that is left out.
        EXPECT_EQ(planned, expected) << format;
    }
}

TEST_F(MainTaskDeclarations, EachTaskRunsAfterWhatItReads) {
    for (const std::string& format : kFormats) {
        const std::map<std::string, int> order = Order(format);
        for (const auto& [task, reads] : kReads) {
            // kReads covers all formats at once, so pairs with an absent side are skipped:
            // ProcessImages reads both BuildRTFFiles and BuildHTMLFiles, but a PlainHTML plan has
            // only the second. A task wrongly absent is not noticed here; EachFormatGetsItsTasks
            // reports it.
            if (!order.count(task)) continue;
            for (const std::string& read : reads)
                if (order.count(read)) EXPECT_LT(order.at(read), order.at(task)) << task << " reads " << read << " (" << format << ")";
        }
    }
}

TEST_F(MainTaskDeclarations, EveryRegisteredTaskAndVariableIsDeclared) {
    // Registration must come before the loop, which walks the components the registry holds and
    // asks each for the declaration loaded in SetUp.
    RegisterCategoryTasks(*factory);
    RegisterMainBuildTasks(*factory);
    // A destructor does the freeing because ASSERT_GT below returns from the test on failure, and
    // a plain call at the end would then be skipped. The component pointers are scoped inside the
    // loop, so they are released first.
    struct FreeHolder {
        ~FreeHolder() { FreeMainBuildTasks(); }
    } freeHolder;
    for (const char* category : {kBuildTasksCategory, kBuildVariablesCategory}) {
        const IntfPtr<IQ4XComponents> components = Registry().MustFindCategory(category)->GetComponents();
        // With an empty category the loop below would check nothing and the test would pass.
        ASSERT_GT(components->GetCount(), 0);
        for (int i = 0; i < components->GetCount(); ++i) {
            const IntfPtr<IQ4XComponent> component = components->GetItem(i);
            EXPECT_TRUE(component->GetInfo()) << component->GetName() << " is not declared";
        }
    }
}

}  // namespace
