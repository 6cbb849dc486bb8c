// Keyword files: the keywords of topic files split, sorted and written as
// records in padded blocks; block boundaries; texts cut to their length
// byte; reading a file back.

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/host/ui_host.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/tests/scratch_directory.h"
#include "foundation/tests/tree_builder.h"
#include "output/keywords/delphi_help_keywords.h"
#include "output/keywords/file_size_calculator.h"
#include "output/keywords/keyword_file_reader.h"
#include "output/keywords/padded_block_file.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

// Keeps the user warnings so that a test can count them.
class TWarningLogger : public TqsLogger {
public:
    void LogUserWarning(const std::string& text) override { warnings.push_back(text); }
    std::vector<std::string> warnings;
};

// Loading topic files needs the markup parser registered, and the host set here is one without
// output.
struct KeywordFile : ::testing::Test {
    ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
    void SetUp() override {
        RegisterMarkupParser();
        host.SetOutput(nullptr);
        SetUIHost(&host);
    }
    // The host is a member of the fixture, so the global pointer to it is cleared before it is
    // destroyed.
    void TearDown() override { SetUIHost(nullptr); }

    // Wraps the topics in the root element and gives back the path of the file written.
    std::string TopicFile(const std::string& name, const std::string& topics) {
        return scratch.Write(name, "<QSHelpSource>" + topics + "</QSHelpSource>");
    }
};

// One line of text per record, so that a failed comparison shows the records themselves. Any kind
// other than B is listed as K.
std::string Listed(const std::vector<TqsDelphiHelpKeyword>& records) {
    std::string text;
    for (const TqsDelphiHelpKeyword& r : records)
        text += std::string(r.Kind == TqsDelphiHelpKeyword::kBKeyword ? "B " : "K ") + r.Keyword + " | " +
                r.TopicTitle + " | " + r.TopicID + "\n";
    return text;
}

TEST_F(KeywordFile, TopicsGiveSortedRecordsBKeywordsFirst) {
    TqsDelphiHelpKeywords keywords;
    keywords.AddTopicFile(TopicFile("a.topics",
                                    "<Topic ID=\"T1\" Title=\"One\" K=\"zeta; Alpha ;\" B=\"beta\"><P>x</P></Topic>"
                                    "<TopicBook><Topic ID=\"T2\" Title=\"Two\" K=\"alpha;;mid\"/></TopicBook>"));
    keywords.AddTopicFile(TopicFile("b.topics", "<Topic ID=\"T3\" Title=\"Three\" B=\"Able\"/>"));
    const std::string file = scratch.File("help.KWF");
    keywords.WriteKeywordFile(file);
    // "Able" comes from the second file, so the sort runs over all files together. "Alpha" and
    // "alpha" are equal without case and keep the order added, T1 before T2. The blank piece after
    // "Alpha ;" and the one in "alpha;;mid" give no record.
    EXPECT_EQ(Listed(ReadKeywordFile(file)),
              "B Able | Three | T3\n"
              "B beta | One | T1\n"
              "K Alpha | One | T1\n"
              "K alpha | Two | T2\n"
              "K mid | Two | T2\n"
              "K zeta | One | T1\n");
    const std::string bytes = ReadFileBytes(file);
    ASSERT_EQ(bytes.size(), 8192u);
    // 1 + 4 for the keyword, 1 for the kind, 1 + 5 for the title and 1 + 2 for the id make 15
    // bytes. The literal is split after \x04 because the "A" of "Able" would otherwise be read as
    // another hex digit.
    EXPECT_EQ(bytes.substr(0, 15), std::string("\x04" "Able" "\x01" "\x05" "Three" "\x02" "T3", 15));
    // All records lie in the first block without gaps, so the sum of their sizes is where the
    // padding starts.
    std::size_t used = 0;
    for (const TqsDelphiHelpKeyword& record : ReadKeywordFile(file)) used += record.Record().size();
    EXPECT_EQ(bytes.find_first_not_of('\0', used), std::string::npos);
}

