// When the main tasks free the build's units: at the start of the first task
// after which no task of the build's order reads them, never while another
// output's topic files or topic structure are still to come.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/base/work_threads.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/named_value.h"
#include "output/categorytasks/category_tasks.h"
#include "output/tasks/main_build_tasks.h"
#include "output/tasks/tests/main_tasks_fixture.h"
#include "project/all_build_tasks.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/tests/build_fakes.h"
#include "project/task_for_output_interfaces.h"
#include "project/tasks/build_services.h"
#include "sourceanalysis/model/unit_structure.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

class UnitsLetGo : public MainTasksFixture {
protected:
    void SetUp() override {
        MainTasksFixture::SetUp();
        RegisterCategoryTasks(*factory);
        RegisterMainBuildTasks(*factory);
    }
    void TearDown() override {
        FreeMainBuildTasks();
        MainTasksFixture::TearDown();
    }

    // The display names of the tasks of a build of the outputs (name,
    // engine) in their order, and the index of the task at whose start the
    // holder let the units go (-1: never).
    // units, when given, stands in the variable for the units made.
    std::pair<std::vector<std::string>, int> Run(const std::vector<std::pair<std::string, std::string>>& wanted,
                                                 IntfPtr<IInterface> units_ = nullptr) {
        const IntfPtr<TQ4ROutputs_ReadOnly> chosen(new TQ4ROutputs_ReadOnly);
        for (const auto& [name, engine] : wanted) chosen->Add(Add(name, engine));
        TBuildTaskPlan plan(GetAllBuildTasks(), chosen.get());
        const IntfPtr<IQ4RBuildProcess_TasksForOutput> linear = plan.Linear();
        const IntfPtr<TQ4RBuildProcess_TaskListExecutorArgs> listArgs(new TQ4RBuildProcess_TaskListExecutorArgs(
            IntfPtr<IVessaroProject>(new TFakeProject), chosen, IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages),
            linear, kBuildDepthNormal));
        const IntfPtr<IQ4RBuildProcess_Variables_Internal> variables =
            Supports<IQ4RBuildProcess_Variables_Internal>(listArgs->GetVariables().get());
        variables->InitializeVariables(chosen.get());
        const IntfPtr<TQ4RBuildProcess_ExecuteTaskArgs> args(new TQ4RBuildProcess_ExecuteTaskArgs(listArgs.get()));
        const IntfPtr<IQ4XSimpleNamedValue> units = listArgs->GetVariables()->GetVariable("UnitStructure");
        if (units_) units->SetInterface(std::move(units_));
        std::vector<std::string> names;
        int freedAt = -1;
        for (int i = 0; i < linear->GetCount(); ++i) {
            const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = linear->GetItem(i);
            names.push_back(task->GetDisplayName());
            variables->SetCurrentTask(task);
            args->SetCurrentTask(task);
            MainBuildTasks()->LetGoOfUnitsNoLaterTaskReads(args.get());
            if (freedAt < 0 && !units->GetInterface()) freedAt = i;
        }
        variables->SetCurrentTask(nullptr);
        args->SetCurrentTask(nullptr);
        variables->ReleaseVariables();
        return {names, freedAt};
    }
};

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    ADD_FAILURE() << name << " is not in the build";
    return -1;
}

TEST_F(UnitsLetGo, GoOnlyAfterTheLastOutputsTopicStructureAndBeforeItsPages) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> outputs;
        std::string lastReader;  // the last task that reads the units
        std::string freedBy;     // the last task by whose start they are gone
    };
    // Each case its own outputs: the project keeps those of the cases before.
    const std::vector<Case> cases = {
        {{{"A", "PlainHTML"}}, "Topic Structure (Generated Files) (A)", "HTML Files (A)"},
        {{{"B", "PlainHTML"}, {"C", "HTMLHelp"}}, "Topic Structure (Generated Files) (C)", "HTML Files (C)"},
        {{{"D", "PlainHTML"}, {"E", "HTMLHelp"}, {"F", "WinHelp"}}, "Topic Structure (Generated Files) (F)",
         "RTF Files (F)"},
    };
    for (const Case& one : cases) {
        const auto [names, freedAt] = Run(one.outputs);
        EXPECT_GE(freedAt, 0) << one.freedBy;
        if (freedAt < 0) continue;
        EXPECT_GT(freedAt, IndexOf(names, one.lastReader)) << names[static_cast<size_t>(freedAt)];
        EXPECT_LE(freedAt, IndexOf(names, one.freedBy)) << names[static_cast<size_t>(freedAt)];
    }
}

// Stands for the units: tells on which thread it was deleted.
class DeletionWitness final : public TInterfacedObject {
public:
    explicit DeletionWitness(std::thread::id& deletedOn) : deletedOn_(deletedOn) {}
    ~DeletionWitness() override { deletedOn_ = std::this_thread::get_id(); }

private:
    std::thread::id& deletedOn_;
};

// Deleting them would hold the page step's thread up: with work threads
// they are deleted on another thread, on one thread in place.
TEST_F(UnitsLetGo, DeletedBesideTheStepsThreadWithWorkThreads) {
    for (const int threads : {1, 2}) {
        SetWorkThreadCount(threads);
        std::thread::id deletedOn;
        Run({{"T" + std::to_string(threads), "PlainHTML"}}, IntfPtr<IInterface>(new DeletionWitness(deletedOn)));
        FreeMainBuildTasks();  // waits for the deleting
        SetWorkThreadCount(0);
        EXPECT_NE(deletedOn, std::thread::id()) << threads;
        EXPECT_EQ(deletedOn == std::this_thread::get_id(), threads == 1) << threads;
        RegisterMainBuildTasks(*factory);
    }
}

}  // namespace
