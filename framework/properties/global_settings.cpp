/*
 * Gives typed access to the global settings, which are kept as named text properties in the
 * property system, and defines those properties. Getters read a property by name, and several put
 * a computed default in place of an empty value; setters write through one function that trims the
 * text. The template manager turns a template kind into directories and file names below the
 * templates directory that the settings report. A table built in code lists the settings, and
 * DefineGlobalSettings creates the definitions and values from it. That must happen first: until
 * then a setting reads as empty and a write to it is dropped.
 */
#include "framework/properties/global_settings.h"

#include <charconv>

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "framework/components/component_registry.h"
#include "framework/components/program_directories.h"
#include "framework/properties/property_system.h"
#include "framework/properties/property_types.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_VessaroSettings";

// Shared by GetDefaultDelphiVersion and the setting's entry in MakeSettingInfos, so the fallback
// and the declared default agree.
constexpr int kDefaultDelphiVersion = 6;

struct TemplateType {
    const char* directory;
    const char* extension;
};

// The position in this array is the template kind, so rows must not be reordered; GetImagesDir
// relies on row 3. Kinds 7 and 8 have equal rows and therefore list the same files.
constexpr TemplateType kTemplateTypes[kTemplateTypeCount] = {
    {"HPJ", "HPJ"},
    {"HHP", "HHP"},
    {"Topicfiles", "topics"},
    {"Delphi/WinHelp", "tpl"},
    {"Delphi/HTML", "tpl"},
    {"Delphi/PlainRTF", "tpl"},
    {"DatabaseSchemaDoc/WinHelp", "tpl"},
    {"DatabaseSchemaDoc/HTML", "tpl"},
    {"DatabaseSchemaDoc/HTML", "tpl"},
    {"DatabaseSchemaDoc/PlainRTF", "tpl"},
};

const TemplateType& TemplateTypeOf(int kind) {
    if (kind < 0 || kind >= kTemplateTypeCount)
        RaiseAssertionFailed(kUnit, __LINE__,
                             "Unsupported Templatetype in TqsVessaroTemplateManager.FullDirectoryForTemplateType");
    return kTemplateTypes[kind];
}

}  // namespace

// Version 0 gives the common path, 7 gives "D7SearchPath" and 9 gives "D2005Win32SearchPath". The
// setting table and GetDelphiSearchPath both take their names from here, so they cannot drift
// apart. A further version needs a case here and a higher bound in the loop of MakeSettingInfos.
std::string L0DelphiSearchPathPropertyName(int version) {
    if (version == 0) return "CommonDelphiSearchPath";
    if (version >= 1 && version <= 8) return "D" + std::to_string(version) + "SearchPath";
    if (version == 9) return "D2005Win32SearchPath";
    if (version == 10) return "D2005DotNetSearchPath";
    throw Exception("Need to extend L0DelphiSearchPathPropertyName to handle delphi version: " +
                    std::to_string(version));
}

// ---- TL1ToolBasis ----

std::uint8_t TL1ToolBasis::GetDelphiVersion() {
    // The version is read once and kept, so later changes to the setting do not show here. The
    // flag is set after the read; if that throws, the next call tries again.
    if (!searched_) {
        versionFound_ = static_cast<std::uint8_t>(VessaroSettings().GetDefaultDelphiVersion());
        searched_ = true;
    }
    return versionFound_;
}

std::string TL1ToolBasis::GetRootDir() { return {}; }

TL1ToolBasis& ToolBasis() {
    static TL1ToolBasis toolBasis;
    return toolBasis;
}

// ---- TqsVessaroSettings ----

IntfPtr<IQ4XTypedProperty> TqsVessaroSettings::FindGlobalProperty(const std::string& name) {
    const IntfPtr<IQ4XPropertySystem>& system = ThePropertySystem();
    // Reading or writing a setting needs a property system; callers that may run without one must
    // check first, as GetTemplateRunLimitMB does.
    QS_ASSERT(system, kUnit);
    return system->GetGlobalProperties()->FindByName(name);
}

