#pragma once
// One output of a project: its name, engine, process-wide id, engine info
// and engine settings, and the names of the files and templates the build
// asks of it.

#include <cstdint>
#include <memory>
#include <string>

#include "project/output_interfaces.h"

namespace vessaro {

class TVessaroProject;

// What a WinHelp output puts before the names of the topic files it
// generates (the overview, the unit dependencies, the schema topics);
// authors name those files without it.
inline constexpr const char* kWinHelpGeneratedTopicFilePrefix = "_#";

class TQ4ROutput final : public TInterfacedObject, public virtual IQ4ROutput {
public:
    // Takes the next id of the process. The engine info must not be nil.
    TQ4ROutput(TVessaroProject& project, std::string name, std::string engineName,
               IntfPtr<IQ4ROutputEngineInfo> engineInfo);

    void DeepRelease() override;
    std::string GetName() override { return name_; }
    IntfPtr<IQ4ROutputEngineSettings> GetEngineSettings() override { return engineSettings_; }
    void SetEngineSettings(IntfPtr<IQ4ROutputEngineSettings> settings) { engineSettings_ = std::move(settings); }
    std::string GetEngineName() override { return engineName_; }
    std::int32_t GetID() override { return id_; }
    IntfPtr<IQ4ROutputEngineInfo> GetEngineInfo() override { return engineInfo_; }
    IntfPtr<IVessaroProject> GetProject() override;
    // The owner; an internal error once it died.
    TVessaroProject& Project();
    void SetName(const std::string& name) override;
    std::int32_t GetEngineKind() override;
    std::string GetHyperlinkTranslatorPath() override;
    std::string GetHelpFileName() override;
    std::string GetHelpProjectFileName() override;
    std::string GetDBSchemaTopicFileName(const std::string& schemaIdentifier) override;
    std::string GetOverviewTopicFileName() override;
    std::string GetUnitDependenciesTopicFileName() override;
    std::string GetUnitTopicFileName(IQ4RSourceFile* sourceFile) override;
    std::string GetTOCWriterPath() override;
    std::string GetElementStylesTemplateFileName() override;
    std::string GetPageDefTemplateFileName() override;
    std::string GetReservedTemplateFileName() override { return {}; }
    std::string GetDelphiTemplateFileName() override;
    std::string GetDBSchemaTemplateFileName() override;
    std::string GetDelphiOutputTemplate() override;
    void SetDelphiOutputTemplate(const std::string& name) override;
    std::string GetElementStyleOutputTemplate() override;
    std::string GetPageStyleOutputTemplate() override;
    void SetElementStyleOutputTemplate(const std::string& name) override;
    void SetPageStyleOutputTemplate(const std::string& name) override;

private:
    IQ4ROutputEngineSettings& Settings();
    IQ4ROutputFormatInfo& Format();
    // The working directory, with kWinHelpGeneratedTopicFilePrefix after it
    // for WinHelp outputs.
    std::string TopicFilePrefix();
    std::string Property(const std::string& name);
    // The template file the property names (defaultName when it is empty) in
    // the directory below the templates folder; ".tpl" is added to a name
    // without a dot. A named file that lies neither inside the templates
    // folder nor inside the project's folder raises an Exception naming it.
    std::string TemplateFileName(const std::string& property, const std::string& directory,
                                 const std::string& defaultName);
    void SetTemplateProperty(const std::string& name, const std::string& value);

    std::shared_ptr<TVessaroProject*> project_;
    std::string name_;
    std::string engineName_;
    IntfPtr<IQ4ROutputEngineSettings> engineSettings_;
    std::int32_t id_;
    IntfPtr<IQ4ROutputEngineInfo> engineInfo_;
};

// The project of an output made by TQ4ROutputs; an internal error for other
// outputs.
TVessaroProject& ProjectOfOutput(IQ4ROutput& output);

// The templates directory of the settings without a trailing separator;
// an internal error when it is empty.
std::string TemplatesDirectory();

}  // namespace vessaro
