// The script provider over our own sections file and the help-source
// schema: the tags' codes, the tag around a position, installed scripts
// first, each name tried once, and a broken sections file that stops nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editors/memo/memo_routines.h"
#include "editors/memo/syntax_memo.h"
#include "editors/schemas/script_provider.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"

namespace vessaro {
namespace {

// Collects user warnings so that a test can count and read them. It is declared before the
// LoggerScope that installs it and therefore outlives that scope.
class WarningLogger : public TqsLogger {
public:
    void LogUserWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// The source tree's resources, where our Sections.txt lives.
const std::string kResources = "../../../resources/";

// Hooks that know a single schema. The directory is copied into its hook, but the counter is kept
// as a bare pointer, so it must outlive every provider using these hooks.
ScriptProviderHooks HelpSourceHooks(const std::string& directory, int* schemaLookups = nullptr) {
    ScriptProviderHooks hooks;
    hooks.programDirectory = [directory] { return directory; };
    hooks.findSchema = [schemaLookups](const std::string& name) -> TSGML_DTD* {
        // Counted before the name is compared, so lookups that find nothing count too.
        if (schemaLookups) ++*schemaLookups;
        return SameText(name, "QSHelpSource") ? &TheHelpSourceDTD() : nullptr;
    };
    // A fixed time keeps the generated script independent of when the test runs.
    hooks.clock = [] { return std::time_t(0); };
    return hooks;
}

class ScriptProviderTest : public testing::Test {
protected:
    void SetUp() override { RegisterMarkupParser(); }
};

TEST_F(ScriptProviderTest, HelpSourceScriptColoursTagsNamesAndAttributes) {
    TqsSyntaxMemoScriptProvider provider(HelpSourceHooks(kResources));
    IntfPtr<TqsScriptParser> parser = provider.GetParser("QSHelpSource");
    ASSERT_TRUE(parser);
    const std::string text = "<Topic ID=\"x\">t</Topic>";
    // There is one code per byte. The opening tag takes offsets 0 to 13, with Topic at 1 to 5 and
    // ID at 7 and 8; the t is at 14, and the closing tag takes 15 to 22.
    std::vector<int> codes = parser->TokenCodes(text);
    const int topicCode = parser->Script().defines.at("ht_TAGNAME_Topic");
    const int attributeCode = parser->Script().defines.at("ht_ATTRIBUTENAME");
    EXPECT_GE(topicCode, 60);
    EXPECT_EQ(codes[0], 22);
    EXPECT_EQ(codes[1], topicCode);
    EXPECT_EQ(codes[5], topicCode);
    EXPECT_EQ(codes[7], attributeCode);
    EXPECT_EQ(codes[8], attributeCode);
    EXPECT_EQ(codes[13], 23);
    EXPECT_EQ(codes[15], 22);
    // Both characters of "</" carry the tag start code 22, so the name of the closing tag begins
    // at 17.
    EXPECT_EQ(codes[16], 22);
    EXPECT_EQ(codes[17], topicCode);
    EXPECT_EQ(codes[22], 23);
    EXPECT_EQ(parser->Script().ClassOf(topicCode), "ht_TAGNAME");

    TqsSyntaxMemo memo;
    memo.LoadFromBytes(text);
    memo.SetParser(IntfPtr<IqsSyntaxMemoParser>(parser));
    // Start values of -1 cannot be mistaken for a found tag. The 22 and 23 passed below are the
    // tag start and tag end codes checked above.
    int start = -1, end = -1;
    EXPECT_TRUE(FindTagAroundPosition(memo, 19, 22, 23, start, end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 13);
}

TEST_F(ScriptProviderTest, AnInstalledScriptWinsAndEachNameIsTriedOnce) {
    int schemaLookups = 0, installedLookups = 0;
    ScriptProviderHooks hooks = HelpSourceHooks(kResources, &schemaLookups);
    IntfPtr<TqsScriptParser> installed = CompileScriptParser("qshelpsource", "#define t 1\nTOKENS\nt 'x'\n");
    // Captures the counter and the parser by reference; both are declared before the provider and
    // so outlive it.
    hooks.installedParser = [&](const std::string& name) {
        ++installedLookups;
        return SameText(name, "QSHELPSOURCE") ? installed : IntfPtr<TqsScriptParser>();
    };
    TqsSyntaxMemoScriptProvider provider(hooks);
    EXPECT_EQ(provider.GetParser("QSHelpSource").get(), installed.get());
    EXPECT_EQ(schemaLookups, 0);
    EXPECT_FALSE(provider.GetParser("NoSuchType"));
    EXPECT_FALSE(provider.GetParser("nosuchtype"));
    // Installed scripts are asked on every call: once for QSHelpSource and once for each spelling
    // of the unknown name. The schema lookup ran only for the first spelling, because the failed
    // name is remembered without regard to case.
    EXPECT_EQ(installedLookups, 3);
    EXPECT_EQ(schemaLookups, 1);
}

TEST_F(ScriptProviderTest, ABrokenSectionsFileWarnsAndTheDocumentStillOpensUncoloured) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("vessaro-sections-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    std::ifstream in(kResources + "Sections.txt", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string sections((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Should the line no longer be in Sections.txt, find returns npos and replace throws, so the
    // test cannot go on with an intact file.
    sections.replace(sections.find("ht_TAGSTART               (+[ss_INTAG])"), 40, "ht_TAGSTART               (+[ss_NOWHERE])");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the provider reads it.
    std::ofstream(directory / "Sections.txt", std::ios::binary) << sections;

    WarningLogger logger;
    LoggerScope scope(logger);
    int schemaLookups = 0;
    TqsSyntaxMemoScriptProvider provider(HelpSourceHooks(directory.string() + "/", &schemaLookups));
    EXPECT_FALSE(provider.GetParser("QSHelpSource"));
    EXPECT_TRUE(provider.WasTried("qshelpsource"));
    // ASSERT rather than EXPECT, because the first warning is read next.
    ASSERT_EQ(logger.warnings.size(), 1u);
    const std::string& warning = logger.warnings[0];
    EXPECT_NE(warning.find("\"QSHelpSource\""), std::string::npos) << warning;
    EXPECT_NE(warning.find("Sections.txt"), std::string::npos) << warning;
    // The token field is 26 characters wide and "(+[" takes columns 27 to 29, so the undefined
    // name starts at column 30.
    EXPECT_NE(warning.find("column 30"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"ss_NOWHERE\" is not defined"), std::string::npos) << warning;
    EXPECT_FALSE(provider.GetParser("QSHelpSource"));
    EXPECT_EQ(schemaLookups, 1);

    TqsSyntaxMemo memo;
    memo.LoadFromBytes("<Topic>t</Topic>");
    // The parser is null here: the memo must keep its text and report code 0.
    memo.SetParser(IntfPtr<IqsSyntaxMemoParser>(provider.GetParser("QSHelpSource")));
    EXPECT_EQ(memo.TokenCodeAt(0), 0);
    EXPECT_EQ(memo.LineText(0), "<Topic>t</Topic>");
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace vessaro