TEST_F(KeywordFile, ABuildWithoutKeywordsIsOneBlockOfZeros) {
    TqsDelphiHelpKeywords keywords;
    keywords.AddTopicFile(TopicFile("a.topics", "<Topic ID=\"T\" Title=\"No keywords\"/>"));
    const std::string file = scratch.File("empty.kwf");
    keywords.WriteKeywordFile(file);
    // The calculator counts one block even without records, and the reader takes its leading zero
    // byte as the end of the block.
    EXPECT_EQ(ReadFileBytes(file), std::string(8192, '\0'));
    EXPECT_TRUE(ReadKeywordFile(file).empty());
}

// Records of 8192 bytes fill one block; one byte more starts a second.
TEST_F(KeywordFile, RecordsNeverCrossABlockBoundary) {
    for (const int extra : {0, 1}) {
        TqsDelphiHelpKeywords keywords;
        // 31 records of 259 bytes (255-byte title) and one to make up the rest.
        const std::string title(255, 't');
        // A letter and three digits make every keyword 4 bytes long, so the records have the same
        // size in whatever order they are sorted. The "zzzz" added below has to sort last, as its
        // record is the one that meets the boundary.
        for (int i = 0; i < 31; ++i) keywords.AddTopicKeywords(title, "", std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i + 100), "");
        // 31 * (4 + 255 + 4) = 8153; the last record fills 39 (+extra) bytes.
        keywords.AddTopicKeywords(std::string(35 - 4 + extra, 'x'), "", "zzzz", "");
        const std::string file = scratch.File("blocks" + std::to_string(extra) + ".KWF");
        keywords.WriteKeywordFile(file);
        const std::string bytes = ReadFileBytes(file);
        const auto records = ReadKeywordFile(file);
        // The empty ids end each record in a zero length byte. The reader takes it as part of the
        // record and not as padding, so all 32 come back.
        ASSERT_EQ(records.size(), 32u);
        if (extra == 0) {
            EXPECT_EQ(bytes.size(), 8192u);
            // The last two bytes of the 31-byte title and the zero length byte of the empty id end
            // exactly at 8192.
            EXPECT_EQ(bytes.substr(8189), std::string("xx\0", 3));
        } else {
            ASSERT_EQ(bytes.size(), 16384u);
            // The last record now has 40 bytes and only 39 are left, so these become zeros and the
            // record opens the second block.
            EXPECT_EQ(bytes.substr(8153, 39), std::string(39, '\0'));
            EXPECT_EQ(bytes.substr(8192, 5), "\x04zzzz");
            // 35 - 4 + 1 = 32 bytes of title.
            EXPECT_EQ(records.back().TopicTitle, std::string(32, 'x'));
        }
    }
}

TEST_F(KeywordFile, LongTextsAreCutToTheirLengthByteWithAWarning) {
    TWarningLogger logger;
    LoggerScope scope(logger);
    TqsDelphiHelpKeywords keywords;
    // 254 ASCII bytes and then "é" in UTF-8: one byte in the file.
    const std::string title = std::string(254, 'a') + "\xC3\xA9" + "tail";
    keywords.AddTopicKeywords(title, "ID", std::string(300, 'k'), "");
    ASSERT_EQ(keywords.KKeywords().size(), 1u);
    EXPECT_EQ(keywords.KKeywords()[0].Keyword, std::string(255, 'k'));
    // The conversion comes before the cut: 254 + 1 + 4 = 259 bytes in Windows-1252, of which the
    // first 255 still include the "é". Cutting the UTF-8 text first would have lost it.
    EXPECT_EQ(keywords.KKeywords()[0].TopicTitle, std::string(254, 'a') + "\xE9");
    // One warning for the title and one for the keyword; the id fits.
    EXPECT_EQ(logger.warnings.size(), 2u);
    keywords.WriteKeywordFile(scratch.File("cut.KWF"));
    EXPECT_EQ(ReadKeywordFile(scratch.File("cut.KWF"))[0].Keyword.size(), 255u);
}

