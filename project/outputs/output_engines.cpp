// The standard output engines and their registration.

#include "project/outputs/output_engines.h"

#include "foundation/errors.h"
#include "framework/component_factory.h"
#include "project/output_formats_loader.h"
#include "project/outputs/engine_settings.h"

namespace vessaro {

namespace {
template <class Settings>
IntfPtr<IQ4ROutputEngineSettings> CreateFor(IQ4ROutput* output, IQ4XTypedProperties* properties) {
    if (!output) RaiseInternalError("Engine settings need an output.", "IQ4ROutputEngine.CreateSettings");
    return MakeEngineSettings<Settings>(IntfPtr<IQ4ROutput>(output), IntfPtr<IQ4XTypedProperties>(properties));
}
}  // namespace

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

IntfPtr<IQ4ROutputEngineSettings> TQ4ROutputEngine_Unknown::CreateSettings(IQ4ROutput* output,
                                                                          IQ4XTypedProperties* properties) {
    return CreateFor<TqsQ4ROutputEngineSettings_Unknown>(output, properties);
}

void RegisterOutputEngines(IQ4XStandardComponentFactory& factory) {
    const char* const category = kOutputEnginesCategory;
    factory.RegisterInstance(category, "Unknown", IntfPtr<IInterface>(new TQ4ROutputEngine_Unknown));
    factory.RegisterInstance(category, "WinHelp", IntfPtr<IInterface>(new TQ4ROutputEngine_WinHelp));
    factory.RegisterInstance(category, "PlainHTML", IntfPtr<IInterface>(new TQ4ROutputEngine_PlainHTML));
    factory.RegisterInstance(category, "HTMLHelp", IntfPtr<IInterface>(new TQ4ROutputEngine_HTMLHelp));
}

}  // namespace vessaro
