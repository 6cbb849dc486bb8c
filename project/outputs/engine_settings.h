#pragma once
// The engine settings of an output: the common base over the output's
// properties, and the classes of the WinHelp, plain HTML, HTML Help and
// stand-by engines. Made by the output engines through MakeEngineSettings.

#include <memory>
#include <string>

#include "foundation/base/string_list.h"
#include "framework/properties/typed_properties.h"
#include "project/outputs/engine_settings_interfaces.h"

namespace vessaro {


class TqsQ4ROutputEngineSettings : public TInterfacedObject, public virtual IQ4ROutputEngineSettings {
public:
    ~TqsQ4ROutputEngineSettings() override;

    bool GetIncludePMEKeywords() override;
    void SetIncludePMEKeywords(bool value) override;
    bool GetIncludeImplementation() override { return GetImplementation(); }
    void SetMaxVisibility(std::uint8_t visibility) override;
    std::uint8_t GetMaxVisibility() override;
    bool GetImplementation() override;
    void SetImplementation(bool value) override;
    IntfPtr<IQ4XTypedProperties> GetProperties() override { return properties_; }
    std::string GetDefaultImageFormat() override = 0;
    std::string GetEngineName() override = 0;
    std::string GetTemplateImagesDirectory() override { return {}; }
    std::string GetOutputDirectory() override;
    std::string GetOutputCacheDirectory() override;
    std::string GetImagesDirectory() override;
    std::string GetRunTimeDatabaseFileName() override;
    std::string GetContentsFileName() override { return {}; }
    std::string GetHelpFileName() override { return {}; }
    ChangeEvent GetOnChange() override { return onChange_; }
    void SetOnChange(ChangeEvent callback) override;
    void AssignFrom(IQ4ROutputEngineSettings* other) override;
    void Changed() override;
    bool IsImageFormatSupported(const std::string& format) override;
    IntfPtr<IQ4XComponent> GetHyperlinkTranslator() override;
    IntfPtr<IQ4XComponent> GetSymbolLinkTranslator() override;

    // Fills the image formats and makes the maps directory; called once,
    // right after construction.
    virtual void Initialize();