std::string TqsVessaroSettings::GetGlobalProperty(const std::string& name) {
    const IntfPtr<IQ4XTypedProperty> property = FindGlobalProperty(name);
    // An unknown property reads the same as an empty one, so the fallbacks in the getters cover
    // both cases.
    return property ? property->GetValue() : std::string();
}

// An unknown name is not an error for the caller: the value is dropped and only a developer
// warning is logged.
void TqsVessaroSettings::SetGlobalProperty(const std::string& name, const std::string& value) {
    if (const IntfPtr<IQ4XTypedProperty> property = FindGlobalProperty(name))
        property->AssignValue(TrimText(value));
    else
        Logger().LogDevWarning("Tried to set unknown global property: " + name);
}

// The default is worked out on each call and not stored, so an empty setting follows the user's
// cache directory.
std::string TqsVessaroSettings::GetGlobalCacheDir() {
    const std::string value = GetGlobalProperty("GlobalCacheDir");
    return value.empty() ? GetDefaultGlobalCacheDir() : value;
}

std::string TqsVessaroSettings::GetDefaultGlobalCacheDir() {
    const std::string directory = UserCacheDirectory() + "GlobalCache";
    QS_ASSERT(!directory.empty(), kUnit);
    return directory;
}

std::string TqsVessaroSettings::GetTemplatesDir() {
    const std::string value = GetGlobalProperty("TemplatesDir");
    return value.empty() ? GetDefaultTemplatesDir() : value;
}

std::string TqsVessaroSettings::GetDefaultTemplatesDir() {
    const std::string directory = ProgramDirectory() + "Templates";
    QS_ASSERT(!directory.empty(), kUnit);
    return directory;
}

std::string TqsVessaroSettings::GetGlobalCategoryDocFilename() {
    // Trimmed before the test, so a value of blanks alone counts as unset.
    const std::string value = TrimText(GetGlobalProperty("GlobalCategoryDocFilename"));
    return value.empty() ? GetStandardGlobalCategoryDocFilename() : value;
}

// This file in the user's data directory is the fallback of GetGlobalCategoryDocFilename; the one
// from GetDefaultGlobalCategoryDocFilename lies in the program directory and is not used as that
// fallback.
std::string TqsVessaroSettings::GetStandardGlobalCategoryDocFilename() {
    return UserDataDirectory() + "GlobalDoc/GlobalCategories.CatDoc";
}

std::string TqsVessaroSettings::GetDefaultGlobalCategoryDocFilename() {
    return ProgramDirectory() + "Defaults/GlobalCategories.CatDoc";
}

std::string TqsVessaroSettings::GetExternalLibrariesDir() { return UserDataDirectory() + "ExternalLibraries"; }

// A version outside 0 to 10 throws while the name is formed, before any property is looked up.
std::string TqsVessaroSettings::GetDelphiSearchPath(int version) {
    return GetGlobalProperty(L0DelphiSearchPathPropertyName(version));
}

bool TqsVessaroSettings::GetHandleDBCSInDelphiComments() {
    // Only the exact text "1" means true; an empty value, "0" or "True" all give false.
    return GetGlobalProperty("HandleDBCSInDelphiComments") == "1";
}

std::string TqsVessaroSettings::GetDefaultUnitDocDir() { return GetGlobalProperty("DefaultUnitDocDir"); }

int TqsVessaroSettings::GetDefaultDelphiVersion() {
    const std::string value = GetGlobalProperty("DefaultDelphiVersion");
    return value.empty() ? kDefaultDelphiVersion : StrToInt(value);
}

void TqsVessaroSettings::SetDefaultDelphiVersion(std::uint8_t version) {
    SetGlobalProperty("DefaultDelphiVersion", std::to_string(version));
}

std::string TqsVessaroSettings::GetCompanyName() {
    const std::string value = GetGlobalProperty("CompanyName");
    return value.empty() ? GetInstalledCompanyName() : value;
}

void TqsVessaroSettings::SetCompanyName(const std::string& name) { SetGlobalProperty("CompanyName", name); }

