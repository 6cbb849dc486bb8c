/*
 * Creates, looks up and releases the values that build variables hold during one build.
 * InitializeVariables walks the registry's variable components, reads each declaration and makes
 * one set of values for the global scope and one more for each output, asking the component's
 * factory where the declaration calls for it. Look-ups try the chosen output's set first, then the
 * global one; the caller names the output or the current task supplies it. A set must be sorted
 * before a look-up, and destroying it releases its values.
 */
#include "project/build_variables.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/components/component_registry.h"
#include "framework/components/named_value.h"
#include "project/build_categories.h"
#include "project/build_task_info.h"
#include "project/build_variable_info.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_BuildProcess_Variables";

// Object and interface variables fall to the default and start empty; CreateValue fills them
// afterwards when a factory is declared.
ValueVariant InitialValue(std::uint8_t valueType) {
    switch (valueType) {
        case kBuildVariableInteger:
            return 0;
        case kBuildVariableBoolean:
            return false;
        case kBuildVariableString:
            return std::string();
        default:
            return {};
    }
}

std::string MissingFactoryText(IQ4XComponent& component) {
    return "The Build Variable component named: " + component.GetFullName() +
           " is declared to have a object or interface value factory, but doesn't seem to have one. "
           "This is either an internal Q4R error, or an error in the addin having declared this variable.";
}

// Asks the component's instance for the object or the interface.
void FillFromFactory(IQ4XComponent& component, std::uint8_t valueType, IQ4XSimpleNamedValue& value) {
    const IntfPtr<IInterface> instance = component.GetActiveInstance();
    if (valueType == kBuildVariableObject) {
        const IntfPtr<IQ4RBuildVariableObjectFactory> factory =
            Supports<IQ4RBuildVariableObjectFactory>(instance.get());
        if (!factory) throw EMissingValueFactory(MissingFactoryText(component));
        value.SetObject(factory->CreateObject());
    } else {
        const IntfPtr<IQ4RBuildVariableInterfaceFactory> factory =
            Supports<IQ4RBuildVariableInterfaceFactory>(instance.get());
        if (!factory) throw EMissingValueFactory(MissingFactoryText(component));
        IntfPtr<IInterface> created;
        factory->CreateValue(created);
        value.SetInterface(created);
    }
}

IntfPtr<IQ4XSimpleNamedValue> CreateValue(IQ4XComponent& component, IQ4RBuildVariableInfo& info) {
    const std::uint8_t valueType = info.GetValueType();
    IntfPtr<IQ4XSimpleNamedValue> value(
        new TQ4XSimpleNamedValue(component.GetName(), InitialValue(valueType), valueType));
    // The factory flag counts only for object and interface types: an integer variable declared
    // with a factory still starts at 0.
    if (!info.GetHasFactory() || (valueType != kBuildVariableObject && valueType != kBuildVariableInterface))
        return value;
    try {
        FillFromFactory(component, valueType, *value);
    } catch (const EMissingValueFactory&) {
        // This and EAbort pass unchanged ahead of the general handler: the first already carries
        // the full text, and an EAbort turned into a plain Exception would no longer stop
        // silently.
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(MissingFactoryText(component) + "\r\n\r\nProblem: \r\n" + e.what());
    }
    return value;
}

IntfPtr<IQ4RBuildVariableInfo> DeclarationOf(IQ4XComponent& component) {
    IntfPtr<IQ4RBuildVariableInfo> info = Supports<IQ4RBuildVariableInfo>(component.GetInfo().get());
    if (!info)
        throw Exception("The Build Variable component named: " + component.GetFullName() +
                        " has no declaration: no buildvariables resource declares it.");
    const std::uint8_t scope = info->GetScope();
    // A scope outside these two would match neither kind of set, and the variable would silently
    // get no value.
    QS_ASSERT(scope == kBuildVariableGlobal || scope == kBuildVariablePerOutput, kUnit);
    return info;
}