    // Output and properties must exist, and the output's engine info with
    // its format (internal errors otherwise). The class is abstract.
    TqsQ4ROutputEngineSettings(IntfPtr<IQ4ROutput> output, IntfPtr<IQ4XTypedProperties> properties);

protected:
    virtual void InitImageFormats(TStringList& formats) = 0;
    IQ4ROutput& Output() { return *output_; }
    std::string ProjectName();
    // A Boolean stored as "Yes" or "No", made when missing; Changed when it changed.
    void SetFlag(const std::string& name, bool value);
    // A value of a property that must exist; Changed when it changed.
    void SetExisting(const std::string& name, const std::string& value);
    // The stored help project file (a relative name counts from the
    // project's folder), else the output directory + project name +
    // extension. A stored name without the extension or outside the
    // project's folder raises an Exception naming it and the property.
    std::string HelpProjectFile(const std::string& property, const std::string& extension);
    IntfPtr<IQ4XDirectoryName> MapsDirectory() { return mapsDirectory_; }

private:
    IntfPtr<IQ4XDirectoryName> mapsDirectory_;
    TStringList imageFormats_;
    IntfPtr<IQ4XTypedProperties> properties_;
    IntfPtr<IQ4ROutput> output_;
    ChangeEvent onChange_;
    // The change callback as the maps directory reaches it.
    std::shared_ptr<ChangeEvent> changeRelay_ = std::make_shared<ChangeEvent>();
};

class TqsQ4ROutputEngineSettings_WinHelp final : public TqsQ4ROutputEngineSettings,
                                                 public virtual IQ4ROutputEngineSettings_RTFOutput,
                                                 public virtual IQ4ROutputEngineSettings_HelpFile,
                                                 public virtual IQ4ROutputEngineSettings_WinHelp,
                                                 public virtual IQ4ROutputEngineSettings_MapFiles {
public:
    using TqsQ4ROutputEngineSettings::TqsQ4ROutputEngineSettings;
    std::string GetDefaultImageFormat() override { return "BMP"; }
    std::string GetEngineName() override { return "WinHelp"; }
    std::string GetContentsFileName() override;
    std::string GetHelpFileName() override;
    std::string GetHelpProjectFileName() override;
    bool GetBuildMapFiles() override;
    std::string GetMapsDirectoryPath() override;
    void SetHelpProjectFileName(const std::string& name) override { SetHPJFilename(name); }
    IntfPtr<IQ4XDirectoryName> GetMapsDirectory() override { return MapsDirectory(); }
    void SetBuildMapFiles(bool value) override { SetFlag("BuildMapFiles", value); }
    std::string GetRTFDirectory() override { return GetOutputCacheDirectory() + "rtf/"; }
    std::string GetHPJFilename() override;
    void SetHPJFilename(const std::string& name) override { SetExisting("HPJFilename", name); }
    std::string GetKeywordFileName() override;
    bool GetKWF() override;
    void SetKWF(bool value) override { SetFlag("KWF", value); }
    bool GetIncludeIntopicPMEList() override;
    void SetIncludeIntopicPMEList(bool value) override { SetFlag("IncludeIntopicPMEList", value); }

protected:
    void InitImageFormats(TStringList& formats) override;
};

class TqsQ4ROutputEngineSettings_HTML : public TqsQ4ROutputEngineSettings,
                                        public virtual IQ4ROutputEngineSettings_HTMLOutput {
public:
    ~TqsQ4ROutputEngineSettings_HTML() override;
    std::string GetDefaultImageFormat() override;
    std::string GetTemplateImagesDirectory() override;
    std::string GetImagesDirectory() override;
    bool IsImageFormatSupported(const std::string& format) override;
    std::string GetBGColorTop() override;
    void SetBGColorTop(const std::string& color) override { SetExisting("BGColor_Top", color); }
    std::string GetBGColorBody() override;
    void SetBGColorBody(const std::string& color) override { SetExisting("BGColor_Body", color); }
    void SetUsePNG(bool value) override { SetFlag("UsePNG", value); }
    virtual bool IsHTMLHelp() = 0;
    void Initialize() override;
    using TqsQ4ROutputEngineSettings::TqsQ4ROutputEngineSettings;

protected:
    void InitImageFormats(TStringList& formats) override;
    // Raises "Internal error. Unknown property: UsePNG" when the engine
    // defines no such property.
    bool UsePNG();

private:
    std::unique_ptr<TQ4XPropertyWrapper_Boolean> usePNG_;
};

class TqsQ4ROutputEngineSettings_PlainHTML final : public TqsQ4ROutputEngineSettings_HTML,
                                                   public virtual IQ4ROutputEngineSettings_PlainHTML {
public:
    using TqsQ4ROutputEngineSettings_HTML::TqsQ4ROutputEngineSettings_HTML;
    std::string GetEngineName() override { return "PlainHTML"; }
    std::string GetHTMLDirectory() override { return GetOutputDirectory() + "html/"; }
    bool IsHTMLHelp() override { return false; }
    std::string GetContentsFileName() override;
    std::string GetHelpFileName() override { return GetContentsFileName(); }
};

class TqsQ4ROutputEngineSettings_HTMLHelp final : public TqsQ4ROutputEngineSettings_HTML,
                                                  public virtual IQ4ROutputEngineSettings_HelpFile,
                                                  public virtual IQ4ROutputEngineSettings_MapFiles,
                                                  public virtual IQ4ROutputEngineSettings_HTMLHelp {
public:
    using TqsQ4ROutputEngineSettings_HTML::TqsQ4ROutputEngineSettings_HTML;
    std::string GetEngineName() override { return "HTMLHelp"; }
    std::string GetHTMLDirectory() override { return GetOutputDirectory(); }
    bool IsHTMLHelp() override { return true; }
    std::string GetContentsFileName() override;
    std::string GetHelpFileName() override { return GetCHMFileName(); }
    std::string GetHelpProjectFileName() override;
    bool GetBuildMapFiles() override;
    std::string GetMapsDirectoryPath() override;
    void SetHelpProjectFileName(const std::string& name) override { SetHHPFilename(name); }
    IntfPtr<IQ4XDirectoryName> GetMapsDirectory() override { return MapsDirectory(); }
    void SetBuildMapFiles(bool value) override { SetFlag("BuildMapFiles", value); }
    std::string GetHHPFilename() override;
    std::string GetCompilerLogFileName() override;
    std::string GetCHMFileName() override;
    void SetHHPFilename(const std::string& name) override { SetExisting("HHPFilename", name); }
    std::uint8_t GetDefaultTopicType() override;
    void SetDefaultTopicType(std::uint8_t type) override;
    std::string GetCustomDefaultTopic() override;
    void SetCustomDefaultTopic(const std::string& topic) override;
    bool GetEnableFullTextSearch() override;
    void SetEnableFullTextSearch(bool value) override { SetFlag("EnableFullTextSearch", value); }
};

// The settings of outputs whose engine is not available: they keep the
// properties and answer no file names.
class TqsQ4ROutputEngineSettings_Unknown final : public TqsQ4ROutputEngineSettings {
public:
    using TqsQ4ROutputEngineSettings::TqsQ4ROutputEngineSettings;
    std::string GetDefaultImageFormat() override { return "BMP"; }
    std::string GetEngineName() override { return "Unknown"; }

protected:
    void InitImageFormats(TStringList& formats) override { formats.Add("BMP"); }
};

// New settings of the class for the output and its properties, initialised.
template <class Settings>
IntfPtr<IQ4ROutputEngineSettings> MakeEngineSettings(IntfPtr<IQ4ROutput> output,
                                                     IntfPtr<IQ4XTypedProperties> properties) {
    IntfPtr<Settings> settings(new Settings(std::move(output), std::move(properties)));
    settings->Initialize();
    return settings;
}

// "PRIVATE" .. "AUTOMATED"; empty for another value.
std::string VisibilityName(std::uint8_t visibility);

}  // namespace vessaro
