// The build record: its text, the recorder of a build's files, and the
// up-to-date check that skips a build when nothing changed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/path_containment.h"
#include "foundation/logging/logger.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry_store.h"
#include "platform/tests/registry_fixture.h"
#include "project/uptodate/build_file_recorder.h"
#include "project/uptodate/build_record.h"
#include "project/uptodate/up_to_date_build.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Moves the path's modification time on by a second.
void Bump(const std::string& path) {
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0) << path;
    timespec times[2] = {status.st_atim, status.st_mtim};
    times[1].tv_sec += 1;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(BuildRecord, TextReadsBackAsTheRecord) {
    BuildRecord record{{"/p/Lib.Q4RProject", {"HTML", "CHM"}, 2, {"/p/Lib.Q4RProject", "/opt/v/system"}},
                       {{false, {FileStampKind::File, 12, 1700000000123456789}, "/p/a b.pas"},
                        {false, {FileStampKind::Directory, 0, 5}, "/p"},
                        {true, {FileStampKind::Missing, 0, 0}, "/p/out/gone.htm"}},
                       {}};
    const std::optional<std::string> text = BuildRecordText(record);
    ASSERT_TRUE(text);
    const std::optional<BuildRecord> back = ParseBuildRecord(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->request, record.request);
    EXPECT_EQ(back->entries, record.entries);
    EXPECT_TRUE(back->errors.empty());
    record.errors = {"a.pas: '=' expected", "two\tlines\r\nhere"};
    const std::optional<BuildRecord> withErrors = ParseBuildRecord(*BuildRecordText(record));
    ASSERT_TRUE(withErrors);
    EXPECT_EQ(withErrors->errors, record.errors);
    EXPECT_EQ(withErrors->entries, record.entries);
    record.settings = {{"Software\\V\\1.0", "Help\tCompiler", ""}, {"K", "", "two\nlines\\"}};
    const std::optional<BuildRecord> withSettings = ParseBuildRecord(*BuildRecordText(record));
    ASSERT_TRUE(withSettings);
    EXPECT_EQ(withSettings->settings, record.settings);
    EXPECT_EQ(withSettings->entries, record.entries);
}

// A record restamped in place reads as the record with those entries'
// stamps changed; a path that is no entry's, or one read back from an
// escape, gives nothing (the caller writes the record anew).
TEST(BuildRecord, ARestampedRecordIsTheRecordWithTheNewStamps) {
    BuildRecord record{{"/p/Lib.Q4RProject", {"HTML"}, 1, {}},
                       {{false, {FileStampKind::Directory, 0, 5}, "/p"},
                        {false, {FileStampKind::File, 12, 1700000000123456789}, "/p/a.pas"},
                        {false, {FileStampKind::File, 7, 3}, "/p/b\\c.pas"},
                        {true, {FileStampKind::File, 9, 4}, "/p/out/a.htm"}},
                       {"a.pas: an error"},
                       {}};
    const std::string text = *BuildRecordText(record);
    const std::optional<BuildRecordView> view = ParseBuildRecordView(text);
    ASSERT_TRUE(view);
    const FileStamp newer{FileStampKind::File, 13, 1700000001000000000};
    const FileStamp folder{FileStampKind::Directory, 0, 6};
    const std::optional<std::string> restamped = RestampedRecordText(text, *view, {{"/p/a.pas", newer}, {"/p", folder}});
    ASSERT_TRUE(restamped);
    record.entries[0].stamp = folder;
    record.entries[1].stamp = newer;
    EXPECT_EQ(*restamped, *BuildRecordText(record));
    EXPECT_FALSE(RestampedRecordText(text, *view, {{"/p/none.pas", newer}}));
    EXPECT_FALSE(RestampedRecordText(text, *view, {{"/p/b\\c.pas", newer}}));
}

TEST(BuildRecord, NamesWithTabsLineBreaksAndBackslashesReadBackAsTheyAre) {
    const std::string names[] = {"/p/a\tb.pas", "/p/new\nline.pas", "/p/cr\r.pas", "/p/back\\slash\\t.pas",
                                 "/p/end\\", "/p/\\\t\n\r"};
    for (const std::string& name : names) {
        const BuildRecord record{{"/p/" + name.substr(3) + ".Q4RProject", {"HT\tML"}, 1, {name}},
                                 {{false, {FileStampKind::File, 1, 2}, name}, {true, {FileStampKind::Missing, 0, 0}, name}},
                                 {name}};
        const std::optional<std::string> text = BuildRecordText(record);
        ASSERT_TRUE(text) << name;
        const std::optional<BuildRecord> back = ParseBuildRecord(*text);
        ASSERT_TRUE(back) << *text;
        EXPECT_EQ(back->request, record.request);
        EXPECT_EQ(back->entries, record.entries);
        EXPECT_EQ(back->errors, record.errors);
        // The view of a moved record still reads its names.
        std::optional<BuildRecordView> view = ParseBuildRecordView(*text);
        ASSERT_TRUE(view);
        const BuildRecordView moved = std::move(*view);
        view.reset();
        EXPECT_EQ(moved.entries[0].path, name);
        EXPECT_EQ(moved.errors[0], name);
    }
}

TEST(BuildRecord, RecordsOfTheFormBeforeStillRead) {
    const std::optional<BuildRecord> record = ParseBuildRecord(
        "VessaroBuildRecord 1\nproject\t/p/L.Q4RProject\ndepth\t1\ninput\t/p\\t\nerror\tx\\n\n"
        "in\tfile\t1\t2\t/p/a\\tb.pas\n");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->request.inputs, std::vector<std::string>{"/p\\t"});
    EXPECT_EQ(record->errors, std::vector<std::string>{"x\\n"});
    ASSERT_EQ(record->entries.size(), 1u);
    EXPECT_EQ(record->entries[0].path, "/p/a\\tb.pas");
}