// A new set with a value for every variable of the scope, sorted.
std::unique_ptr<TL0Variables> CreateSet(IQ4XComponents& components, std::uint8_t scope) {
    auto set = std::make_unique<TL0Variables>();
    for (int i = 0; i < components.GetCount(); ++i) {
        const IntfPtr<IQ4XComponent> component = components.GetItem(i);
        // The declaration is checked before the scope is compared, so a component without one
        // stops even the global pass.
        const IntfPtr<IQ4RBuildVariableInfo> info = DeclarationOf(*component);
        if (info->GetScope() != scope) continue;
        // Values are made anew on each call: 2 global and 3 per-output variables with 2 outputs
        // give 2 + 3 * 2 = 8 values. If one fails, the set's destructor releases those already
        // added.
        set->Add(std::make_unique<TL0Variable>(info, CreateValue(*component, *info)));
    }
    set->Sort();
    return set;
}

}  // namespace

TL0Variable::TL0Variable(IntfPtr<IQ4RBuildVariableInfo> info, IntfPtr<IQ4XSimpleNamedValue> value)
    : info_(std::move(info)), value_(std::move(value)) {
    QS_ASSERT(info_ && value_, kUnit);
}

// Destroying a variable does not call Release; the owning set does that in ReleaseAll.
TL0Variable::~TL0Variable() = default;

// After an owned object is freed, whoever still holds the value reads null from it instead of a
// dangling pointer.
void TL0Variable::Release() {
    switch (info_->GetValueType()) {
        case kBuildVariableObject:
            if (info_->GetRelease()) {
                // Cleared first, so the object is freed exactly once.
                TObject* object = value_->GetObject();
                value_->SetObject(nullptr);
                delete object;
            }
            break;
        case kBuildVariableInterface:
            value_->SetInterface(nullptr);
            break;
        default:
            break;
    }
}

TL0Variables::TL0Variables() = default;

TL0Variables::~TL0Variables() { ReleaseAll(); }

void TL0Variables::Add(std::unique_ptr<TL0Variable> variable) { variables_.push_back(std::move(variable)); }

void TL0Variables::Sort() {
    // Stable, so of two equal names the one added first stays first, and Find returns that one.
    std::stable_sort(variables_.begin(), variables_.end(), [](const auto& a, const auto& b) {
        return AnsiCompareText(a->GetValue()->GetName(), b->GetValue()->GetName()) < 0;
    });
}

// A binary search with the same comparison as Sort; after an Add without a Sort it can miss names
// that are present.
TL0Variable* TL0Variables::Find(const std::string& name) const {
    const auto found = std::lower_bound(variables_.begin(), variables_.end(), name, [](const auto& v, const auto& n) {
        return AnsiCompareText(v->GetValue()->GetName(), n) < 0;
    });
    // The search gives the first name not less than the one sought, which may be a different one:
    // with Alpha and Delta, looking for beta stops at Delta and must return null.
    if (found == variables_.end() || AnsiCompareText((*found)->GetValue()->GetName(), name) != 0) return nullptr;
    return found->get();
}

void TL0Variables::ReleaseAll() {
    for (const auto& variable : variables_) variable->Release();
}

TL0VariablesForOutput::TL0VariablesForOutput(IntfPtr<IQ4ROutput> output, std::unique_ptr<TL0Variables> variables)
    : output_(std::move(output)), variables_(std::move(variables)) {
    QS_ASSERT(output_ && variables_, kUnit);
}

TL0VariablesForOutput::~TL0VariablesForOutput() = default;

TQ4RBuildProcess_Variables::TQ4RBuildProcess_Variables() : globalValues_(std::make_unique<TL0Variables>()) {}

// Both kinds of set are released while currentTask_ is still held; member destruction alone would
// drop the task first.
TQ4RBuildProcess_Variables::~TQ4RBuildProcess_Variables() {
    ReleaseVariables();
    globalValues_.reset();
}

