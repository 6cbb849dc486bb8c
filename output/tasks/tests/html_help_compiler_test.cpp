// The HTML Help compiler run on a copy of the help project: split pages,
// the index of keyword objects (or the author's own) and aliased map ids in
// the compiled file; a failed compile leaves no help file. The compiles
// need chmcmd and chmls (Debian package fp-utils) and are skipped without
// them.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "output/tasks/help_page_objects.h"
#include "output/tasks/html_help_compiler.h"
#include "output/tasks/html_help_input.h"
#include "project/compilers/compiler_process.h"

using namespace vessaro;

namespace {

namespace fs = std::filesystem;

// Checks the way from a help page to a compiled help file, first in pieces and then whole.
// SplitHelpPage cuts the sample page at its objects, StandAlonePage and ContainerPage turn the
// parts back into pages, and WriteCompilerInput prepares the project copy that the compiler reads.
// The fixture's tests then run CompileHTMLHelp on a scratch project and look inside the result by
// running chmls, so they judge what a reader of the help file would get. They also check what is
// left on disk: the project's own files, the kept input and the previous help file.
bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "";
    std::size_t at = 0;
    // Walks the PATH entries between colons. For "/bin:/usr/bin" the first round takes "/bin" and
    // sets at to 5; the second finds no colon, takes the rest and ends the loop.
    while (at <= directories.size()) {
        const std::size_t end = directories.find(':', at);
        const std::string directory = directories.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Empty entries are skipped, and a file counts by existing; whether it may be executed is
        // not checked.
        if (!directory.empty() && fs::exists(fs::path(directory) / name)) return true;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return false;
}

// Marks the start of a new page: what follows it, up to the next such object or the end of the
// body, belongs to the named file.
std::string SplitObject(const std::string& file, const std::string& title) {
    return "<OBJECT type=\"application/x-oleobject\" classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">\n"
           "<param name=\"New HTML file\" value=\"" + file + "\">\n<param name=\"New HTML title\" value=\"" + title +
           "\">\n</OBJECT>\n";
}

// Has the same classid as SplitObject, so only the parameter names tell the two apart. The tag
// case and the single quotes differ from SplitObject, which makes the sample page exercise both
// spellings.
std::string KeywordObject(const std::string& keyword) {
    return "<Object type=\"application/x-oleobject\" classid=\"clsid:1e2a7bd0-dab9-11d0-b93a-00c04fc99f9e\">"
           "<PARAM NAME='Keyword' VALUE='" + keyword + "'></Object>\n";
}

// Splits into four parts: the text before the first object, then three topics with one keyword
// each. Several tests search for the words Start, First, Second and Third to see where a part
// ended up, so each has to stay unique in the page.
const std::string kPage = "<html><head><title>Sample</title><style>p { color: red; }</style></head>"
                          "<body bgcolor=\"#FFFFCC\">\n<p>Start</p>\n" +
                          SplitObject("topic_one.htm", "One") + KeywordObject("Alpha") + "<p>First</p>\n" +
                          SplitObject("topic_two.htm", "Two") + KeywordObject("Beta") + "<p>Second</p>\n" +
                          SplitObject("topic_three.htm", "Three") + KeywordObject("Gamma") + "<p>Third</p>\n" +
                          "</body></html>\n";

class CompileWarnings final : public TqsBaseLogger {
public:
    void Log(const std::string& text, LogEntryKind kind) override {
        if (kind == LogEntryKind::UserWarning) texts.push_back(text);
    }
    std::vector<std::string> texts;
};

TEST(HelpPageObjects, APageSplitsAtItsObjectsWithTheirKeywords) {
    const std::vector<THelpPagePart> parts = SplitHelpPage(kPage);
    // An assertion that stops the test, because the checks below index up to parts[3].
    ASSERT_EQ(parts.size(), 4u);
    // An empty file name marks the text before the first object, which stays with the page itself.
    EXPECT_EQ(parts[0].FileName, "");
    EXPECT_NE(parts[0].Text.find("Start"), std::string::npos);
    EXPECT_EQ(parts[1].FileName, "topic_one.htm");
    EXPECT_EQ(parts[1].Title, "One");
    EXPECT_EQ(parts[1].Keywords, std::vector<std::string>{"Alpha"});
    EXPECT_NE(parts[1].Text.find("First"), std::string::npos);
    EXPECT_EQ(parts[1].Text.find("Second"), std::string::npos);
    EXPECT_EQ(parts[3].Keywords, std::vector<std::string>{"Gamma"});
    // The last part ends where the body does.
    EXPECT_EQ(parts[3].Text.find("</body>"), std::string::npos);
}

TEST(HelpPageObjects, ASplitPageKeepsTheHeadAndBodyOfItsPage) {
    const std::vector<THelpPagePart> parts = SplitHelpPage(kPage);
    // The head and the body tag lie in the first part, so the frame is taken from there, whichever
    // topic is being written. Only the title changes, here from Sample to Two.
    const std::string page = StandAlonePage(parts[2], FrameOf(parts[0]));
    EXPECT_EQ(page.find("<html><head><title>Two</title><style>p { color: red; }</style></head><body bgcolor=\"#FFFFCC\">"),
              0u)
        << page;
    EXPECT_NE(page.find("Second"), std::string::npos);
    EXPECT_EQ(page.find("Start"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // Without a head to take, the page gets one of its own.
    const std::string bare = StandAlonePage(parts[2], FrameOf(THelpPagePart{}));
    EXPECT_NE(bare.find("<title>Two</title>"), std::string::npos);
    EXPECT_NE(bare.find("charset=utf-8"), std::string::npos);
}

TEST(HelpPageObjects, TheContainerKeepsItsFirstPartOnly) {
    const std::vector<THelpPagePart> parts = SplitHelpPage(kPage);
    // The first part ends at the first object and so has no closing tags of its own; the container
    // has to add them.
    const std::string container = ContainerPage(parts[0]);
    EXPECT_NE(container.find("Start"), std::string::npos);
    for (const char* topic : {"First", "Second", "Third"}) EXPECT_EQ(container.find(topic), std::string::npos) << topic;
    EXPECT_NE(container.find("</html>"), std::string::npos);
}

TEST(HelpPageObjects, APageWithoutObjectsIsOnePart) {
    const std::vector<THelpPagePart> parts = SplitHelpPage("<html><body>Text</body></html>");
    ASSERT_EQ(parts.size(), 1u);
    // An unsplit page keeps its text whole, closing tags included, unlike the last part of a split
    // page.
    EXPECT_EQ(parts[0].Text, "<html><body>Text</body></html>");
    EXPECT_TRUE(parts[0].Keywords.empty());
}

// The compiler's input keeps an index file the author names; the pages'
// keywords make one only for a project without.
TEST(HtmlHelpInput, AnIndexFileOfTheAuthorIsKeptElseOneIsMade) {
    for (const bool own : {true, false}) {
        testing_support::ScratchDirectory scratch;
        scratch.Write("page.htm", kPage);
        // Written in both rounds, though only the first project names it. In the second round it
        // must still reach the input folder without being taken as the index.
        scratch.Write("Own.hhk", "the author's index");
        const std::string project = scratch.Write(
            "Lib.hhp", std::string("[OPTIONS]\r\n") + (own ? "Index file=Own.hhk\r\n" : "") + "[FILES]\r\npage.htm\r\n");
        const TCompilerInput input = WriteCompilerInput(project, scratch.File(".input"), scratch.Path());
        // Read takes a name relative to the scratch folder, so the path of the project copy is
        // converted first.
        const std::string copy = scratch.Read(fs::relative(input.Project, scratch.Path()).string());
        const std::string index = own ? "Own.hhk" : "Lib.hhk";
        EXPECT_NE(copy.find("Index file=" + index), std::string::npos) << copy;
        // The made index is named after the project, Lib.hhp giving Lib.hhk, and it must not
        // appear beside an index the author chose.
        EXPECT_EQ(fs::exists(scratch.File(".input/Lib.hhk")), !own);
        EXPECT_EQ(scratch.Read(".input/Own.hhk"), "the author's index");
    }
}

class HtmlHelpCompiler : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests need no check of their own
    // for these two programs.
    void SetUp() override {
        if (!HaveProgram(kDefaultHTMLHelpCompiler) || !HaveProgram("chmls"))
            GTEST_SKIP() << "chmcmd and chmls (fp-utils) are not installed";
        scratch.Write("page.htm", kPage);
        // The first three names match pages that exist only after the split. no_page matches none,
        // so compiles that use this map warn about one id left out.
        scratch.Write("map.h", "#define topic_one 1001\n#define topic_two 1002\n#define topic_three 1003\n"
                               "#define no_page 1004\n");
    }
    // The entries are pasted in directly before [MAP], so each one, the last included, must end
    // with a line break. The default topic is itself a page that only the split creates.
    std::string WriteProject(const std::string& files) {
        return scratch.Write("Lib.hhp", "[OPTIONS]\r\nTitle=Fixture\r\nDefault topic=topic_one.htm\r\n[FILES]\r\n" +
                                            files + "[MAP]\r\n#include map.h\r\n");
    }
    // The names the compiled help file holds, as chmls lists them.
    std::vector<std::string> HeldNames() {
        const TCompilerRun list = RunCompilerProcess({"chmls", "-n", "list", scratch.File("Lib.chm")}, scratch.Path(), {});
        EXPECT_EQ(list.ExitCode, 0) << list.Output;
        std::vector<std::string> names;
        std::istringstream lines(list.Output);
        // Only lines that start with a slash are names; the rest of the listing is passed over.
        // Trailing blanks and carriage returns are cut: in "/page.htm \r" the last character kept
        // is at index 8, giving the 9 characters of "/page.htm".
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] == '/') names.push_back(line.substr(0, line.find_last_not_of("\r ") + 1));
        return names;
    }
    // Takes the name without its leading slash, unlike the names from HeldNames. The extracted
    // copy is removed again, so a later call cannot read an older result.
    std::string Extract(const std::string& name) {
        const TCompilerRun run = RunCompilerProcess(
            {"chmls", "extract", scratch.File("Lib.chm"), "/" + name, scratch.File("extracted")}, scratch.Path(), {});
        EXPECT_EQ(run.ExitCode, 0) << run.Output;
        std::string text = scratch.Read("extracted");
        fs::remove(scratch.File("extracted"));
        return text;
    }
    testing_support::ScratchDirectory scratch;
    CompileWarnings warnings;
    // Must stay below warnings: members are destroyed in reverse order, so the logger outlives the
    // scope that refers to it.
    LoggerScope logging{warnings};
};