TEST(BuildRecord, AnythingElseIsNoRecord) {
    const std::string head = "VessaroBuildRecord 1\nproject\t/p/L.Q4RProject\ndepth\t1\n";
    const char* texts[] = {
        "",
        "VessaroBuildRecord 3\nproject\t/p/L.Q4RProject\ndepth\t1\n",
        // An escape the writer does not make.
        "VessaroBuildRecord 2\nproject\t/p/L\\x.Q4RProject\ndepth\t1\n",
        "VessaroBuildRecord 2\nproject\t/p/L\\\ndepth\t1\n",
        "VessaroBuildRecord 1\nproject\t/p/L.Q4RProject\n",           // no depth
        "VessaroBuildRecord 1\ndepth\t1\n",                            // no project
        "VessaroBuildRecord 1\nproject\t/p/L.Q4RProject\ndepth\tx\n",  // depth not a number
    };
    for (const char* text : texts) EXPECT_FALSE(ParseBuildRecord(text)) << text;
    const char* lines[] = {
        "in\tfile\t1\t2\t/p/a.pas",          // cut short: no line end
        "in\tfolder\t1\t2\t/p/a.pas\n",      // unknown kind
        "in\tfile\t1x\t2\t/p/a.pas\n",       // bad size
        "in\tfile\t1\t9223372036854775808\t/p/a.pas\n",  // a time past the largest
        "in\tfile\t1\t2\n",                  // no path
        "in\tfile\t1\t2\t\n",                // empty path
        "seen\tfile\t1\t2\t/p/a.pas\n",      // unknown line
        "depth\t2\n",                        // twice
        // A tab or carriage return inside a field, which the writer refuses.
        "in\tfile\t1\t2\t/p/a\tb.pas\n",
        "in\tfile\t1\t2\t/p/a.pas\r\n",
        "output\tHT\rML\n",
        "input\t/opt/v\tsystem\n",
        "error\ta.pas\tline 3\n",
    };
    for (const char* line : lines) EXPECT_FALSE(ParseBuildRecord(head + line)) << line;
    EXPECT_TRUE(ParseBuildRecord(head + "in\tfile\t1\t2\t/p/a b.pas\n"));
    EXPECT_FALSE(ParseBuildRecord("VessaroBuildRecord 1\nproject\t/p/L\r\ndepth\t1\n"));
}

TEST(BuildRecord, PathsAreKeptAbsoluteAndNormal) {
    const std::string cwd = std::filesystem::current_path().string();
    const struct {
        const char* path;
        std::string expected;
    } cases[] = {
        {"/a/b.pas", "/a/b.pas"},       {"/a//b/./c/../d/", "/a/b/d"}, {"/a/b/..", "/a"},
        {"/a/.hidden", "/a/.hidden"},   {"/a/..b", "/a/..b"},          {"/", "/"},
        {"x/y.pas", cwd + "/x/y.pas"},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordedPath(c.path), c.expected) << c.path;
}

class Recorder : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    BuildFileRecorder recorder;
    std::string Dir() const { return RecordedPath(scratch.Path()); }
};

TEST_F(Recorder, AMissingNameRecordsTheMissingDirectoriesAboveItOnly) {
    std::filesystem::create_directory(scratch.File("src"));
    recorder.Note(BuildFileUse::Probed, scratch.File("src/Gone.pas"));
    recorder.Note(BuildFileUse::Probed, scratch.File("nodir/deeper/Gone.pas"));
    std::vector<std::pair<std::string, FileStampKind>> seen;
    for (const BuildRecordEntry& entry : recorder.FinalEntries("")) seen.emplace_back(entry.path, entry.stamp.kind);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, FileStampKind>>{
                        {Dir() + "/nodir", FileStampKind::Missing},
                        {Dir() + "/nodir/deeper", FileStampKind::Missing},
                        {Dir() + "/nodir/deeper/Gone.pas", FileStampKind::Missing},
                        {Dir() + "/src/Gone.pas", FileStampKind::Missing}}));
}

// Names below a folder that is not there are missing without a look of
// their own; each name the recorder stamps takes the stamp the check would
// give it, a name beside an entry of it in another case included.
TEST_F(Recorder, NamesBelowAFolderNotThereAreStampedAsTheCheckStampsThem) {
    std::filesystem::create_directory(scratch.File("src"));
    scratch.Write("src/GONE.pas", "");
    for (const char* name : {"nodir/A.pas", "nodir/B.pas", "src/Gone.pas", "src/Other.pas", "SRC/x.pas", "src/y/z.pas"})
        recorder.Note(BuildFileUse::Probed, scratch.File(name));
    const std::vector<BuildRecordEntry> entries = recorder.FinalEntries("");
    ASSERT_EQ(entries.size(), 9u);  // with the folders nodir, SRC and src/y
    for (const BuildRecordEntry& entry : entries) EXPECT_EQ(entry.stamp, StampOf(entry.path)) << entry.path;
}

// A missing name changes when its directory gains or loses an entry of that
// name in any letter case, and only then: a shared directory whose other
// entries come and go keeps it.
TEST_F(Recorder, AMissingNameChangesOnlyWithEntriesOfItsName) {
    const std::string gone = scratch.File("Gone.pas");
    const FileStamp before = StampOf(gone);
    EXPECT_EQ(before, FileStamp{});
    scratch.Write("other.pas", "unit other;");
    std::filesystem::create_directory(scratch.File("more"));
    EXPECT_EQ(StampOf(gone), before);
    scratch.Write("GONE.PAS", "unit gone;");
    const FileStamp variant = StampOf(gone);
    EXPECT_EQ(variant.kind, FileStampKind::Missing);
    EXPECT_NE(variant, before);
    scratch.Write("gone.pas", "unit gone;");
    EXPECT_NE(StampOf(gone), variant);
    // The check reads it through the open directory the same way.
    const int directoryFd = ::open(scratch.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directoryFd, 0);
    EXPECT_EQ(FileStamper().StampAt(scratch.Path(), directoryFd, "Gone.pas"), StampOf(gone));
    ::close(directoryFd);
    std::filesystem::remove(scratch.File("GONE.PAS"));
    std::filesystem::remove(scratch.File("gone.pas"));
    EXPECT_EQ(StampOf(gone), before);
    EXPECT_EQ(StampOf(scratch.File("nodir/Gone.pas")), before);
}

