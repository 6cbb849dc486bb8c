// Topic ids two units' declarations share: the first unit keeps the id, a
// later one gets its unit-qualified id, the translator answers it for that
// unit only, and the warning names both declarations at their Pascal places.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tests/scratch_directory.h"
#include "output/topics/declaration_places.h"
#include "output/topics/symbol_link_translator.h"
#include "output/topics/topic_id_clashes.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/tests/parser_test_support.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

using K = TqsSymbolKind;

// UnitA, then UnitB and UnitC declaring some of UnitA's names again.
// taking: each declaration with its id's key, its names given up.
void DeclareThreeUnits(TqsTopicIDClashes& clashes, const std::string& fileA = "A.pas",
                       const std::string& fileB = "B.pas", bool taking = false) {
    // The ids come from the standard translator, so the clashes below are those its naming scheme
    // really produces.
    TVessaro_StandardSymbolLinkTranslator translator;
    // The order of the rows decides the outcome: UnitA comes first and keeps its ids, and UnitB
    // and UnitC follow as the later ones. UnitB spells the class tfoo, so the clash has to be seen
    // despite the different case. Its variable Limit gets an IDH_Var_ id, which clashes with
    // nothing, unlike its constant of that name.
    for (const TDeclaredSymbol& declared : std::vector<TDeclaredSymbol>{
             {K::Class, "UnitA", "TFoo", "", fileA},
             {K::ClassMethod, "UnitA", "TFoo", "Bar", fileA},
             // An overload or a property beside a method of that name: one unit, one id.
             {K::ClassProperty, "UnitA", "TFoo", "Bar", fileA},
             {K::Constant, "UnitA", "Limit", "", fileA},
             {K::Class, "UnitB", "tfoo", "", fileB},
             {K::ClassMethod, "UnitB", "tfoo", "Bar", fileB},
             {K::ClassMethod, "UnitB", "tfoo", "Only", fileB},
             {K::Constant, "UnitB", "Limit", "", fileB},
             {K::Variable, "UnitB", "Limit", "", fileB},
             {K::Class, "UnitC", "TFoo", "", "C.pas"},
         }) {
        if (!taking) {
            clashes.Declare(translator, declared);
            continue;
        }
        // The caller works out the id and its key here. The row is const, so a copy of it is made
        // for Declare to take over.
        TqsSymbolName symbol;
        declared.FillSymbol(symbol);
        const std::string id = translator.SymbolToTopicID(symbol);
        clashes.Declare(translator, TDeclaredSymbol(declared), id, TopicIDKey(id));
    }
}

// For a member, middle is the class and inner the member. For a class or a constant, middle is the
// name itself and inner stays empty. A unit's own symbol leaves both empty.
std::string IDOf(IVessaro_SymbolLinkTranslator& translator, K kind, const char* unit, const char* middle,
                    const char* inner = "") {
    TqsSymbolName symbol;
    symbol.SetSymbol(kind, unit, middle, inner);
    return translator.SymbolToTopicID(symbol);
}

}  // namespace