TEST_F(HtmlHelpCompiler, CompilesSplitPagesIndexAndAliasedMap) {
    const std::string project = WriteProject("page.htm\r\n");
    const std::string before = scratch.Read("Lib.hhp");
    CompileHTMLHelp(kDefaultHTMLHelpCompiler, project, scratch.File("Lib.chm"), scratch.Path());
    ASSERT_GT(fs::file_size(scratch.File("Lib.chm")), 0u);
    const std::vector<std::string> names = HeldNames();
    // Counting instead of searching also catches a page that was compiled in twice. Lib.hhk is
    // there because the project names no index and one is made from the keywords.
    for (const char* name : {"/page.htm", "/topic_one.htm", "/topic_two.htm", "/topic_three.htm", "/Lib.hhk"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    // A name starting with "/." would mean that a hidden work folder, such as .Lib.compile, had
    // found its way into the help file.
    for (const std::string& name : names) EXPECT_NE(name.substr(0, 2), "/.") << name;
    // Each topic's text is compiled once, in its own page with the page's style.
    const std::string two = Extract("topic_two.htm");
    EXPECT_NE(two.find("Second"), std::string::npos) << two;
    EXPECT_NE(two.find("<style>"), std::string::npos) << two;
    const std::string container = Extract("page.htm");
    EXPECT_EQ(container.find("First"), std::string::npos) << container;
    EXPECT_NE(container.find("Start"), std::string::npos) << container;
    // The author's project is untouched and nothing of the compile is left.
    EXPECT_EQ(scratch.Read("Lib.hhp"), before);
    for (const auto& entry : fs::directory_iterator(scratch.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    EXPECT_FALSE(fs::exists(scratch.File("topic_one.htm")));
    // The id is 1004, no_page in map.h; the other three find their split pages.
    EXPECT_EQ(warnings.texts,
              std::vector<std::string>{"1 help context ids of the map have no page and are left out of the compiled help file."});
}

TEST_F(HtmlHelpCompiler, APageOfAnEarlierCompileNeverReplacesATopic) {
    // Has the same name as a page the split creates. The compile must use the split text and yet
    // leave this file in the project folder as it is.
    scratch.Write("topic_one.htm", "<html><body><p>Old words</p></body></html>");
    CompileHTMLHelp(kDefaultHTMLHelpCompiler, WriteProject("page.htm\r\n"), scratch.File("Lib.chm"),
                    scratch.Path());
    const std::string one = Extract("topic_one.htm");
    EXPECT_NE(one.find("First"), std::string::npos) << one;
    EXPECT_EQ(one.find("Old words"), std::string::npos) << one;
    EXPECT_EQ(scratch.Read("topic_one.htm"), "<html><body><p>Old words</p></body></html>");
}

TEST_F(HtmlHelpCompiler, LeftoversOfAKilledBuildAreRemoved) {
    // Yields a process id that belongs to no running process: the child ends at once and waitpid
    // collects it. Without the wait it would remain as a zombie, and its id would still count as
    // in use.
    const pid_t gone = fork();
    // _exit leaves without running exit handlers or flushing the output buffers copied from the
    // parent, which could otherwise print test output twice.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string stale = "page.htm.tmp" + std::to_string(gone) + "-3";
    // The parent of the test process is alive, so this file stands for one that another build is
    // still writing and must survive.
    const std::string running = "page.htm.tmp" + std::to_string(getppid()) + "-3";
    scratch.Write(stale, "half a page");
    scratch.Write(running, "a page being written");
    // A work folder left by an earlier compile, with a page the present project does not have. If
    // it were reused as it is, topic_four.htm could slip into the help file.
    fs::create_directory(scratch.File(".Lib.compile"));
    scratch.Write(".Lib.compile/topic_four.htm", "<html><body>Four</body></html>");
    scratch.Write(".Lib.compile/Lib.hhp", "[OPTIONS]\r\n[FILES]\r\ntopic_four.htm\r\n");
    CompileHTMLHelp(kDefaultHTMLHelpCompiler, WriteProject("page.htm\r\n"), scratch.File("Lib.chm"),
                    scratch.Path());
    EXPECT_FALSE(fs::exists(scratch.File(stale)));
    EXPECT_TRUE(fs::exists(scratch.File(running)));
    EXPECT_FALSE(fs::exists(scratch.File(".Lib.compile")));
    const std::vector<std::string> names = HeldNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "/topic_four.htm"), 0);
}

TEST_F(HtmlHelpCompiler, ATopicFileTwoPagesSplitIntoIsCompiledOnce) {
    // page.htm comes first in [FILES] and already splits into topic_two.htm, so its text with
    // "Second" wins and this one is dropped with a warning.
    scratch.Write("other.htm", "<html><head><title>Other</title></head><body>\n" + SplitObject("topic_two.htm", "Again") +
                                   "<p>Again</p>\n</body></html>\n");
    CompileHTMLHelp(kDefaultHTMLHelpCompiler, WriteProject("page.htm\r\nother.htm\r\n"), scratch.File("Lib.chm"),
                    scratch.Path());
    const std::vector<std::string> names = HeldNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "/topic_two.htm"), 1);
    EXPECT_NE(Extract("topic_two.htm").find("Second"), std::string::npos);
    // One warning is for the repeated topic file, the other for the map id without a page.
    ASSERT_EQ(warnings.texts.size(), 2u);
    EXPECT_EQ(warnings.texts[0],
              "The page other.htm splits into a file that an earlier page holds: topic_two.htm. Left out of the compiled "
              "help file.");
}

