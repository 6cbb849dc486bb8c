// The project model: construction and reset, names, directories, the Delphi
// version and the files of one kind.

#include "project/vessaro_project.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/base/string_list.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/host/dialogs.h"
#include "framework/components/component_interfaces.h"
#include "framework/components/component_registry.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_interfaces.h"
#include "framework/properties/property_system.h"
#include "project/database/db_schema_docs.h"
#include "project/directory_names.h"
#include "project/file/project_properties_xml.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4R_Project";

// Through the registry's GUI services when there is a registry.
void ShowProjectMessage(const std::string& text) {
    // The reference lives for the whole if/else, and the fallback branch runs only when it is
    // null, so a message can be shown before a registry exists.
    if (const IntfPtr<IQ4XApplication>& registry = TheComponentRegistry())
        registry->GetGUIServices()->ShowMessage(text);
    else
        ShowInformation(text);
}

}  // namespace

TSaveProjectAction& SaveProjectAction() {
    // Made on the first call and shared by every caller: installing the action means assigning
    // through the returned reference, and EnsureSaved reads the same object.
    static TSaveProjectAction action;
    return action;
}

IntfPtr<TVessaroProject>& CurrentProject() {
    // Holds a counted reference, so the project stays alive until this is assigned anew or
    // cleared, even when its other holders have let it go.
    static IntfPtr<TVessaroProject> project;
    return project;
}

namespace {
// The text after the first "delphi", lower case; all of it without one.
std::string VersionText(const std::string& text) {
    std::string rest = AnsiLowerCase(TrimText(text));
    const size_t delphi = rest.find("delphi");
    // The 6 is the length of "delphi". Whatever stands before the word is dropped too: " Borland
    // Delphi7 " gives "7", "12" stays "12", and a bare "Delphi" gives an empty text.
    return delphi == std::string::npos ? rest : rest.substr(delphi + 6);
}
}  // namespace

std::uint8_t ReadDelphiVersion(const std::string& text) {
    const std::string rest = VersionText(text);
    if (rest.empty()) return 0;
    int number = 0;
    // A number ends the search here: "Delphi12" gives 12, while "2005" alone is above 255 and
    // gives 0 rather than a value cut to a byte. Zero and negative numbers fall through to the
    // names below and end as 0 as well.
    if (TryStrToInt(rest, number) && number >= 1) return number <= 255 ? static_cast<std::uint8_t>(number) : 0;
    if (rest == "2005win32") return 9;
    if (rest == "2005dotnet") return 10;
    return 0;
}

TVessaroProject::TVessaroProject() : sealedSecrets_(std::make_unique<TSealedSecrets>()) {
    const IntfPtr<IQ4XPropertySystem> system = ThePropertySystem();
    // A missing property system leaves classes null too, so the one check below covers both.
    const IntfPtr<IQ4XPropertyClasses> classes = system ? system->GetProjectPropertyClasses() : nullptr;
    if (!classes) RaiseInternalError("The project properties are not defined.", "TVessaroProject.Create");
    properties_ = classes->CreateTypedProperties(nullptr);
    // Captures the bare project pointer, unlike the callbacks of MakeParts, so the destructor has
    // to take this hook off: GetProperties hands the object out and it may outlive the project.
    properties_->SetOnChanged([this](void*) { modified_ = true; });
    // projectFileName_ is still null while the parts are made; BaseDirectory answers an empty text
    // for that.
    MakeParts();
    // The project file name is where relative names count from, so it is
    // not resolved against itself.
    projectFileName_ = IntfPtr<IQ4XFilename>(new TQ4RFileName(""));
}

namespace {
// Outputs and their engine settings hold each other.
void DeepReleaseOutputs(IQ4ROutputs* outputs) {
    // Outputs without this interface are left to plain reference counting. The destructor and
    // Reset also pass null when no outputs were set.
    if (const IntfPtr<IQ4XDeepReleaseable> releasable = Supports<IQ4XDeepReleaseable>(outputs))
        releasable->DeepRelease();
}
}  // namespace

// The handle is cleared first, so a change reported while the outputs and members are torn down
// finds no project instead of a half-destroyed one.
TVessaroProject::~TVessaroProject() {
    *self_ = nullptr;
    // Has to come before the member lets go of its reference: with the cycle intact the count
    // would never reach zero.
    DeepReleaseOutputs(outputs_.get());
    if (properties_) properties_->SetOnChanged(nullptr);
}