// Looks up id and unit pairs in the table directly, without a translator in between.
TEST(TopicIDClashes, TheFirstUnitKeepsTheIdAndALaterOneGetsItsUnitQualifiedId) {
    // The reference is just a shorter way to write the calls; owned keeps the table alive to the
    // end of the test.
    const IntfPtr<TqsTopicIDClashes> owned(new TqsTopicIDClashes);
    TqsTopicIDClashes& clashes = *owned;
    DeclareThreeUnits(clashes);
    struct Case {
        const char* id;
        const char* unit;
        const char* qualified;  // null: the id stays
    };
    // The answer carries the later unit's own spelling: asking for IDH_Class_TFoo in UnitB gives
    // IDH_Class_UnitB.tfoo. The lower-case row shows that neither the id nor the unit is matched
    // by case. Only is declared by UnitB alone and UnitD declares nothing, so both keep the id
    // they ask with.
    for (const Case& c : {
             Case{"IDH_Class_TFoo", "UnitA", nullptr},
             Case{"IDH_Class_TFoo", "UnitB", "IDH_Class_UnitB.tfoo"},
             Case{"idh_class_tfoo", "unitb", "IDH_Class_UnitB.tfoo"},
             Case{"IDH_Class_TFoo", "UnitC", "IDH_Class_UnitC.TFoo"},
             Case{"IDH_TFoo_Bar", "UnitA", nullptr},
             Case{"IDH_tfoo_Bar", "UnitB", "IDH_UnitB.tfoo_Bar"},
             Case{"IDH_tfoo_Only", "UnitB", nullptr},
             Case{"IDH_Const_Limit", "UnitB", "IDH_Const_UnitB.Limit"},
             Case{"IDH_Var_Limit", "UnitB", nullptr},
             Case{"IDH_Class_TFoo", "UnitD", nullptr},
         }) {
        // A null result means the id stays. Both sides turn null into the same text, so a failure
        // prints readable values instead of reading through a null pointer.
        const std::string* qualified = clashes.QualifiedTopicID(c.id, c.unit);
        EXPECT_EQ(qualified ? *qualified : "(stays)", c.qualified ? c.qualified : "(stays)") << c.id << " " << c.unit;
    }
}

// Declare can be called with a declaration alone or with the id and key made beforehand; both
// calls must record the same clashes.
TEST(TopicIDClashes, DeclarationsGivenUpWithTheirKeysClashAsCopiedOnes) {
    auto described = [](bool taking) {
        const IntfPtr<TqsTopicIDClashes> clashes(new TqsTopicIDClashes);
        DeclareThreeUnits(*clashes, "A.pas", "B.pas", taking);
        std::string text;
        // All descriptions are joined in the order of the list, so a difference in number, order
        // or wording makes the texts differ.
        for (const TTopicIDClash& clash : clashes->Clashes()) text += TqsTopicIDClashes::Describe(clash) + "\n";
        return text;
    };
    const std::string copied = described(false);
    // Without this check the comparison below would also pass if neither way found a clash, as two
    // empty texts are equal.
    EXPECT_NE(copied.find("the class UnitB.tfoo has the topic id IDH_Class_TFoo of the class UnitA.TFoo"),
              std::string::npos)
        << copied;
    EXPECT_EQ(described(true), copied);
}

TEST(TopicIDClashes, TheTranslatorAnswersTheQualifiedIdOfALaterDeclarationOnly) {
    const IntfPtr<IVessaro_SymbolLinkTranslator> standard(new TVessaro_StandardSymbolLinkTranslator);
    // Declared outside the block so that it outlives the test's own pointer to the table, which is
    // released at the closing brace.
    IntfPtr<IVessaro_SymbolLinkTranslator> translator;
    {
        const IntfPtr<TqsTopicIDClashes> clashes(new TqsTopicIDClashes);
        DeclareThreeUnits(*clashes);
        translator = WithUnitQualifiedIDs(standard, clashes.get());
    }
    // The translator keeps the table: the next build's table replaces the
    // build's own while translators of the last may still be held.
    EXPECT_EQ(IDOf(*translator, K::Class, "UnitB", "TFoo"), "IDH_Class_UnitB.tfoo");
    // The reference says TFoo, but the id has tfoo, the way UnitB declared it. The unit goes
    // before the class, not before the member.
    EXPECT_EQ(IDOf(*translator, K::ClassMethod, "UnitB", "TFoo", "Bar"), "IDH_UnitB.tfoo_Bar");
    // UnitB declared Bar as a method and not as a property. The property still gets the qualified
    // id, because both kinds share the plain id IDH_TFoo_Bar and the table is asked by id.
    EXPECT_EQ(IDOf(*translator, K::ClassProperty, "UnitB", "TFoo", "Bar"), "IDH_UnitB.tfoo_Bar");
    EXPECT_EQ(IDOf(*translator, K::Constant, "UnitB", "Limit"), "IDH_Const_UnitB.Limit");
    // The first declaration, a reference naming no unit, a unit's own id.
    EXPECT_EQ(IDOf(*translator, K::Class, "UnitA", "TFoo"), "IDH_Class_TFoo");
    EXPECT_EQ(IDOf(*translator, K::Class, "", "TFoo"), "IDH_Class_TFoo");
    EXPECT_EQ(IDOf(*translator, K::Unit, "UnitB", ""), "IDH_Unit_UnitB");
    // Without clashes the output's own translator is used as it is.
    const IntfPtr<TqsTopicIDClashes> none(new TqsTopicIDClashes);
    // The pointers are compared, not the answers: with an empty table, or with none at all, the
    // very same translator must come back and no wrapper around it.
    EXPECT_EQ(WithUnitQualifiedIDs(standard, none.get()).get(), standard.get());
    EXPECT_EQ(WithUnitQualifiedIDs(standard, nullptr).get(), standard.get());
}

