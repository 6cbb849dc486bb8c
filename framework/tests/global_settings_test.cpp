/*
 * Checks the global settings by writing texts by name and reading them back as directories,
 * numbers, flags and search paths, with the defaults that apply while a setting is empty. The
 * fixture puts the definitions into its property system before a test body runs, and Settings()
 * and TemplateManager() then reach them as shared objects. Where the stored form matters, a test
 * also looks at the store through Stored() or StoreFile(). Directory defaults depend on
 * environment variables, which scope objects change and put back. The last test starts this same
 * program again as a child, so that a value has to travel through the store and not through
 * memory.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/properties/global_settings.h"
#include "framework/properties/property_types.h"
#include "property_fixture.h"

// The spawn below takes the child's environment as an argument. Passing this array hands on the
// variables set with setenv just before.
extern char** environ;

using namespace vessaro;

namespace {

// Sets an environment variable (nullptr unsets it) for the object's lifetime.
class EnvironmentScope {
public:
    // The old value is copied into a string before Set runs, because the pointer from getenv may
    // become invalid once the variable changes.
    EnvironmentScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        Set(value);
    }
    // A variable that was unset before is unset again, not left as an empty string. Scopes in one
    // block end in reverse order, so nested changes to the same name unwind correctly.
    ~EnvironmentScope() { Set(saved_ ? saved_->c_str() : nullptr); }

private:
    void Set(const char* value) {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }
    // Borrowed, not copied: the name must outlive the object. The callers here pass string
    // literals.
    const char* name_;
    // Without a value the variable did not exist before; an empty string means that it existed and
    // was empty.
    std::optional<std::string> saved_;
};

class GlobalSettings : public testing_support::PropertySystemFixture {
protected:
    // The base set-up comes before the definitions, and the definitions before any test body, so
    // the tests can use the settings by name straight away.
    void SetUp() override {
        PropertySystemFixture::SetUp();
        DefineGlobalSettings(System());
    }

    TqsVessaroSettings& Settings() { return VessaroSettings(); }
};

// Collects the warnings in order, so that a test can compare the whole list and also notice one
// warning too many.
class TWarningLogger : public TqsLogger {
public:
    void LogDevWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

TEST(DelphiSearchPathPropertyName, NamesEveryKnownVersion) {
    const std::pair<int, const char*> cases[] = {
        {0, "CommonDelphiSearchPath"}, {1, "D1SearchPath"},          {5, "D5SearchPath"},
        {8, "D8SearchPath"},           {9, "D2005Win32SearchPath"}, {10, "D2005DotNetSearchPath"},
    };
    // The number is not always part of the name: 0 gives the common path, while 9 and 10 give two
    // different D2005 names.
    for (const auto& [version, name] : cases) EXPECT_EQ(L0DelphiSearchPathPropertyName(version), name);
    // The values just outside the range 0 to 10 must raise. If the call returns, ADD_FAILURE
    // records that and the loop still tries the next value.
    for (const int version : {11, -1}) {
        try {
            L0DelphiSearchPathPropertyName(version);
            ADD_FAILURE() << version;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Need to extend L0DelphiSearchPathPropertyName to handle delphi version: " +
                                       std::to_string(version));
        }
    }
}

// The variables are set after SetUp has defined the settings, so the defaults have to be worked
// out when a getter is called and not when the settings are defined.
TEST_F(GlobalSettings, WrittenDirectoriesDefaultToTheUsersXdgDirectories) {
    // A null pointer unsets the variable. The last row shows that a relative path and an empty
    // text count as unset: "relative" gives the directory below HOME, just as nullptr does.
    const struct {
        const char* cacheHome;
        const char* dataHome;
        const char* cacheDir;
        const char* categoryDoc;
    } cases[] = {
        {"/xdg/cache", "/xdg/data", "/xdg/cache/vessaro/GlobalCache",
         "/xdg/data/vessaro/GlobalDoc/GlobalCategories.CatDoc"},
        {nullptr, nullptr, "/home/user/.cache/vessaro/GlobalCache",
         "/home/user/.local/share/vessaro/GlobalDoc/GlobalCategories.CatDoc"},
        {"relative", "", "/home/user/.cache/vessaro/GlobalCache",
         "/home/user/.local/share/vessaro/GlobalDoc/GlobalCategories.CatDoc"},
    };
    EnvironmentScope home("HOME", "/home/user");
    for (const auto& c : cases) {
        // Both scopes end with the loop pass, so no row sees the variables of the row before it.
        EnvironmentScope cache("XDG_CACHE_HOME", c.cacheHome);
        EnvironmentScope data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Settings().GetGlobalCacheDir(), c.cacheDir);
        EXPECT_EQ(Settings().GetGlobalCategoryDocFilename(), c.categoryDoc);
    }
    EnvironmentScope data("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(Settings().GetExternalLibrariesDir(), "/xdg/data/vessaro/ExternalLibraries");
}

TEST_F(GlobalSettings, ResourcesAreReadBesideTheProgram) {
    // The link names the running program itself, so the expected paths do not depend on the
    // directory the test is started from.
    const std::string programDir =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(Settings().GetTemplatesDir(), programDir + "Templates");
    EXPECT_EQ(Settings().GetDefaultGlobalCategoryDocFilename(), programDir + "Defaults/GlobalCategories.CatDoc");
}

TEST_F(GlobalSettings, ASetDirectoryReplacesTheDefault) {
    // The blanks around the path are there to be trimmed. Both the getter and the stored text must
    // give "/mine/cache", which shows that trimming happens before the value is written.
    Settings().SetGlobalProperty("GlobalCacheDir", "  /mine/cache ");
    Settings().SetGlobalProperty("GlobalCategoryDocFilename", "/mine/Global.CatDoc");
    EXPECT_EQ(Settings().GetGlobalCacheDir(), "/mine/cache");
    EXPECT_EQ(Settings().GetGlobalCategoryDocFilename(), "/mine/Global.CatDoc");
    EXPECT_EQ(Stored("Settings", "GlobalCacheDir")->text, "/mine/cache");
    // An empty text means "not set", so the getter goes back to the default.
    Settings().SetGlobalProperty("GlobalCacheDir", "");
    EXPECT_EQ(Settings().GetGlobalCacheDir(), Settings().GetDefaultGlobalCacheDir());
}

TEST_F(GlobalSettings, NumbersAndFlagsReadFromTheirTexts) {
    EXPECT_EQ(Settings().GetDefaultDelphiVersion(), 6);
    EXPECT_EQ(Settings().GetHTMLViewerType(), 0);
    EXPECT_FALSE(Settings().GetHandleDBCSInDelphiComments());

    Settings().SetDefaultDelphiVersion(7);
    Settings().SetGlobalProperty("HTMLViewerType", "2");
    Settings().SetGlobalProperty("HandleDBCSInDelphiComments", "1");
    EXPECT_EQ(Settings().GetDefaultDelphiVersion(), 7);
    EXPECT_EQ(Settings().GetHTMLViewerType(), 2);
    EXPECT_TRUE(Settings().GetHandleDBCSInDelphiComments());

    // "Yes" is no error for a flag, it just reads as false. A number is stricter: the setter
    // accepts "seven", and the conversion error comes when the value is read.
    Settings().SetGlobalProperty("HandleDBCSInDelphiComments", "Yes");
    EXPECT_FALSE(Settings().GetHandleDBCSInDelphiComments());
    Settings().SetGlobalProperty("DefaultDelphiVersion", "seven");
    EXPECT_THROW(Settings().GetDefaultDelphiVersion(), EConvertError);
}

TEST_F(GlobalSettings, TheTemplateRunLimitIsAWholeNumberOfMegabytes) {
    EXPECT_EQ(Settings().GetTemplateRunLimitMB(), kDefaultTemplateRunLimitMB);
    Settings().SetGlobalProperty("TemplateRunLimitMB", " 64 ");
    EXPECT_EQ(Settings().GetTemplateRunLimitMB(), 64);
    // 0 and 1073741825 lie one outside the two ends of the range 1 to 1073741824. The setter takes
    // these texts too; it is the getter that refuses them, quoting the text in its message.
    for (const char* refused : {"0", "-1", "1.5", "lots", "1073741825"}) {
        Settings().SetGlobalProperty("TemplateRunLimitMB", refused);
        try {
            Settings().GetTemplateRunLimitMB();
            ADD_FAILURE() << refused;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "The setting TemplateRunLimitMB must be a whole number of megabytes from 1 to "
                                   "1073741824, not \"" + std::string(refused) + "\".");
        }
    }
}

TEST_F(GlobalSettings, TheHelpCompilerIsStoredTrimmed) {
    EXPECT_TRUE(Settings().IsHelpCompilerMissing());
    // Leading blanks and a trailing blank and tab go before the name is stored. The test creates
    // no file at this path, and the compiler still stops counting as missing once the setting is
    // filled.
    Settings().SetWinHelpCompilerFilename("  /opt/hc/hcrtf.exe \t");
    EXPECT_EQ(Stored("Settings", "WinHelpCompilerFilename")->text, "/opt/hc/hcrtf.exe");
    EXPECT_FALSE(Settings().IsHelpCompilerMissing());
    EXPECT_EQ(Settings().GetHelpCompilerDir(), "/opt/hc");
    EXPECT_EQ(Settings().GetDefaultWinHelpCompilerFilename(), "");
}

TEST_F(GlobalSettings, SearchPathsAreSettingsPerVersion) {
    Settings().SetGlobalProperty("D5SearchPath", "/lib/d5;/lib/common");
    Settings().SetGlobalProperty("CommonDelphiSearchPath", "/lib/common");
    EXPECT_EQ(Settings().GetDelphiSearchPath(5), "/lib/d5;/lib/common");
    // A version without a path of its own reads as empty; the common path is not put in its place.
    EXPECT_EQ(Settings().GetDelphiSearchPath(6), "");
    EXPECT_EQ(Settings().GetCommonDelphiSearchPath(), "/lib/common");
}

TEST_F(GlobalSettings, AnUnknownSettingReadsEmptyAndIsNotWritten) {
    TWarningLogger logger;
    // Declared after the logger, so the scope ends first and does not outlive the object it refers
    // to.
    LoggerScope scope(logger);
    Settings().SetGlobalProperty("NoSuchSetting", "x");
    EXPECT_EQ(logger.warnings, std::vector<std::string>{"Tried to set unknown global property: NoSuchSetting"});
    EXPECT_EQ(Settings().GetGlobalProperty("NoSuchSetting"), "");
    // The refused name must not even create the store file. This also shows that defining the
    // settings in SetUp writes nothing.
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

TEST_F(GlobalSettings, InitDefaultsFillsOnlyEmptySettings) {
    Settings().InitDefaults();
    EXPECT_EQ(Stored("Settings", "DefaultDelphiVersion")->text, "6");
    // A setting whose default is empty gets no entry at all, so Stored() has no value for it.
    EXPECT_FALSE(Stored("Settings", "CompanyName").has_value());

    Settings().SetDefaultDelphiVersion(7);
    Settings().SetCompanyName("Acme");
    // The second call finds both settings filled and must leave them: 7 does not go back to 6.
    Settings().InitDefaults();
    EXPECT_EQ(Stored("Settings", "DefaultDelphiVersion")->text, "7");
    EXPECT_EQ(Stored("Settings", "CompanyName")->text, "Acme");
}

TEST_F(GlobalSettings, TheDelphiVersionIsTakenFromTheSettingsOnce) {
    Settings().SetDefaultDelphiVersion(8);
    TL1ToolBasis toolBasis;
    EXPECT_EQ(toolBasis.GetDelphiVersion(), 8);
    // The object keeps the version it has already given: after 8 was read, changing the setting to
    // 5 has no effect on it.
    Settings().SetDefaultDelphiVersion(5);
    EXPECT_EQ(toolBasis.GetDelphiVersion(), 8);
    EXPECT_EQ(toolBasis.GetRootDir(), "");
}

TEST_F(GlobalSettings, TemplateFilesLieBelowTheKindsDirectory) {
    Settings().SetGlobalProperty("TemplatesDir", "/opt/templates");
    TqsVessaroTemplateManager& manager = TemplateManager();
    // The kind selects the directory and the file extension, so kind 2 gives Topicfiles and
    // .topics. Descriptions lie in a Desc directory below the kind's own and end in .htm.
    EXPECT_EQ(manager.TemplateFileName(2, "Standard"), "/opt/templates/Topicfiles/Standard.topics");
    EXPECT_EQ(manager.TemplateFileName(0, "Main"), "/opt/templates/HPJ/Main.HPJ");
    EXPECT_EQ(manager.TemplateDescFileName(4, "Plain"), "/opt/templates/Delphi/HTML/Desc/Plain.htm");
    EXPECT_EQ(manager.FullDirectoryForTemplateType(9), "/opt/templates/DatabaseSchemaDoc/PlainRTF");
    EXPECT_EQ(Settings().GetImagesDir(), "/opt/templates/Delphi/WinHelp/images");
    for (const int kind : {10, -1}) {
        try {
            manager.FullDirectoryForTemplateType(kind);
            ADD_FAILURE() << kind;
        } catch (const EAssertionFailed& e) {
            // Just the fixed start of the message is compared; what follows the bracket is left
            // open.
            EXPECT_TRUE(e.Message().starts_with(
                "Unsupported Templatetype in TqsVessaroTemplateManager.FullDirectoryForTemplateType ("))
                << e.Message();
        }
    }
}

TEST_F(GlobalSettings, TemplatesAreListedAndDescribedFromTheirDirectory) {
    testing_support::ScratchDirectory templates;
    std::filesystem::create_directories(templates.File("Topicfiles/Desc"));
    templates.Write("Topicfiles/b.topics", "");
    // The capital extension checks that letter case is ignored when files are matched, and the
    // name A that the list is sorted, since a directory gives its files in no fixed order.
    templates.Write("Topicfiles/A.TOPICS", "");
    templates.Write("Topicfiles/c.txt", "");
    templates.Write("Topicfiles/Desc/A.htm", "<p>The A layout</p>\r\n");
    Settings().SetGlobalProperty("TemplatesDir", templates.Path());
    TqsVessaroTemplateManager& manager = TemplateManager();

    TStringList names;
    names.Add("kept");
    // The result counts the names added, here 2, while the list holds 3 because earlier entries
    // are kept. With true as the last argument the names come without their extension, with false
    // they keep it.
    EXPECT_EQ(manager.ListTemplatesOfType(2, &names, true), 2);
    EXPECT_EQ(names.Count(), 3);
    EXPECT_EQ(names[0], "kept");
    EXPECT_EQ(names[1], "A");
    EXPECT_EQ(names[2], "b");
    TStringList others;
    EXPECT_EQ(manager.ListTemplates(2, "txt", &others, false), 1);
    EXPECT_EQ(others[0], "c.txt");
    EXPECT_THROW(manager.ListTemplatesOfType(2, nullptr, false), EAssertionFailed);

    EXPECT_EQ(manager.LoadTemplateDescription(2, "A"), "<p>The A layout</p>\r\n");
    // A template without a description file gives an empty text, not an error.
    EXPECT_EQ(manager.LoadTemplateDescription(2, "b"), "");
}

TEST_F(GlobalSettings, DefinitionsInCodeOnlyFillGaps) {
    // A system of its own is needed, because the fixture's already holds the definitions from
    // SetUp and could not show what happens to a class that was there first.
    const IntfPtr<IQ4XPropertySystem> fresh(new TqsPropertySystem);
    const IntfPtr<IQ4XPropertyClass> fromResources = fresh->GetGlobalPropertyClasses()->Add();
    fromResources->SetName("TemplatesDir");
    fromResources->SetRegistryNode("Paths\\Templates");
    const IntfPtr<IQ4XTypedProperty> value = fresh->GetGlobalProperties()->AddFromClass(fromResources.get());

    DefineGlobalSettings(*fresh);
    // The same objects must still be there, not equal copies. The lower-case name shows that the
    // search ignores case.
    EXPECT_EQ(fresh->GetGlobalPropertyClasses()->FindByName("templatesdir"), fromResources);
    EXPECT_EQ(fresh->GetGlobalProperties()->FindByName("TemplatesDir"), value);
    const IntfPtr<IQ4XPropertyClass> cacheDir = fresh->GetGlobalPropertyClasses()->FindByName("GlobalCacheDir");
    ASSERT_TRUE(cacheDir);
    EXPECT_EQ(cacheDir->GetRegistryNode(), "Settings\\GlobalCacheDir");
    EXPECT_EQ(cacheDir->GetTypeInfo()->GetPropertyType()->GetName(), "Directory");
    EXPECT_TRUE(fresh->GetGlobalProperties()->FindByName("GlobalCacheDir")->IsPersistent());
}

// Run in a child process by the test below; skipped when run on its own.
TEST_F(GlobalSettings, ChildProcessRole) {
    const char* config = std::getenv("VESSARO_SETTINGS_CHILD_CONFIG");
    if (!config) GTEST_SKIP() << "runs only as the child of AValueSetInOneProcessIsSeenByTheNext";
    // SetUp has already run in this process, so the variable is replaced here, before the first
    // setting is read, to make the child use its parent's directory.
    setenv("XDG_CONFIG_HOME", config, 1);
    // The name must be empty at first, or a value left from before could make the parent's check
    // pass without any write.
    EXPECT_EQ(Settings().GetCompanyName(), "");
    Settings().SetCompanyName("Acme Docs");
}

TEST_F(GlobalSettings, AValueSetInOneProcessIsSeenByTheNext) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments = {self, "--gtest_filter=GlobalSettings.ChildProcessRole"};
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, which must stay unchanged until the spawn.
    // The array has to end with a null pointer.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Set just around the spawn. The child gets its own copy of the environment, so the parent can
    // unset the variable at once, before an assertion could leave the test early.
    setenv("VESSARO_SETTINGS_CHILD_CONFIG", config_.Path().c_str(), 1);
    pid_t child = 0;
    // The result is an error number or 0; errno is not used.
    const int started = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ);
    unsetenv("VESSARO_SETTINGS_CHILD_CONFIG");
    ASSERT_EQ(started, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only after a normal exit, so a child ended by a signal must
    // fail here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process failed";

    // A skipped child would also exit with 0. The value itself proves that the child ran its role
    // and wrote to the shared store.
    EXPECT_EQ(Settings().GetCompanyName(), "Acme Docs");
    EXPECT_EQ(Stored("Settings", "CompanyName")->text, "Acme Docs");
}

}  // namespace
