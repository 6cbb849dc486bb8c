#pragma once
// The outputs of a project as the build sees them: one output (a deliverable
// made by one output engine) and the lists of outputs. Declared here so that
// the build engine can take outputs now; the classes come with the outputs
// and their engine settings.

#include <cstdint>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "framework/components/deep_release.h"
#include "framework/components/file_name_objects.h"
#include "framework/components/list_base.h"
#include "project/output_format_info.h"

namespace vessaro {

class IQ4XComponent;
class IQ4XTypedProperties;
class IQ4RSourceFile;
class IVessaroProject;

// Visibilities of declarations, lowest first.
inline constexpr std::uint8_t kVisibilityPrivate = 0;
inline constexpr std::uint8_t kVisibilityProtected = 1;
inline constexpr std::uint8_t kVisibilityPublic = 2;
inline constexpr std::uint8_t kVisibilityPublished = 3;
inline constexpr std::uint8_t kVisibilityAutomated = 4;

// The engine-specific settings of one output: the typed view on its
// properties, and where its files go. The engine families add their own
// interfaces (project/outputs/engine_settings_interfaces.h).
class IQ4ROutputEngineSettings : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D34-B275-11D4-98EC-0080ADC83DCD}");
    virtual bool GetIncludePMEKeywords() = 0;
    virtual void SetIncludePMEKeywords(bool value) = 0;
    virtual bool GetIncludeImplementation() = 0;
    // The property "MaxVisibility" must exist.
    virtual void SetMaxVisibility(std::uint8_t visibility) = 0;
    // Public, with a user warning, for a text that names no visibility.
    virtual std::uint8_t GetMaxVisibility() = 0;
    virtual bool GetImplementation() = 0;
    virtual void SetImplementation(bool value) = 0;
    virtual IntfPtr<IQ4XTypedProperties> GetProperties() = 0;
    virtual std::string GetDefaultImageFormat() = 0;
    virtual std::string GetEngineName() = 0;
    virtual std::string GetTemplateImagesDirectory() = 0;
    virtual std::string GetOutputDirectory() = 0;
    virtual std::string GetOutputCacheDirectory() = 0;
    virtual std::string GetImagesDirectory() = 0;
    virtual std::string GetRunTimeDatabaseFileName() = 0;
    virtual std::string GetContentsFileName() = 0;
    virtual std::string GetHelpFileName() = 0;
    virtual ChangeEvent GetOnChange() = 0;
    // Also becomes the properties' change callback.
    virtual void SetOnChange(ChangeEvent callback) = 0;
    // Not available: tells the user so and stops silently.
    virtual void AssignFrom(IQ4ROutputEngineSettings* other) = 0;
    virtual void Changed() = 0;
    virtual bool IsImageFormatSupported(const std::string& format) = 0;
    virtual IntfPtr<IQ4XComponent> GetHyperlinkTranslator() = 0;
    virtual IntfPtr<IQ4XComponent> GetSymbolLinkTranslator() = 0;
};

class IQ4ROutput : public virtual IQ4XDeepReleaseable {
public:
    static constexpr TGUID IID = TGUID::Parse("{7186CE11-B9B7-11D4-98F9-0080ADC83DCD}");
    // DeepRelease drops the engine settings and the engine info.
    virtual std::string GetName() = 0;
    virtual IntfPtr<IQ4ROutputEngineSettings> GetEngineSettings() = 0;
    // "WinHelp", "PlainHTML", "HTMLHelp" or "Unknown".
    virtual std::string GetEngineName() = 0;
    // Process-wide, from 1; identifies the output within one run.
    virtual std::int32_t GetID() = 0;
    virtual IntfPtr<IQ4ROutputEngineInfo> GetEngineInfo() = 0;
    virtual IntfPtr<IVessaroProject> GetProject() = 0;
    virtual void SetName(const std::string& name) = 0;
    // The output format's ID: 1 WinHelp, 2 plain HTML, 3 HTML Help.
    virtual std::int32_t GetEngineKind() = 0;
    virtual std::string GetHyperlinkTranslatorPath() = 0;
    virtual std::string GetHelpFileName() = 0;
    virtual std::string GetHelpProjectFileName() = 0;
    virtual std::string GetDBSchemaTopicFileName(const std::string& schemaIdentifier) = 0;
    virtual std::string GetOverviewTopicFileName() = 0;
    virtual std::string GetUnitDependenciesTopicFileName() = 0;
    virtual std::string GetUnitTopicFileName(IQ4RSourceFile* sourceFile) = 0;
    virtual std::string GetTOCWriterPath() = 0;
    virtual std::string GetElementStylesTemplateFileName() = 0;
    virtual std::string GetPageDefTemplateFileName() = 0;
    virtual std::string GetReservedTemplateFileName() = 0;
    virtual std::string GetDelphiTemplateFileName() = 0;
    virtual std::string GetDBSchemaTemplateFileName() = 0;
    virtual std::string GetDelphiOutputTemplate() = 0;
    virtual void SetDelphiOutputTemplate(const std::string& name) = 0;
    virtual std::string GetElementStyleOutputTemplate() = 0;
    virtual std::string GetPageStyleOutputTemplate() = 0;
    virtual void SetElementStyleOutputTemplate(const std::string& name) = 0;
    virtual void SetPageStyleOutputTemplate(const std::string& name) = 0;
};

// An ordered list of outputs, such as the outputs chosen for one build.
class IQ4ROutputs_ReadOnly : public virtual IQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{D74010D6-C2DA-11D4-990C-0080ADC83DCD}");
    virtual IntfPtr<IQ4ROutput> GetItem(int index) = 0;
};

// The project's outputs.
class IQ4ROutputs : public virtual IQ4ROutputs_ReadOnly {
public:
    static constexpr TGUID IID = TGUID::Parse("{7186CE10-B9B7-11D4-98F9-0080ADC83DCD}");
    virtual void Add(IntfPtr<IQ4ROutput> output) = 0;
    // A new output of the engine component, appended.
    virtual IntfPtr<IQ4ROutput> AddNew(const std::string& name, IQ4XComponent* engine) = 0;
    // The engine is "BuildProcess/OutputEngines/" + engineName (must exist).
    virtual IntfPtr<IQ4ROutput> AddNewForEngine(const std::string& name, const std::string& engineName) = 0;
    // Nil when absent.
    virtual IntfPtr<IQ4ROutput> FindByID(std::int32_t id) = 0;
    // Ignoring case; nil when absent.
    virtual IntfPtr<IQ4ROutput> FindByName(const std::string& name) = 0;
    // The former index.
    virtual int Remove(IQ4ROutput* output) = 0;
};

}  // namespace vessaro