TEST_F(HtmlHelpCompiler, AMissingPageFailsAndLeavesNoHelpFile) {
    const std::string project = WriteProject("page.htm\r\nmissing.htm\r\n");
    try {
        CompileHTMLHelp(kDefaultHTMLHelpCompiler, project, scratch.File("Lib.chm"), scratch.Path());
        FAIL() << "the compile succeeded";
    } catch (const Exception& e) {
        // The message gives the absolute path of the author's project, not that of the copy the
        // compiler was run on.
        EXPECT_NE(e.Message().find("failed on " + fs::absolute(project).lexically_normal().string()), std::string::npos)
            << e.Message();
    }
    EXPECT_FALSE(fs::exists(scratch.File("Lib.chm")));
}

TEST_F(HtmlHelpCompiler, AMissingCompilerIsNamed) {
    const std::string project = WriteProject("page.htm\r\n");
    try {
        CompileHTMLHelp(scratch.File("no-such-compiler"), project, scratch.File("Lib.chm"), scratch.Path());
        FAIL() << "the compile succeeded";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("no-such-compiler"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(fs::exists(scratch.File("Lib.chm")));
}

// A failed compile, or one that never starts, leaves the help file of the
// last good compile as it was.
TEST_F(HtmlHelpCompiler, AFailedCompileKeepsTheLastGoodHelpFile) {
    // The first case starts the compiler and fails on a page that does not exist; the second fails
    // before anything runs.
    const struct {
        std::string program, files;
    } cases[] = {
        {kDefaultHTMLHelpCompiler, "page.htm\r\nmissing.htm\r\n"},
        {scratch.File("no-such-compiler"), "page.htm\r\n"},
    };
    for (const auto& c : cases) {
        const std::string project = WriteProject(c.files);
        // Any bytes will do, since the test only asks whether they are still there after the
        // failure.
        scratch.Write("Lib.chm", "last good");
        EXPECT_THROW(CompileHTMLHelp(c.program, project, scratch.File("Lib.chm"), scratch.Path()), Exception)
            << c.program;
        EXPECT_EQ(scratch.Read("Lib.chm"), "last good") << c.program;
        EXPECT_FALSE(fs::exists(scratch.File(".Lib.compile"))) << c.program;
    }
}

// With a stamp, a compile of the same input leaves the help file as it is,
// the compiler not run; a changed page or a picture a page shows, a help
// file gone or changed, or a compile without a stamp compiles again.
TEST_F(HtmlHelpCompiler, AnInputAsLastCompiledIsNotCompiledAgain) {
    std::string page = kPage;
    // insert changes page itself, so the later change to "Second" starts from the text that
    // already has the picture. The picture sits in the second topic, not in the container.
    scratch.Write("page.htm", page.insert(page.find("<p>Second"), "<img src=\"logo.gif\">"));
    scratch.Write("logo.gif", "GIF89a");
    const std::string project = WriteProject("page.htm\r\n");
    const std::string stamp = scratch.File("cache/HelpCompile.txt");
    // The compiler, counting its runs.
    const std::string counter = scratch.File("runs/count");
    const std::string program = scratch.File("runs/counting-chmcmd");
    fs::create_directory(scratch.File("runs"));
    // Each start of this script adds the 4 bytes of "run" and a line break to the counter, then
    // exec hands over to the real compiler with the same arguments. The size of the counter thus
    // tells whether a compile ran the compiler or was skipped.
    scratch.Write("runs/counting-chmcmd", "#!/bin/sh\necho run >> '" + counter + "'\nexec " +
                                              kDefaultHTMLHelpCompiler + " \"$@\"\n");
    fs::permissions(program, fs::perms::owner_all);
    const auto compile = [&] {
        CompileHTMLHelp(program, project, scratch.File("Lib.chm"), scratch.Path(), scratch.File("cache"));
        EXPECT_TRUE(fs::exists(scratch.File("Lib.chm")));
        return fs::exists(counter) ? fs::file_size(counter) : 0;
    };
    // The first compile leaves the stamp that the cases are measured against.
    std::uintmax_t last = compile();
    // The order matters, as each case starts from the state the one before it left. "nothing
    // changed again", for example, shows that the compile after the changed topic renewed the
    // stamp.
    const struct {
        const char* name;
        std::function<void()> change;
        bool compiled;
    } cases[] = {
        {"nothing changed", [] {}, false},
        {"a topic changed", [&] { scratch.Write("page.htm", page.replace(page.find("Second"), 6, "Changed")); }, true},
        {"nothing changed again", [] {}, false},
        {"the help file gone", [&] { fs::remove(scratch.File("Lib.chm")); }, true},
        {"the help file changed", [&] { scratch.Write("Lib.chm", "another file"); }, true},
        {"a picture a page shows", [&] { scratch.Write("logo.gif", "GIF89a changed"); }, true},
        {"a file no page names", [&] { scratch.Write("map.pas", "(* written at 12:00 *)"); }, false},
        {"the stamp gone", [&] { fs::remove(stamp); }, true},
    };
    for (const auto& c : cases) {
        c.change();
        const std::uintmax_t now = compile();
        EXPECT_EQ(now != last, c.compiled) << c.name;
        last = now;
    }
    EXPECT_NE(Extract("topic_two.htm").find("Changed"), std::string::npos);
}

// The input kept in the cache folder between compiles: a split page that
// came out the same is not written again, one that changed is, what the
// compile did not put there goes, and a folder an earlier compile linked is
// never written through into the project's own.
TEST_F(HtmlHelpCompiler, AKeptInputIsRewrittenWhereItChanged) {
    fs::create_directory(scratch.File("sub"));
    scratch.Write("sub/pic.gif", "GIF89a");
    const std::string project = WriteProject("page.htm\r\n");
    const auto compile = [&] {
        CompileHTMLHelp(kDefaultHTMLHelpCompiler, project, scratch.File("Lib.chm"), scratch.Path(), scratch.File("cache"));
    };
    // Pairs the inode with the modification time in nanoseconds. Replacing the file by a new one
    // changes the inode and writing into it changes the time, so equal pairs mean that the file
    // was left alone.
    const auto stamp = [&](const std::string& name) {
        struct stat file {};
        EXPECT_EQ(::stat(scratch.File("cache/HelpCompileInput/" + name).c_str(), &file), 0) << name;
        return std::pair(file.st_ino, file.st_mtim.tv_nsec + file.st_mtim.tv_sec * 1000000000L);
    };
    compile();
    // As long as no split page belongs in sub, the whole folder is a single link to the project's
    // own.
    ASSERT_TRUE(fs::is_symlink(scratch.File("cache/HelpCompileInput/sub")));
    const auto one = stamp("topic_one.htm");
    const auto two = stamp("topic_two.htm");
    scratch.Write("cache/HelpCompileInput/stale.htm", "<html><body>Stale</body></html>");
    // This link points at the author's page.htm, so the cleanup must remove the link and not what
    // it leads to.
    fs::create_symlink(scratch.File("page.htm"), scratch.File("cache/HelpCompileInput/stale_link.htm"));
    std::string page = kPage;
    page.replace(page.find("Second"), 6, "Changed");
    // Adds a topic whose file lies in sub, the folder that the first compile linked. Writing it
    // through that link would put inner.htm into the project's own folder.
    page.insert(page.find("</body>"), SplitObject("sub/inner.htm", "Inner") + "<p>Inner</p>\n");
    scratch.Write("page.htm", page);
    compile();
    EXPECT_EQ(stamp("topic_one.htm"), one);
    EXPECT_NE(stamp("topic_two.htm"), two);
    EXPECT_NE(scratch.Read("cache/HelpCompileInput/topic_two.htm").find("Changed"), std::string::npos);
    // symlink_status looks at the link itself; a plain exists would follow it and report on the
    // target.
    for (const char* gone : {"stale.htm", "stale_link.htm"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.File(std::string("cache/HelpCompileInput/") + gone)))) << gone;
    EXPECT_FALSE(fs::exists(scratch.File("sub/inner.htm")));
    // The link has given way to a real folder that can hold inner.htm, while the files the project
    // already had there are linked one by one.
    EXPECT_FALSE(fs::is_symlink(scratch.File("cache/HelpCompileInput/sub")));
    EXPECT_TRUE(fs::is_symlink(scratch.File("cache/HelpCompileInput/sub/pic.gif")));
    const std::vector<std::string> names = HeldNames();
    for (const char* name : {"/stale.htm", "/stale_link.htm"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    EXPECT_EQ(std::count(names.begin(), names.end(), "/sub/inner.htm"), 1);
    EXPECT_NE(Extract("topic_two.htm").find("Changed"), std::string::npos);
    // Nothing of the compile beside the project.
    EXPECT_FALSE(fs::exists(scratch.File(".Lib.compile")));
}

// A help file whose names fill several listing chunks lists whole with the
// standard CHM library, which starts at the chunk the directory names.
TEST_F(HtmlHelpCompiler, TheStandardLibraryListsEveryPageOfALargeHelpFile) {
    if (!HaveProgram("enum_chmLib")) GTEST_SKIP() << "enum_chmLib (libchm-bin) is not installed";
    std::string files;
    std::vector<std::string> pages;
    // With 300 names of more than 30 characters each, the listing cannot fit into one chunk.
    for (int i = 0; i < 300; ++i) {
        const std::string page = "Unit_Topic_With_A_Long_Name_" + std::to_string(i) + ".htm";
        scratch.Write(page, "<html><body><p>Page " + std::to_string(i) + "</p></body></html>");
        files += page + "\r\n";
        pages.push_back("/" + page);
    }
    // Written without [MAP], so the warning about an id without a page does not arise and the list
    // of warnings can be required to be empty.
    scratch.Write("Lib.hhp", "[OPTIONS]\r\nTitle=Large\r\n[FILES]\r\n" + files);
    CompileHTMLHelp(kDefaultHTMLHelpCompiler, scratch.File("Lib.hhp"), scratch.File("Lib.chm"), scratch.Path());
    const TCompilerRun list = RunCompilerProcess({"enum_chmLib", scratch.File("Lib.chm")}, scratch.Path(), {});
    ASSERT_EQ(list.ExitCode, 0) << list.Output;
    std::set<std::string> listed;
    std::istringstream lines(list.Output);
    // The name is what follows the tab. With the tab at index 5 in a line ending in "/a.htm", the
    // last letter is at 11, and 11 - 5 gives the 6 characters from the slash on.
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t name = line.find("\t/"); name != std::string::npos)
            listed.insert(line.substr(name + 1, line.find_last_not_of("\r ") - name));
    // A set holds a name once at most, so this finds missing pages but not repeated ones.
    for (const std::string& page : pages) EXPECT_EQ(listed.count(page), 1u) << page;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.texts.empty()) << warnings.texts.front();
}

}  // namespace