// Reads the name as it stands and never calls EnsureSaved, so resolving a relative name cannot
// start a save.
std::string TVessaroProject::BaseDirectory() {
    return projectFileName_ ? ExtractFilePath(projectFileName_->GetPath()) : std::string();
}

// Run by the constructor and again by Reset. It replaces the objects instead of emptying them, so
// a list fetched earlier is no longer the project's after a Reset. The factory comes first because
// the parts below are built with it.
void TVessaroProject::MakeParts() {
    const std::shared_ptr<TVessaroProject*> self = self_;
    const ChangeEvent modified = [self](IInterface* sender) {
        if (*self) (*self)->Modified(sender);
    };
    // Passed as a function, not a fixed text, because the project file name gets its value after
    // the factory is made.
    factory_ = IntfPtr<IQ4XFileAndDirectoryNameFactory>(new TQ4RFileAndDirectoryNameFactory(
        [self] { return *self ? (*self)->BaseDirectory() : std::string(); }));
    winHelpRTFFiles_ = IntfPtr<IQ4XFilenames>(new TQ4RFilenames(factory_, modified));
    topicFiles_ = IntfPtr<IQ4XFilenames>(new TQ4RFilenames(factory_, modified));
    categoryFiles_ = IntfPtr<IQ4XFilenames>(new TQ4RFilenames(factory_, modified));
    delphi_ = IntfPtr<TQ4RProject_Delphi>(new TQ4RProject_Delphi(this, modified, factory_));
    masterTopicFile_ = factory_->CreateFilename("");
    // Hooked only once the empty name exists, so making it does not mark the project modified.
    masterTopicFile_->SetOnChange(modified);
    dbSchemaDocs_ = std::make_unique<TQ4R_DBSchemaDocs>(factory_);
    dbSchemaDocs_->SetOnChange(modified);
}

// Leaves modified_ uncleared; a caller that wants an unmodified project has to call
// SetModified(false) afterwards.
void TVessaroProject::Reset() {
    // The project file name keeps its object, which the new factory's names
    // and the old ones both resolve against.
    MakeParts();
    DeepReleaseOutputs(outputs_.get());
    outputs_ = nullptr;
    // The property object itself is kept, so the change hook set in the constructor stays on it.
    properties_->ResetValues(true);
}

IntfPtr<IVessaroProject_Delphi> TVessaroProject::GetDelphi() { return delphi_; }

bool TVessaroProject::SetProperty(const std::string& name, const std::string& value) {
    // A missing property reads as empty: made, it changes nothing until its
    // value differs.
    const bool changed = properties_->GetValueDef(name, "") != value;
    // An equal value on an existing property is not written at all. The comparison has to precede
    // this write, as afterwards the two would match.
    if (changed || !properties_->FindByName(name)) properties_->SetValueByName(name, value, true);
    if (changed) modified_ = true;
    return changed;
}

std::string TVessaroProject::GetName() { return properties_->GetValueDef("Name", ""); }
void TVessaroProject::SetName(const std::string& name) { SetProperty("Name", name); }
std::string TVessaroProject::GetTitle() { return properties_->GetValueDef("Title", ""); }
void TVessaroProject::SetTitle(const std::string& title) { SetProperty("Title", title); }

std::string TVessaroProject::GetTitleOrName() {
    const std::string title = GetTitle();
    return title.empty() ? GetName() : title;
}

IntfPtr<IQ4ROutputs> TVessaroProject::GetOutputs() { return outputs_; }
IntfPtr<IQ4XTypedProperties> TVessaroProject::GetProperties() { return properties_; }

void TVessaroProject::SetOutputs(IntfPtr<IQ4ROutputs> outputs) {
    // Setting the same outputs again must not deep-release them, since they stay in use.
    if (outputs_ && outputs_ != outputs) DeepReleaseOutputs(outputs_.get());
    outputs_ = std::move(outputs);
}

ChangeEvent TVessaroProject::ModifiedCallback() const {
    const std::shared_ptr<TVessaroProject*> self = self_;
    return [self](IInterface* sender) {
        if (*self) (*self)->Modified(sender);
    };
}

std::string TVessaroProject::GetDefaultOutputName() {
    const IntfPtr<IQ4ROutput> output = GetDefaultOutput();
    return output ? output->GetName() : std::string();
}

IntfPtr<IQ4ROutput> TVessaroProject::GetDefaultOutput() {
    // Only the id is stored and it is looked up on each call, so it can be set before the outputs
    // are and applies to whichever outputs the project holds then.
    return outputs_ && defaultOutputID_ != 0 ? outputs_->FindByID(defaultOutputID_) : nullptr;
}

