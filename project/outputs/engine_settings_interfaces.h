/*
 * Declares what an output's settings can offer beyond the common part, so that callers can depend
 * on an ability and not on a concrete class. The WinHelp and HTML interfaces extend the common
 * settings, while those for help files, map files and RTF stand alone on IInterface. One settings
 * object implements several of them at once, so the inheritance is virtual and the shared bases
 * exist only once.
 */
#pragma once
// The interfaces of the output-engine families beside the common settings:
// help file, map files, RTF output, WinHelp, HTML output, plain HTML and
// HTML Help.

#include <cstdint>
#include <string>

#include "project/output_interfaces.h"

namespace vessaro {

// HTML Help default topic types.
inline constexpr std::uint8_t kDefaultTopicNone = 0;
inline constexpr std::uint8_t kDefaultTopicStandard = 1;
// The highest valid type; SetDefaultTopicType refuses anything above it.
inline constexpr std::uint8_t kDefaultTopicCustom = 2;

class IQ4ROutputEngineSettings_WinHelp : public virtual IQ4ROutputEngineSettings {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D35-B275-11D4-98EC-0080ADC83DCD}");
    virtual std::string GetHPJFilename() = 0;
    virtual void SetHPJFilename(const std::string& name) = 0;
    virtual std::string GetKeywordFileName() = 0;
    virtual bool GetKWF() = 0;
    virtual void SetKWF(bool value) = 0;
    virtual bool GetIncludeIntopicPMEList() = 0;
    virtual void SetIncludeIntopicPMEList(bool value) = 0;
};

class IQ4ROutputEngineSettings_HTMLOutput : public virtual IQ4ROutputEngineSettings {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D36-B275-11D4-98EC-0080ADC83DCD}");
    virtual std::string GetBGColorTop() = 0;
    virtual void SetBGColorTop(const std::string& color) = 0;
    virtual std::string GetBGColorBody() = 0;
    virtual void SetBGColorBody(const std::string& color) = 0;
    // There is no matching getter here; the effect shows in GetDefaultImageFormat and
    // IsImageFormatSupported.
    virtual void SetUsePNG(bool value) = 0;
    virtual std::string GetHTMLDirectory() = 0;
};

// Adds no methods; its own IID is what sets plain HTML apart from HTML Help.
class IQ4ROutputEngineSettings_PlainHTML : public virtual IQ4ROutputEngineSettings_HTMLOutput {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D37-B275-11D4-98EC-0080ADC83DCD}");
};

class IQ4ROutputEngineSettings_HTMLHelp : public virtual IQ4ROutputEngineSettings_HTMLOutput {
public:
    static constexpr TGUID IID = TGUID::Parse("{49124D38-B275-11D4-98EC-0080ADC83DCD}");
    virtual std::string GetHHPFilename() = 0;
    virtual std::string GetCompilerLogFileName() = 0;
    virtual std::string GetCHMFileName() = 0;
    // Stores the name unchecked; extension and folder are tested when GetHelpProjectFileName reads
    // it.
    virtual void SetHHPFilename(const std::string& name) = 0;
    virtual std::uint8_t GetDefaultTopicType() = 0;
    virtual void SetDefaultTopicType(std::uint8_t type) = 0;
    virtual std::string GetCustomDefaultTopic() = 0;
    // Also sets the topic type: custom for a text, standard for an empty one.
    virtual void SetCustomDefaultTopic(const std::string& topic) = 0;
    virtual bool GetEnableFullTextSearch() = 0;
    virtual void SetEnableFullTextSearch(bool value) = 0;
};

class IQ4ROutputEngineSettings_HelpFile : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{A3FB310B-30F1-462C-A3B6-4E5DB0492F02}");
    // Also declared by the common settings; one override in the implementing class serves both.
    virtual std::string GetHelpFileName() = 0;
    // The stored name, else the default beside the output; never empty.
    virtual std::string GetHelpProjectFileName() = 0;
    // Repeated in the map files interface, so a caller holding either one can ask.
    virtual bool GetBuildMapFiles() = 0;
    // The maps directory's name with a trailing separator.
    virtual std::string GetMapsDirectoryPath() = 0;
    virtual void SetHelpProjectFileName(const std::string& name) = 0;
};

class IQ4ROutputEngineSettings_MapFiles : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{78778461-C178-11D4-990A-0080ADC83DCD}");
    virtual bool GetBuildMapFiles() = 0;
    // Hands out the directory object itself, whose changes reach the listener of the settings.
    virtual IntfPtr<IQ4XDirectoryName> GetMapsDirectory() = 0;
    virtual void SetBuildMapFiles(bool value) = 0;
};

class IQ4ROutputEngineSettings_RTFOutput : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{F6156D72-7323-4FA3-BA74-0F3AD50F83A0}");
    virtual std::string GetRTFDirectory() = 0;
};

}  // namespace vessaro