// In a directory of thousands of names (an output's pages) a missing name
// is stamped from a look at each of its spellings rather than from all the
// names: the stamp is the one a small directory with the same entries of
// that name gives, symbolic links that lead nowhere included.
TEST_F(Recorder, AMissingNameInALargeDirectoryIsStampedAsInASmallOne) {
    namespace fs = std::filesystem;
    fs::create_directory(scratch.File("small"));
    fs::create_directory(scratch.File("large"));
    for (int i = 0; i < 2500; ++i) scratch.Write("large/page-of-the-output-" + std::to_string(i) + ".htm", "");
    struct stat large {};
    ASSERT_EQ(::stat(scratch.File("large").c_str(), &large), 0);
    ASSERT_GE(large.st_size, 64 * 1024) << "the directory is not large enough to take the short way";
    const struct {
        std::string name;                 // looked for, missing as written
        std::vector<std::string> others;  // its other spellings present
    } cases[] = {
        {"Images", {}},
        {"Images", {"IMAGES"}},
        {"Images", {"images", "IMAGES", "iMaGeS"}},
        {"A1.pas", {"a1.PAS"}},
        {"ALongerName.pas", {"alongername.pas"}},  // more letters: the names are read
    };
    for (const auto& c : cases) {
        for (const char* directory : {"small", "large"})
            for (const std::string& other : c.others)
                scratch.Write(std::string(directory) + "/" + other, "");
        // Another name beside it (a link that leads nowhere) changes nothing.
        for (const char* directory : {"small", "large"})
            fs::create_symlink("nowhere", scratch.File(std::string(directory) + "/" + LowerCase(c.name) + "-"));
        const FileStamp small = StampOf(scratch.File("small/" + c.name));
        EXPECT_EQ(small.kind, FileStampKind::Missing) << c.name;
        EXPECT_EQ(small.size, static_cast<std::int64_t>(c.others.size())) << c.name;
        EXPECT_EQ(StampOf(scratch.File("large/" + c.name)), small) << c.name;
        const int directoryFd = ::open(scratch.File("large").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(directoryFd, 0);
        EXPECT_EQ(FileStamper(true).StampAt(scratch.File("large"), directoryFd, c.name.c_str()), small) << c.name;
        ::close(directoryFd);
        for (const char* directory : {"small", "large"}) {
            for (const std::string& other : c.others) fs::remove(scratch.File(std::string(directory) + "/" + other));
            fs::remove(scratch.File(std::string(directory) + "/" + LowerCase(c.name) + "-"));
        }
    }
    // A dangling link spelled like the name counts as its entry.
    for (const char* directory : {"small", "large"})
        fs::create_symlink("nowhere", scratch.File(std::string(directory) + "/iMAGES"));
    const FileStamp linked = StampOf(scratch.File("small/Images"));
    EXPECT_EQ(linked.size, 1);
    EXPECT_EQ(StampOf(scratch.File("large/Images")), linked);
}

// An input keeps the stamp it had when the build first used it, so that a
// change while the build ran is the next build's to see.
TEST_F(Recorder, AnInputChangedDuringTheBuildKeepsItsFirstStamp) {
    const std::string unit = scratch.Write("a.pas", "unit a;");
    std::filesystem::create_directory(scratch.File("src"));
    const struct {
        const char* what;
        std::string path;
        BuildFileUse use;
    } cases[] = {{"a file read", unit, BuildFileUse::Read},
                 {"a directory looked into", scratch.File("src"), BuildFileUse::Listed}};
    for (const auto& c : cases) {
        BuildFileRecorder own;
        const FileStamp first = StampOf(c.path);
        own.Note(c.use, c.path);
        Bump(c.path);
        const std::vector<BuildRecordEntry> entries = own.FinalEntries("");
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(entries[0].stamp, first) << c.what;
        EXPECT_FALSE(StampStillHolds(entries[0].stamp, StampOf(c.path))) << c.what;
    }
}

// A path the record check stamped just before the build keeps that stamp
// when the build first reads it; a name missing then is looked up again.
TEST_F(Recorder, AnInputStampedByTheCheckKeepsThatStamp) {
    const std::string unit = scratch.Write("a.pas", "unit a;");
    const std::string later = scratch.File("b.pas");
    const std::string checkedUnit = RecordedPath(unit), checkedLater = RecordedPath(later);
    const FileStamp atCheck = StampOf(unit);
    BuildFileRecorder own;
    own.TakeStamps({{checkedUnit, atCheck}, {checkedLater, FileStamp{}}}, 4);
    Bump(unit);
    scratch.Write("b.pas", "unit b;");
    own.Note(BuildFileUse::Read, unit);
    own.Note(BuildFileUse::Read, later);
    std::map<std::string, FileStamp> byPath;
    for (const BuildRecordEntry& entry : own.FinalEntries("")) byPath[entry.path] = entry.stamp;
    EXPECT_EQ(byPath[checkedUnit], atCheck);
    EXPECT_EQ(byPath[checkedLater], StampOf(later));
}

// While the build runs, a missing name is judged by the names read of its
// directory: one that appears meanwhile stays missing in the record (the
// next build sees it), and one the build itself writes there is looked for
// on the disk.
TEST_F(Recorder, ANameThatAppearsWhileTheBuildRunsIsRecordedMissing) {
    std::filesystem::create_directory(scratch.File("src"));
    {
        BuildFileRecorder own;
        own.Note(BuildFileUse::Probed, scratch.File("src/First.pas"));
        scratch.Write("src/Second.pas", "unit Second;");
        own.Note(BuildFileUse::Probed, scratch.File("src/Second.pas"));
        bool secondMissing = false;
        for (const BuildRecordEntry& entry : own.FinalEntries(""))
            if (entry.path == Dir() + "/src/Second.pas") secondMissing = entry.stamp.kind == FileStampKind::Missing;
        EXPECT_TRUE(secondMissing);
    }
    {
        BuildFileRecorder own;
        own.Note(BuildFileUse::Probed, scratch.File("src/Third.pas"));
        own.Note(BuildFileUse::Written, scratch.File("src/Made.pas"));
        scratch.Write("src/Made.pas", "unit Made;");
        scratch.Write("src/Fourth.pas", "unit Fourth;");
        own.Note(BuildFileUse::Probed, scratch.File("src/Fourth.pas"));
        bool fourthIsAFile = false;
        for (const BuildRecordEntry& entry : own.FinalEntries(""))
            if (entry.path == Dir() + "/src/Fourth.pas") fourthIsAFile = entry.stamp.kind == FileStampKind::File;
        EXPECT_TRUE(fourthIsAFile);
    }
}

TEST_F(Recorder, WhatTheBuildWritesIsStampedAtTheEnd) {
    const std::string out = scratch.File("out");
    std::filesystem::create_directory(out);
    recorder.Note(BuildFileUse::Listed, out);
    recorder.Note(BuildFileUse::Read, scratch.File("page.htm"));  // missing when first read
    {
        const BuildFileLogScope scope(recorder);
        WriteFileAtomically(out + "/page.htm", "<p>");
        WriteFileAtomically(scratch.File("page.htm"), "<p>");
    }
    Bump(out);  // the directory the build wrote into may change
    const auto entries = recorder.FinalEntries(RecordedPath(out));
    ASSERT_EQ(entries.size(), 2u);  // two pages; "out" is left out
    for (const BuildRecordEntry& entry : entries)
        if (entry.path.ends_with(".htm")) {
            EXPECT_TRUE(entry.output) << entry.path;
            EXPECT_EQ(entry.stamp, StampOf(entry.path)) << entry.path;
        }
}

TEST_F(Recorder, CachesAreLeftOutAndMayChangeTheirDirectory) {
    const std::string cache = scratch.File("cache");
    std::filesystem::create_directory(cache);
    recorder.Note(BuildFileUse::Listed, cache);
    recorder.Note(BuildFileUse::Probed, cache + "/Units.dat");
    recorder.Note(BuildFileUse::Cache, cache + "/Units.dat");
    scratch.Write("cache/Units.dat", "rows");
    Bump(cache);
    const auto entries = recorder.FinalEntries("");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().path, RecordedPath(cache));
}