void TVessaroProject::SetDefaultOutput(IQ4ROutput* output) {
    const std::int32_t id = output ? output->GetID() : 0;
    if (id == defaultOutputID_) return;
    defaultOutputID_ = id;
    modified_ = true;
}

void TVessaroProject::EnsureSaved() {
    // Tests only for a name: a named project with unsaved changes passes without being saved.
    if (!projectFileName_->GetName().empty()) return;
    if (const TSaveProjectAction& save = SaveProjectAction()) save(*this);
    // The action returns nothing, so a cancelled save shows only by the name still being empty;
    // with no action installed this throws at once.
    if (projectFileName_->GetName().empty()) throw EAbort("User didn't save project");
}

// May run the save action and may throw EAbort, and so may the cache and images directories built
// on it.
std::string TVessaroProject::GetProjectDirectory() {
    EnsureSaved();
    return AddTrailingBackslash(ExtractFileDir(projectFileName_->GetPath()));
}

std::string TVessaroProject::GetLocalCacheDirectory() { return GetProjectDirectory() + "LocalCache/"; }

std::string TVessaroProject::GetImagesDirectory() { return GetProjectDirectory() + "images/"; }

// Appends to the list without clearing it and returns how many files this call offered; a kind
// that matches no branch adds nothing and returns 0.
int TVessaroProject::CollectFiles(int kind, TStringList* strings) {
    if (!strings) RaiseInternalError("CollectFiles needs a list.", "TVessaroProject.CollectFiles");
    int count = 0;
    // The Delphi part's source files.
    if (kind == kCollectDelphiUnits || kind == kCollectUnitDocs)
        count += delphi_->CollectFiles(static_cast<std::uint8_t>(kind), strings);
    // The project's file lists.
    const auto addPaths = [&](IQ4XFilenames& files) {
        for (int i = 0; i < files.GetCount(); ++i) strings->Add(files.GetItem(i)->GetPath());
        count += files.GetCount();
    };
    if (kind == kCollectTopicFiles) addPaths(*topicFiles_);
    if (kind == kCollectWinHelpRTFFiles) addPaths(*winHelpRTFFiles_);
    // The schema-doc entries' files, resolved like the other lists.
    if (kind == kCollectDBSchemaDocs) {
        for (int i = 0; i < dbSchemaDocs_->GetCount(); ++i)
            strings->Add(dbSchemaDocs_->GetItem(i)->GetDocFile()->GetPath());
        count += dbSchemaDocs_->GetCount();
    }
    // Generated files lie in an output's working directories, and the project
    // holds no current output.
    const char* const noEngine = "This operation makes no sense because no current output engine.";
    if (kind == kCollectGeneratedTopicFiles)
        RaiseInternalError(noEngine, "TVessaroProject.TempTopicFileDirectory_Slashed");
    if (kind == kCollectGeneratedRTFFiles || kind == kCollectGeneratedHTMLFiles)
        RaiseInternalError(noEngine, "TVessaroProject.GetResultDirectory");
    return count;
}

int TVessaroProject::GetDelphiVersion() {
    const std::string stored = properties_->GetValueDef("CompilerVersion", "");
    // A blank setting means the user's default version; only text that is present but unreadable
    // is an error.
    if (TrimText(stored).empty()) return VessaroSettings().GetDefaultDelphiVersion();
    const std::uint8_t version = ReadDelphiVersion(stored);
    if (version == 0) {
        // A bare "Delphi" names no version and fails without a message.
        if (!VersionText(stored).empty())
            ShowProjectMessage("Unable to interpret delphi version: " + stored +
                               ". This is unexpected, please contact support.");
        // Has to leave the method here, or 0 would be returned as if it were a version.
        RaiseInternalError("The project's Delphi version is unknown: " + stored, "TVessaroProject.GetDelphiVersion");
    }
    return version;
}

void TVessaroProject::SetDelphiVersion(std::uint8_t version) {
    // "Delphi0" would read back as unknown and make GetDelphiVersion fail.
    if (version == 0) RaiseInternalError("A Delphi version must not be 0.", "TVessaroProject.SetDelphiVersion");
    // Written in a form ReadDelphiVersion reads back: 9 is stored as "Delphi9", not "2005win32",
    // and both give 9.
    SetProperty("CompilerVersion", "Delphi" + std::to_string(version));
}

}  // namespace vessaro
