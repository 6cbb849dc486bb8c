// The standard output engines and their registration.

#include "project/outputs/output_engines.h"

#include "foundation/base/errors.h"
#include "framework/components/component_factory.h"
#include "project/output_formats_loader.h"
#include "project/outputs/engine_settings.h"

namespace vessaro {

namespace {
// Makes the engine settings for an output and registers the engines that do so. The engine classes
// differ only in the settings class they pass to CreateFor, which refuses a nil output and wraps
// both raw pointers for MakeEngineSettings. RegisterOutputEngines must have run before
// TQ4ROutputs::AddNewForEngine can find an engine by its path.
template <class Settings>
IntfPtr<IQ4ROutputEngineSettings> CreateFor(IQ4ROutput* output, IQ4XTypedProperties* properties) {
    if (!output) RaiseInternalError("Engine settings need an output.", "IQ4ROutputEngine.CreateSettings");
    return MakeEngineSettings<Settings>(IntfPtr<IQ4ROutput>(output), IntfPtr<IQ4XTypedProperties>(properties));
}
}  // namespace

// The new settings are only returned, not attached: the caller hands them to the output with
// SetEngineSettings, as TQ4ROutputs::AddNew does.
IntfPtr<IQ4ROutputEngineSettings> TQ4ROutputEngine_WinHelp::CreateSettings(IQ4ROutput* output,
                                                                          IQ4XTypedProperties* properties) {
    return CreateFor<TqsQ4ROutputEngineSettings_WinHelp>(output, properties);
}

IntfPtr<IQ4ROutputEngineSettings> TQ4ROutputEngine_PlainHTML::CreateSettings(IQ4ROutput* output,
                                                                            IQ4XTypedProperties* properties) {
    return CreateFor<TqsQ4ROutputEngineSettings_PlainHTML>(output, properties);
}

IntfPtr<IQ4ROutputEngineSettings> TQ4ROutputEngine_HTMLHelp::CreateSettings(IQ4ROutput* output,
                                                                           IQ4XTypedProperties* properties) {
    return CreateFor<TqsQ4ROutputEngineSettings_HTMLHelp>(output, properties);
}

// Gives an output with an unavailable engine a settings object too, so that code which relies on
// Settings() keeps working for it.
IntfPtr<IQ4ROutputEngineSettings> TQ4ROutputEngine_Unknown::CreateSettings(IQ4ROutput* output,
                                                                          IQ4XTypedProperties* properties) {
    return CreateFor<TqsQ4ROutputEngineSettings_Unknown>(output, properties);
}

void RegisterOutputEngines(IQ4XStandardComponentFactory& factory) {
    // The descriptions come from the ".OutputEngines" resources, which
    // attach them to these components.
    const auto engine = [&factory](const char* name, IInterface* instance, const std::string& description) {
        // The object arrives as a raw pointer straight from new, so it is put under reference
        // counting here as it is handed over.
        factory.RegisterInstanceWithInfo(kOutputEnginesCategory, name, IntfPtr<IInterface>(instance), description, "",
                                         nullptr);
    };
    // The name is the last part of the path by which an engine is found: AddNewForEngine appends
    // "PlainHTML" to kOutputEnginesPath. A renamed engine is no longer found under its old name.
    engine("Unknown", new TQ4ROutputEngine_Unknown, "Keeps outputs whose engine is not available");
    engine("WinHelp", new TQ4ROutputEngine_WinHelp, "Creates the settings of WinHelp outputs");
    engine("PlainHTML", new TQ4ROutputEngine_PlainHTML, "Creates the settings of plain HTML outputs");
    engine("HTMLHelp", new TQ4ROutputEngine_HTMLHelp, "Creates the settings of HTML Help outputs");
}

}  // namespace vessaro