TEST_F(KeywordFile, UTF8TextIsWrittenInWindows1252) {
    TqsDelphiHelpKeywords keywords;
    // "café", "€" (Windows-1252 has it), a character it lacks, and bytes
    // that are Windows-1252 already.
    keywords.AddTopicKeywords("Caf\xC3\xA9 \xE2\x82\xAC", "IDH_Caf\xC3\xA9", "\xE4\xB8\xAD;\xE9t\xE9", "caf\xC3\xA9");
    keywords.WriteKeywordFile(scratch.File("utf8.KWF"));
    const auto records = ReadKeywordFile(scratch.File("utf8.KWF"));
    ASSERT_EQ(records.size(), 3u);
    // The B keyword comes first, and title and id are converted just as the keyword is.
    EXPECT_EQ(records[0].Keyword, "caf\xE9");
    EXPECT_EQ(records[0].TopicTitle, "Caf\xE9 \x80");
    EXPECT_EQ(records[0].TopicID, "IDH_Caf\xE9");
    // The character Windows-1252 lacks has three bytes in UTF-8 but becomes a single "?".
    EXPECT_EQ(records[1].Keyword, "?");
    EXPECT_EQ(records[2].Keyword, "\xE9t\xE9");
}

TEST(KeywordFileCut, SplitsNoUTF8SequenceButAnyOtherBytes) {
    const struct {
        std::string text;
        std::size_t maximum;
        std::string cut;
    } cases[] = {
        {"abcdef", 4, "abcd"},
        {"ab\xC3\xA9", 3, "ab"},
        {"ab\xE2\x82\xAC", 4, "ab"},
        {"ab\xE2\x82\xAC", 5, "ab\xE2\x82\xAC"},
        {"a\xF0\x9F\x98\x80", 4, "a"},
        // Windows-1252 bytes are no sequence: cut where the length says.
        {"\xE9" "A\x80\x80", 2, "\xE9" "A"},
        {"ab\x80\x80", 3, "ab\x80"},
    };
    // In the four-byte case the cut at 4 falls on the last byte; three steps back lead to F0 at 1,
    // and 1 + 4 = 5 passes the cut, so only "a" stays. In "ab" 80 80 the walk back ends at "b",
    // which starts no sequence, so the cut stays at 3.
    for (const auto& c : cases) EXPECT_EQ(CutToLength(c.text, c.maximum), c.cut) << c.text;
}

TEST(PaddedBlocks, CalculatorAndGeneratorAgreeAndTrace) {
    // Records only the lines written through WriteLine; the other calls do nothing.
    struct TServer : ITracepaneServer {
        void WriteLine(const std::string& text) override { lines.push_back(text); }
        void Operation8() override {}
        void Operation9(const std::string&, int) override {}
        void Operation10() override {}
        void WriteStamped(const std::string&) override {}
        void WriteInContext(const std::string&) override {}
        int GetMajorVersion() override { return TL1Tracepane::kRequiredMajorVersion; }
        void EnterSection(const std::string&) override {}
        void LeaveSection(const std::string&) override {}
        std::vector<std::string> lines;
    };
    auto server = std::make_shared<TServer>();
    IntfPtr<IL1InternalTracepane> tracepane(new TL1Tracepane(server));
    // Drops whatever was traced while the tracepane was set up, so the comparison below sees only
    // the calculator and the generator.
    server->lines.clear();
    ScratchDirectory scratch;
    TL1FileSizeCalculator calculator(tracepane.get());
    calculator.BeginCalculation(8);
    for (const int length : {5, 3, 4, 5}) calculator.AddRecord(length);
    // 5 + 3 fill the first block, 4 opens the second, and the last 5 does not fit into the 4 bytes
    // left there, so there are three blocks of 8.
    EXPECT_EQ(calculator.TotalSize(), 24);
    EXPECT_THROW(calculator.AddRecord(9), EFileError);
    {
        TL1FileGenerator_PaddedBlocks file(scratch.File("p.bin"), 8, calculator.TotalSize(), tracepane.get());
        for (const char* record : {"aaaaa", "bbb", "cccc", "ddddd"}) file.WriteRecord(record);
        // The record is refused before the current block is touched, so Close still writes the
        // four good records.
        EXPECT_THROW(file.WriteRecord("123456789"), EFileError);
        file.Close();
    }
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(scratch.Read("p.bin"), std::string("aaaaabbbcccc\0\0\0\0ddddd\0\0\0", 24));
    // The first block is full after "bbb" but is written only when "cccc" arrives, hence a padding
    // of 0. "ddddd" then pushes out the second block with 4, and Close the third with 3.
    EXPECT_EQ(server->lines, (std::vector<std::string>{"BeginCalculation", "PadRestOfBlock", "Num bytes to pad: 0",
                                                      "PadRestOfBlock", "Num bytes to pad: 4", "PadRestOfBlock",
                                                      "Num bytes to pad: 3"}));
    // More than the size given: refused, and without Close the target stays as it was.
    {
        TL1FileGenerator_PaddedBlocks file(scratch.File("p.bin"), 8, 8);
        file.WriteRecord("aaaaa");
        // "bbbb" does not fit into the 3 bytes left, so the first block is written out. A second
        // one would pass the announced 8 bytes, and the record is refused.
        EXPECT_THROW(file.WriteRecord("bbbb"), EFileError);
    }
    // Still the 24 bytes of the file closed above.
    EXPECT_EQ(scratch.Read("p.bin").size(), 24u);
    // 12 is no multiple of the block size 8.
    EXPECT_THROW(TL1FileGenerator_PaddedBlocks(scratch.File("q.bin"), 8, 12), EAssertionFailed);
}

