// An output of a project and the file and template names derived from it.

#include "project/outputs/output.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/files/path_containment.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/outputs/output_path_names.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"

namespace vessaro {

namespace {

// Holds one output and works out the names of the files and templates a build asks of it. Most
// answers combine three sources: the engine info gives the kind and format, the engine settings
// give properties and the cache directory, and the project gives its name and folder. The settings
// are attached after construction through SetEngineSettings, and methods that go through
// Settings() raise until then. The project is reached through a shared handle that can outlive it,
// so the handle is tested before each use.
const char* const kUnit = "Q4R_Output";

// The first id is 1, because the counter is raised before it is returned.
std::int32_t NextOutputID() {
    static std::int32_t last = 0;
    return ++last;
}

// ".tpl" is added to a name without extension.
std::string TemplateFile(const std::string& name) {
    // A dot anywhere counts as an extension: "Standard" becomes "Standard.tpl", while "my.style"
    // stays as it is.
    return name.find('.') == std::string::npos ? name + ".tpl" : name;
}

}  // namespace

std::string TemplatesDirectory() {
    const std::string directory = RemoveTrailingBackslash(VessaroSettings().GetTemplatesDir());
    // With an empty directory, the paths built in TemplateFileName would start at the root, as in
    // "/elementstyles/DefaultHTMLStyles.tpl".
    if (directory.empty()) RaiseInternalError("The templates directory is not set.", "TQ4ROutput.TemplatesDir");
    return directory;
}

TVessaroProject& ProjectOfOutput(IQ4ROutput& output) {
    // Project() belongs to TQ4ROutput and not to the interface, so any other implementation of
    // IQ4ROutput ends in the error below.
    if (auto* own = dynamic_cast<TQ4ROutput*>(&output)) return own->Project();
    RaiseInternalError("The output " + output.GetName() + " belongs to no project.", "TQ4ROutput.GetProject");
}

TQ4ROutput::TQ4ROutput(TVessaroProject& project, std::string name, std::string engineName,
                       IntfPtr<IQ4ROutputEngineInfo> engineInfo)
    : project_(project.Handle()),
      name_(std::move(name)),
      engineName_(std::move(engineName)),
      id_(NextOutputID()),
      engineInfo_(std::move(engineInfo)) {
    // Checked after the members are set, so a refused output has already used up an id.
    if (!engineInfo_) RaiseInternalError("The output engine has no description.", "TQ4ROutput.Create");
}

// After this call Settings() raises, and the kind and format can no longer be asked for. The name,
// the id and the project handle stay usable.
void TQ4ROutput::DeepRelease() {
    engineSettings_ = nullptr;
    engineInfo_ = nullptr;
}

TVessaroProject& TQ4ROutput::Project() {
    // The handle points to a slot that holds the project pointer. The first dereference reads the
    // slot, which is null once the project is gone; the second reaches the project itself.
    if (!*project_) RaiseInternalError("The output " + name_ + " has no project.", "TQ4ROutput.GetProject");
    return **project_;
}

IntfPtr<IVessaroProject> TQ4ROutput::GetProject() { return IntfPtr<IVessaroProject>(&Project()); }

void TQ4ROutput::SetName(const std::string& name) {
    // Setting the same name again must not mark the project as modified.
    if (name == name_) return;
    name_ = name;
    // Without a living project the new name is still kept; there is just nothing to mark.
    if (*project_) (*project_)->SetModified(true);
}

IQ4ROutputEngineSettings& TQ4ROutput::Settings() {
    if (!engineSettings_) RaiseInternalError("The output " + name_ + " has no engine settings.", "TQ4ROutput");
    return *engineSettings_;
}

IQ4ROutputFormatInfo& TQ4ROutput::Format() {
    QS_ASSERT(engineInfo_, kUnit);
    const IntfPtr<IQ4ROutputFormatInfo> format = engineInfo_->GetOutputFormat();
    QS_ASSERT(format, kUnit);
    return *format;
}

std::int32_t TQ4ROutput::GetEngineKind() {
    QS_ASSERT(engineInfo_, kUnit);
    return engineInfo_->GetKind();
}

std::string TQ4ROutput::GetHyperlinkTranslatorPath() {
    return "BuildProcess/Hyperlinktranslators/" + Format().GetDefaultHyperlinkTranslator();
}

std::string TQ4ROutput::GetHelpFileName() {
    // Not every engine's settings have help files. Where the interface is missing, the name is
    // empty and no error is raised; GetHelpProjectFileName answers in the same way.
    const IntfPtr<IQ4ROutputEngineSettings_HelpFile> helpFile =
        Supports<IQ4ROutputEngineSettings_HelpFile>(&Settings());
    return helpFile ? helpFile->GetHelpFileName() : std::string();
}

std::string TQ4ROutput::GetHelpProjectFileName() {
    const IntfPtr<IQ4ROutputEngineSettings_HelpFile> helpFile =
        Supports<IQ4ROutputEngineSettings_HelpFile>(&Settings());
    return helpFile ? helpFile->GetHelpProjectFileName() : std::string();
}

std::string TQ4ROutput::TopicFilePrefix() {
    // The parts are joined as plain text, so the cache directory must come with its trailing
    // separator. For "/w/" a WinHelp output gives "/w/_#" and the others give "/w/".
    const std::string directory = Settings().GetOutputCacheDirectory();
    return GetEngineKind() == kEngineKindWinHelp ? directory + kWinHelpGeneratedTopicFilePrefix : directory;
}

std::string TQ4ROutput::GetDBSchemaTopicFileName(const std::string& schemaIdentifier) {
    // For the schema Main the file is "_#DBSchema_Main.topics" in a WinHelp output and
    // "_DBSchema_Main.topics" in the others. An identifier with a path separator raises in
    // NameAsFileNamePart.
    const std::string prefix = TopicFilePrefix();
    // The WinHelp prefix already ends in "_".
    return prefix + (GetEngineKind() == kEngineKindWinHelp ? "" : "_") + "DBSchema_" +
           NameAsFileNamePart("schema identifier", schemaIdentifier) + ".topics";
}

std::string TQ4ROutput::GetOverviewTopicFileName() {
    // The project Demo gives "_#Demo_Overview.topics" for WinHelp and "Demo_Overview.topics"
    // otherwise.
    return TopicFilePrefix() + NameAsFileNamePart("project name", Project().GetName()) + "_Overview.topics";
}

std::string TQ4ROutput::GetUnitDependenciesTopicFileName() { return TopicFilePrefix() + "UnitDependencies.topics"; }

std::string TQ4ROutput::GetUnitTopicFileName(IQ4RSourceFile* sourceFile) {
    QS_ASSERT(sourceFile, kUnit);
    // Unit topics go without the WinHelp prefix, which marks generated files only. A path stored
    // with the source file is dropped: "/elsewhere/A.pas" gives "A.topics" in the cache directory.
    return Settings().GetOutputCacheDirectory() + ExtractFileName(sourceFile->GetBaseName()) + ".topics";
}

std::string TQ4ROutput::GetTOCWriterPath() {
    const std::string writer = Format().GetDefaultTOCWriter();
    // A format without a writer gives an empty path, so that a caller does not get the bare folder
    // "BuildProcess/TOCWriters/".
    return writer.empty() ? std::string() : "BuildProcess/TOCWriters/" + writer;
}

std::string TQ4ROutput::Property(const std::string& name) { return Settings().GetProperties()->GetValueDef(name, ""); }

std::string TQ4ROutput::TemplateFileName(const std::string& property, const std::string& directory,
                                         const std::string& defaultName) {
    const std::string name = Property(property);
    const std::string file =
        TemplatesDirectory() + "/" + directory + "/" + TemplateFile(name.empty() ? defaultName : name);
    // The default name comes from the callers in this class or from the format and not from the
    // project, so it skips the check of its place and is returned unexpanded.
    if (name.empty()) return file;
    // A project names templates of the program or of its own folder, never
    // a file elsewhere.
    const std::string normalised = ExpandFileNameRelativeTo("", file);
    // The expanded path is compared, because the joined text begins with the templates folder even
    // when the name holds ".." parts. Project() raises without a living project, but it is asked
    // only when the path is outside the templates folder.
    if (PathLiesInside(normalised, TemplatesDirectory()) ||
        PathLiesInside(normalised, Project().GetProjectDirectory()))
        return normalised;
    throw Exception("The template \"" + name + "\" (property \"" + property + "\" of the output \"" + name_ +
                    "\") lies outside the templates folder " + TemplatesDirectory() + " and the project's folder.");
}

std::string TQ4ROutput::GetElementStylesTemplateFileName() {
    const std::int32_t kind = GetEngineKind();
    // Other kinds have no element styles and get an empty name, whereas GetPageDefTemplateFileName
    // raises for them.
    if (kind != kEngineKindPlainHTML && kind != kEngineKindHTMLHelp) return {};
    return TemplateFileName("ElementStyleOutputTemplate", "elementstyles", "DefaultHTMLStyles");
}

std::string TQ4ROutput::GetPageDefTemplateFileName() {
    const std::int32_t kind = GetEngineKind();
    if (kind != kEngineKindPlainHTML && kind != kEngineKindHTMLHelp)
        throw Exception("Unsupported output format for PageDefTemplateFilename.");
    // Beside the format's Delphi templates and its images.
    return TemplateFileName("PageStyleOutputTemplate", Format().GetDelphiTemplateDirectory(), "Standard_HTMLPageDef");
}

std::string TQ4ROutput::GetDelphiTemplateFileName() {
    // An empty DelphiOutputTemplate property selects the default template of the format.
    return TemplateFileName("DelphiOutputTemplate", Format().GetDelphiTemplateDirectory(),
                            Format().GetDelphiDefaultTemplate());
}

std::string TQ4ROutput::GetDBSchemaTemplateFileName() {
    return TemplateFileName("DatabaseSchemaOutputTemplate", Format().GetDBSchemaTemplateDirectory(),
                            Format().GetDBSchemaDefaultTemplate());
}

// These getters return the bare property, which may be empty; defaults, the extension and the
// check of the place are applied only by the methods that return template file names.
std::string TQ4ROutput::GetDelphiOutputTemplate() { return Property("DelphiOutputTemplate"); }
std::string TQ4ROutput::GetElementStyleOutputTemplate() { return Property("ElementStyleOutputTemplate"); }
std::string TQ4ROutput::GetPageStyleOutputTemplate() { return Property("PageStyleOutputTemplate"); }

void TQ4ROutput::SetTemplateProperty(const std::string& name, const std::string& value) {
    // The value is stored first, and the project is marked only when SetValueByName returns true.
    // The name is not checked here: one that leads outside the permitted folders raises later,
    // when its file name is asked for.
    if (Settings().GetProperties()->SetValueByName(name, value, false) && *project_) (*project_)->SetModified(true);
}

// The setters must use the same property names as the getters and the TemplateFileName calls, or a
// stored choice would have no effect.
void TQ4ROutput::SetDelphiOutputTemplate(const std::string& name) { SetTemplateProperty("DelphiOutputTemplate", name); }
void TQ4ROutput::SetElementStyleOutputTemplate(const std::string& name) {
    SetTemplateProperty("ElementStyleOutputTemplate", name);
}
void TQ4ROutput::SetPageStyleOutputTemplate(const std::string& name) {
    SetTemplateProperty("PageStyleOutputTemplate", name);
}

}  // namespace vessaro
