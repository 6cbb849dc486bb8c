// What the unit and component generators take from the current output.

#include "output/toclinks/output_translator.h"

#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/named_value.h"
#include "output/topics/link_translators.h"
#include "output/topics/topic_id_clashes.h"
#include "project/build_variables.h"
#include "project/build_process_args.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "L1Vessaro_TOCLinkGenerators";
}

// Goes from the task to its output and on to the output's settings, asserting each step before the
// next one uses it.
IntfPtr<IQ4ROutputEngineSettings> CurrentOutputSettings(IQ4RBuildProcess_ExecuteTaskArgs& args) {
    const IntfPtr<IQ4RBuildProcess_TaskForOutput> task = args.GetCurrentTask();
    QS_ASSERT(task, kUnit);
    const IntfPtr<IQ4ROutput> output = task->GetOutput();
    QS_ASSERT(output, kUnit);
    IntfPtr<IQ4ROutputEngineSettings> settings = output->GetEngineSettings();
    QS_ASSERT(settings, kUnit);
    return settings;
}

IntfPtr<IVessaro_SymbolLinkTranslator> CurrentSymbolLinkTranslator(IQ4RBuildProcess_ExecuteTaskArgs& args) {
    const IntfPtr<IQ4XComponent> component = CurrentOutputSettings(args)->GetSymbolLinkTranslator();
    QS_ASSERT(component, kUnit);
    // The settings name a component; the translator is its active instance. An instance that does
    // not support the interface ends at the assertion below.
    IntfPtr<IVessaro_SymbolLinkTranslator> translator =
        Supports<IVessaro_SymbolLinkTranslator>(component->GetActiveInstance().get());
    QS_ASSERT(translator, kUnit);
    const IntfPtr<IQ4RBuildProcess_Variables> variables = args.GetVariables();
    // The clash table is optional, unlike everything above: without variables, or without this
    // one, the pointer stays null and the translator comes back unchanged.
    const IntfPtr<IQ4XSimpleNamedValue> clashes = variables ? variables->FindVariable("TopicIDClashes") : nullptr;
    // An object of another type also casts to null and counts as no table.
    return WithUnitQualifiedIDs(std::move(translator),
                                clashes ? dynamic_cast<TqsTopicIDClashes*>(clashes->GetObject()) : nullptr);
}

}  // namespace vessaro