TEST_F(HtmlHelpCompiler, NothingOutsideTheProjectsFolderIsReadOrReplaced) {
    // The project's folder is "inner"; a secret and an older help file lie beside it.
    fs::create_directory(scratch.File("inner"));
    scratch.Write("inner/page.htm", kPage);
    scratch.Write("secret.htm", "<html><body>secret</body></html>");
    scratch.Write("victim.chm", "keep");
    // Each case reaches outside through a different entry: listed files by relative and by
    // absolute path, the index, the default topic, an alias, the two includes and finally the help
    // file itself. Listed files and the help file are reported by their full path, the other
    // entries as the project writes them.
    const struct {
        std::string hhp, helpFile, named;
    } cases[] = {
        {"[FILES]\r\npage.htm\r\n../secret.htm\r\n", "inner/Lib.chm", scratch.File("secret.htm")},
        {"[FILES]\r\n" + scratch.File("secret.htm") + "\r\n", "inner/Lib.chm", scratch.File("secret.htm")},
        {"[OPTIONS]\r\nIndex file=../secret.htm\r\n[FILES]\r\npage.htm\r\n", "inner/Lib.chm", "../secret.htm"},
        {"[OPTIONS]\r\nDefault topic=../secret.htm\r\n[FILES]\r\npage.htm\r\n", "inner/Lib.chm", "../secret.htm"},
        {"[FILES]\r\npage.htm\r\n[ALIAS]\r\nx=../secret.htm\r\n", "inner/Lib.chm", "../secret.htm"},
        {"[FILES]\r\npage.htm\r\n[ALIAS]\r\n#include ../secret.htm\r\n", "inner/Lib.chm", "../secret.htm"},
        {"[FILES]\r\npage.htm\r\n[MAP]\r\n#include ../secret.htm\r\n", "inner/Lib.chm", "../secret.htm"},
        {"[FILES]\r\npage.htm\r\n", "victim.chm", scratch.File("victim.chm")},
    };
    for (const auto& c : cases) {
        const std::string project = scratch.Write("inner/Lib.hhp", c.hhp);
        try {
            CompileHTMLHelp(kDefaultHTMLHelpCompiler, project, scratch.File(c.helpFile), scratch.File("inner"));
            ADD_FAILURE() << "compiled " << c.hhp;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find("outside the project's folder " + scratch.File("inner") + ": " + c.named),
                      std::string::npos)
                << e.Message();
        }
        // Checked after each case, though only the last one names this file as its target.
        EXPECT_EQ(scratch.Read("victim.chm"), "keep");
        EXPECT_FALSE(fs::exists(scratch.File("inner/Lib.chm"))) << c.hhp;
    }
}
