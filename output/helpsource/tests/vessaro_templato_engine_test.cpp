// The help-source engine: binding to an output, unit files, the overview,
// unit-dependency topics, the output buffer and its files.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "foundation/base/errors.h"
#include "output/helpsource/name_only_objects.h"
#include "output/helpsource/tests/helpsource_fixture.h"
#include "output/templato/template_parts.h"
#include "output/templato/templato_errors.h"

namespace vessaro {
namespace {

using testing_support::HelpSourceTest;

// Drives the engine through its build steps and checks the files, the text still collected, the
// log and the errors. Tests bind a template file, add units, link the structure where uses matter
// and then build. Unit and overview files are cleared, run and saved in one call, whereas
// dependency topics gather in the buffer until the test saves them. These templates cover the
// names the builds ask for, and Name shows what the name-only unit holds at the moment.
const std::string kTemplates =
    "<Template Name=UnitHelpSource>unit file</Template>"
    "<Template Name=SimpleLibraryOverview>overview</Template>"
    "<Template Name=UnitDependencyTopicsFileStart>start;</Template>"
    "<Template Name=UnitDependencyTopic>[%Unit_NameOnly.Name%] uses [%Unit_NameOnly.UsesList%] and is used by "
    "[%Unit_NameOnly.UsedByList%];</Template>"
    "<Template Name=Name>([%Unit_NameOnly.Name%])</Template>";

// BuildUnitFile clears the buffer before it runs the template and again when it ends, so the
// unsaved topic reaches neither file and the buffer is empty afterwards.
TEST_F(HelpSourceTest, EachUnitFileHoldsOnlyItsOwnText) {
    PrepareWith(kTemplates);
    TOPascal_Unit* first = AddUnit("First");
    TOPascal_Unit* second = AddUnit("Second");
    structure->Link();
    // Drops what was logged so far, so that the two entries counted below are those of the two
    // unit files. The dependency topic opens no task of its own.
    logger.Clear();
    engine.BuildUnitDependencyTopic(first);  // collected, never saved
    engine.BuildUnitFile(first, scratch.File("out/First.topics"));
    engine.BuildUnitFile(second, scratch.File("out/Second.topics"));
    EXPECT_EQ(scratch.Read("out/First.topics"), "unit file\r\n");
    EXPECT_EQ(scratch.Read("out/Second.topics"), "unit file\r\n");
    EXPECT_EQ(engine.CollectedText(), "");
    EXPECT_EQ(logger.Root().SubEntries().size(), 2u);
    for (const auto& task : logger.Root().SubEntries())
        EXPECT_EQ(static_cast<const TqsLogEntry_Task&>(*task).Status(), TaskStatus::Ok) << task->Text();
    EXPECT_EQ(logger.Root().SubEntries()[0]->Text(), "Building file: " + scratch.File("out/First.topics"));
}

// An empty result still replaces the old file, and it gets no line end, unlike a file with text in
// it.
TEST_F(HelpSourceTest, NothingCollectedGivesAnEmptyFile) {
    PrepareWith("<Template Name=UnitHelpSource></Template><Template Name=SimpleLibraryOverview></Template>");
    TOPascal_Unit* unit = AddUnit("Quiet");
    const std::string unitFile = scratch.Write("Quiet.topics", "old text");
    engine.BuildUnitFile(unit, unitFile);
    EXPECT_TRUE(std::filesystem::exists(unitFile));
    EXPECT_EQ(scratch.Read("Quiet.topics"), "");
    // Null schemas are accepted, as this template does not list them.
    engine.BuildSimpleLibraryOverviewFile(nullptr, scratch.File("Overview.topics"));
    EXPECT_TRUE(std::filesystem::exists(scratch.File("Overview.topics")));
    EXPECT_EQ(scratch.Read("Overview.topics"), "");
}

// The error names the template and the template file; nothing is shown.
std::string MissingTemplateText(const std::string& name, const std::string& file) {
    return "Couldn't find the template named: \"" + name +
           "\", which is needed in this process. Check the template file that this template is present: " + file +
           ".";
}

TEST_F(HelpSourceTest, AMissingUnitTemplateWritesNothingAndFailsItsTask) {
    PrepareWith("<Template Name=SimpleLibraryOverview>overview</Template>");
    TOPascal_Unit* unit = AddUnit("Lost");
    // EXPECT_THROW could not look at the message, so the error is caught by hand and a missing one
    // is reported with ADD_FAILURE.
    try {
        engine.BuildUnitFile(unit, scratch.File("Lost.topics"));
        ADD_FAILURE() << "no error";
    } catch (const ETemplateMissing& e) {
        EXPECT_EQ(e.Message(), MissingTemplateText("UnitHelpSource", scratch.File("Test.tpl")));
    }
    // The template is looked up before anything is saved, so the error leaves no file. The task is
    // marked as succeeded only at the very end and therefore counts as failed here.
    EXPECT_FALSE(std::filesystem::exists(scratch.File("Lost.topics")));
    EXPECT_TRUE(host.Shown().empty());
    ASSERT_EQ(logger.Root().SubEntries().size(), 1u);
    EXPECT_EQ(static_cast<const TqsLogEntry_Task&>(*logger.Root().SubEntries()[0]).Status(), TaskStatus::Failed);
}

TEST_F(HelpSourceTest, RequiredTemplatesNameTheTemplateAndTheFileWhenMissing) {
    PrepareWith("<Template Name=Other>x</Template>");
    TOPascal_Unit* unit = AddUnit("Lost");
    const std::string file = scratch.File("Test.tpl");
    // Each step needs a template that the file lacks, reached by a different call. Storing the
    // steps as functions lets one loop check the message for all of them.
    const struct {
        const char* name;
        std::function<void()> step;
    } cases[] = {
        {"UnitDependencyTopicsFileStart", [&] { engine.RequireTemplate("UnitDependencyTopicsFileStart"); }},
        {"UnitDependencyTopic", [&] { engine.BuildUnitDependencyTopic(unit); }},
        {"SimpleLibraryOverview", [&] { engine.BuildSimpleLibraryOverviewFile(nullptr, scratch.File("O.topics")); }},
    };
    for (const auto& c : cases) {
        try {
            c.step();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ETemplateMissing& e) {
            EXPECT_EQ(e.Message(), MissingTemplateText(c.name, file));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(scratch.File("O.topics")));
    EXPECT_TRUE(host.Shown().empty());
    // The name-only unit was not touched before the template was found.
    engine.RequireTemplate("Other");
    EXPECT_EQ(engine.UnitNameOnly().GetName(), "");
}

// Prepare answers true when it parsed the file and false when the templates it already holds still
// fit.
TEST_F(HelpSourceTest, AnUnchangedTemplateFileIsParsedOnce) {
    namespace fs = std::filesystem;
    EXPECT_TRUE(PrepareWith(kTemplates));
    EXPECT_FALSE(engine.Prepare(Binding(scratch.File("Test.tpl"))));
    // Only the write time changes, not the content. Moving it two seconds on makes the difference
    // certain even where the file system keeps coarse times; writing the file again at once might
    // leave the same time.
    fs::last_write_time(scratch.File("Test.tpl"), fs::last_write_time(scratch.File("Test.tpl")) + std::chrono::seconds(2));
    EXPECT_TRUE(engine.Prepare(Binding(scratch.File("Test.tpl"))));
    EXPECT_EQ(runner->runs, 0);
}

TEST_F(HelpSourceTest, DependencyTopicsListUsesAsTheUnitStructureLinkedThem) {
    PrepareWith(kTemplates);
    TOPascal_Unit* shapes = AddUnit("Shapes");
    shapes->AddInterfaceUse("Base");
    shapes->AddImplementationUse("SysUtils");  // not part of the build
    shapes->AddImplementationUse("Canvas");
    AddUnit("Base");
    TOPascal_Unit* canvas = AddUnit("Canvas");
    TOPascal_Unit* alone = AddUnit("Alone");
    // Linking gives Canvas its used-by reference to Shapes. It marks the use of SysUtils as linked
    // too, although no unit of that name was added, so the expected text has no star.
    structure->Link();
    // Building a topic only appends to the buffer, so whoever builds the file has to empty it
    // first.
    engine.ClearOutput();
    engine.RequireTemplate("UnitDependencyTopicsFileStart").Execute();
    engine.BuildUnitDependencyTopic(shapes);
    engine.BuildUnitDependencyTopic(canvas);
    engine.BuildUnitDependencyTopic(alone);
    // Base is bold as an interface use, and Canvas comes before SysUtils although it was added
    // later. Alone has neither uses nor users, so both its lists are empty.
    const std::string expected =
        "start;Shapes uses <B><See Unit=\"Base\"></B>, <See Unit=\"Canvas\">, <See Unit=\"SysUtils\"> and is "
        "used by ;Canvas uses  and is used by <See Unit=\"Shapes\">;Alone uses  and is used by ;";
    EXPECT_EQ(engine.CollectedText(), expected);
    // The lists are filled only while a topic is written; the name stays.
    EXPECT_EQ(engine.UnitNameOnly().GetUsesList(), "");
    EXPECT_EQ(engine.UnitNameOnly().GetUsedByList(), "");
    EXPECT_EQ(engine.UnitNameOnly().GetName(), "Alone");
    // The file closes the root the start opened.
    engine.EndUnitDependencyTopicsFile();
    // Saving adds the line end and empties the buffer, which the last check relies on.
    engine.SaveOutputToFile(scratch.File("deps/UnitDependencies.topics"));
    EXPECT_EQ(scratch.Read("deps/UnitDependencies.topics"), expected + "</QSHelpSource>\r\n");
    EXPECT_EQ(engine.CollectedText(), "");
}

TEST_F(HelpSourceTest, PrepareForgetsTheItemsOfAnEarlierBuild) {
    PrepareWith(kTemplates);
    TOPascal_Unit* unit = AddUnit("Earlier");
    structure->Link();
    engine.BuildUnitDependencyTopic(unit);
    ASSERT_EQ(engine.UnitNameOnly().GetName(), "Earlier");
    // The templates are the same as before, but Prepare clears the current items whether or not it
    // parses the file again.
    PrepareWith(kTemplates);
    engine.ClearOutput();
    engine.RequireTemplate("Name").Execute();
    EXPECT_EQ(engine.CollectedText(), "()");
}

// Each copy lacks one collaborator. The asserts come before any change to the engine, so the
// complete binding is still accepted after the three refusals.
TEST_F(HelpSourceTest, PrepareRequiresEveryCollaboratorButTheProject) {
    const std::string file = scratch.Write("Test.tpl", kTemplates);
    THelpSourceBinding withoutOutput = Binding(file);
    withoutOutput.Output = nullptr;
    EXPECT_THROW(engine.Prepare(withoutOutput), EAssertionFailed);
    THelpSourceBinding withoutStructure = Binding(file);
    withoutStructure.UnitStructure = nullptr;
    EXPECT_THROW(engine.Prepare(withoutStructure), EAssertionFailed);
    THelpSourceBinding withoutCategories = Binding(file);
    withoutCategories.CategorySystem = nullptr;
    EXPECT_THROW(engine.Prepare(withoutCategories), EAssertionFailed);
    EXPECT_TRUE(engine.Prepare(Binding(file)));
    EXPECT_THROW(engine.BuildUnitFile(nullptr, scratch.File("x.topics")), EAssertionFailed);
}

}  // namespace
}  // namespace vessaro