// An output the build kept as the last build left it takes the stamp the
// last record gave it, without a look at the disk, and leaves its folder
// as first seen; one without such a stamp, or written after all, is
// stamped as it stands.
TEST_F(Recorder, AKeptOutputTakesTheStampTheLastRecordGaveIt) {
    std::filesystem::create_directory(scratch.File("kept"));
    std::filesystem::create_directory(scratch.File("out"));
    const std::string kept = scratch.Write("kept/page.htm", "<p>");
    const std::string unknown = scratch.Write("kept/other.htm", "<p>");
    const std::string rewritten = scratch.Write("out/page.htm", "<p>");
    const FileStamp folderFirst = StampOf(scratch.File("kept"));
    recorder.Note(BuildFileUse::Listed, scratch.File("kept"));
    recorder.Note(BuildFileUse::Kept, kept);
    recorder.Note(BuildFileUse::Kept, unknown);
    recorder.Note(BuildFileUse::Kept, rewritten);
    recorder.Note(BuildFileUse::Written, rewritten);
    Bump(scratch.File("kept"));
    const FileStamp recorded{FileStampKind::File, 3, 42};
    const auto lastOutput = [&](std::string_view path) -> std::optional<FileStamp> {
        if (path == RecordedPath(unknown)) return std::nullopt;
        return recorded;
    };
    std::map<std::string, BuildRecordEntry> byPath;
    for (const BuildRecordEntry& entry : recorder.FinalEntries("", lastOutput)) byPath[entry.path] = entry;
    EXPECT_EQ(byPath[RecordedPath(kept)], (BuildRecordEntry{true, recorded, RecordedPath(kept)}));
    EXPECT_EQ(byPath[RecordedPath(unknown)], (BuildRecordEntry{true, StampOf(unknown), RecordedPath(unknown)}));
    EXPECT_EQ(byPath[RecordedPath(rewritten)],
              (BuildRecordEntry{true, StampOf(rewritten), RecordedPath(rewritten)}));
    EXPECT_EQ(byPath[RecordedPath(scratch.File("kept"))].stamp, folderFirst);
    const std::vector<std::string> written = recorder.WrittenPaths();
    EXPECT_EQ(written, std::vector<std::string>{RecordedPath(rewritten)});
}

class UpToDate : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    std::string project = scratch.Write("Lib.Q4RProject", "<project/>");
    std::string unit = scratch.Write("a.pas", "unit a;");
    std::string record = scratch.File("LocalCache/BuildRecord.txt");
    // Read by every build besides the unit.
    std::vector<std::string> moreInputs;

    // packages: extra input trees of the build.
    std::unique_ptr<UpToDateBuild> Session(int depth = 1, const std::vector<std::string>& packages = {}) {
        return std::make_unique<UpToDateBuild>(BuildRequest{RecordedPath(project), {"HTML"}, depth}, record,
                                               std::vector<std::string>{project}, packages);
    }
    // A clean build that reads the unit and writes a page, reporting the
    // errors given.
    void Build(std::vector<std::string> errors = {}, const std::vector<std::string>& packages = {},
               std::vector<std::string> warnings = {}) {
        const std::unique_ptr<UpToDateBuild> session = Session(1, packages);
        ASSERT_FALSE(session->Holds());
        {
            const BuildFileLogScope scope(session->Recorder());
            NoteBuildFile(BuildFileUse::Listed, scratch.Path());
            ReadFileBytes(unit);
            for (const std::string& input : moreInputs) ReadFileBytes(input);
            WriteFileAtomically(scratch.File("out/page.htm"), "page");
        }
        session->Finish(true, std::move(errors), std::move(warnings));
        ASSERT_TRUE(std::filesystem::exists(record));
    }
};

TEST_F(UpToDate, ABuildWithNothingChangedIsSkipped) {
    std::filesystem::create_directory(scratch.File("out"));
    Build();
    EXPECT_TRUE(Session()->Holds());
    EXPECT_FALSE(Session(2)->Holds()) << "another depth";
}

// A tab or line break in a unit's name keeps the record: the next build is
// skipped, and a change to that unit is seen.
TEST_F(UpToDate, AUnitNamedWithATabOrLineBreakKeepsTheRecord) {
    std::filesystem::create_directory(scratch.File("out"));
    for (const char* name : {"tab\tbed.pas", "two\nlines.pas"}) {
        moreInputs = {scratch.Write(name, "unit x;")};
        Build();
        EXPECT_TRUE(Session()->Holds()) << name;
        Bump(moreInputs[0]);
        EXPECT_FALSE(Session()->Holds()) << name;
    }
}

TEST_F(UpToDate, AnyChangeMeansAFullBuildAndNoRecordUntilItEnds) {
    std::filesystem::create_directory(scratch.File("out"));
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"an input", [&] { Bump(unit); }},
        {"the project file", [&] { Bump(project); }},
        {"a deleted output", [&] { std::filesystem::remove(scratch.File("out/page.htm")); }},
        {"a malformed record", [&] { WriteFileAtomically(record, "VessaroBuildRecord 1\nrubbish\n"); }},
    };
    for (const auto& c : cases) {
        Build();
        c.change();
        EXPECT_FALSE(Session()->Holds()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(record)) << c.what;
        // Nor under another name, once the session has ended.
        for (const auto& entry : std::filesystem::directory_iterator(scratch.File("LocalCache")))
            EXPECT_EQ(entry.path().filename().string().find("BuildRecord"), std::string::npos)
                << c.what << ": " << entry.path();
    }
}

// The build's own inputs are part of what it was asked to do: a package
// given to the next build and not to the last, or the other way round,
// means a full build although no file changed.
TEST_F(UpToDate, AnotherSetOfPackagesMeansAFullBuild) {
    std::filesystem::create_directory(scratch.File("out"));
    std::filesystem::create_directory(scratch.File("Extra.Q4X"));
    const std::string extra = scratch.Write("Extra.Q4X/Extra.BuildTasks", "<Q4RBuildTasks/>");
    const std::string package = scratch.File("Extra.Q4X");
    const struct {
        std::vector<std::string> last, next;
        bool holds;
    } cases[] = {
        {{}, {}, true},
        {{package}, {package}, true},
        {{}, {package}, false},
        {{package}, {}, false},
    };
    for (const auto& c : cases) {
        Build({}, c.last);
        EXPECT_EQ(Session(1, c.next)->Holds(), c.holds) << c.last.size() << " then " << c.next.size();
        std::filesystem::remove(record);
    }
    // A package's files are inputs.
    Build({}, {package});
    Bump(extra);
    EXPECT_FALSE(Session(1, {package})->Holds());
}

