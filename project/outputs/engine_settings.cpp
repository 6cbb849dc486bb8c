// The common part of every output's engine settings: flags, visibility,
// directories, image formats, translators and change reporting.

#include "project/outputs/engine_settings.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"
#include "foundation/host/dialogs.h"
#include "foundation/logging/logger.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/properties/property_interfaces.h"
#include "framework/properties/typed_properties.h"
#include "project/outputs/output.h"
#include "project/outputs/output_path_names.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1Vessaro_OutputEngineSettings";
// The visibility constants index this table, so its order must follow kVisibilityPrivate (0) to
// kVisibilityAutomated (4). The names stay in upper case because GetMaxVisibility compares them
// with upper-cased text.
const char* const kVisibilityNames[] = {"PRIVATE", "PROTECTED", "PUBLIC", "PUBLISHED", "AUTOMATED"};
}  // namespace

std::string VisibilityName(std::uint8_t visibility) {
    // The type is unsigned, so the upper bound alone protects the table: 3 gives "PUBLISHED", 5
    // gives an empty text, which SetMaxVisibility turns into an internal error.
    return visibility <= kVisibilityAutomated ? kVisibilityNames[visibility] : std::string();
}

TqsQ4ROutputEngineSettings::TqsQ4ROutputEngineSettings(IntfPtr<IQ4ROutput> output,
                                                       IntfPtr<IQ4XTypedProperties> properties)
    : properties_(std::move(properties)), output_(std::move(output)) {
    const char* const context = "TqsQ4ROutputEngineSettings.Create";
    // The checks read the members because the parameters have been moved from by now. Their order
    // matters: each of the first three makes the call in the next one possible.
    if (!output_) RaiseInternalError("Engine settings need an output.", context);
    if (!output_->GetEngineInfo()) RaiseInternalError("The output has no engine description.", context);
    if (!output_->GetEngineInfo()->GetOutputFormat()) RaiseInternalError("The output has no output format.", context);
    if (!properties_) RaiseInternalError("Engine settings need the output's properties.", context);
}

TqsQ4ROutputEngineSettings::~TqsQ4ROutputEngineSettings() {
    // Others may still hold the directory, so its callback is dropped here and the listener hears
    // nothing more once the settings are gone. The pointer is null if Initialize never ran.
    if (mapsDirectory_) mapsDirectory_->SetOnChange(nullptr);
}

void TqsQ4ROutputEngineSettings::Initialize() {
    // InitImageFormats is pure virtual in this class, so it can't be called from the constructor;
    // this is why construction takes two steps.
    InitImageFormats(imageFormats_);
    mapsDirectory_ = ProjectOfOutput(*output_).GetFileNameFactory()->CreateDirectoryName("");
    // The directory reports to whoever listens to the settings then, and
    // holds no reference to them.
    const std::shared_ptr<ChangeEvent> listener = changeRelay_;
    mapsDirectory_->SetOnChange([listener](IInterface* sender) {
        // The relay holds an empty callback until SetOnChange fills it, and again after a null one
        // is set. The lambda shares the relay, so a later callback takes effect without
        // registering again.
        if (*listener) (*listener)(sender);
    });
}

void TqsQ4ROutputEngineSettings::SetOnChange(ChangeEvent callback) {
    // The callback is kept in three places, which must change together: here for Changed, in the
    // relay for the maps directory, and in the properties for edits made directly on them.
    onChange_ = callback;
    *changeRelay_ = callback;
    // Changes reported by the properties arrive with a null sender, while Changed passes the
    // settings themselves, so a listener must accept both.
    if (callback)
        properties_->SetOnChanged([callback](void*) { callback(nullptr); });
    else
        properties_->SetOnChanged(nullptr);
}

void TqsQ4ROutputEngineSettings::Changed() {
    if (onChange_) onChange_(this);
}

void TqsQ4ROutputEngineSettings::AssignFrom(IQ4ROutputEngineSettings*) {
    ShowNotImplemented("TqsQ4ROutputEngineSettings.AssignFrom");
}

void TqsQ4ROutputEngineSettings::SetFlag(const std::string& name, bool value) {
    if (properties_->SetBoolean(name, value)) Changed();
}

void TqsQ4ROutputEngineSettings::SetExisting(const std::string& name, const std::string& value) {
    // The last argument is false because the property must already exist; the HTML Help topic
    // setters pass true instead.
    if (properties_->SetValueByName(name, value, false)) Changed();
}

bool TqsQ4ROutputEngineSettings::GetIncludePMEKeywords() {
    return properties_->GetBooleanDef("IncludePMEKeywords", false);
}

void TqsQ4ROutputEngineSettings::SetIncludePMEKeywords(bool value) { SetFlag("IncludePMEKeywords", value); }

bool TqsQ4ROutputEngineSettings::GetImplementation() {
    const std::string text = UpperCase(properties_->GetValueDef("Implementation", ""));
    // Case is ignored, so "yes", "True" and "1" all count as set. Any other text, and a missing
    // property, means false.
    return text == "YES" || text == "TRUE" || text == "1";
}

void TqsQ4ROutputEngineSettings::SetImplementation(bool value) { SetFlag("Implementation", value); }

