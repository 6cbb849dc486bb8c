/*
 * Checks the symbol name value: a kind, three name slots from outer to inner, and a separate link
 * text. A table runs the setters and compares kind, slots and simple name, and further tests cover
 * the empty start state, category keys, cloning, comparison and an invalid kind. Setters replace
 * the kind and all three slots but leave the link text alone, which is why the tests set that text
 * separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "sourceanalysis/model/symbol_name.h"

using namespace vessaro;

namespace {

// One row of the setter table. The kind is a plain number, so renumbering the enumeration makes
// the test fail even if its names stay the same.
struct SetterCase {
    const char* name;
    std::function<void(TqsSymbolName&)> set;
    int kind;
    const char* outer;
    const char* middle;
    const char* inner;
    const char* simple;
};

TEST(SymbolName, EverySetterFillsItsKindAndSlotsAndClearsTheOthers) {
    // The rows run through kinds 0 to 18 in order, and the last one reaches 7 again through the
    // general setter. The simple name is the innermost slot that is filled: P for a property, TC
    // for a class, U for a unit. The flag on property, method and event selects the class or the
    // interface kind, for example 7 or 10 for a method.
    const std::vector<SetterCase> cases = {
        {"unit", [](TqsSymbolName& s) { s.SetAsUnit("U"); }, 0, "U", "", "", "U"},
        {"class", [](TqsSymbolName& s) { s.SetAsClass("U", "TC"); }, 1, "U", "TC", "", "TC"},
        {"interface", [](TqsSymbolName& s) { s.SetAsInterface("U", "II"); }, 2, "U", "II", "", "II"},
        {"unresolved", [](TqsSymbolName& s) { s.SetAsUnresolvedType("", "T"); }, 3, "", "T", "", "T"},
        {"other type", [](TqsSymbolName& s) { s.SetAsOtherType("U", "TE"); }, 4, "U", "TE", "", "TE"},
        {"routine", [](TqsSymbolName& s) { s.SetAsRoutine("U", "R"); }, 5, "U", "R", "", "R"},
        {"class property", [](TqsSymbolName& s) { s.SetAsProperty("U", "TC", "P", true); }, 6, "U", "TC", "P", "P"},
        {"class method", [](TqsSymbolName& s) { s.SetAsMethod("U", "TC", "M", true); }, 7, "U", "TC", "M", "M"},
        {"class event", [](TqsSymbolName& s) { s.SetAsEvent("U", "TC", "E", true); }, 8, "U", "TC", "E", "E"},
        {"intf property", [](TqsSymbolName& s) { s.SetAsProperty("U", "II", "P", false); }, 9, "U", "II", "P", "P"},
        {"intf method", [](TqsSymbolName& s) { s.SetAsMethod("U", "II", "M", false); }, 10, "U", "II", "M", "M"},
        {"intf event", [](TqsSymbolName& s) { s.SetAsEvent("U", "II", "E", false); }, 11, "U", "II", "E", "E"},
        {"variable", [](TqsSymbolName& s) { s.SetAsVariable("U", "V"); }, 12, "U", "V", "", "V"},
        {"constant", [](TqsSymbolName& s) { s.SetAsConstant("U", "C"); }, 13, "U", "C", "", "C"},
        {"resource string", [](TqsSymbolName& s) { s.SetAsResourceString("U", "S"); }, 14, "U", "S", "", "S"},
        {"category key", [](TqsSymbolName& s) { s.SetAsCategory("Any Key!", true); }, 15, "", "Any Key!", "",
         "Any Key!"},
        {"schema", [](TqsSymbolName& s) { s.SetAsDBSchema("Sch"); }, 16, "Sch", "", "", "Sch"},
        {"table", [](TqsSymbolName& s) { s.SetAsDBTable("Sch", "Tab"); }, 17, "Sch", "Tab", "", "Tab"},
        {"column", [](TqsSymbolName& s) { s.SetAsDBColumn("Sch", "Tab", "Col"); }, 18, "Sch", "Tab", "Col", "Col"},
        {"general", [](TqsSymbolName& s) { s.SetSymbol(TqsSymbolKind::ClassMethod, "A", "B", "C"); }, 7, "A", "B",
         "C", "C"},
    };
    for (const SetterCase& c : cases) {
        TqsSymbolName symbol;
        // Every slot starts as old, so a setter that forgets to clear a slot it does not use is
        // caught. For a unit, the middle and inner names must become empty.
        symbol.SetSymbol(TqsSymbolKind::DBColumn, "old", "old", "old");
        symbol.LinkText = "link";
        c.set(symbol);
        EXPECT_EQ(static_cast<int>(symbol.Kind), c.kind) << c.name;
        EXPECT_EQ(symbol.OuterName, c.outer) << c.name;
        EXPECT_EQ(symbol.MiddleName, c.middle) << c.name;
        EXPECT_EQ(symbol.InnerName, c.inner) << c.name;
        EXPECT_EQ(symbol.GetSimpleName(), c.simple) << c.name;
        EXPECT_EQ(symbol.LinkText, "link") << c.name;
    }
}

TEST(SymbolName, StartsEmptyAsAUnit) {
    TqsSymbolName symbol;
    EXPECT_EQ(symbol.Kind, TqsSymbolKind::Unit);
    EXPECT_EQ(symbol.OuterName + symbol.MiddleName + symbol.InnerName + symbol.LinkText, "");
}

// Each character is replaced by itself, without merging runs: the blank, slash and blank in the
// first key give three underscores. The byte E9 counts as non-alphanumeric and gives one
// underscore. The flag of SetAsCategory tells whether the text is already a key: with true it is
// stored unchanged, with false it is folded first.
TEST(SymbolName, CategoryKeyFoldsCaseAndEveryNonAlphanumericCharacter) {
    EXPECT_EQ(MakeCategoryKey("Getting Started / Basics"), "getting_started___basics");
    EXPECT_EQ(MakeCategoryKey("x\xE9Y-9"), "x_y_9");
    TqsSymbolName symbol;
    symbol.SetAsCategory("Getting Started / Basics", false);
    EXPECT_EQ(symbol.MiddleName, "getting_started___basics");
    symbol.SetAsCategory("Getting Started / Basics", true);
    EXPECT_EQ(symbol.MiddleName, "Getting Started / Basics");
}

TEST(SymbolName, CloneCopiesKindNamesAndLinkText) {
    TqsSymbolName symbol;
    symbol.SetAsDBColumn("S", "T", "C");
    symbol.LinkText = "the column";
    // The original is changed after cloning, so the expectations below hold only if the copy
    // shares no state with it.
    std::unique_ptr<TqsSymbolName> copy = symbol.Clone();
    symbol.SetAsUnit("other");
    EXPECT_EQ(copy->Kind, TqsSymbolKind::DBColumn);
    EXPECT_EQ(copy->OuterName + "." + copy->MiddleName + "." + copy->InnerName, "S.T.C");
    EXPECT_EQ(copy->LinkText, "the column");
}

TEST(SymbolName, SameSymbolComparesKindAndNamesIgnoringCaseButNotLinkText) {
    TqsSymbolName a, b;
    a.SetAsMethod("Unit1", "TFoo", "Bar", true);
    b.SetAsMethod("UNIT1", "tfoo", "bar", true);
    b.LinkText = "other text";
    EXPECT_TRUE(a.SameSymbol(b));
    // The names now match exactly and only the flag differs, which makes this an interface method,
    // so the kind alone must tell the two apart.
    b.SetAsMethod("Unit1", "TFoo", "Bar", false);
    EXPECT_FALSE(a.SameSymbol(b));
    b.SetAsMethod("Unit1", "TFoo", "Baz", true);
    EXPECT_FALSE(a.SameSymbol(b));
}

TEST(SymbolName, SimpleNameOfAnUnknownKindIsAnAssertionFailure) {
    TqsSymbolName symbol;
    // The highest kind in use is 18, so 19 is the first value outside the range. Setting it stands
    // outside the try block and must not raise; the failure belongs to GetSimpleName.
    symbol.SetSymbol(static_cast<TqsSymbolKind>(19), "a", "b", "c");
    try {
        symbol.GetSimpleName();
        ADD_FAILURE() << "no exception";
    } catch (const EAssertionFailed& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The line number that follows in the message is left open.
        EXPECT_EQ(e.Message().rfind("Unknown symboltype (L1Vessaro_Symbols, line ", 0), 0u) << e.Message();
    }
}

}  // namespace
