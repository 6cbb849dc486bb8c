#pragma once
// The program's global settings: named global properties of the property
// system, read and written through one object, with the value each takes
// while it is empty; the Delphi version to work with; and the template
// manager. They build on the property system, so they sit in the framework
// layer rather than in the foundation.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "framework/properties/property_interfaces.h"

namespace vessaro {

// The name of the search-path setting of a Delphi version: 0 is the common
// search path; versions beyond 10 raise.
std::string L0DelphiSearchPathPropertyName(int version);

// The Delphi installation. None is installed on this platform, so the
// version is the settings' default Delphi version, taken once per run, and
// no other program's registry is read.
class TL1ToolBasis : public TObject {
public:
    std::uint8_t GetDelphiVersion();
    // Always empty.
    std::string GetRootDir();

private:
    std::uint8_t versionFound_ = 0;
    bool searched_ = false;
};

TL1ToolBasis& ToolBasis();

inline constexpr std::int64_t kDefaultTemplateRunLimitMB = 256;
inline constexpr std::int64_t kMaxTemplateRunLimitMB = std::int64_t{1} << 30;

// Every read goes to the property system; nothing is cached here.
class TqsVessaroSettings : public TObject {
public:
    // Nil when no global property has the name (ignoring case).
    IntfPtr<IQ4XTypedProperty> FindGlobalProperty(const std::string& name);
    // Empty for an unknown setting.
    std::string GetGlobalProperty(const std::string& name);
    // Stores the trimmed value; an unknown setting is only a developer warning.
    void SetGlobalProperty(const std::string& name, const std::string& value);

    // Caches go below the user's cache directory.
    std::string GetGlobalCacheDir();
    std::string GetDefaultGlobalCacheDir();
    // Templates are read-only resources beside the program.
    std::string GetTemplatesDir();
    std::string GetDefaultTemplatesDir();
    std::string GetGlobalCategoryDocFilename();
    // The user's own global category documentation, below the data directory.
    std::string GetStandardGlobalCategoryDocFilename();
    // The documentation shipped with the program, to start from.
    std::string GetDefaultGlobalCategoryDocFilename();
    std::string GetExternalLibrariesDir();
    std::string GetDelphiSearchPath(int version);
    std::string GetCommonDelphiSearchPath() { return GetDelphiSearchPath(0); }
    // True exactly when the setting is "1".
    bool GetHandleDBCSInDelphiComments();
    std::string GetDefaultUnitDocDir();
    // 6 while empty; a text that is no number raises EConvertError.
    int GetDefaultDelphiVersion();
    void SetDefaultDelphiVersion(std::uint8_t version);
    std::string GetCompanyName();
    void SetCompanyName(const std::string& name);
    std::string GetInstalledCompanyName() { return {}; }
    // 0 while empty; a text that is no number raises EConvertError.
    int GetHTMLViewerType();
    // What one run of a template may write, in megabytes, and take, in
    // millions of steps: kDefaultTemplateRunLimitMB while empty or without
    // a property system; anything but a whole number from 1 to
    // kMaxTemplateRunLimitMB raises Exception naming the setting.
    std::int64_t GetTemplateRunLimitMB();
    std::string GetWinHelpCompilerFilename();
    void SetWinHelpCompilerFilename(const std::string& fileName);
    // Empty: there is no Delphi root directory to find it in.
    std::string GetDefaultWinHelpCompilerFilename();
    std::string GetMSHTMLHelpCompilerFilename();
    std::string GetPascalMapFileEntryPrefix();
    std::string GetPascalMapFilePrefix();
    // Without trailing separator.
    std::string GetHelpCompilerDir();
    bool IsHelpCompilerMissing();
    std::string GetImagesDir();
    // Fills the company name and the default Delphi version when they are empty.
    void InitDefaults();
};

TqsVessaroSettings& VessaroSettings();

inline constexpr int kTemplateTypeCount = 10;

// Template kinds 0 to 9, each with a directory below the templates directory
// and an extension of its files.
class TqsVessaroTemplateManager : public TObject {
public:
    explicit TqsVessaroTemplateManager(TqsVessaroSettings* settings) : settings_(settings) {}

    std::string GetTemplatesDir();
    // Any other kind than 0 to 9 is an assertion failure.
    std::string FullDirectoryForTemplateType(int kind);
    std::string TemplateExtension(int kind);
    // Appends the names of the files "*." + extension in the kind's
    // directory, optionally without their extension; returns how many.
    int ListTemplates(int kind, const std::string& extension, TStringList* strings, bool withoutExtension);
    int ListTemplatesOfType(int kind, TStringList* strings, bool withoutExtension);
    std::string TemplateFileName(int kind, const std::string& name);
    std::string TemplateDescFileName(int kind, const std::string& name);
    std::string GetImagesDir();
    // Empty, with a trace line, when the description file does not exist.
    std::string LoadTemplateDescription(int kind, const std::string& name);

private:
    TqsVessaroSettings* settings_;
};

TqsVessaroTemplateManager& TemplateManager();

// One global setting as the program defines it in code.
struct GlobalSettingInfo {
    std::string name;
    std::string title;
    std::string typeName;
    // The value the settings use while the setting is empty.
    std::string (*defaultValue)(TqsVessaroSettings& settings);
};

// The explorer's global-configuration node that shows the setting:
// "HelpCompilers", "TemplateSettings" or "GeneralSettings".
std::string GlobalSettingNode(const std::string& name);

// Every setting, in the order a person reads them.
const std::vector<GlobalSettingInfo>& GlobalSettingInfos();

// Defines every setting that no global definition names yet, stored at
// "Settings\<name>", and gives it its global value. Called after the
// property definitions from resources are loaded, it fills only their gaps.
void DefineGlobalSettings(IQ4XPropertySystem& system);
// The folder and file settings left empty show (and read as) the ones the
// program uses then; set when the settings are shown.
void ShowGlobalSettingDefaults(IQ4XPropertySystem& system);

}  // namespace vessaro