TEST_F(UpToDate, AFailedBuildRemovesTheRecord) {
    std::filesystem::create_directory(scratch.File("out"));
    Build();
    const std::unique_ptr<UpToDateBuild> session = Session();
    session->Finish(false);
    EXPECT_FALSE(std::filesystem::exists(record));
}

// A list of what the build made that cannot be written leaves no record:
// the next build runs in full.
TEST_F(UpToDate, ABuildWhoseListIsNotSavedLeavesNoRecord) {
    std::filesystem::create_directory(scratch.File("out"));
    Build();
    std::filesystem::remove(scratch.File("LocalCache/BuildOutputs.txt"));
    std::filesystem::create_directories(scratch.File("LocalCache/BuildOutputs.txt/in the way"));
    Bump(unit);
    const std::unique_ptr<UpToDateBuild> session = Session();
    ASSERT_FALSE(session->Holds());
    {
        const BuildFileLogScope scope(session->Recorder());
        ReadFileBytes(unit);
        WriteFileAtomically(scratch.File("out/page.htm"), "page");
    }
    session->Finish(true);
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_FALSE(Session()->Holds());
}

TEST_F(UpToDate, ASkippedBuildHoldsTheErrorsOfTheBuildItStandsFor) {
    std::filesystem::create_directory(scratch.File("out"));
    Build({"a.pas: '=' expected, '<' found."});
    const std::unique_ptr<UpToDateBuild> skipped = Session();
    ASSERT_TRUE(skipped->Holds());
    EXPECT_EQ(skipped->HeldErrors(), std::vector<std::string>{"a.pas: '=' expected, '<' found."});
    // Written again after the skipped build, the record keeps them.
    skipped->Finish(true);
    const std::unique_ptr<UpToDateBuild> again = Session();
    ASSERT_TRUE(again->Holds());
    EXPECT_EQ(again->HeldErrors().size(), 1u);
    // A build without errors leaves none to report.
    Bump(unit);
    Build();
    const std::unique_ptr<UpToDateBuild> clean = Session();
    ASSERT_TRUE(clean->Holds());
    EXPECT_TRUE(clean->HeldErrors().empty());
}

// Every build's log holds all its messages: a skipped one gives the
// warnings of the build it stands for again, however often it is skipped.
TEST_F(UpToDate, ASkippedBuildHoldsTheWarningsOfTheBuildItStandsFor) {
    std::filesystem::create_directory(scratch.File("out"));
    const std::vector<std::string> warnings = {"a.pas:3:1: Cannot evaluate the condition", "two\tfields\nlines"};
    Build({"a.pas: '=' expected"}, {}, warnings);
    const std::unique_ptr<UpToDateBuild> skipped = Session();
    ASSERT_TRUE(skipped->Holds());
    EXPECT_EQ(skipped->HeldWarnings(), warnings);
    WriteFileAtomically(scratch.File("out/log.xml"), "log");
    skipped->NoteWritten(scratch.File("out/log.xml"));
    skipped->Finish(true);
    const std::unique_ptr<UpToDateBuild> again = Session();
    ASSERT_TRUE(again->Holds());
    EXPECT_EQ(again->HeldWarnings(), warnings);
    EXPECT_EQ(again->HeldErrors().size(), 1u);
}

TEST_F(UpToDate, ASkippedBuildStampsWhatItWroteAfterwards) {
    std::filesystem::create_directory(scratch.File("out"));
    Build();
    const std::unique_ptr<UpToDateBuild> skipped = Session();
    ASSERT_TRUE(skipped->Holds());
    // The batch log beside the project, written after the check.
    WriteFileAtomically(scratch.File("Lib.log"), "log");
    skipped->NoteWritten(scratch.File("Lib.log"));
    skipped->Finish(true);
    EXPECT_TRUE(Session()->Holds());
}

// A full build removes the files the last one wrote in an output folder and
// it no longer writes (a unit taken out of the project): an author's file,
// a link put in a page's place, a page below a folder now linked elsewhere
// and all after a failed build stay; the next build is skipped.
TEST_F(UpToDate, ACleanBuildRemovesOnlyTheOutputsItNoLongerWrites) {
    const std::string out = scratch.File("out");
    std::filesystem::create_directories(out + "/sub");
    std::filesystem::create_directories(scratch.File("elsewhere/sub"));
    // A build after a change to the unit.
    const auto build = [&](const std::vector<std::string>& pages, bool clean) {
        Bump(unit);
        const std::unique_ptr<UpToDateBuild> session = Session();
        session->SetOutputFolders({out}, scratch.Path());
        ASSERT_FALSE(session->Holds());
        {
            const BuildFileLogScope scope(session->Recorder());
            ReadFileBytes(unit);
            for (const std::string& page : pages) WriteFileAtomically(out + "/" + page, "page");
        }
        session->Finish(clean);
    };
    const std::string mine = scratch.Write("out/mine.htm", "the author's");
    build({"page.htm", "gone.htm"}, true);
    build({"page.htm"}, false);
    EXPECT_TRUE(std::filesystem::exists(out + "/gone.htm")) << "a failed build removes nothing";
    build({"page.htm", "gone.htm", "linked.htm", "sub/under.htm"}, true);
    // Put in the places of pages: a link to a file outside, a folder
    // linked elsewhere holding a file of that name.
    const std::string target = scratch.Write("elsewhere/target.htm", "not ours");
    std::filesystem::remove(out + "/linked.htm");
    std::filesystem::create_symlink(target, out + "/linked.htm");
    std::filesystem::remove_all(out + "/sub");
    const std::string under = scratch.Write("elsewhere/sub/under.htm", "not ours");
    std::filesystem::create_directory_symlink(scratch.File("elsewhere/sub"), out + "/sub");
    build({"page.htm"}, true);
    EXPECT_FALSE(std::filesystem::exists(out + "/gone.htm"));
    EXPECT_TRUE(std::filesystem::exists(out + "/page.htm"));
    EXPECT_EQ(ReadFileBytes(mine), "the author's");
    EXPECT_TRUE(IsSymbolicLink(out + "/linked.htm"));
    EXPECT_EQ(ReadFileBytes(target), "not ours");
    EXPECT_EQ(ReadFileBytes(under), "not ours");
    EXPECT_TRUE(Session()->Holds()) << "the removed page is recorded gone";
}

