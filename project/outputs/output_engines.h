#pragma once
// The output engines: the registered objects that make the engine settings
// of an output. One stateless instance of each lives in the registry.

#include "project/output_interfaces.h"

namespace vessaro {

class IQ4XStandardComponentFactory;

inline constexpr const char* kOutputEnginesPath = "BuildProcess/OutputEngines/";

class IQ4ROutputEngine : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{12A2B751-C09E-11D4-9909-0080ADC83DCD}");
    // New settings of the engine's class; a nil output is an internal error.
    virtual IntfPtr<IQ4ROutputEngineSettings> CreateSettings(IQ4ROutput* output, IQ4XTypedProperties* properties) = 0;
};

class TQ4ROutputEngine_WinHelp final : public TInterfacedObject, public virtual IQ4ROutputEngine {
public:
    IntfPtr<IQ4ROutputEngineSettings> CreateSettings(IQ4ROutput* output, IQ4XTypedProperties* properties) override;
};

class TQ4ROutputEngine_PlainHTML final : public TInterfacedObject, public virtual IQ4ROutputEngine {
public:
    IntfPtr<IQ4ROutputEngineSettings> CreateSettings(IQ4ROutput* output, IQ4XTypedProperties* properties) override;
};

class TQ4ROutputEngine_HTMLHelp final : public TInterfacedObject, public virtual IQ4ROutputEngine {
public:
    IntfPtr<IQ4ROutputEngineSettings> CreateSettings(IQ4ROutput* output, IQ4XTypedProperties* properties) override;
};

class TQ4ROutputEngine_Unknown final : public TInterfacedObject, public virtual IQ4ROutputEngine {
public:
    IntfPtr<IQ4ROutputEngineSettings> CreateSettings(IQ4ROutput* output, IQ4XTypedProperties* properties) override;
};

// "BuildProcess/OutputEngines": "Unknown", "WinHelp", "PlainHTML", "HTMLHelp".
void RegisterOutputEngines(IQ4XStandardComponentFactory& factory);

}  // namespace vessaro