TEST(KeywordFileReader, RefusesWhatIsNoKeywordFile) {
    ScratchDirectory scratch;
    // Records of 364 bytes: 22 fit, the title of the 23rd runs past the block.
    const std::string broken(8192, 'x');
    const struct {
        std::string name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"short.KWF", "abc", "Not a keyword file of 8192-byte blocks (3 bytes): "},
        {"broken.KWF", broken, "Record runs past its block at offset 8131 in keyword file: "},
    };
    // Each "x" read as a length is 120, so a record takes 4 + 3 * 120 = 364 bytes and the 23rd
    // starts at 22 * 364 = 8008. Its keyword ends before 8129, kind and title length follow, and
    // the title would run from 8131 to 8251, past 8192.
    for (const auto& c : cases) {
        const std::string file = scratch.Write(c.name, c.bytes);
        try {
            ReadKeywordFile(file);
            // Reached only when the reader throws nothing.
            ADD_FAILURE() << c.name;
        } catch (const EFileError& e) {
            EXPECT_EQ(e.Message(), c.message + file);
        }
    }
}

// The sample the tool's check reads, written again byte for byte.
TEST_F(KeywordFile, TheSampleIsWrittenAsItsGoldenFile) {
    // The variable must name the directory holding Sample.topics and Sample.KWF. Without it the
    // test fails and is not skipped.
    const char* data = std::getenv("VESSARO_TEST_DATA");
    ASSERT_TRUE(data);
    TqsDelphiHelpKeywords keywords;
    keywords.AddTopicFile(std::string(data) + "/Sample.topics");
    keywords.WriteKeywordFile(scratch.File("Sample.KWF"));
    // Comparing whole files covers the sort order, the text conversion and the padding at once.
    EXPECT_EQ(scratch.Read("Sample.KWF"), ReadFileBytes(std::string(data) + "/Sample.KWF"));
}

// Topic elements end the search: one inside another (built here, the schema
// does not allow it) gives nothing; any other element passes it on.
TEST(KeywordCollection, ATopicInsideATopicGivesNoKeywords) {
    using testing_support::TE;
    const TSGML_DTD& schema = TheHelpSourceDTD();
    // The EventTopic sits inside a TopicBook to show that the search goes down through elements
    // that are no topics.
    auto root = TE(schema, "QSHelpSource", {},
                   TE(schema, "ClassTopic", {{"ID", "C"}, {"Title", "Class"}, {"K", "outer"}},
                      TE(schema, "Topic", {{"ID", "Inner"}, {"K", "inner"}})),
                   TE(schema, "TopicBook", {}, TE(schema, "EventTopic", {{"ID", "E"}, {"B", "event"}})));
    TqsDelphiHelpKeywords keywords;
    keywords.CollectKeywords(root.get());
    // The K list is put first here, unlike in a written file. The EventTopic has no Title, which
    // leaves the gap between the bars empty.
    EXPECT_EQ(Listed(keywords.KKeywords()) + Listed(keywords.BKeywords()), "K outer | Class | C\nB event |  | E\n");
}

}  // namespace
}  // namespace vessaro