TEST(TopicIDClashes, TheWarningNamesBothDeclarationsAtTheirPlaces) {
    ScratchDirectory scratch;
    const std::string unitA = scratch.Write(
        "UnitA.pas",
        "unit UnitA;\r\ninterface\r\ntype\r\n  { TFoo = the first }\r\n"
        "  TFoo = class\r\n    procedure Bar;\r\n  end;\r\nimplementation\r\nend.\r\n");
    // Here the lines end in LF alone, and Limit turns up as a constant and again as a parameter of
    // Bar.
    const std::string unitB = scratch.Write(
        "UnitB.pas",
        "unit UnitB;\ninterface\nconst Limit = 2;\ntype\n  tfoo = class\n"
        "    function Only: Integer;\n    procedure Bar(Limit: Integer);\n  end;\nimplementation\nend.\n");
    const IntfPtr<TqsTopicIDClashes> owned(new TqsTopicIDClashes);
    TqsTopicIDClashes& clashes = *owned;
    // UnitA and UnitB point at the files just written, so that real lines and columns can be
    // found. UnitC still points at C.pas, which this test does not write and whose clash it does
    // not check.
    DeclareThreeUnits(clashes, unitA, unitB);
    // Has to run after the declarations and before the places are read, as the expectations need
    // line and column and not just the path.
    clashes.FindPlaces();
    // Stops the test here if there are too few clashes, since the lines below index the first two.
    ASSERT_GE(clashes.Clashes().size(), 2u);
    // The text starts with the later declaration's place, in the form path:line:column, and names
    // the earlier one's place further on. Two blanks stand before the class name in both files,
    // hence column 3.
    EXPECT_EQ(TqsTopicIDClashes::Describe(clashes.Clashes()[0]),
              unitB + ":5:3: the class UnitB.tfoo has the topic id IDH_Class_TFoo of the class UnitA.TFoo " +
                  "declared at " + unitA + ":5:3; its topic is IDH_Class_UnitB.tfoo.");
    // The second clash is the method Bar. Four blanks and "procedure " take 14 characters, so the
    // name starts in column 15 in both files.
    EXPECT_EQ(clashes.Clashes()[1].LaterPlace, unitB + ":7:15");
    EXPECT_EQ(clashes.Clashes()[1].FirstPlace, unitA + ":6:15");
}