// The warnings a build gives.
class BuildWarnings : public TqsLogger {
public:
    void LogUserWarning(const std::string& text) override { warnings.push_back(text); }
    bool Named(const std::string& path) const {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& warning) { return warning.find(path) != std::string::npos; });
    }
    std::vector<std::string> warnings;
};

// A build after a change to the unit, with the output folders given: it
// reads and writes the files of updated (a help project), writes the files
// of written (making their folders), and runs step in between.
void BuildInto(UpToDateBuild& session, const std::string& unit, const std::vector<std::string>& written,
               bool clean, const std::vector<std::string>& updated = {},
               const std::function<void()>& step = nullptr) {
    ASSERT_FALSE(session.Holds());
    {
        const BuildFileLogScope scope(session.Recorder());
        ReadFileBytes(unit);
        for (const std::string& file : updated) WriteFileAtomically(file, ReadFileBytes(file) + "[FILES]\n");
        for (const std::string& file : written) {
            CreateDirectoryForFile(file, false, "");
            WriteFileAtomically(file, "made");
        }
        if (step) step();
    }
    session.Finish(clean);
}

// Only what the builds made and what stands as they left it goes: a help
// project the build only updated stays when another is named, as do the
// author's files a record lists with other stamps, and a page the user
// changed (with a warning naming it).
TEST_F(UpToDate, WhatTheBuildDidNotMakeOrThatChangedSinceStays) {
    const std::string out = scratch.File("out");
    std::filesystem::create_directories(out + "/html");
    const std::string project = scratch.Write("out/Lib.hpj", "[OPTIONS]\n");
    const std::string notes = scratch.Write("out/notes.txt", "the author's");
    const std::string css = scratch.Write("out/html/custom.css", "the author's");
    const std::string changed = out + "/html/changed.htm";
    const std::string gone = out + "/html/gone.htm";
    const auto build = [&](const std::vector<std::string>& written, const std::vector<std::string>& updated) {
        Bump(unit);
        const std::unique_ptr<UpToDateBuild> session = Session();
        session->SetOutputFolders({out}, scratch.Path());
        BuildInto(*session, unit, written, true, updated);
    };
    build({out + "/html/page.htm", changed, gone}, {project});
    // Both lists name the author's files, as written with other stamps.
    for (const std::string& list : {record, scratch.File("LocalCache/BuildOutputs.txt")}) {
        std::string text = ReadFileBytes(list);
        for (const std::string& file : {notes, css})
            text += "out\tfile\t3\t1000000000\t" + RecordedPath(file) + "\n";
        WriteFileAtomically(list, text);
    }
    WriteFileAtomically(changed, "the user's edit");
    BuildWarnings logger;
    {
        const LoggerScope logging(logger);
        build({out + "/html/page.htm"}, {});
    }
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(ReadFileBytes(project), "[OPTIONS]\n[FILES]\n") << "the help project the build updated";
    EXPECT_EQ(ReadFileBytes(notes), "the author's");
    EXPECT_EQ(ReadFileBytes(css), "the author's");
    EXPECT_EQ(ReadFileBytes(changed), "the user's edit");
    EXPECT_TRUE(logger.Named(RecordedPath(changed)));
    EXPECT_FALSE(logger.Named(RecordedPath(gone)));
}

// A build that fails, or is killed, leaves the list of what the builds
// before it made: the next clean build still removes what it no longer
// makes.
TEST_F(UpToDate, AFailedOrKilledBuildKeepsWhatTheLastOnesMade) {
    const std::string out = scratch.File("out");
    const std::string page = out + "/page.htm";
    for (const bool killed : {false, true}) {
        const std::string gone = out + (killed ? "/killed.htm" : "/failed.htm");
        const auto build = [&](const std::vector<std::string>& written, bool clean) {
            Bump(unit);
            const std::unique_ptr<UpToDateBuild> session = Session();
            session->SetOutputFolders({out}, scratch.Path());
            BuildInto(*session, unit, written, clean);
        };
        build({page, gone}, true);
        if (killed) {
            Bump(unit);
            const std::unique_ptr<UpToDateBuild> session = Session();
            session->SetOutputFolders({out}, scratch.Path());
            ASSERT_FALSE(session->Holds());
            const BuildFileLogScope scope(session->Recorder());
            WriteFileAtomically(page, "made");
        } else {
            build({page}, false);
        }
        EXPECT_TRUE(std::filesystem::exists(gone)) << "a failed build removes nothing";
        build({page}, true);
        EXPECT_FALSE(std::filesystem::exists(gone)) << (killed ? "killed" : "failed");
    }
}

// A step may ask before it lists the output (the help project names the
// pictures found): what the last build made below the folders it names and
// this one did not goes then, folders left empty too, but for what is still
// to come; the rest goes at the end.
TEST_F(UpToDate, WhatIsNoLongerMadeGoesBeforeAStepListsTheOutput) {
    const std::string out = scratch.File("out");
    const std::string cache = scratch.File("LocalCache/out");
    const std::string helpFile = out + "/Lib.chm";
    const std::string topics = cache + "/Unit.topics";
    const auto session = [&] {
        Bump(unit);
        std::unique_ptr<UpToDateBuild> made = Session();
        made->SetOutputFolders({out, cache}, scratch.Path());
        return made;
    };
    BuildInto(*session(), unit, {out + "/images/a.png", out + "/images/b.png", out + "/pics/c.png", helpFile, topics},
              true);
    bool listed = false;
    BuildInto(*session(), unit, {out + "/images/a.png"}, true, {}, [&] {
        RemoveOutputsNoLongerMade({out}, {helpFile});
        EXPECT_TRUE(std::filesystem::exists(out + "/images/a.png"));
        EXPECT_FALSE(std::filesystem::exists(out + "/images/b.png"));
        EXPECT_FALSE(std::filesystem::exists(out + "/pics")) << "a folder the builds made, left empty";
        EXPECT_TRUE(std::filesystem::exists(helpFile)) << "still to come";
        EXPECT_TRUE(std::filesystem::exists(topics)) << "in a folder the step did not name";
        listed = true;
    });
    EXPECT_TRUE(listed);
    EXPECT_FALSE(std::filesystem::exists(helpFile));
    EXPECT_FALSE(std::filesystem::exists(topics));
    EXPECT_TRUE(std::filesystem::exists(out + "/images/a.png"));
    EXPECT_TRUE(Session()->Holds()) << "what went is recorded gone";
}

