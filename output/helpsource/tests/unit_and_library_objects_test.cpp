// "Unit", "Library", "DatabaseSchema" and the name-only objects: what they
// answer, which items their enumerators deliver to which object, and the
// project's texts escaped for the markup.

#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/tests/tree_builder.h"
#include "output/helpsource/base_wrapper.h"
#include "output/helpsource/objects/unit_object.h"
#include "output/helpsource/tests/declarations_fixture.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "project/database/db_schema_docs.h"
#include "project/vessaro_project.h"

namespace vessaro {
namespace {

using testing_support::DeclarationsTest;
using testing_support::E;
using testing_support::T;

// Expands short template texts against units built in memory and compares the result character by
// character. Tests add units and classes through the fixture and then call Run for library-wide
// texts, or RunOnUnit to have one unit current in both Unit and BaseObject. Tests of the library
// lists and of the uses lists link the unit structure before they run. The project set by
// MakeProject stays in the fixture for the runs that follow.
struct UnitAndLibrary : DeclarationsTest {
    // Runs the text with the unit current in "Unit" and "BaseObject", as
    // the unit file's template sees it.
    std::string RunOnUnit(TOPascal_Unit* unit, const std::string& text, const std::string& extra = {}) {
        // Preparing the engine resets the current unit and BaseObject, so the unit is handed to
        // Run as a step to perform and not set here beforehand.
        return Run(text, extra, [this, unit] {
            engine.Unit().SetUnit(unit);
            engine.BaseObject().SetCurrent(&engine.Unit());
        });
    }
    // Replaces the fixture's project. The returned reference is to the same object, so a test can
    // go on filling it after the call, as the schema case below does.
    IntfPtr<TVessaroProject> MakeProject(const std::string& name, const std::string& title) {
        IntfPtr<TVessaroProject> made(new TVessaroProject);
        made->SetName(name);
        made->SetTitle(title);
        project = made;
        return made;
    }
};

// For the internal name a space, dot or percent sign each becomes an underscore, so My Lib.X2%
// gives My_Lib_X2_. The characters &, < and > stay and are escaped like other text, and a tab or
// control character is dropped, which gives Tabandbell.
TEST_F(UnitAndLibrary, TheProjectsTextsAreEscapedAndTheInternalNameIsAnIdentifier) {
    // The third name is split after \x01 because a hex escape takes in every hex digit that
    // follows: in one piece, the b and e of bell would become part of that character.
    struct Case {
        const char* name;
        const char* title;
        const char* expected;
    } const cases[] = {
        {"My Lib.X2%", "", "My Lib.X2%|My Lib.X2%|My_Lib_X2_"},
        {"R&D <Tools>", "The \"R&D\" tools",
         "R&amp;D &lt;Tools&gt;|The &quot;R&amp;D&quot; tools|R&amp;D_&lt;Tools&gt;"},
        {"Tab\tand\x01"
         "bell",
         "T",
         "Tab\tand\x01"
         "bell|T|Tabandbell"},
    };
    for (const Case& c : cases) {
        MakeProject(c.name, c.title);
        EXPECT_EQ(Run("[%Library.Name%]|[%Library.Title%]|[%Library.InternalName%]"), c.expected) << c.name;
    }
    // Without a project all three texts are empty. The outermost brackets are literal text, so
    // only they and the two bars remain.
    project = nullptr;
    EXPECT_EQ(Run("[[%Library.Name%]|[%Library.Title%]|[%Library.InternalName%]]"), "[||]");
}

// IsEven counts from zero over the items delivered: TA is item 0 and gets the plus, TC is item 1
// and gets the minus. Had the hidden TB been counted, TC would be item 2 and show a plus. Each
// list starts its own count, so TC is even among the components.
TEST_F(UnitAndLibrary, AHiddenClassIsSkippedAndIsEvenCountsTheDeliveredOnes) {
    TOPascal_Unit* unit = AddUnit("Three");
    AddClass(*unit, "TA");
    Hide(*AddClass(*unit, "TB"));
    AddClass(*unit, "TC")->MarkAsComponent();
    const std::string item = "<Template Name=C>[%Class.Name%][%If Class.IsEven%]+[%Else%]-[%Endif%] </Template>";
    EXPECT_EQ(
        RunOnUnit(unit, "[%Unit.EnumClasses >> C%]|[%Unit.EnumComponents >> C%]|[%Unit.EnumStandardClasses >> C%]",
                  item),
        "TA+ TC- |TC+ |TA+ ");
    // The enumerators make each class current in BaseObject while its item is written and put the
    // unit back afterwards.
    EXPECT_EQ(engine.BaseObject().GetCurrent(), &engine.Unit());
}

// Draw is listed twice with different answers: the routine list puts the routine in BaseObject,
// which is not overloaded, and the group list puts in the group, which is. An item without a
// summary, such as TCircle, ends in an empty field after the second colon.
TEST_F(UnitAndLibrary, UnitEnumeratorsDeliverEachKindToItsObject) {
    TOPascal_Unit* unit = AddShapes();
    const std::string extra =
        "<Template Name=I>[%BaseObject.Name%]:[%BaseObject.TopicID%]:[%BaseObject.Summary%];</Template>"
        "<Template Name=R>[%Routine.Type%] [%Routine.Name%][%If BaseObject.IsOverloaded%] overloaded[%Endif%];"
        "</Template>"
        "<Template Name=G>[%RoutineGroup.Name%][%If BaseObject.IsOverloaded%] overloaded[%Endif%];</Template>";
    // The closing BaseObject.Name must give Shapes again, which shows that no list leaves its last
    // item current.
    EXPECT_EQ(RunOnUnit(unit,
                        "[%Unit.EnumClasses >> I%]|[%Unit.EnumInterfaces >> I%]|[%Unit.EnumRoutines >> R%]|"
                        "[%Unit.EnumRoutineGroups >> G%]|[%Unit.EnumOtherTypes >> I%]|"
                        "[%Unit.EnumGlobalVariables >> I%]|[%Unit.EnumGlobalConstants >> I%]|"
                        "[%Unit.EnumResourceStrings >> I%]|[%BaseObject.Name%]",
                        extra),
              "TBox:IDH_Class_TBox:A box.;TCircle:IDH_Class_TCircle:;|IShape:IDH_Interface_IShape:;|"
              "procedure Draw;|Draw overloaded;|TKind:IDH_Type_TKind:Kinds.;|GCount:IDH_Var_GCount:;|"
              "CMax:IDH_Const_CMax:;|SHello:IDH_RString_SHello:;|Shapes");
}

// Each letter stands for one question answered with yes, in the order of the text. Neither class
// of Shapes is a component, so C is missing while S for standard classes is there.
TEST_F(UnitAndLibrary, UnitAnswersWhatItDeclaresAndNeedsAUnitToAnswer) {
    TOPascal_Unit* unit = AddShapes();
    // GCount is the one global variable the unit lists, so hiding it must turn HasGlobalVariables
    // to no: the v between t and k drops out.
    Hide(*unit->GetVariable(0));
    const std::string text =
        "[%If Unit.HasClasses%]c[%Endif%][%If Unit.HasInterfaces%]i[%Endif%][%If Unit.HasRoutines%]r[%Endif%]"
        "[%If Unit.HasRoutineGroups%]g[%Endif%][%If Unit.HasOtherTypes%]t[%Endif%]"
        "[%If Unit.HasGlobalVariables%]v[%Endif%][%If Unit.HasGlobalConstants%]k[%Endif%]"
        "[%If Unit.HasResourceStrings%]s[%Endif%][%If Unit.HasComponents%]C[%Endif%]"
        "[%If Unit.HasStandardClasses%]S[%Endif%] [%Unit.DependenciesLink%]";
    EXPECT_EQ(RunOnUnit(unit, text), "cirgtksS DependenciesLink!");
    // The engine itself sets a null unit when it resets, so the assertion has to come from the
    // question asked in the template.
    EXPECT_THROW(RunOnUnit(nullptr, "[%If Unit.HasClasses%]c[%Endif%]"), EAssertionFailed);
}

// The uses clause says mimeparts, but the list shows MimeParts, the name of the unit in the build.
// SysUtils and Classes have no unit here and keep the spelling of the clause. MimeParts also comes
// before SysUtils although it was added second.
TEST_F(UnitAndLibrary, UsesListsNameEachSectionsUnitsAsTheBuildSpellsThem) {
    TOPascal_Unit* parts = AddUnit("MimeParts");
    TOPascal_Unit* mail = AddUnit("Mail");
    mail->AddInterfaceUse("SysUtils");
    mail->AddInterfaceUse("mimeparts");
    mail->AddImplementationUse("Classes");
    // Has to follow the last added use, since the names are matched to the units of the build
    // here.
    structure->Link();
    const std::string text =
        "[%If Unit.HasInterfaceUses%]i[%Endif%][%If Unit.HasImplementationUses%]m[%Endif%] "
        "[%Unit.EnumInterfaceUses_NameOnly_CommaSeparated >> U%] | "
        "[%Unit.EnumImplementationUses_NameOnly_CommaSeparated >> U%]";
    const std::string item = "<Template Name=U>[%Unit_NameOnly.Name%][%If Unit_NameOnly.IsEven%]+[%Endif%]</Template>";
    EXPECT_EQ(RunOnUnit(mail, text, item), "im MimeParts+, SysUtils | Classes+");
    // A unit without uses gives neither a letter nor an item. The two spaces before the bar are
    // the one after the flags and the one in front of the bar.
    EXPECT_EQ(RunOnUnit(parts, text, item), "  | ");
}

TEST_F(UnitAndLibrary, TheUnitFileHasTheUnitCurrent) {
    TOPascal_Unit* unit = AddShapes();
    PrepareWith(
        "<Template Name=UnitHelpSource>[%BaseObject.Name%] [%BaseObject.ExampleTopicID%] [%Unit.TopicID%] "
        "[%Unit.Summary%]</Template>");
    const std::string file = scratch.File("Shapes.topics");
    engine.BuildUnitFile(unit, file);
    // The line end is not in the template; it is added when the output is saved.
    EXPECT_EQ(scratch.Read("Shapes.topics"), "Shapes ex_u_Shapes IDH_Unit_Shapes Shapes and their drawing.\r\n");
    // BuildUnitFile sets BaseObject to null before it makes the unit current, so null is what
    // comes back at the end.
    EXPECT_EQ(engine.BaseObject().GetCurrent(), nullptr);
}

// Alpha's class comes first although Shapes was added first. In a class list Unit_NameOnly names
// the unit that declares the class, while in the unit list it names the item itself. The plain and
// the NameOnly enumerator deliver the same items here.
TEST_F(UnitAndLibrary, LibraryListsMergeTheUnitsAndFillTheNameOnlyObjects) {
    TOPascal_Unit* shapes = AddShapes();
    TOPascal_Unit* other = AddUnit("Alpha");
    AddClass(*other, "TAlpha");
    // Were the hidden class delivered after TAlpha, TBox would move from item 1 to item 2 and gain
    // a plus, so the expected marks check the count too.
    Hide(*AddClass(*other, "THidden"));
    structure->Link();
    const std::string extra =
        "<Template Name=C>[%Unit_NameOnly.Name%].[%Class_NameOnly.Name%][%If Class_NameOnly.IsEven%]+[%Endif%]"
        "=[%Class.Name%][%If BaseObject.IsEven%]+[%Endif%] </Template>"
        "<Template Name=U>[%Unit_NameOnly.Name%][%If Unit_NameOnly.IsEven%]+[%Endif%]=[%BaseObject.Name%] </Template>";
    EXPECT_EQ(
        Run("[%Library.EnumClasses >> C%]|[%Library.EnumClasses_NameOnly >> C%]|[%Library.EnumUnits >> U%]", extra),
        "Alpha.TAlpha+=TAlpha+ Shapes.TBox=TBox Shapes.TCircle+=TCircle+ |"
        "Alpha.TAlpha+=TAlpha+ Shapes.TBox=TBox Shapes.TCircle+=TCircle+ |Alpha+=Alpha Shapes=Shapes ");
    (void)shapes;
}

// Both ways lead to the topic IDH_Shapes_Draw, but through different objects: the library lists
// put the routine group in BaseObject, which answers IsOverloaded with yes, and the unit's list
// puts in the single routine, which answers no.
TEST_F(UnitAndLibrary, LibraryRoutinesGoToRoutineGroupAndUnitRoutinesToRoutine) {
    TOPascal_Unit* unit = AddShapes();
    structure->Link();
    const std::string extra =
        "<Template Name=L>[%Routine_NameOnly.Name%] [%BaseObject.TopicID%][%If BaseObject.IsOverloaded%] "
        "overloaded[%Endif%]</Template>"
        "<Template Name=U>[%Routine.Name%] [%BaseObject.TopicID%][%If BaseObject.IsOverloaded%] "
        "overloaded[%Endif%]</Template>";
    EXPECT_EQ(Run("[%Library.EnumRoutines >> L%]|[%Library.EnumRoutines_NameOnly >> L%]", extra),
              "Draw IDH_Shapes_Draw overloaded|Draw IDH_Shapes_Draw overloaded");
    EXPECT_EQ(RunOnUnit(unit, "[%Unit.EnumRoutines >> U%]", extra), "Draw IDH_Shapes_Draw");
}

TEST_F(UnitAndLibrary, LibraryListsOfTheOtherKinds) {
    AddShapes();
    structure->Link();
    const std::string extra =
        "<Template Name=I>[%Unit_NameOnly.Name%].[%BaseObject.Name%] </Template>"
        "<Template Name=N>[%Interface_NameOnly.Name%][%Variable_NameOnly.Name%][%Constant_NameOnly.Name%]"
        "[%OtherType_NameOnly.Name%] </Template>";
    // The N item runs once, for TKind, yet prints four names. A name-only object keeps the last
    // name it was given, so IShape, GCount and CMax are left from the earlier lists of the same
    // text.
    EXPECT_EQ(Run("[%Library.EnumInterfaces >> I%][%Library.EnumGlobalVariables >> I%]"
                  "[%Library.EnumGlobalConstants >> I%][%Library.EnumOtherTypes >> I%]"
                  "[%Library.EnumResourceStrings >> I%][%Library.EnumPlainClasses >> I%]"
                  "[%Library.EnumComponents >> I%]|[%Library.EnumOtherTypes_NameOnly >> N%]",
                  extra),
              "Shapes.IShape Shapes.GCount Shapes.CMax Shapes.TKind Shapes.SHello Shapes.TBox Shapes.TCircle "
              "|IShapeGCountCMaxTKind ");
    const std::string has =
        "[%If Library.HasPlainClasses%]p[%Endif%][%If Library.HasClasses%]c[%Endif%]"
        "[%If Library.HasComponents%]C[%Endif%][%If Library.HasInterfaces%]i[%Endif%]"
        "[%If Library.HasRoutines%]r[%Endif%][%If Library.HasGlobalVariables%]v[%Endif%]"
        "[%If Library.HasGlobalConstants%]k[%Endif%][%If Library.HasOtherTypes%]t[%Endif%]"
        "[%If Library.HasResourceStrings%]s[%Endif%][%If Library.HasDatabaseSchemas%]d[%Endif%]";
    // Both classes of Shapes are plain ones, so the p is there and the C for components is not.
    EXPECT_EQ(Run(has), "pcirvkts");
    IntfPtr<TVessaroProject> withSchemas = MakeProject("Lib", "");
    // A schema in the project's docs is enough for HasDatabaseSchemas; listing the schemas needs
    // more, as the next test shows.
    withSchemas->GetDBSchemaDocs().Add("Sales")->SetSchemaIdentifier("Sales");
    EXPECT_EQ(Run(has), "pcirvktsd");
}

// The topic ID is made from the identifier Sales and the shown name from the title, which is
// escaped. The summary loses its outer spaces but its & goes out as it stands. Audit comes first
// and is even, although it was merged second.
TEST_F(UnitAndLibrary, DatabaseSchemasAreListedOnlyInTheOverview) {
    TqsDBSchemaDoc_Schemas schemas;
    schemas.Merge("a", E("Schema", {}, E("Doc", {}, E("Summary", {}, T(" Orders & lines. ")))), "Sales",
                  "R&D \"Sales\"");
    schemas.Merge("b", E("Schema", {}), "Audit", "Audit");
    const std::string extra =
        "<Template Name=S>[%DatabaseSchema.Name%]:[%DatabaseSchema.TopicID%]:"
        "[%If DatabaseSchema.HasSummary%][%DatabaseSchema.Summary%][%Else%]-[%Endif%]"
        "[%If DatabaseSchema.IsEven%]+[%Endif%] </Template>";
    PrepareWith("<Template Name=SimpleLibraryOverview>[%Library.EnumDatabaseSchemas >> S%]</Template>" + extra);
    engine.BuildSimpleLibraryOverviewFile(&schemas, scratch.File("Overview.topics"));
    EXPECT_EQ(scratch.Read("Overview.topics"),
              "Audit:IDH_DBSchema_Audit:-+ R&amp;D &quot;Sales&quot;:IDH_DBSchema_Sales:Orders & lines. \r\n");

    // The overview build forgets the schemas when its run ends, so the same enumerator now
    // delivers nothing and logs one bug entry instead of throwing.
    EXPECT_EQ(Run("[%Library.EnumDatabaseSchemas >> S%]", extra), "");
    TqsLinearizedEntries bugs;
    bugs.CollectKind(logger, LogEntryKind::Bug);
    ASSERT_EQ(bugs.Count(), 1);
    EXPECT_EQ(bugs.GetEntry(0)->Text(), "m_DBSchemaDocs=nil  (TQ4R_TemplatoObject_Library.EnumDatabaseSchemas)");
}

}  // namespace
}  // namespace vessaro
