// Passwords in project files: sealed under the user's key, read back,
// refused keys, older clear values and values sealed under another key.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "foundation/files/file_names.h"
#include "framework/properties/property_interfaces.h"
#include "project/database/db_schema_docs.h"
#include "project/file/secret_box.h"
#include "project/tests/project_file_fixture.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Stores passwords in schema entries, saves and reloads the project, and checks both the file's
// text and the key file that protects it. Sealing makes the key file when there is none, and
// several tests call SealSecret first just for that effect. The key's location follows
// XDG_CONFIG_HOME, and each test asks ProjectSecretKeyFileName() for it instead of assuming a
// path.
class ProjectSecrets : public ProjectFileFixture {
protected:
    // The property is set as "PassWord", read as "Password" and written in the hand-made file as
    // "password", so the tests also prove that it is recognised whatever its letter case.
    void AddEntryWithPassword(const std::string& password) {
        TQ4R_DBSchemaDoc* entry = project->GetDBSchemaDocs().Add("Sales");
        entry->SetDriverName("ADO");
        entry->GetProperties()->SetValueByName("User", "sa", true);
        entry->GetProperties()->SetValueByName("PassWord", password, true);
    }
    // The default "?" tells a missing property from one that reads as empty, which is the result
    // expected when a value cannot be opened.
    static std::string PasswordOf(TVessaroProject& p) {
        return p.GetDBSchemaDocs().GetItem(0)->GetProperties()->GetValueDef("Password", "?");
    }
    // Keeps the permission bits and drops the file type, so the result compares directly with
    // values such as 0600.
    static mode_t ModeOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 07777;
    }
    // A file of the entry with the password as the file holds it.
    static std::string FileWithPassword(const std::string& stored) {
        return ProjectText({"<VessaroProject_1_0>", "   <DBSchemaDocs>", "      <DBSchemaDoc Name=\"Sales\">",
                            "         <Properties>", "            <Property Name=\"password\">" + stored + "</Property>",
                            "         </Properties>", "      </DBSchemaDoc>", "   </DBSchemaDocs>",
                            "</VessaroProject_1_0>"});
    }
};

TEST_F(ProjectSecrets, APasswordIsSealedUnderANewPrivateKeyAndReadBack) {
    AddEntryWithPassword("s3cret&<x>");
    const std::string saved = Saved();
    EXPECT_EQ(saved.find("s3cret"), std::string::npos);
    EXPECT_NE(saved.find("<Property Name=\"PassWord\">vessaro-secretbox:1:"), std::string::npos);
    // Only the owner may read the key, and only the owner may enter its directory.
    EXPECT_EQ(ModeOf(ProjectSecretKeyFileName()), 0600u);
    EXPECT_EQ(ModeOf(std::filesystem::path(ProjectSecretKeyFileName()).parent_path()), 0700u);

    const IntfPtr<TVessaroProject> loaded = MakeProject();
    loaded->Load();
    EXPECT_EQ(PasswordOf(*loaded), "s3cret&<x>");
    // Saved unchanged, the sealed value is written back as it was read.
    project = loaded;
    // Sealing the same text twice gives different results, so equal bytes are possible only if the
    // sealed value that was read is kept and written again.
    EXPECT_EQ(Saved(), saved);
}

TEST_F(ProjectSecrets, AnOlderClearValueIsReadAndProtectedAtTheNextSave) {
    const IntfPtr<TVessaroProject> loaded = LoadText(FileWithPassword("plain&amp;old"));
    EXPECT_EQ(PasswordOf(*loaded), "plain&old");
    // A clear password is accepted on reading and turned into a sealed one by an ordinary save,
    // without the password being set again.
    project = loaded;
    const std::string saved = Saved();
    EXPECT_EQ(saved.find("plain"), std::string::npos);
    EXPECT_NE(saved.find(kSealedSecretPrefix), std::string::npos);
    EXPECT_EQ(PasswordOf(*LoadText(saved)), "plain&old");
}

TEST_F(ProjectSecrets, AValueSealedUnderAnotherKeyOrWithoutTheKeyFileReadsAsEmptyWithAWarning) {
    AddEntryWithPassword("s3cret");
    const std::string saved = Saved();
    for (const bool anotherKey : {false, true}) {
        // The first round leaves no key file at all; the second lets SealSecret make a new one,
        // which cannot open the value saved before. Both must give the same warning and still load
        // the project.
        std::filesystem::remove(ProjectSecretKeyFileName());
        if (anotherKey) SealSecret("makes a new key");
        RecordingLogger logger;
        const LoggerScope scope(logger);
        const IntfPtr<TVessaroProject> loaded = LoadText(saved);
        EXPECT_EQ(PasswordOf(*loaded), "") << anotherKey;
        // Comparing the whole list also proves that there is exactly one warning.
        EXPECT_EQ(logger.warnings,
                  (std::vector<std::string>{"The password of the database-schema entry \"Sales\" cannot be opened "
                                            "with the key file " + ProjectSecretKeyFileName() +
                                            " (the file is missing or holds another key); it reads as empty."}))
            << anotherKey;
    }
}

TEST_F(ProjectSecrets, DamagedSealedValuesDoNotOpen) {
    // Makes the key file beforehand, so the values below fail because of their contents and not
    // for want of a key.
    SealSecret("key");
    for (const char* stored : {"vessaro-secretbox:1:", "vessaro-secretbox:1:!!!", "vessaro-secretbox:1:AAAA"}) {
        EXPECT_FALSE(OpenSealedSecret(stored)) << stored;
    }
    const std::string sealed = SealSecret("x");
    EXPECT_EQ(OpenSealedSecret(sealed), std::optional<std::string>("x"));
    EXPECT_NE(SealSecret("x"), sealed);
}

TEST_F(ProjectSecrets, TheKeyIsMadeWithTheDirectoriesItNeeds) {
    // The test does not create these directories, so sealing has to make them before it can write
    // the key.
    setenv("XDG_CONFIG_HOME", scratch.File("deeper/config").c_str(), 1);
    EXPECT_EQ(OpenSealedSecret(SealSecret("x")), std::optional<std::string>("x"));
    EXPECT_EQ(ProjectSecretKeyFileName(), scratch.File("deeper/config") + "/vessaro/project-secrets.key");
    EXPECT_EQ(ModeOf(ProjectSecretKeyFileName()), 0600u);
}

TEST_F(ProjectSecrets, AKeyFileOthersMayReadIsRefused) {
    SealSecret("makes the key");
    const std::string key = ProjectSecretKeyFileName();
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    const std::string refused = "The key file of project secrets " + key +
                                " cannot be used: others may read it (mode 0644); allow its owner only (chmod 600).";
    EXPECT_EQ(MessageOf([] { SealSecret("x"); }), refused);
    AddEntryWithPassword("s3cret");
    // The refusal comes before the project file is written, so the failed save leaves no file
    // behind, neither a partial one nor one with a clear password.
    EXPECT_EQ(MessageOf([&] { project->Save(); }), refused);
    EXPECT_FALSE(FileExists(FileName()));
}

}  // namespace
