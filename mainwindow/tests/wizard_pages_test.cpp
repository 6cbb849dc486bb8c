// The wizards' pages without a window: when a page is complete, what the
// library wizard suggests and checks, and the resolver of units listed
// without a location.

#include <gtest/gtest.h>

#include "mainwindow/wizards/new_project_pages.h"
#include "mainwindow/wizards/resolve_unit_names.h"
#include "mainwindow/tests/wizard_fixture.h"

namespace vessaro {
namespace {

using testing_support::WizardFixture;

using WizardPages = WizardFixture;

// Exercises the wizard pages and the unit resolver as plain objects, with a scripted host
// answering the message boxes in place of a user. A page test sets the fields, calls the handler
// that belongs to leaving a field and reads back the derived values; a message has to be announced
// to the host before the call that shows it. A resolver test fills rows from unit names, searches
// for their paths and checks the rows or the file list that Accept extends. Files a test needs are
// first written below the scratch directory.
TEST_F(WizardPages, TheExecutableNameHoldsNoDotOrSlash) {
    // Blanks around a name do no harm, but blanks alone count as empty. A dot or a slash of either
    // kind makes the page incomplete.
    const struct {
        const char* name;
        bool complete;
    } cases[] = {{"Tides", true}, {" Tides ", true}, {"my.app", false}, {"a/b", false},
                 {"a\\b", false}, {"   ", false},   {"", false}};
    // One object serves all the cases, so each answer has to come from the current name and not
    // from an earlier one.
    TNewHelpProjectPages pages(Templates());
    for (const auto& c : cases) {
        pages.ExeName = c.name;
        EXPECT_EQ(pages.Page1Complete(), c.complete) << c.name;
    }
    EXPECT_FALSE(pages.Page3Complete());
    pages.OutputPath = " /x ";
    EXPECT_TRUE(pages.Page3Complete());
}

TEST_F(WizardPages, LeavingTheTitleSuggestsTheStemOnlyWhenItIsEmpty) {
    TNewLibraryProjectPages pages(Templates());
    pages.Values.title = "My Lib\t2.0%";
    pages.TitleLeft();
    // Blank, dot and percent sign each become an underscore and the tab is dropped: "My Lib", tab,
    // "2.0%" gives "My_Lib2_0_".
    EXPECT_EQ(pages.Values.stem, "My_Lib2_0_");
    pages.Values.title = "Other";
    pages.TitleLeft();
    // The stem is no longer empty, so the second title does not replace it; a stem typed by the
    // user is kept in the same way.
    EXPECT_EQ(pages.Values.stem, "My_Lib2_0_");
    // Title and stem are filled by now, so the project directory alone is what the page still
    // waits for.
    EXPECT_FALSE(pages.Page1Complete());
    pages.Values.projectDirectory = scratch.File("Proj");
    EXPECT_TRUE(pages.Page1Complete());
}

TEST_F(WizardPages, ADirectoryWithoutUnitsIsAcceptedAfterTheInformation) {
    Put("src/lib/readme.txt", "x");
    TNewLibraryProjectPages pages(Templates());
    EXPECT_FALSE(pages.Page2Complete());
    // The closing slash does not count as a level: the suggested directory still lies beside
    // "lib", in "src". No project directory is set in this test.
    pages.Values.libraryDirectory = scratch.File("src/lib/");
    host.ExpectMessage(kNoPasFilesText);
    pages.LibraryDirectoryLeft();
    EXPECT_TRUE(pages.Page2Complete());
    EXPECT_EQ(pages.Values.docDirectory, scratch.File("src/DeveloperDoc"));
    // The same directory again is not checked again; a given doc directory stays.
    pages.Values.docDirectory = "/mine";
    pages.LibraryDirectoryLeft();
    EXPECT_EQ(pages.Values.docDirectory, "/mine");
    // One message was announced but the handler ran twice, so the second visit must stay silent.
    // The call to front() is evaluated only when the check fails, that is when the list has an
    // entry.
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

// The documentation directory's default lies inside the project's folder:
// beside the library directory when that is inside too, else in the
// project's folder itself.
TEST_F(WizardPages, TheDocDirectoryDefaultLiesInsideTheProjectFolder) {
    // Each library directory gets a unit, so the message about missing units stays out of this
    // test.
    Put("Proj/Unit1.pas", "unit Unit1; interface implementation end.");
    Put("Proj/a/src/Unit2.pas", "unit Unit2; interface implementation end.");
    Put("src/lib/Unit3.pas", "unit Unit3; interface implementation end.");
    // In the first two cases the library is the project's folder itself; a directory beside it
    // would lie outside, so the default goes into it. "Proj/a/src" lies inside and gets its
    // neighbour "Proj/a/DeveloperDoc". "src/lib" lies outside and falls back to the project's
    // folder.
    const struct {
        std::string library;
        std::string doc;
    } cases[] = {{scratch.File("Proj"), scratch.File("Proj/DeveloperDoc")},
                 {scratch.File("Proj/"), scratch.File("Proj/DeveloperDoc")},
                 {scratch.File("Proj/a/src"), scratch.File("Proj/a/DeveloperDoc")},
                 {scratch.File("src/lib"), scratch.File("Proj/DeveloperDoc")}};
    for (const auto& c : cases) {
        // A new object for each case, because a directory seen before is not checked again and a
        // filled doc directory is not replaced.
        TNewLibraryProjectPages pages(Templates());
        pages.Values.projectDirectory = scratch.File("Proj");
        pages.Values.libraryDirectory = c.library;
        pages.LibraryDirectoryLeft();
        EXPECT_EQ(pages.Values.docDirectory, c.doc) << c.library;
        // Emptied by the user, it stays empty for the same directory.
        pages.Values.docDirectory.clear();
        pages.LibraryDirectoryLeft();
        EXPECT_EQ(pages.Values.docDirectory, "") << c.library;
    }
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

TEST_F(WizardPages, ADprThatGivesNoUnitsIsReported) {
    const std::string empty = Put("Empty.dpr", "program P; begin end.");
    const std::string good = Put("Good.dpr", "program P; uses A in 'A.pas'; begin end.");
    // An empty message means that none is announced, so the good file has to pass without a
    // dialog.
    const struct {
        std::string file;
        std::string message;
        bool units;
    } cases[] = {{scratch.File("Gone.dpr"), kDPRNotFoundText + scratch.File("Gone.dpr"), false},
                 {empty, std::string(kDPRWithoutUnitsText) + kReportRequestText, false},
                 {good, "", true}};
    TNewLibraryProjectPages pages(Templates());
    for (const auto& c : cases) {
        if (!c.message.empty()) host.ExpectMessage(c.message);
        pages.Values.dprFile = c.file;
        EXPECT_EQ(pages.DPRFileLeft(), c.units) << c.file;
        // Checked inside the loop, so a missing or extra message is tied to the file that caused
        // it.
        EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
    }
}

class Resolver : public WizardFixture {
protected:
    // The unit names as a list the resolver copies.
    struct Names {
        Names(std::initializer_list<const char*> names) {
            for (const char* name : names) list.Add(name);
        }
        // Lets a temporary Names stand where a string list is expected. The temporary is gone once
        // the resolver's declaration ends, which is why the resolver must not keep a reference to
        // it.
        operator const TStringList&() const { return list; }
        TStringList list;
    };
    // The row of a unit: (path, include).
    std::pair<std::string, bool> Row(TResolveUnitNames& resolver, const std::string& unit) {
        // Record numbers start at 1. The search moves the data set's current record and leaves it
        // on the row found.
        TqsDataSet& rows = resolver.Rows();
        for (int i = 1; i <= rows.RecordCount(); ++i) {
            rows.SetRecNo(i);
            if (rows.AsString("UnitName") == unit)
                return {rows.AsString("Path"), std::get<bool>(rows.Value("Include"))};
        }
        // Marks the test as failed but lets it go on with an empty path and false.
        ADD_FAILURE() << "no row " << unit;
        return {};
    }
};

TEST_F(Resolver, StandardUnitsStartUncheckedAndOthersChecked) {
    TStringList files;
    TResolveUnitNames resolver(scratch.Path(), Names({"SysUtils", "sharemem", "Shapes"}), files);
    resolver.Open();
    EXPECT_FALSE(Row(resolver, "SysUtils").second);
    // Written in lower case on purpose: standard units are recognised whatever the case of their
    // names.
    EXPECT_FALSE(Row(resolver, "sharemem").second);
    EXPECT_TRUE(Row(resolver, "Shapes").second);
}

TEST_F(Resolver, ADottedNameIsSearchedAsItIsAndAPlainOneAsPas) {
    EXPECT_EQ(TResolveUnitNames::UnitFileName("Foo.Bar"), "Foo.Bar");
    EXPECT_EQ(TResolveUnitNames::UnitFileName("Foo"), "Foo.pas");
    Put("search/Foo.pas", "unit Foo;");
    Put("search/Foo.Bar", "unit Foo.Bar;");
    // The row "Baz.Bar" is searched under exactly that name, so this file with the added extension
    // is not a match and the path stays empty.
    Put("search/Baz.Bar.pas", "unit Baz.Bar;");
    TStringList files;
    files.Add(scratch.File("dpr/Listed.pas"));
    TResolveUnitNames resolver(scratch.File("dpr"), Names({"Foo", "Foo.Bar", "Baz.Bar", "Classes"}), files);
    resolver.FillRows();
    // Set by hand here, so the search looks only into this directory and not at the ticked boxes.
    resolver.SearchPaths = scratch.File("search");
    resolver.FindPaths();
    EXPECT_EQ(Row(resolver, "Foo").first, scratch.File("search"));
    EXPECT_EQ(Row(resolver, "Foo.Bar").first, scratch.File("search"));
    EXPECT_EQ(Row(resolver, "Baz.Bar").first, "");

    resolver.Accept();
    // The entry listed before plus the two units with a path; "Baz.Bar" and "Classes" were not
    // found and add nothing.
    ASSERT_EQ(files.Count(), 3);
    EXPECT_EQ(files[1], scratch.File("search/Foo.pas"));
    EXPECT_EQ(files[2], scratch.File("search/Foo.Bar"));
    // Accepting twice adds no duplicates.
    resolver.Accept();
    EXPECT_EQ(files.Count(), 3);
}

TEST_F(Resolver, TheSearchPathsFollowTheTickedBoxes) {
    VessaroSettings().SetGlobalProperty("D5SearchPath", " /d5 ");
    VessaroSettings().SetGlobalProperty("CommonDelphiSearchPath", "/common");
    TStringList files;
    TResolveUnitNames resolver("/dpr", Names({"A"}), files);
    // The order is fixed: project directory, then the version's path, then the common one, joined
    // by semicolons. Version 0 adds no version path, and version 5 reads "D5SearchPath", whose
    // surrounding blanks are dropped. With nothing ticked the result is empty.
    const struct {
        int version;
        bool common;
        bool project;
        const char* paths;
    } cases[] = {{5, true, true, "/dpr;/d5;/common"}, {5, false, true, "/dpr;/d5"}, {0, true, false, "/common"},
                 {0, false, false, ""},               {0, false, true, "/dpr"}};
    // The same resolver goes through all the cases, so CopySearchPaths has to rebuild the text and
    // not append to it.
    for (const auto& c : cases) {
        resolver.SetDelphiVersion(c.version);
        resolver.IncludeCommonSearchPaths = c.common;
        resolver.IncludeProjectDirectory = c.project;
        resolver.CopySearchPaths();
        EXPECT_EQ(resolver.SearchPaths, c.paths);
    }
}

TEST_F(Resolver, ClearingAndMarkingWorkOnEveryRow) {
    Put("search/A.pas", "unit A;");
    TStringList files;
    TResolveUnitNames resolver(scratch.File("search"), Names({"A", "SysUtils", "B"}), files);
    resolver.Open();
    // No search was asked for yet: Open has already looked through the project directory.
    EXPECT_EQ(Row(resolver, "A").first, scratch.File("search"));
    resolver.ClearPaths();
    EXPECT_EQ(Row(resolver, "A").first, "");
    resolver.FindPaths();
    resolver.MarkFoundIncluded();
    EXPECT_TRUE(Row(resolver, "A").second);
    EXPECT_FALSE(Row(resolver, "SysUtils").second);
    resolver.Accept();
    // Only A has a path. B has no file anywhere, so it adds nothing although it is not a standard
    // unit.
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files[0], scratch.File("search/A.pas"));
}

}  // namespace
}  // namespace vessaro