// What changed since the last clean build decides whether its outputs may
// stand: a source, unit-doc or topic file may change, and the folder one is
// saved in; anything else, or any output, may not.
// What the units are made of stands too when only topic files changed.
TEST_F(UpToDate, OnlyContentChangesLetTheLastOutputsStand) {
    std::filesystem::create_directory(scratch.File("out"));
    const std::string topics = scratch.Write("Lib.topics", "<QSHelpSource/>");
    const std::string include = scratch.Write("a.inc", "{ nothing }");
    const std::string unitDoc = scratch.Write("a.UnitDoc", "<QSUnitDoc/>");
    moreInputs = {topics, include, unitDoc};
    const struct {
        const char* what;
        std::function<void()> change;
        bool stand;
        bool unitsStand;
        std::vector<std::string> changedUnitInputs = {};  // when only content changed
    } cases[] = {
        {"a unit", [&] { Bump(unit); }, true, false, {unit}},
        {"a unit saved through a new file",
         [&] {
             scratch.Write("a.pas.new", "unit a; { saved }");
             std::filesystem::rename(scratch.File("a.pas.new"), unit);
         },
         true, false},
        {"a topic file", [&] { Bump(topics); }, true, true},
        {"a topic file saved through a new file",
         [&] {
             scratch.Write("Lib.topics.new", "<QSHelpSource> </QSHelpSource>");
             std::filesystem::rename(scratch.File("Lib.topics.new"), topics);
         },
         true, true},
        {"an include file", [&] { Bump(include); }, true, false, {include}},
        {"a unit-doc file and a topic file",
         [&] {
             Bump(unitDoc);
             Bump(topics);
         },
         true, false, {unitDoc}},
        {"the project file", [&] { Bump(project); }, false, false},
        {"an output", [&] { Bump(scratch.File("out/page.htm")); }, false, false},
        // The outputs are then checked while the build starts.
        {"a unit and an output",
         [&] {
             Bump(unit);
             std::filesystem::remove(scratch.File("out/page.htm"));
         },
         false, false},
        {"a topic file and an output",
         [&] {
             Bump(topics);
             std::filesystem::remove(scratch.File("out/page.htm"));
         },
         false, false},
        {"another file in the unit's folder", [&] { scratch.Write("notes.txt", "x"); }, false, false},
    };
    for (const auto& c : cases) {
        Build();
        c.change();
        const std::unique_ptr<UpToDateBuild> session = Session();
        EXPECT_FALSE(session->Holds()) << c.what;
        EXPECT_EQ(session->Recorder().LastBuildOutputsStand(), c.stand) << c.what;
        const std::optional<std::vector<std::string>> changed = session->Recorder().UnitInputsChangedSinceLastBuild();
        EXPECT_EQ(changed.has_value(), c.stand) << c.what;
        EXPECT_EQ(changed && changed->empty(), c.unitsStand) << c.what;
        if (!c.changedUnitInputs.empty() && changed) {
            std::vector<std::string> expected;
            for (const std::string& file : c.changedUnitInputs) expected.push_back(RecordedPath(file));
            EXPECT_EQ(*changed, expected) << c.what;
        }
        std::filesystem::remove(scratch.File("notes.txt"));
    }
}

// A build after a content change that keeps its page records it with the
// stamp it had: the build after that is skipped, and one after the page
// changed is not.
TEST_F(UpToDate, APageKeptAfterAContentChangeKeepsItsStamp) {
    std::filesystem::create_directory(scratch.File("out"));
    Build();
    Bump(unit);
    const std::unique_ptr<UpToDateBuild> session = Session();
    ASSERT_FALSE(session->Holds());
    ASSERT_TRUE(session->Recorder().LastBuildOutputsStand());
    {
        const BuildFileLogScope scope(session->Recorder());
        NoteBuildFile(BuildFileUse::Listed, scratch.Path());
        ReadFileBytes(unit);
        NoteBuildFile(BuildFileUse::Kept, scratch.File("out/page.htm"));
    }
    session->Finish(true);
    EXPECT_TRUE(Session()->Holds());
    Bump(scratch.File("out/page.htm"));
    EXPECT_FALSE(Session()->Holds());
}

// A judge asked when only content changed: what it accepts holds the record
// (saying its message), with the changed files' new stamps once finished,
// so the build after is skipped as unchanged; what it refuses, or a change
// besides (an output), means a build.
TEST_F(UpToDate, ChangesTheJudgeFindsLeaveTheOutputsHoldTheRecordWithTheirNewStamps) {
    std::filesystem::create_directory(scratch.File("out"));
    const std::string topics = scratch.Write("Lib.topics", "<QSHelpSource/>");
    moreInputs = {topics};
    std::vector<std::vector<std::string>> asked;
    const auto judged = [&](bool accept) {
        const std::unique_ptr<UpToDateBuild> session = Session();
        session->SetOutputsUnchangedJudge(
            [&asked, accept](const std::vector<ChangedContentInput>& changed) {
                std::vector<std::string> paths;
                for (const ChangedContentInput& input : changed) paths.push_back(input.path);
                asked.push_back(paths);
                return accept;
            },
            "Judged.");
        const bool holds = session->Holds();
        if (holds) {
            EXPECT_EQ(session->HeldMessage(), "Judged.");
            session->Finish(true);
        }
        return holds;
    };
    Build();
    const FileStamp before = StampOf(unit);
    Bump(unit);
    EXPECT_TRUE(judged(true));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::vector<std::string>{RecordedPath(unit)});
    const std::unique_ptr<UpToDateBuild> after = Session();
    EXPECT_TRUE(after->Holds()) << "the record took the unit's new stamp";
    EXPECT_EQ(after->HeldMessage(), kNothingChangedMessage);
    EXPECT_NE(StampOf(unit), before);

    Bump(unit);
    EXPECT_FALSE(judged(false)) << "refused";
    Build();
    Bump(topics);
    Bump(scratch.File("out/page.htm"));
    asked.clear();
    EXPECT_FALSE(judged(true)) << "an output changed too";
    Build();
    Bump(project);
    asked.clear();
    EXPECT_FALSE(judged(true)) << "the project file changed";
    EXPECT_TRUE(asked.empty()) << "not asked but for content changes";
}