std::int64_t TqsVessaroSettings::GetTemplateRunLimitMB() {
    // Tested first because GetGlobalProperty asserts that a property system exists; without one
    // the default limit applies.
    if (!ThePropertySystem()) return kDefaultTemplateRunLimitMB;
    const std::string value = GetGlobalProperty("TemplateRunLimitMB");
    if (value.empty()) return kDefaultTemplateRunLimitMB;
    std::int64_t megabytes = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), megabytes);
    // The number must use up the whole text. "12 MB" stops at the blank and is refused, as are a
    // leading "+", blanks around the number and a value too large for 64 bits.
    const bool whole = error == std::errc() && end == value.data() + value.size();
    if (!whole || megabytes < 1 || megabytes > kMaxTemplateRunLimitMB)
        throw Exception("The setting TemplateRunLimitMB must be a whole number of megabytes from 1 to " +
                        std::to_string(kMaxTemplateRunLimitMB) + ", not \"" + value + "\".");
    return megabytes;
}

int TqsVessaroSettings::GetHTMLViewerType() {
    const std::string value = GetGlobalProperty("HTMLViewerType");
    return value.empty() ? 0 : StrToInt(value);
}

std::string TqsVessaroSettings::GetWinHelpCompilerFilename() { return GetGlobalProperty("WinHelpCompilerFilename"); }

void TqsVessaroSettings::SetWinHelpCompilerFilename(const std::string& fileName) {
    SetGlobalProperty("WinHelpCompilerFilename", TrimText(fileName));
}

std::string TqsVessaroSettings::GetDefaultWinHelpCompilerFilename() {
    const std::string rootDir = ToolBasis().GetRootDir();
    // An empty root gives an empty name instead of a path relative to the current directory.
    return rootDir.empty() ? std::string() : JoinPath(rootDir, "Help/Tools/HCRTF.exe");
}

std::string TqsVessaroSettings::GetMSHTMLHelpCompilerFilename() {
    return GetGlobalProperty("MSHTMLHelpCompilerFilename");
}

std::string TqsVessaroSettings::GetPascalMapFileEntryPrefix() { return GetGlobalProperty("PascalMapFileEntryPrefix"); }

std::string TqsVessaroSettings::GetPascalMapFilePrefix() { return GetGlobalProperty("PascalMapFilePrefix"); }

// Derived from the WinHelp compiler's filename on each call, and each call also writes a line to
// the trace.
std::string TqsVessaroSettings::GetHelpCompilerDir() {
    const std::string directory = RemoveTrailingBackslash(ExtractFilePath(GetWinHelpCompilerFilename()));
    TracepaneClient().WriteLine("HelpCompilerFilePath: " + directory);
    return directory;
}

bool TqsVessaroSettings::IsHelpCompilerMissing() { return GetWinHelpCompilerFilename().empty(); }

// The template manager asks these settings for the templates directory in turn, so the images
// directory moves along with TemplatesDir.
std::string TqsVessaroSettings::GetImagesDir() { return TemplateManager().GetImagesDir(); }

// Fills in only what is empty, so values the user has set survive. The properties must be defined
// before this runs, or SetGlobalProperty logs a warning and stores nothing. With no version set,
// GetDelphiVersion falls back to 6 on its first call, and "6" is written.
void TqsVessaroSettings::InitDefaults() {
    if (GetGlobalProperty("CompanyName").empty()) SetCompanyName(GetInstalledCompanyName());
    if (GetGlobalProperty("DefaultDelphiVersion").empty()) SetDefaultDelphiVersion(ToolBasis().GetDelphiVersion());
}

TqsVessaroSettings& VessaroSettings() {
    static TqsVessaroSettings settings;
    return settings;
}

// ---- TqsVessaroTemplateManager ----

std::string TqsVessaroTemplateManager::GetTemplatesDir() {
    QS_ASSERT(settings_, kUnit);
    return settings_->GetTemplatesDir();
}

std::string TqsVessaroTemplateManager::FullDirectoryForTemplateType(int kind) {
    return JoinPath(GetTemplatesDir(), TemplateTypeOf(kind).directory);
}

std::string TqsVessaroTemplateManager::TemplateExtension(int kind) { return TemplateTypeOf(kind).extension; }