void TqsQ4ROutputEngineSettings::SetMaxVisibility(std::uint8_t visibility) {
    const std::string name = VisibilityName(visibility);
    // Values above kVisibilityAutomated are refused before anything is stored, so this setter
    // writes only names that GetMaxVisibility can read back.
    if (name.empty())
        RaiseInternalError("Unknown visibility: " + std::to_string(visibility),
                           "TqsQ4ROutputEngineSettings.SetMaxVisibility");
    SetExisting("MaxVisibility", name);
}

std::uint8_t TqsQ4ROutputEngineSettings::GetMaxVisibility() {
    const std::string text = properties_->GetValueDef("MaxVisibility", "");
    const std::string upper = UpperCase(text);
    // Returns the index of the matching name: "Protected" becomes "PROTECTED" and gives 1. A
    // missing property reads as an empty text, matches nothing and so ends in the warning and the
    // public default.
    for (std::uint8_t visibility = kVisibilityPrivate; visibility <= kVisibilityAutomated; ++visibility)
        if (upper == kVisibilityNames[visibility]) return visibility;
    Logger().LogUserWarning("Not able to determine the visibility specifier: " + text);
    return kVisibilityPublic;
}

std::string TqsQ4ROutputEngineSettings::ProjectName() {
    // The result becomes part of file names, such as the run-time database and the default help
    // project, so the project's name is converted first.
    return NameAsFileNamePart("project name", ProjectOfOutput(*output_).GetName());
}

std::string TqsQ4ROutputEngineSettings::GetOutputDirectory() {
    // No separator is put after the project directory, so that must bring its own: "/p/" and a
    // directory name "Help" give "/p/Help/". The output's name is read on each call, so renaming
    // the output changes the path.
    return ProjectOfOutput(*output_).GetProjectDirectory() + OutputNameAsDirectoryName(output_->GetName()) + "/";
}

std::string TqsQ4ROutputEngineSettings::GetOutputCacheDirectory() {
    // Built like the output directory but under the project's local cache; WinHelp puts its "rtf/"
    // folder here.
    return ProjectOfOutput(*output_).GetLocalCacheDirectory() + OutputNameAsDirectoryName(output_->GetName()) + "/";
}

std::string TqsQ4ROutputEngineSettings::GetImagesDirectory() { return GetOutputDirectory() + "images/"; }

std::string TqsQ4ROutputEngineSettings::GetRunTimeDatabaseFileName() {
    return GetOutputDirectory() + ProjectName() + ".q4r";
}

std::string TqsQ4ROutputEngineSettings::HelpProjectFile(const std::string& property, const std::string& extension) {
    const std::string stored = properties_->GetValueDef(property, "");
    // Every file of the help compiler is named after this one: it stays in
    // the project's folder (links followed), a stored name with its format's
    // extension.
    const std::string projectDirectory = ProjectOfOutput(*output_).GetProjectDirectory();
    if (stored.empty()) {
        // With project "Demo" and output directory "/p/Help/", the extension ".hhp" gives
        // "/p/Help/Demo.hhp". Even this default is checked, since a linked folder can lead out of
        // the project.
        const std::string file = GetOutputDirectory() + ProjectName() + extension;
        if (!PathLiesInside(file, projectDirectory))
            throw Exception("The help project file " + file + " of the output \"" + output_->GetName() +
                            "\" lies outside the project's folder " + projectDirectory + ".");
        return file;
    }
    const std::string file = ExpandFileNameRelativeTo(projectDirectory, stored);
    const std::string named = "The help project file \"" + stored + "\" (property \"" + property +
                              "\" of the output \"" + output_->GetName() + "\")";
    // The comparison ignores case, so "Demo.HHP" passes for ".hhp". HTML Help derives its other
    // files by replacing this extension; a stored "Demo.chm" would otherwise name both the project
    // file and the compiled help.
    if (!SameText(ExtractFileExt(file), extension)) throw Exception(named + " must end in \"" + extension + "\".");
    if (!PathLiesInside(file, projectDirectory))
        throw Exception(named + " lies outside the project's folder " + projectDirectory + ".");
    return file;
}

bool TqsQ4ROutputEngineSettings::IsImageFormatSupported(const std::string& format) {
    // Knows only what InitImageFormats added, so the list is empty before Initialize. The HTML
    // settings extend this answer with GIF and PNG.
    return imageFormats_.IndexOf(format) >= 0;
}

IntfPtr<IQ4XComponent> TqsQ4ROutputEngineSettings::GetHyperlinkTranslator() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    // The output supplies the full component path here, whereas the symbol link translator below
    // is named by the engine info and looked up under a fixed category.
    return registry->MustFindComponentByPath(output_->GetHyperlinkTranslatorPath());
}

IntfPtr<IQ4XComponent> TqsQ4ROutputEngineSettings::GetSymbolLinkTranslator() {
    const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry();
    QS_ASSERT(registry, kUnit);
    return registry->MustFindComponentByPath("BuildProcess/Symbollinktranslators/" +
                                             output_->GetEngineInfo()->GetSymbolLinkTranslator());
}

}  // namespace vessaro
