/*
 * Exercises the registry store through its public calls and, where the format matters, through the
 * file beneath it. Tests often write with one store object and read with another, so that a value
 * can only have come from the file. The fixture gives each test its own configuration directory
 * and adds raw access to the file, with which damaged contents are planted and compared. The last
 * two tests belong together: one starts this same program again as a child process that runs the
 * other.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "foundation/base/errors.h"
#include "platform/registry_store.h"
#include "registry_fixture.h"

// POSIX leaves it to the program to declare this. It hands the parent's environment to the child
// process.
extern char** environ;

using namespace vessaro;
using Names = std::vector<std::string>;

namespace {

// The trailing underscore keeps the fixture's name apart from the function RegistryStore(), which
// the tests below call.
class RegistryStore_ : public testing_support::RegistryFixture {
protected:
    // Writes behind the store's back, creating the directory because no store may have done so
    // yet.
    void WriteStoreFile(const std::string& text) {
        std::filesystem::create_directories(StoreDirectory());
        std::ofstream(StoreFile(), std::ios::binary) << text;
    }
    std::string ReadStoreFile() const {
        std::ifstream in(StoreFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(RegistryStore_, ValuesSurviveInTheFile) {
    // Holds the characters the file format itself uses (=, %, brackets), line ends, control bytes,
    // a space at the end and UTF-8 beyond ASCII.
    const std::string awkward = std::string("a=b%c[d]\r\n\t \x01\x7f end ") + "\xC3\xA6\xE2\x82\xAC";
    {
        TqsRegistryStore writer;
        // One leading backslash makes no difference: this value and those below land in the same
        // key.
        EXPECT_TRUE(writer.WriteString("\\Software\\Orvikdata\\Vessaro\\1.0\\MainForm", "Caption", awkward));
        EXPECT_TRUE(writer.WriteString("Software\\Orvikdata\\Vessaro\\1.0\\MainForm", "", "default"));
        EXPECT_TRUE(writer.WriteString("Software\\Orvikdata\\Vessaro\\1.0\\MainForm", "a=b [x]", ""));
        EXPECT_TRUE(writer.WriteInteger("Software\\Orvikdata\\Vessaro\\1.0\\MainForm", "Low", INT_MIN));
        EXPECT_TRUE(writer.WriteInteger("Software\\Orvikdata\\Vessaro\\1.0\\MainForm", "High", INT_MAX));
    }
    TqsRegistryStore reader;
    // Other capitals and a trailing backslash still name the same key, and value names ignore case
    // as well.
    const std::string key = "SOFTWARE\\orvikdata\\Vessaro\\1.0\\mainform\\";
    EXPECT_EQ(reader.ReadValue(key, "caption")->text, awkward);
    EXPECT_EQ(reader.ReadValue(key, "")->text, "default");
    // An empty string is a stored value, not a missing one.
    EXPECT_EQ(reader.ReadValue(key, "A=B [X]")->kind, TqsRegistryValueKind::String);
    EXPECT_EQ(reader.ReadValue(key, "Low")->number, INT_MIN);
    EXPECT_EQ(reader.ReadValue(key, "High")->number, INT_MAX);
    EXPECT_EQ(reader.ReadValue(key, "High")->kind, TqsRegistryValueKind::Integer);
    // Names come back in the order and with the capitals of their first writing; the empty name is
    // the key's default value.
    EXPECT_EQ(reader.ValueNames(key), (Names{"Caption", "", "a=b [x]", "Low", "High"}));
    EXPECT_FALSE(reader.ValueExists(key, "Width"));
}

TEST_F(RegistryStore_, TheFileIsReadableByItsUserOnly) {
    TqsRegistryStore store;
    EXPECT_FALSE(store.KeyExists("Software"));
    // Asking for a key must not bring the file into being.
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    store.WriteInteger("Software\\Vessaro", "Left", 1);
    // The second write meets a file that already exists, so the modes below hold after a rewrite
    // and not just after creation.
    store.WriteInteger("Software\\Vessaro", "Left", 2);

    struct stat status {};
    ASSERT_EQ(::stat(StoreFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(StoreDirectory().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    Names entries;
    for (const auto& entry : std::filesystem::directory_iterator(StoreDirectory()))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    // No temporary file is left beside the store; the lock file stays.
    EXPECT_EQ(entries, (Names{"registry", "registry.lock"}));
}

TEST_F(RegistryStore_, KeysHaveParentsAndDeleteWithTheirSubtree) {
    TqsRegistryStore store;
    EXPECT_TRUE(store.CreateKey("A\\B\\C"));
    store.WriteString("A\\B\\C", "x", "1");
    // "A B" and "AB" begin like "A" but are its siblings. Deleting "A" must match whole path
    // parts, or it would take them along.
    store.WriteString("A B", "y", "2");
    store.WriteString("AB", "z", "3");
    store.CreateKey("A\\b2");
    // Creating A\B\C made its parents too.
    EXPECT_TRUE(store.KeyExists("a\\b"));
    EXPECT_EQ(store.SubKeyNames("A"), (Names{"B", "b2"}));
    EXPECT_EQ(store.SubKeyNames(""), (Names{"A", "A B", "AB"}));

    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_FALSE(store.KeyExists("A\\B\\C"));
    EXPECT_FALSE(store.DeleteKey("A"));
    // A new store object reads the file, so the deletion was saved.
    EXPECT_EQ(TqsRegistryStore().SubKeyNames("\\"), (Names{"A B", "AB"}));
}

TEST_F(RegistryStore_, InvalidKeyPathsExistNowhere) {
    TqsRegistryStore store;
    // In these paths a doubled backslash leaves an empty part in the middle, at the start or at
    // the end. A single one at either end is allowed.
    for (const char* key : {"A\\\\B", "\\\\A", "A\\\\"}) {
        EXPECT_FALSE(store.CreateKey(key)) << key;
        EXPECT_FALSE(store.WriteString(key, "x", "y")) << key;
        EXPECT_FALSE(store.KeyExists(key)) << key;
    }
    // The root exists even while there is no file.
    EXPECT_TRUE(store.KeyExists("\\"));
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
}

TEST_F(RegistryStore_, MoveKeyCarriesTheSubtreeAndMerges) {
    TqsRegistryStore store;
    store.WriteString("Old", "a", "1");
    store.WriteInteger("Old\\Sub\\Deep", "b", 2);
    store.WriteString("New", "a", "replaced");
    store.WriteString("New", "keep", "k");

    // The last argument says whether the source is removed. On a clash the moved value wins, so
    // "a" becomes "1", while "keep", found only in the target, stays.
    EXPECT_TRUE(store.MoveKey("old", "New", true));
    EXPECT_FALSE(store.KeyExists("Old"));
    EXPECT_EQ(store.ReadValue("New", "a")->text, "1");
    EXPECT_EQ(store.ReadValue("New", "keep")->text, "k");
    EXPECT_EQ(store.ReadValue("New\\Sub\\Deep", "b")->number, 2);

    // A key cannot move into its own subtree, and the comparison ignores case: new\Inside lies
    // below New.
    EXPECT_FALSE(store.MoveKey("New", "new\\Inside", true));
    EXPECT_FALSE(store.MoveKey("Missing", "Other", true));
    EXPECT_FALSE(store.KeyExists("Other"));
    EXPECT_TRUE(store.MoveKey("New", "Copy", false));
    EXPECT_TRUE(store.KeyExists("New\\Sub\\Deep"));
    EXPECT_EQ(store.ReadValue("Copy\\Sub\\Deep", "b")->number, 2);
}

TEST_F(RegistryStore_, ADamagedFileRaisesNamingTheFileAndLineAndIsLeftAlone) {
    const std::pair<std::string, std::string> cases[] = {
        {"# c\ns a=b\n", "line 2 holds a value outside any key"},
        {"[K]\nx a=b\n", "line 2 is neither a key, a value nor a comment"},
        {"[K]\r\ni n=12x\r\n", "line 2 has no valid integer"},
        {"[K]\ni n=\n", "line 2 has no valid integer"},
        {"[K]\ns n=%4\n", "line 2 has a bad \"%\" escape"},
        {"[K]\ns novalue\n", "line 2 has no \"=\""},
        {"\n\n[K\n", "line 3 has no closing \"]\""},
        {"[A%5C%5CB]\n", "line 1 names no valid key"},
    };
    for (const auto& [text, reason] : cases) {
        WriteStoreFile(text);
        TqsRegistryStore store;
        try {
            // The file is read on first use, not by the constructor.
            store.KeyExists("K");
            ADD_FAILURE() << "no error for " << text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "The registry store " + StoreFile() + " is damaged: " + reason + ".");
        }
        // Writing has to read the file first, so it fails as well and the damaged text is not
        // overwritten.
        EXPECT_THROW(store.WriteString("K", "a", "b"), Exception);
        EXPECT_EQ(ReadStoreFile(), text);
    }
}

TEST_F(RegistryStore_, ReadsTheFileAgainWhenItChanged) {
    TqsRegistryStore store;
    store.WriteString("K", "a", "mine");
    TqsRegistryStore().WriteString("K", "b", "theirs");
    EXPECT_EQ(store.ReadValue("K", "b")->text, "theirs");
    // This write must build on the file as it is now; built on what the store read earlier, it
    // would lose "b".
    store.WriteString("K", "c", "mine again");
    EXPECT_EQ(TqsRegistryStore().ValueNames("K"), (Names{"a", "b", "c"}));
}

// Run in a child process by the test below; skipped when run on its own.
TEST_F(RegistryStore_, ChildProcessRole) {
    const char* config = std::getenv("VESSARO_REGISTRY_CHILD_CONFIG");
    if (!config) GTEST_SKIP() << "runs only as the child of WritersInTwoProcessesSeeEachOther";
    // SetUp has just pointed the child at a scratch directory of its own. This must be turned to
    // the parent's before the first RegistryStore() call.
    setenv("XDG_CONFIG_HOME", config, 1);
    EXPECT_EQ(RegistryStore().ReadValue("Software\\Vessaro", "From parent")->text, "hello");
    RegistryStore().WriteInteger("Software\\Vessaro", "From child", 42);
}

TEST_F(RegistryStore_, WritersInTwoProcessesSeeEachOther) {
    RegistryStore().WriteString("Software\\Vessaro", "From parent", "hello");
    // The parent's store has now seen the file without the child's value and must notice the
    // change later.
    EXPECT_FALSE(RegistryStore().ValueExists("Software\\Vessaro", "From child"));

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> arguments = {self, "--gtest_filter=RegistryStore_.ChildProcessRole"};
    std::vector<char*> argv;
    // argv points into the strings of arguments, which must stay unchanged until the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    setenv("VESSARO_REGISTRY_CHILD_CONFIG", config_.Path().c_str(), 1);
    pid_t child = 0;
    const int started = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ);
    // Removed right after the spawn, so that ChildProcessRole is still skipped if it runs in the
    // parent itself.
    unsetenv("VESSARO_REGISTRY_CHILD_CONFIG");
    ASSERT_EQ(started, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // A skipped test exits with 0 too; only the value read below proves that the child did its
    // work.
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child process failed";

    const std::optional<TqsRegistryValue> fromChild = RegistryStore().ReadValue("software\\vessaro", "from child");
    ASSERT_TRUE(fromChild.has_value());
    EXPECT_EQ(fromChild->number, 42);
}

}  // namespace