void TQ4RBuildProcess_Variables::InitializeVariables(IQ4ROutputs_ReadOnly* outputs) {
    QS_ASSERT(outputs, kUnit);
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    const IntfPtr<IQ4XComponents> components = registry->MustFindCategory(kBuildVariablesCategory)->GetComponents();
    // Values of an earlier call are released first; while the new ones are
    // made, the global set is empty.
    ReleaseVariables();
    globalValues_ = std::make_unique<TL0Variables>();
    // If a factory raises here, globalValues_ keeps the empty set rather than null, so look-ups
    // can still dereference it.
    globalValues_ = CreateSet(*components, kBuildVariableGlobal);
    for (int i = 0; i < outputs->GetCount(); ++i) {
        IntfPtr<IQ4ROutput> output = outputs->GetItem(i);
        QS_ASSERT(output, kUnit);
        // The set joins perOutputValues_ only when complete. A factory running here can look up
        // global values with a null output, but a look-up for this output raises an internal
        // error.
        std::unique_ptr<TL0Variables> set = CreateSet(*components, kBuildVariablePerOutput);
        perOutputValues_.push_back(std::make_unique<TL0VariablesForOutput>(std::move(output), std::move(set)));
    }
}

void TQ4RBuildProcess_Variables::ReleaseVariables() {
    // Each set releases its values as it goes.
    perOutputValues_.clear();
}

IntfPtr<IQ4RBuildProcess_TaskForOutput> TQ4RBuildProcess_Variables::GetCurrentTask() { return currentTask_; }

void TQ4RBuildProcess_Variables::SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput> task) {
    currentTask_ = std::move(task);
}

IntfPtr<IQ4ROutput> TQ4RBuildProcess_Variables::CurrentOutput() {
    if (!currentTask_ || currentTask_->GetInvokeKind() == kInvokeForEachBuild) return nullptr;
    return currentTask_->GetOutput();
}

TL0Variables& TQ4RBuildProcess_Variables::MustFindVariablesForOutputFor(IQ4ROutput& output) {
    const std::int32_t id = output.GetID();
    // Outputs are matched by ID, not by pointer, so another interface object for the same output
    // finds its set. After ReleaseVariables no set is left, and a look-up with an output raises
    // here, even for a global name.
    for (const auto& forOutput : perOutputValues_)
        if (forOutput->GetOutput().GetID() == id) return forOutput->GetVariables();
    RaiseInternalError("Unable to find VariablesForOutput for the output named: " + output.GetName(),
                       "TQ4RBuildProcess_Variables.MustFindVariablesForOutputFor");
}

IntfPtr<IQ4XSimpleNamedValue> TQ4RBuildProcess_Variables::FindVariableForOutput(const std::string& name,
                                                                               IQ4ROutput* output) {
    // A per-output value hides a global one of the same name.
    if (output)
        if (TL0Variable* variable = MustFindVariablesForOutputFor(*output).Find(name)) return variable->GetValue();
    if (TL0Variable* variable = globalValues_->Find(name)) return variable->GetValue();
    return nullptr;
}

void TQ4RBuildProcess_Variables::RaiseNotFound(const std::string& name, IQ4ROutput* output) {
    throw Exception("Unable to find the Build Variable named: " + name +
                    (output ? " for the output named: " + output->GetName() : std::string(" (global)")));
}

IntfPtr<IQ4XSimpleNamedValue> TQ4RBuildProcess_Variables::GetVariableForOutput(const std::string& name,
                                                                              IQ4ROutput* output) {
    IntfPtr<IQ4XSimpleNamedValue> value = FindVariableForOutput(name, output);
    if (!value) RaiseNotFound(name, output);
    return value;
}

IntfPtr<IQ4XSimpleNamedValue> TQ4RBuildProcess_Variables::FindVariable(const std::string& name) {
    // The temporary from CurrentOutput lives until the call returns, so the raw pointer stays
    // valid throughout.
    return FindVariableForOutput(name, CurrentOutput().get());
}

IntfPtr<IQ4XSimpleNamedValue> TQ4RBuildProcess_Variables::GetVariable(const std::string& name) {
    return GetVariableForOutput(name, CurrentOutput().get());
}

}  // namespace vessaro