// Folders the build only looks for or makes (the user's cache folder, say)
// and names it looks for and misses change with entries of other programs;
// only what the build's answers depend on counts.
TEST_F(UpToDate, OnlyEntriesTheBuildDependsOnCount) {
    const std::string shared = scratch.File("shared");
    std::filesystem::create_directory(shared);
    std::filesystem::create_directory(scratch.File("out"));
    auto build = [&] {
        const std::unique_ptr<UpToDateBuild> session = Session();
        ASSERT_FALSE(session->Holds());
        {
            const BuildFileLogScope scope(session->Recorder());
            ASSERT_TRUE(IsDirectory(shared));
            ASSERT_FALSE(FileExists(shared + "/Gone.pas"));
            L1CreateDirectoryIfNotExists(shared + "/made", false, "");
            WriteFileAtomically(scratch.File("out/page.htm"), "page");
        }
        session->Finish(true);
    };
    const struct {
        const char* what;
        std::function<void()> change;
        bool holds;
    } cases[] = {
        {"another program's file in the shared folder", [&] { scratch.Write("shared/other.txt", "x"); }, true},
        {"another program's file in the folder made", [&] { scratch.Write("shared/made/other.txt", "x"); }, true},
        {"the name looked for, in another case", [&] { scratch.Write("shared/GONE.PAS", "unit Gone;"); }, false},
        {"the shared folder gone", [&] { std::filesystem::remove_all(shared); }, false},
        {"the folder made gone", [&] { std::filesystem::remove_all(shared + "/made"); }, false},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directory(shared);
        build();
        ASSERT_TRUE(Session()->Holds()) << c.what;
        c.change();
        EXPECT_EQ(Session()->Holds(), c.holds) << c.what;
        std::filesystem::remove_all(shared);
        std::filesystem::remove(record);
    }
}

// A listed directory whose time happens to be 0 (unpacked from an archive,
// say) still counts by its entries.
TEST_F(UpToDate, AListedDirectoryOfTimeZeroStillCountsByItsEntries) {
    const std::string sources = scratch.File("sources");
    std::filesystem::create_directory(sources);
    const timespec zero[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, sources.c_str(), zero, 0), 0);
    {
        const std::unique_ptr<UpToDateBuild> session = Session();
        ASSERT_FALSE(session->Holds());
        {
            const BuildFileLogScope scope(session->Recorder());
            NoteBuildFile(BuildFileUse::Listed, sources);
        }
        session->Finish(true);
    }
    ASSERT_TRUE(Session()->Holds());
    scratch.Write("sources/new.pas", "unit new;");
    EXPECT_FALSE(Session()->Holds());
}

// An input reached through a symbolic link (a source or resource folder
// linked from elsewhere) is stamped as the build reads it, through the
// link: the next build is skipped, and a change to what it leads to is seen.
TEST_F(UpToDate, AnInputReachedThroughALinkHoldsUntilWhatItLeadsToChanges) {
    namespace fs = std::filesystem;
    fs::create_directory(scratch.File("out"));
    const std::string real = scratch.File("real"), folder = scratch.File("linked"), file = scratch.File("linked.pas");
    const auto relink = [](const std::string& target, const std::string& link) {
        fs::remove(link);
        fs::create_symlink(target, link);
    };
    const struct {
        const char* what;
        std::function<void()> use;
        std::function<void()> change;
    } cases[] = {
        {"a folder listed", [&] { NoteBuildFile(BuildFileUse::Listed, folder); },
         [&] { scratch.Write("real/new.pas", "unit new;"); }},
        {"a folder looked for", [&] { ASSERT_TRUE(IsDirectory(folder)); }, [&] { relink("real/b.pas", folder); }},
        {"a file read", [&] { ReadFileBytes(file); }, [&] { Bump(real + "/b.pas"); }},
    };
    for (const auto& c : cases) {
        fs::create_directory(real);
        scratch.Write("real/b.pas", "unit b;");
        // Long settled: a name added later changes the folder's time.
        const timespec old[2] = {{1, 0}, {1, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, real.c_str(), old, 0), 0);
        relink("real", folder);
        relink("real/b.pas", file);
        {
            const std::unique_ptr<UpToDateBuild> session = Session();
            ASSERT_FALSE(session->Holds()) << c.what;
            {
                const BuildFileLogScope scope(session->Recorder());
                c.use();
                WriteFileAtomically(scratch.File("out/page.htm"), "page");
            }
            session->Finish(true);
        }
        EXPECT_TRUE(Session()->Holds()) << c.what;
        c.change();
        EXPECT_FALSE(Session()->Holds()) << c.what;
        fs::remove_all(real);
        fs::remove(record);
    }
}

// The settings count by the values the build read, on any thread: the
// recent files or another setting written to the same store leave the
// build up to date.
class UpToDateSettings : public RegistryFixture {
protected:
    ScratchDirectory scratch;
    std::string project = scratch.Write("Lib.Q4RProject", "<project/>");
    std::string record = scratch.File("LocalCache/BuildRecord.txt");
    const char* settings = "Software\\Lib\\Settings";

    std::unique_ptr<UpToDateBuild> Session() {
        return std::make_unique<UpToDateBuild>(BuildRequest{RecordedPath(project), {"HTML"}, 1}, record,
                                               std::vector<std::string>{project}, std::vector<std::string>{});
    }
    void Build() {
        std::filesystem::create_directories(scratch.File("out"));
        const std::unique_ptr<UpToDateBuild> session = Session();
        ASSERT_FALSE(session->Holds());
        {
            const BuildFileLogScope scope(session->Recorder());
            RegistryStore().ReadValue(settings, "Compiler");
            std::thread([&] { RegistryStore().ReadValue(settings, "Missing"); }).join();
            WriteFileAtomically(scratch.File("out/page.htm"), "page");
        }
        session->Finish(true);
    }
};

TEST_F(UpToDateSettings, OnlyTheSettingsTheBuildReadsCountByTheirValues) {
    TqsRegistryStore& store = RegistryStore();
    const struct {
        const char* what;
        std::function<void()> change;
        bool holds;
    } cases[] = {
        {"the recent files", [&] { store.WriteString("Software\\Lib\\MRU", "1", "/p/Other.Q4RProject"); }, true},
        {"a setting not read", [&] { store.WriteInteger(settings, "Width", 640); }, true},
        {"a setting read, written again as it was", [&] { store.WriteString(settings, "Compiler", "hc"); }, true},
        {"a setting read", [&] { store.WriteString(settings, "Compiler", "hc2"); }, false},
        {"a setting read on another thread, missing then", [&] { store.WriteString(settings, "Missing", "x"); },
         false},
        {"a setting read, gone", [&] { store.DeleteValue(settings, "Compiler"); }, false},
    };
    for (const auto& c : cases) {
        store.DeleteKey("Software");
        store.WriteString(settings, "Compiler", "hc");
        std::filesystem::remove(record);
        Build();
        ASSERT_TRUE(Session()->Holds()) << c.what;
        c.change();
        EXPECT_EQ(Session()->Holds(), c.holds) << c.what;
    }
}

}  // namespace
