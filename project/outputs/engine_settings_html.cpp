// The engine settings of HTML outputs: the part plain HTML and HTML Help
// share (colours, PNG images, the HTML and images directories), then what
// each adds.

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "framework/properties/property_interfaces.h"
#include "framework/properties/typed_properties.h"
#include "project/outputs/engine_settings.h"

namespace vessaro {

// ---- Both HTML engines ----

TqsQ4ROutputEngineSettings_HTML::~TqsQ4ROutputEngineSettings_HTML() = default;

void TqsQ4ROutputEngineSettings_HTML::Initialize() {
    // The base step comes first; it fills the image formats and makes the maps directory.
    TqsQ4ROutputEngineSettings::Initialize();
    // IsHTMLHelp is virtual and answered by the final classes, so the wrapper is made here and not
    // in a constructor. UsePNG dereferences it and must not be called earlier.
    usePNG_ = std::make_unique<TQ4XPropertyWrapper_Boolean>("UsePNG", GetProperties(), IsHTMLHelp());
}

void TqsQ4ROutputEngineSettings_HTML::InitImageFormats(TStringList& formats) {
    // GIF and PNG are left out because IsImageFormatSupported adds them itself, PNG depending on a
    // property that can change after this list is filled.
    formats.Add("JPEG");
    formats.Add("JPG");
}

bool TqsQ4ROutputEngineSettings_HTML::UsePNG() { return usePNG_->GetValue(); }

std::string TqsQ4ROutputEngineSettings_HTML::GetDefaultImageFormat() { return UsePNG() ? "PNG" : "GIF"; }

std::string TqsQ4ROutputEngineSettings_HTML::GetTemplateImagesDirectory() {
    // The images lie beside the Delphi template: "/t/main.htm" gives "/t/images/".
    return ExtractFilePath(Output().GetDelphiTemplateFileName()) + "images/";
}

// GetHTMLDirectory decides the place: for an output directory "/p/Help/" plain HTML gives
// "/p/Help/html/images/", HTML Help "/p/Help/images/".
std::string TqsQ4ROutputEngineSettings_HTML::GetImagesDirectory() { return GetHTMLDirectory() + "images/"; }

bool TqsQ4ROutputEngineSettings_HTML::IsImageFormatSupported(const std::string& format) {
    // Read before the format is looked at, so an engine without the property raises for every
    // format, even JPEG.
    const bool usePNG = UsePNG();
    return TqsQ4ROutputEngineSettings::IsImageFormatSupported(format) || format == "GIF" ||
           (format == "PNG" && usePNG);
}

std::string TqsQ4ROutputEngineSettings_HTML::GetBGColorTop() {
    return GetProperties()->GetValueDef("BGColor_Top", "#FFFF00");
}

std::string TqsQ4ROutputEngineSettings_HTML::GetBGColorBody() {
    return GetProperties()->GetValueDef("BGColor_Body", "#FFFFFF");
}

// ---- Plain HTML ----

std::string TqsQ4ROutputEngineSettings_PlainHTML::GetContentsFileName() {
    return GetHTMLDirectory() + ProjectName() + "_toc.htm";
}

// ---- HTML Help ----

std::string TqsQ4ROutputEngineSettings_HTMLHelp::GetHHPFilename() {
    // Returns the raw stored text, which may be empty; GetHelpProjectFileName gives the resolved
    // and checked path.
    return GetProperties()->GetValueDef("HHPFilename", "");
}

std::string TqsQ4ROutputEngineSettings_HTMLHelp::GetHelpProjectFileName() {
    return HelpProjectFile("HHPFilename", ".hhp");
}

std::string TqsQ4ROutputEngineSettings_HTMLHelp::GetContentsFileName() {
    // The contents, help and log files take folder and base name from the help project file, so
    // they move with it and raise the same exceptions when its stored name is refused.
    return ChangeFileExt(GetHelpProjectFileName(), ".hhc");
}

std::string TqsQ4ROutputEngineSettings_HTMLHelp::GetCHMFileName() {
    return ChangeFileExt(GetHelpProjectFileName(), ".chm");
}

std::string TqsQ4ROutputEngineSettings_HTMLHelp::GetCompilerLogFileName() {
    // The replacement has no leading dot, so "Demo.hhp" becomes "Demo_htmlhelp.log".
    return ChangeFileExt(GetHelpProjectFileName(), "_htmlhelp.log");
}

bool TqsQ4ROutputEngineSettings_HTMLHelp::GetBuildMapFiles() {
    return GetProperties()->GetBooleanDef("BuildMapFiles", false);
}

std::string TqsQ4ROutputEngineSettings_HTMLHelp::GetMapsDirectoryPath() {
    return AddTrailingBackslash(MapsDirectory()->GetName());
}

std::uint8_t TqsQ4ROutputEngineSettings_HTMLHelp::GetDefaultTopicType() {
    const std::string type = AnsiLowerCase(GetProperties()->GetValueDef("DefaultTopicType", ""));
    if (type.empty() || type == "standard") return kDefaultTopicStandard;
    // Any text other than "none", "standard" or empty counts as custom.
    return type == "none" ? kDefaultTopicNone : kDefaultTopicCustom;
}

void TqsQ4ROutputEngineSettings_HTMLHelp::SetDefaultTopicType(std::uint8_t type) {
    const char* const names[] = {"none", "standard", "custom"};
    // Checked before the type indexes the names, whose order follows the kDefaultTopic constants 0
    // to 2.
    if (type > kDefaultTopicCustom)
        RaiseInternalError("Unknown default topic type: " + std::to_string(type),
                           "TqsQ4ROutputEngineSettings_HTMLHelp.SetDefaultTopicType");
    if (GetProperties()->SetValueByName("DefaultTopicType", names[type], true)) Changed();
}

std::string TqsQ4ROutputEngineSettings_HTMLHelp::GetCustomDefaultTopic() {
    return GetProperties()->GetValueDef("CustomDefaultTopic", "");
}

void TqsQ4ROutputEngineSettings_HTMLHelp::SetCustomDefaultTopic(const std::string& topic) {
    if (topic.empty()) {
        // An empty topic only resets the type; the stored CustomDefaultTopic text stays.
        SetDefaultTopicType(kDefaultTopicStandard);
        return;
    }
    // Type and topic are stored one after the other, so a listener may be called twice, the first
    // time with the former topic still in place.
    SetDefaultTopicType(kDefaultTopicCustom);
    if (GetProperties()->SetValueByName("CustomDefaultTopic", topic, true)) Changed();
}

bool TqsQ4ROutputEngineSettings_HTMLHelp::GetEnableFullTextSearch() {
    return GetProperties()->GetBooleanDef("EnableFullTextSearch", false);
}

}  // namespace vessaro