int TqsVessaroTemplateManager::ListTemplates(int kind, const std::string& extension, TStringList* strings,
                                             bool withoutExtension) {
    QS_ASSERT(strings, kUnit);
    TStringList found;
    const int count = ListFilesByMask(FullDirectoryForTemplateType(kind), "*." + extension, &found);
    // Names are added to what strings already holds; the list is not cleared first. The returned
    // count is that of the files found, not the length of strings.
    for (const std::string& file : found) strings->Add(withoutExtension ? ExtractFileNameOnly(file) : file);
    return count;
}

int TqsVessaroTemplateManager::ListTemplatesOfType(int kind, TStringList* strings, bool withoutExtension) {
    return ListTemplates(kind, TemplateExtension(kind), strings, withoutExtension);
}

// Kind 4 with the name "Basic" gives Basic.tpl in Delphi/HTML below the templates directory; its
// description is Desc/Basic.htm in that same directory.
std::string TqsVessaroTemplateManager::TemplateFileName(int kind, const std::string& name) {
    return JoinPath(FullDirectoryForTemplateType(kind), name + "." + TemplateExtension(kind));
}

std::string TqsVessaroTemplateManager::TemplateDescFileName(int kind, const std::string& name) {
    return JoinPath(FullDirectoryForTemplateType(kind), "Desc/" + name + ".htm");
}

// The images come from the directory of kind 3, Delphi/WinHelp, whatever kind of template uses
// them.
std::string TqsVessaroTemplateManager::GetImagesDir() { return JoinPath(FullDirectoryForTemplateType(3), "images"); }

std::string TqsVessaroTemplateManager::LoadTemplateDescription(int kind, const std::string& name) {
    const std::string fileName = TemplateDescFileName(kind, name);
    // A missing description is normal: it leaves a trace line and gives an empty text, not an
    // exception.
    if (FileExists(fileName)) return LoadStringFromFile(fileName);
    TracepaneClient().WriteStamped("Couldn't find template file desc: " + fileName);
    return {};
}

TqsVessaroTemplateManager& TemplateManager() {
    // The settings object is created while the manager is being initialised, so it is complete
    // before the manager keeps its address and is destroyed after it.
    static TqsVessaroTemplateManager manager(&VessaroSettings());
    return manager;
}

// ---- Settings defined in code ----

namespace {

std::string Empty(TqsVessaroSettings&) { return {}; }
std::string Zero(TqsVessaroSettings&) { return "0"; }

// Each default is a function, not a text, so directories and the company name are worked out when
// a default is asked for and not when the table is built.
std::vector<GlobalSettingInfo> MakeSettingInfos() {
    std::vector<GlobalSettingInfo> infos = {
        {"GlobalCacheDir", "Global cache directory", "Directory",
         [](TqsVessaroSettings& s) { return s.GetDefaultGlobalCacheDir(); }},
        {"TemplatesDir", "Templates directory", "Directory",
         [](TqsVessaroSettings& s) { return s.GetDefaultTemplatesDir(); }},
        {"GlobalCategoryDocFilename", "Global category documentation file", "Filename",
         [](TqsVessaroSettings& s) { return s.GetStandardGlobalCategoryDocFilename(); }},
        {"DefaultUnitDocDir", "Default unit documentation directory", "Directory", Empty},
        {"DefaultDelphiVersion", "Default Delphi version", "String",
         [](TqsVessaroSettings&) { return std::to_string(kDefaultDelphiVersion); }},
    };
    // Gives one DirectorySet entry for each version the name function knows. A bound above 10
    // would make that function throw and the whole table fail.
    for (int version = 0; version <= 10; ++version) {
        const std::string name = L0DelphiSearchPathPropertyName(version);
        infos.push_back({name, version == 0 ? "Common Delphi search path" : "Delphi search path (" + name + ")",
                         "DirectorySet", Empty});
    }
    const GlobalSettingInfo rest[] = {
        {"HandleDBCSInDelphiComments", "Handle double-byte characters in Delphi comments", "Boolean", Zero},
        {"CompanyName", "Company name", "String",
         [](TqsVessaroSettings& s) { return s.GetInstalledCompanyName(); }},
        {"HTMLViewerType", "HTML viewer", "String", Zero},
        {"WinHelpCompilerFilename", "WinHelp compiler", "Filename", Empty},
        {"MSHTMLHelpCompilerFilename", "HTML Help compiler", "Filename", Empty},
        {"PascalMapFileEntryPrefix", "Pascal map file entry prefix", "String", Empty},
        {"PascalMapFilePrefix", "Pascal map file prefix", "String", Empty},
        {"TemplateRunLimitMB", "Limit of one template run (megabytes written, millions of steps)", "String",
         [](TqsVessaroSettings&) { return std::to_string(kDefaultTemplateRunLimitMB); }},
        // The web server whose version-check page "Check for upgrades..."
        // opens (ending in "/"); none until one is set.
        {"UpgradeCheckServer", "Server of the version check", "String", Empty},
    };
    infos.insert(infos.end(), std::begin(rest), std::end(rest));
    return infos;
}

// With a component registry the type is looked up through the property system; without one a
// standard type is created directly. An unknown type gives null, which the definition then
// receives as its type info.
IntfPtr<IQ4XPropertyTypeInfo> SettingTypeInfo(IQ4XPropertySystem& system, const std::string& typeName) {
    IntfPtr<IQ4XPropertyType> type =
        TheComponentRegistry() ? system.FindPropertyType(typeName) : CreateStandardPropertyType(typeName);
    return type ? type->GetTypeInfo() : nullptr;
}

}  // namespace