// Every kind of type a unit declares takes part: an enumeration, a record,
// a set, a procedural type and an event type, so a later unit's type of the
// same name gets a page of its own.
TEST(TopicIDClashes, TypesOfEveryKindAreDeclared) {
    ScratchDirectory scratch;
    const std::string unit = scratch.Write("UnitT.pas",
                                           "unit UnitT;\ninterface\ntype\n"
                                           "  TKind = (kOne, kTwo);\n"
                                           "  TPoint = record X, Y: Integer; end;\n"
                                           "  TKinds = set of TKind;\n"
                                           "  TCallback = function(Value: Integer): Boolean;\n"
                                           "  TNotify = procedure(Sender: TObject) of object;\n"
                                           "implementation\nend.\n");
    const testing_support::ParseResult parsed = testing_support::ParseFile(unit);
    // Ends the test before the missing unit would be dereferenced, and prints the parser's
    // messages as the reason.
    ASSERT_TRUE(parsed.unit) << ::testing::PrintToString(parsed.messages);
    TVessaro_StandardSymbolLinkTranslator translator;
    const IntfPtr<TqsTopicIDClashes> clashes(new TqsTopicIDClashes);
    // UnitA has to be declared before the parsed unit, so that UnitT is the later one for all five
    // names.
    for (const char* first : {"TKind", "TPoint", "TKinds", "TCallback", "TNotify"})
        clashes->Declare(translator, {K::OtherType, "UnitA", first, "", "A.pas"});
    for (const TDeclaredSymbol& declared : DeclaredSymbolsOf(*parsed.unit)) clashes->Declare(translator, declared);
    for (const char* name : {"TKind", "TPoint", "TKinds", "TCallback", "TNotify"}) {
        // A type that DeclaredSymbolsOf left out would have no clash, and the lookup would give
        // "(none)" in place of, say, IDH_Type_UnitT.TKind.
        const std::string* qualified = clashes->QualifiedTopicID(std::string("IDH_Type_") + name, "UnitT");
        EXPECT_EQ(qualified ? *qualified : "(none)", std::string("IDH_Type_UnitT.") + name);
    }
}

TEST(DeclarationPlaces, TheNameIsFoundWhereItIsDeclaredNotWhereItIsMentioned) {
    ScratchDirectory scratch;
    const std::string unit = scratch.Write(
        "U.pas",
        "unit U; // Limit, TFoo\n"
        "interface\n"
        "{ Limit = 1 in a comment } (* TFoo = class *)\n"
        "procedure Use(Limit: Integer; const S: string = 'Limit = 3');\n"
        "const\r\n"
        "  Other, Limit = 1;\r"
        "type\n"
        "  TFoo = class\n"
        "    property Count: Integer;\n"
        "    procedure Count2; function Limit: Integer;\n"
        "  end;\n"
        "implementation\n"
        "const Late = 1;\n"
        "end.\n");
    struct Case {
        const char* owner;
        const char* name;
        std::string place;
    };
    // An empty owner asks for a name at unit level, and TFoo for one of its members, so Limit has
    // two answers. Count must not stop at Count2. A name that is not found gives the bare path,
    // and so does Late, which stands after implementation.
    for (const Case& c : {
             Case{"", "limit", unit + ":6:10"},
             Case{"", "Other", unit + ":6:3"},
             Case{"", "TFoo", unit + ":8:3"},
             Case{"TFoo", "Count", unit + ":9:14"},
             Case{"TFoo", "Limit", unit + ":10:32"},
             Case{"TFoo", "Missing", unit},
             Case{"", "Late", unit},
         })
        EXPECT_EQ(DeclarationPlace(unit, c.owner, c.name), c.place) << c.owner << " " << c.name;
    // A file that does not exist is no error either: the path comes back without line and column.
    EXPECT_EQ(DeclarationPlace(scratch.File("Gone.pas"), "", "TFoo"), scratch.File("Gone.pas"));
}

TEST(DeclarationPlaces, ManyOfOneFileEachFoundAfterItsOwn) {
    ScratchDirectory scratch;
    const std::string unit = scratch.Write("U.pas",
                                           "unit U;\ninterface\ntype\n"
                                           "  TFoo = class\n    procedure Bar;\n  end;\n"
                                           "  TBaz = class\n    procedure bar;\n  end;\n"
                                           "implementation\nend.\n");
    EXPECT_EQ(DeclarationPlaces(unit, {{"TBaz", "Bar"}, {"", "tbaz"}, {"TFoo", "BAR"}, {"TBaz", "Gone"}}),
              (std::vector<std::string>{unit + ":8:15", unit + ":7:3", unit + ":5:15", unit}));
    // An unreadable file still gives one entry per question, so callers can pair answers with
    // questions by index.
    EXPECT_EQ(DeclarationPlaces(scratch.File("Gone.pas"), {{"", "TFoo"}, {"TFoo", "Bar"}}),
              (std::vector<std::string>(2, scratch.File("Gone.pas"))));
}
