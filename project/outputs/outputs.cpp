// The lists of outputs and the making of a new output for an engine.

#include "project/outputs/outputs.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_interfaces.h"
#include "framework/properties/property_system.h"
#include "project/outputs/output.h"
#include "project/outputs/output_engines.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {
// Keeps lists of outputs and builds new outputs for an engine. AddNewForEngine finds the engine
// component by path and passes it to AddNew, which creates the output and its settings, connects
// them and adds the result to the list. Add and Remove both end in Changed, which tells the owner
// through the callback.
const char* const kUnit = "Q4R_Outputs";
}

IntfPtr<IQ4ROutput> TQ4ROutputs_ReadOnly::GetItem(int index) {
    return IntfPtr<IQ4ROutput>(ItemAs<IQ4ROutput>(index));
}

void TQ4ROutputs_ReadOnly::Add(IntfPtr<IQ4ROutput> output) {
    QS_ASSERT(output, kUnit);
    // Entries are held as plain IInterface pointers; GetItem casts them back to IQ4ROutput.
    Items.emplace_back(output.get());
    Changed();
}

void TQ4ROutputs_ReadOnly::Changed() {
    if (onChange_) onChange_(this);
}

// The base class gets the project's callback, so changes to the list are reported there. The
// handle lets AddNew notice that the project is gone.
TQ4ROutputs::TQ4ROutputs(TVessaroProject& project)
    : WithDeepRelease<TQ4ROutputs_ReadOnly>(project.ModifiedCallback()), project_(project.Handle()) {}

// Everything that can be checked is checked before the output is made, so a failure leaves the
// list as it was.
IntfPtr<IQ4ROutput> TQ4ROutputs::AddNew(const std::string& name, IQ4XComponent* engine) {
    const char* const context = "TQ4ROutputs.AddNew";
    if (!engine) RaiseInternalError("No output engine given.", context);
    if (!engine->IsAvailable()) RaiseInternalError("The output engine " + engine->GetName() + " is not available.", context);
    if (!*project_) RaiseInternalError("The outputs have no project.", context);
    const IntfPtr<IQ4XPropertySystem> propertySystem = ThePropertySystem();
    if (!propertySystem) RaiseInternalError("There is no property system.", context);
    const IntfPtr<IQ4ROutputEngine> instance = Supports<IQ4ROutputEngine>(engine->GetActiveInstance().get());
    if (!instance) RaiseInternalError("The component " + engine->GetName() + " is no output engine.", context);
    const IntfPtr<IQ4XTypedProperties> properties =
        propertySystem->GetComponentPropertyClasses()->CreateTypedProperties(engine);
    const IntfPtr<IQ4ROutputEngineInfo> engineInfo = Supports<IQ4ROutputEngineInfo>(engine->GetInfo().get());
    if (!engineInfo) RaiseInternalError("The output engine " + engine->GetName() + " has no description.", context);
    TVessaroProject& project = **project_;
    // The output has to exist before its settings, because CreateSettings takes it as an argument.
    // An empty name is replaced by a suggested one that is still free in this list.
    const IntfPtr<TQ4ROutput> output(new TQ4ROutput(project, name.empty() ? SuggestOutputName(*engineInfo) : name,
                                                    engine->GetName(), engineInfo));
    output->SetEngineSettings(instance->CreateSettings(output.get(), properties.get()));
    // Connected only now, so that later changes to the settings reach the project.
    output->GetEngineSettings()->SetOnChange(project.ModifiedCallback());
    // Added last, so the callback and readers of the list find an output that already has its
    // settings.
    Add(output);
    return output;
}

IntfPtr<IQ4ROutput> TQ4ROutputs::AddNewForEngine(const std::string& name, const std::string& engineName) {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    const IntfPtr<IQ4XComponent> engine = registry->MustFindComponentByPath(kOutputEnginesPath + engineName);
    return AddNew(name, engine.get());
}

IntfPtr<IQ4ROutput> TQ4ROutputs::FindByID(std::int32_t id) {
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->GetID() == id) return GetItem(i);
    return nullptr;
}

IntfPtr<IQ4ROutput> TQ4ROutputs::FindByName(const std::string& name) {
    // Case is ignored and the first match wins, so "html" finds an output named "HTML".
    for (int i = 0; i < GetCount(); ++i)
        if (SameText(GetItem(i)->GetName(), name)) return GetItem(i);
    return nullptr;
}

int TQ4ROutputs::Remove(IQ4ROutput* output) {
    for (int i = 0; i < GetCount(); ++i) {
        // Compares the identity of the object, not its name or id. The cast brings the argument to
        // the pointer type in which entries are stored.
        if (EntryAt(i) == static_cast<IInterface*>(output)) {
            Items.erase(Items.begin() + i);
            // Called after the erase, so the callback sees the shortened list. When nothing
            // matches, it does not fire.
            Changed();
            return i;
        }
    }
    return -1;
}

std::string TQ4ROutputs::SuggestOutputName(IQ4ROutputEngineInfo& engineInfo) {
    const std::string base = engineInfo.GetFormatName();
    for (int n = 1; n <= 999; ++n) {
        // The first try has no number: with "HTML" and "HTML2" taken, the result is "HTML3".
        // FindByName ignores case, so "html" also blocks "HTML".
        const std::string name = n >= 2 ? base + std::to_string(n) : base;
        if (!FindByName(name)) return name;
    }
    RaiseInternalError("Unable to SuggestOutputName", "TQ4ROutput.SuggestOutputName");
}

}  // namespace vessaro