const std::vector<GlobalSettingInfo>& GlobalSettingInfos() {
    // Built once on the first call, so the returned reference stays valid and later calls cost
    // nothing.
    static const std::vector<GlobalSettingInfo> infos = MakeSettingInfos();
    return infos;
}

// The global-configuration node of the explorer under which a setting is shown.
std::string GlobalSettingNode(const std::string& name) {
    static const char* const compilers[] = {"WinHelpCompilerFilename", "MSHTMLHelpCompilerFilename",
                                            "PascalMapFileEntryPrefix", "PascalMapFilePrefix"};
    static const char* const templates[] = {"TemplatesDir", "TemplateRunLimitMB"};
    for (const char* each : compilers)
        if (name == each) return "HelpCompilers";
    for (const char* each : templates)
        if (name == each) return "TemplateSettings";
    // A setting named in neither array lands here, so a new one needs an entry above only if it
    // belongs under another node.
    return "GeneralSettings";
}

// Changes the default held by the definitions, not the values. Definitions that do not exist yet
// are skipped, so this has an effect only after DefineGlobalSettings.
void ShowGlobalSettingDefaults(IQ4XPropertySystem& system) {
    const IntfPtr<IQ4XPropertyClasses> definitions = system.GetGlobalPropertyClasses();
    for (const GlobalSettingInfo& info : GlobalSettingInfos()) {
        // The match is exact, so the "DirectorySet" search paths are left out along with the plain
        // settings.
        if (info.typeName != "Directory" && info.typeName != "Filename") continue;
        if (const IntfPtr<IQ4XPropertyClass> definition = definitions->FindByName(info.name))
            definition->SetDefaultValue(info.defaultValue(VessaroSettings()));
    }
}

void DefineGlobalSettings(IQ4XPropertySystem& system) {
    const IntfPtr<IQ4XPropertyClasses> definitions = system.GetGlobalPropertyClasses();
    const IntfPtr<IQ4XTypedProperties> values = system.GetGlobalProperties();
    for (const GlobalSettingInfo& info : GlobalSettingInfos()) {
        IntfPtr<IQ4XPropertyClass> definition = definitions->FindByName(info.name);
        // An existing definition is left untouched, so a title or type changed in the table does
        // not reach it. Repeated calls add nothing twice.
        if (!definition) {
            definition = definitions->Add();
            definition->SetName(info.name);
            definition->SetTitle(info.title);
            definition->SetRegistryNode("Settings\\" + info.name);
            definition->SetNode(GlobalSettingNode(info.name));
            definition->SetTypeInfo(SettingTypeInfo(system, info.typeName));
        }
        // Checked apart from the definition, since a definition may exist without its value. It
        // comes last so that a new value is made from a definition whose name and type are already
        // set.
        if (!values->FindByName(info.name)) values->AddFromClass(definition.get());
    }
}

}  // namespace vessaro
