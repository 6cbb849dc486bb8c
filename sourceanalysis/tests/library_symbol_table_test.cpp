/*
 * Exercises the library symbol table through its whole life: units are filled with entries, merged
 * into sorted lists, stored, read back and asked for symbols, routines and ancestors. Many tests
 * take the table from SampleTable, call BuildMergedLists and then query it. The merge happens
 * once, so the filling has to come before it; a table read back is already merged, and the
 * uniqueness checks merge by themselves. Results are compared as compact strings, in which each
 * member stands with its info byte in hex. The remaining tests build small tables of their own for
 * cycles, equal names and thread counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/model/info_byte_instances.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/tests/model_test_support.h"

using namespace vessaro;
using namespace vessaro::model_testing;

namespace {

using V = TOPascal_Visibility;
using K = TqsSymbolKind;

// Keeps the text of user warnings in the order they arrive and drops entries of other kinds, so a
// test can compare the complete list of warnings and notice an extra one.
class RecordingLogger : public TqsBaseLogger {
public:
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

// Gives the expected hex of a stored string: one length byte, then the characters, so "TA" becomes
// 02 54 41. The length has to fit in that one byte, which limits the text to 255 characters.
std::string ShortString(const std::string& text) {
    return Hex(std::string(1, static_cast<char>(text.size())) + text);
}

// "Name=XX" for every member, the byte in hex.
std::string Members(const TStringList& list) {
    std::string result;
    // The string is built with an explicit length of 1, so an info byte of zero is still printed
    // as 00 and does not vanish as a terminator.
    for (int i = 0; i < list.Count(); ++i)
        result += (i ? " | " : "") + list[i] + "=" + Hex(std::string(1, static_cast<char>(InfoByteAt(list, i))));
    return result;
}

// Takes the count method and the getter as member pointers, so one body lists units, classes or
// interfaces. The names come out in index order, which lets a test check the sorting as well as
// the content.
template <class Count, class Get>
std::string EntryNames(const TL1OPascalSymbolTable& table, Count count, Get get) {
    std::string result;
    for (int i = 0; i < (table.*count)(); ++i) result += (i ? " " : "") + (table.*get)(i)->GetName();
    return result;
}

// Units Widgets and Base (added in that order, so unsorted) with a small
// class tree, interfaces, routines and the other kinds.
std::unique_ptr<TL1OPascalSymbolTable> SampleTable() {
    // The table is returned unmerged. A caller can therefore test the state before the merge, add
    // more entries, or store it as it was filled.
    auto table = std::make_unique<TL1OPascalSymbolTable>();
    table->SetName("Library");
    TL1OPascalSymbolTable_Unit* widgets = table->AddUnit("Widgets");
    TL1OPascalSymbolTable_Class* button = widgets->AddClass("TButton");
    button->AncestorName = "TControl";
    // The last byte carries the visibility that the later tests ask for: 0x0A counts as public and
    // 0x1B as published. Color is added before Caption on purpose of no test here but shows up as
    // second in the merged list.
    button->AddProperty("Color", 0x0A);
    button->AddProperty("Caption", 0x1B);
    button->AddMethod("Paint", 0x06);
    TL1OPascalSymbolTable_Class* edit = widgets->AddClass("TEdit");
    edit->AncestorName = "TControl";
    edit->AddEvent("OnChange", 0x1B);
    widgets->AddInterface("IClickable")->AncestorName = "IRoot";
    widgets->AddRoutine("Show");
    widgets->AddRoutine("Beep");
    widgets->AddOtherType("TAlign");
    widgets->AddVariable("DefaultButton");
    widgets->AddConstant("MaxWidth");
    widgets->AddResourceString("SCaption");

    TL1OPascalSymbolTable_Unit* base = table->AddUnit("Base");
    TL1OPascalSymbolTable_Class* control = base->AddClass("TControl");
    control->AncestorName = "TObject";
    control->AddProperty("Visible", 0x1B);
    control->AddMethod("Invalidate", 0x0A);
    // TObject names itself as its ancestor. The walk up the ancestors does not go above this name,
    // so the self-reference is not followed.
    base->AddClass("TObject")->AncestorName = "TObject";
    TL1OPascalSymbolTable_Interface* root = base->AddInterface("IRoot");
    root->AncestorName = "IUnknown";
    root->AddMethod("Release", 0x02);
    // Beep is declared in both units while Show is only in Widgets. A lookup of Beep without a
    // unit therefore has to choose, and the tests expect Base, the first unit in sorted order.
    base->AddRoutine("Beep");
    base->AddOtherType("TColor");
    base->AddVariable("Application");
    base->AddConstant("Black");
    base->AddResourceString("SError");
    return table;
}

}  // namespace

// Fixes the byte layout: name, ancestor, then for properties, methods and events in turn a
// four-byte count, lowest byte first, with the names. The info bytes follow at the end in the same
// order without a count of their own, so a reader has to take their number from the names. Here
// the counts are 2, 1 and 0, followed by the three bytes 1B 0A 06.
TEST(LibrarySymbolTable, AClassEntryIsStoredWithItsMemberNamesThenTheirBytes) {
    TL1OPascalSymbolTable_Class entry;
    entry.SetName("TButton");
    entry.AncestorName = "TControl";
    entry.AddProperty("Caption", 0x1B);
    entry.AddProperty("Color", 0x0A);
    entry.AddMethod("Paint", 0x06);
    const std::string bytes = Stored(entry);
    EXPECT_EQ(Hex(bytes), ShortString("TButton") + " " + ShortString("TControl") + " 02 00 00 00 " +
                              ShortString("Caption") + " " + ShortString("Color") + " 01 00 00 00 " +
                              ShortString("Paint") + " 00 00 00 00 1B 0A 06");
    auto reloaded = Reloaded<TL1OPascalSymbolTable_Class>(bytes);
    EXPECT_EQ(Members(reloaded->Properties()), "Caption=1B | Color=0A");
    EXPECT_EQ(Members(reloaded->Methods()), "Paint=06");
    // Storing the reloaded entry again must give identical bytes, which also covers fields that
    // the member lists above do not show, such as the ancestor's name.
    EXPECT_EQ(Stored(*reloaded), bytes);
}

TEST(LibrarySymbolTable, TheStoredTableReadsBackWithItsMergedListsAndWritesTheSameBytes) {
    auto table = SampleTable();
    // The table is stored without a call to BuildMergedLists here, yet the one read back must
    // report its merged lists as built and return its units sorted.
    const std::string bytes = Stored(*table);
    auto reloaded = Reloaded<TL1OPascalSymbolTable>(bytes);
    EXPECT_EQ(Stored(*reloaded), bytes);

    EXPECT_TRUE(reloaded->MergedListsBuilt());
    using S = TL1OPascalSymbolTable;
    EXPECT_EQ(EntryNames(*reloaded, &S::UnitCount, &S::GetUnit), "Base Widgets");
    EXPECT_EQ(EntryNames(*reloaded, &S::ClassCount, &S::GetClass), "TButton TControl TEdit TObject");
    // A merged member carries its owner in brackets, because several classes can declare a member
    // of the same name. Its info byte has to move with it when the list is sorted.
    EXPECT_EQ(Members(reloaded->AllProperties()), "Caption (TButton)=1B | Color (TButton)=0A | Visible (TControl)=1B");
    // Methods of classes and of interfaces share one merged list, so Release of IRoot stands
    // behind the two class methods.
    EXPECT_EQ(Members(reloaded->AllMethods()),
              "Invalidate (TControl)=0A | Paint (TButton)=06 | Release (IRoot)=02");
    EXPECT_EQ(Members(reloaded->AllEvents()), "OnChange (TEdit)=1B");

    // The back-references are set: ancestors resolve through the table.
    TL1OPascalSymbolTable_Unit* widgets = reloaded->FindUnit("widgets");
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(widgets, nullptr);
    EXPECT_EQ(widgets->Table, reloaded.get());
    EXPECT_EQ(widgets->GetClass(0)->GetName(), "TButton");
    EXPECT_EQ(widgets->GetClass(0)->GetAncestor(), reloaded->FindClass("TControl"));
    EXPECT_EQ(widgets->GetInterface(0)->GetAncestor(), reloaded->FindInterface("IRoot"));
    EXPECT_EQ(widgets->GetRoutine(0)->Unit, widgets);
}

// Half of the bytes must end in an exception, not in a table that holds only the units read so
// far.
TEST(LibrarySymbolTable, DamagedStoredFormIsRefused) {
    const std::string bytes = Stored(*SampleTable());
    EXPECT_THROW(Reloaded<TL1OPascalSymbolTable>(bytes.substr(0, bytes.size() / 2)), E_QSPersistentObjects);
}

TEST(LibrarySymbolTable, MergedListsAreBuiltOnceFromEveryUnit) {
    auto table = SampleTable();
    EXPECT_FALSE(table->HasClass("TButton"));  // nothing merged yet
    // Before the merge the queries do not behave alike: HasClass answers false, while HasOtherType
    // raises an assertion. Code that may run before the merge cannot treat the two in the same
    // way.
    EXPECT_THROW(table->HasOtherType("TAlign"), EAssertionFailed);
    table->BuildMergedLists();

    using S = TL1OPascalSymbolTable;
    EXPECT_EQ(EntryNames(*table, &S::UnitCount, &S::GetUnit), "Base Widgets");
    EXPECT_EQ(EntryNames(*table, &S::InterfaceCount, &S::GetInterface), "IClickable IRoot");
    struct Case {
        const char* name;
        bool (S::*has)(std::string_view) const;
        bool expected;
    };
    // The rows mix the case of the names, because lookups ignore it, and ask for TButton under the
    // wrong kind, because a name must be found only in the list of its own kind.
    for (const Case& c : {Case{"tbutton", &S::HasClass, true}, Case{"IRoot", &S::HasInterface, true},
                          Case{"TButton", &S::HasInterface, false}, Case{"TColor", &S::HasOtherType, true},
                          Case{"TAlign", &S::HasOtherType, true}, Case{"TButton", &S::HasOtherType, false},
                          Case{"application", &S::HasVariable, true}, Case{"Black", &S::HasConstant, true},
                          Case{"MaxWidth", &S::HasConstant, true}, Case{"SError", &S::HasResourceString, true},
                          Case{"SMissing", &S::HasResourceString, false}})
        EXPECT_EQ(((*table).*c.has)(c.name), c.expected) << c.name;
    EXPECT_EQ(table->FindClass("TNone"), nullptr);
    EXPECT_EQ(table->FindUnit("None"), nullptr);

    // Entries added afterwards are not merged.
    table->FindUnit("Base")->AddClass("TLate");
    // The second call does not pick up TLate, although Base now holds it. Whoever fills a table
    // has to finish before the first merge.
    table->BuildMergedLists();
    EXPECT_FALSE(table->HasClass("TLate"));
}

TEST(LibrarySymbolTable, MaxVisibilityReachesTheClassesOfEveryUnit) {
    auto table = SampleTable();
    table->BuildMergedLists();
    table->SetMaxVisibilityOfClasses(1);
    // Makes sure the loop below has classes to visit; with an empty list it would pass without
    // checking anything.
    ASSERT_GT(table->ClassCount(), 1);
    for (int i = 0; i < table->ClassCount(); ++i)
        EXPECT_EQ(table->GetClass(i)->MaxVisibility, 1) << table->GetClass(i)->GetName();
    // Interfaces keep theirs: the setting is about class members.
    EXPECT_EQ(table->GetInterface(0)->MaxVisibility, 2);
}

TEST(LibrarySymbolTable, RoutinesAreFoundInTheirUnits) {
    // Widgets keeps Show before Beep: merging leaves a unit's own lists as
    // they were filled.
    auto table = SampleTable();
    table->BuildMergedLists();
    // Both units declare Beep, and the answer follows the sorted order of the units, not the order
    // of adding, in which Widgets came first.
    EXPECT_EQ(table->FindUnitOfRoutine("beep"), "Base");
    EXPECT_EQ(table->FindUnitOfRoutine("Show"), "Widgets");
    // An unknown routine gives an empty unit name and no exception, so a caller has to test for
    // the empty string.
    EXPECT_EQ(table->FindUnitOfRoutine("Missing"), "");

    TStringList target;
    target.Add("First");
    // Matches are appended behind what the target already holds, and the result counts only the
    // added lines: First stays, two lines are added, 2 is returned. A routine that is not found
    // adds nothing and returns 0.
    EXPECT_EQ(table->AddRoutineWithUnits("Beep", target), 2);
    EXPECT_EQ(target.Text(), "First\r\nBeep (Base)\r\nBeep (Widgets)\r\n");
    EXPECT_EQ(table->AddRoutineWithUnits("Missing", target), 0);
}

TEST(LibrarySymbolTable, UniqueNamesStandOnceInTheMergedLists) {
    // Three units declare TDup, two declare Beep: wherever the bisection
    // meets a run of equal names, a neighbour of the same name is seen.
    auto table = std::make_unique<TL1OPascalSymbolTable>();
    TL1OPascalSymbolTable_Unit* last = nullptr;
    // After the merge the classes sort as TA, TDup, TDup, TDup, TOnce. The run of equal names
    // fills indexes 1 to 3, so a hit on the middle entry has an equal neighbour on both sides.
    for (const char* unitName : {"U1", "U2", "U3"}) {
        last = table->AddUnit(unitName);
        last->AddClass("TDup");
    }
    table->FindUnit("U1")->AddRoutine("Beep");
    table->FindUnit("U2")->AddRoutine("Beep");
    // TOnce and TA go into the last unit and end up at the two ends of the sorted list, where an
    // entry has only one neighbour to compare with.
    last->AddClass("TOnce");
    last->AddClass("TA");
    last->AddRoutine("Halt");
    struct Case {
        const char* name;
        bool isClass;
        bool unique;
    };
    // Unique means declared exactly once, so a name that is not in the table at all, such as TNone
    // or Show, also gives false.
    for (const Case& c : {Case{"TDup", true, false}, Case{"tdup", true, false}, Case{"TOnce", true, true}, Case{"tonce", true, true},
                          Case{"TA", true, true}, Case{"TNone", true, false}, Case{"Beep", false, false},
                          Case{"Halt", false, true}, Case{"Show", false, false}})
        EXPECT_EQ(c.isClass ? table->IsUniqueClassName(c.name) : table->IsUniqueRoutineName(c.name), c.unique)
            << c.name;
    // This test never calls BuildMergedLists, so the uniqueness checks must have built the lists
    // on demand.
    EXPECT_TRUE(table->MergedListsBuilt());
}

TEST(LibrarySymbolTable, AUniquenessCheckSeesTheEntryBeforeTheBisectionsHit) {
    // Sorted classes TB TB TC: the bisection meets the second TB, whose next
    // entry is TC; the first TB before it still makes the name not unique.
    auto table = std::make_unique<TL1OPascalSymbolTable>();
    table->AddUnit("U1")->AddClass("TB");
    table->AddUnit("U2")->AddClass("TB");
    table->AddUnit("U3")->AddClass("TC");
    EXPECT_FALSE(table->IsUniqueClassName("TB"));
    // TC is the last entry, so there is no next one to compare with; the entry before it is TB,
    // and the name counts as unique.
    EXPECT_TRUE(table->IsUniqueClassName("TC"));
}

TEST(LibrarySymbolTable, MembersOfAVisibilityAreFoundHereOrInherited) {
    auto table = SampleTable();
    table->BuildMergedLists();
    const TL1OPascalSymbolTable_Class* button = table->FindClass("TButton");
    const TL1OPascalSymbolTable_Class* edit = table->FindClass("TEdit");
    const TL1OPascalSymbolTable_Interface* clickable = table->FindInterface("IClickable");
    // TButton's properties are published and public, TControl's Visible
    // published; TEdit has no property of its own.
    EXPECT_TRUE(button->HasPropertiesInVisibilities({V::Published}));
    EXPECT_TRUE(button->HasPropertiesInVisibilities({V::Public}));
    // A set of several visibilities asks whether some member has one of them. TButton's properties
    // are public and published, so neither private nor protected matches.
    EXPECT_FALSE(button->HasPropertiesInVisibilities({V::Private, V::Protected}));
    EXPECT_FALSE(edit->HasPropertiesInVisibilities({V::Published}));
    // The inherited test looks at the entry itself and then at its ancestors. TEdit has no
    // property, so the answer comes from Visible in TControl, whose byte 0x1B counts as published.
    EXPECT_TRUE(edit->InheritsPropertiesInVisibilities({V::Published}));
    EXPECT_FALSE(edit->InheritsPropertiesInVisibilities({V::Private}));
    EXPECT_TRUE(edit->HasEventsInVisibilities({V::Published}));
    // TButton and its ancestors have no events. OnChange belongs to TEdit, which shares the
    // ancestor TControl but is not on the way up from TButton.
    EXPECT_FALSE(button->InheritsEventsInVisibilities({V::Published}));
    EXPECT_TRUE(button->HasMethodsInVisibilities({V::Public}));
    EXPECT_TRUE(edit->InheritsMethodsInVisibilities({V::Public}));
    EXPECT_FALSE(edit->InheritsMethodsInVisibilities({V::Protected}));
    EXPECT_FALSE(clickable->HasMethodsInVisibilities({V::Public}));
    // IClickable declares nothing itself; the public method found is Release of IRoot, one step
    // up.
    EXPECT_TRUE(clickable->InheritsMethodsInVisibilities({V::Public}));
    EXPECT_EQ(clickable->GetAncestor(), table->FindInterface("IRoot"));
    // IRoot names IUnknown as its ancestor, which the sample table does not contain, so the lookup
    // gives a null pointer that callers have to expect.
    EXPECT_EQ(table->FindInterface("IRoot")->GetAncestor(), nullptr);

    // The walk does not go above an entry named TObject or IUnknown.
    auto stops = std::make_unique<TL1OPascalSymbolTable>();
    TL1OPascalSymbolTable_Unit* unit = stops->AddUnit("U");
    // The published property P sits above the stop: TChild leads to tobject, and tobject to TRoot,
    // which declares it. Going one step too far would turn the expected false into true. The
    // lower-case spelling shows that the stop ignores case as well.
    unit->AddClass("TChild")->AncestorName = "TObject";
    unit->AddClass("tobject")->AncestorName = "TRoot";
    unit->AddClass("TRoot")->AddProperty("P", 0x03);
    unit->AddInterface("IChild")->AncestorName = "IUnknown";
    unit->AddInterface("IUnknown")->AncestorName = "IRoot";
    unit->AddInterface("IRoot")->AddProperty("P", 0x03);
    stops->BuildMergedLists();
    EXPECT_FALSE(stops->FindClass("TChild")->InheritsPropertiesInVisibilities({V::Published}));
    EXPECT_FALSE(stops->FindInterface("IChild")->InheritsPropertiesInVisibilities({V::Published}));
    // TRoot declares P itself and names no ancestor, so this true comes from the entry where the
    // walk starts.
    EXPECT_TRUE(stops->FindClass("TRoot")->InheritsPropertiesInVisibilities({V::Published}));
}

TEST(LibrarySymbolTable, ATableReadBackFindsRoutinesAndAncestorsByItsSortedUnits) {
    // Units filled UnitB first; the stored table lists them sorted, so the
    // routine of both belongs first to UnitA. TOrphan's ancestor is not in
    // the table: the inherited test ends at TOrphan.
    auto filled = std::make_unique<TL1OPascalSymbolTable>();
    // Reset is declared in both units, and the unit that sorts last is filled first, so the order
    // of adding and the sorted order give different answers.
    filled->AddUnit("UnitB")->AddRoutine("Reset");
    TL1OPascalSymbolTable_Unit* unitA = filled->AddUnit("UnitA");
    unitA->AddRoutine("Reset");
    TL1OPascalSymbolTable_Class* orphan = unitA->AddClass("TOrphan");
    orphan->AncestorName = "TMissing";
    orphan->AddProperty("Hidden", 0x00);
    auto table = Reloaded<TL1OPascalSymbolTable>(Stored(*filled));
    EXPECT_EQ(table->FindUnitOfRoutine("reset"), "UnitA");
    TStringList target;
    EXPECT_EQ(table->AddRoutineWithUnits("Reset", target), 2);
    EXPECT_EQ(target.Text(), "Reset (UnitA)\r\nReset (UnitB)\r\n");
    const TL1OPascalSymbolTable_Class* read = table->FindClass("TOrphan");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAncestor(), nullptr);
    // With no ancestor to go to, the answer rests on TOrphan's own property Hidden. Its byte 0x00
    // counts as private, so public gives false and private gives true.
    EXPECT_FALSE(read->InheritsPropertiesInVisibilities({V::Public}));
    EXPECT_TRUE(read->InheritsPropertiesInVisibilities({V::Private}));
}

TEST(LibrarySymbolTable, AnAncestorCycleEndsTheInheritanceWalkWithAWarning) {
    RecordingLogger logger;
    // Declared after the logger, so it is destroyed before it. It has to stay alive during the
    // queries, because the warnings arise while the ancestors are walked.
    LoggerScope scope(logger);
    auto table = std::make_unique<TL1OPascalSymbolTable>();
    TL1OPascalSymbolTable_Unit* unit = table->AddUnit("Bad");
    // TA and TB name each other, so the walk from TA goes to TB and back to TA, where it has to
    // stop.
    unit->AddClass("TA")->AncestorName = "TB";
    unit->AddClass("TB")->AncestorName = "TA";
    unit->AddClass("TSelf")->AncestorName = "TSelf";
    // TTail lies outside the cycle: the walk goes TTail, TA, TB and meets TA again. Comparing each
    // step only with the starting entry would never end here, so the walk has to notice a repeat
    // of any entry it has passed.
    unit->AddClass("TTail")->AncestorName = "TA";
    table->BuildMergedLists();
    // None of these classes has a member, so no match can cut a walk short and each query reaches
    // the cycle.
    EXPECT_FALSE(table->FindClass("TA")->InheritsPropertiesInVisibilities({V::Published}));
    EXPECT_FALSE(table->FindClass("TSelf")->InheritsMethodsInVisibilities({V::Public}));
    EXPECT_FALSE(table->FindClass("TTail")->InheritsEventsInVisibilities({V::Published}));
    // One warning is expected for each query, in the order asked. The text names both the class
    // where the walk began and the entry that was repeated, which differ for TTail.
    EXPECT_EQ(logger.warnings,
              (std::vector<std::string>{
                  "The ancestors of TA form a cycle at TA; the walk up the ancestors stops there.",
                  "The ancestors of TSelf form a cycle at TSelf; the walk up the ancestors stops there.",
                  "The ancestors of TTail form a cycle at TA; the walk up the ancestors stops there."}));
}

TEST(LibrarySymbolTable, SymbolNamesAreResolvedAgainstTheTable) {
    auto table = SampleTable();
    table->BuildMergedLists();
    struct Case {
        K kind;
        const char* outer;
        const char* middle;
        bool resolved;
        K kindAfter;
        const char* outerAfter;
    };
    // An unresolved type takes the kind of the list that holds it and keeps its outer name, even
    // the unknown X. A routine without a unit receives the first unit that declares it, whereas
    // one that names a unit is accepted as it stands. Variables and resource strings also pass
    // without being in the table, so true does not prove that the symbol exists.
    for (const Case& c : {
             Case{K::UnresolvedType, "", "TButton", true, K::Class, ""},
             Case{K::UnresolvedType, "X", "IRoot", true, K::Interface, "X"},
             Case{K::UnresolvedType, "", "TColor", true, K::OtherType, ""},
             Case{K::UnresolvedType, "", "TNothing", false, K::UnresolvedType, ""},
             Case{K::Routine, "", "Show", true, K::Routine, "Widgets"},
             Case{K::Routine, "", "Beep", true, K::Routine, "Base"},
             Case{K::Routine, "", "Nothing", false, K::Routine, ""},
             Case{K::Routine, "Elsewhere", "Nothing", true, K::Routine, "Elsewhere"},
             Case{K::Variable, "", "Nothing", true, K::Variable, ""},
             Case{K::ResourceString, "", "Nothing", true, K::ResourceString, ""},
         }) {
        // Resolving changes the symbol in place, so each row starts with a fresh one.
        TqsSymbolName symbol;
        symbol.SetSymbol(c.kind, c.outer, c.middle);
        EXPECT_EQ(table->ResolveSymbolName(symbol), c.resolved) << c.middle;
        EXPECT_EQ(symbol.Kind, c.kindAfter) << c.middle;
        EXPECT_EQ(symbol.OuterName, c.outerAfter) << c.middle;
    }
    TqsSymbolName category;
    category.SetAsCategory("Widgets", true);
    try {
        table->ResolveSymbolName(category);
        // Reached only when the call above returns normally, so a category that is accepted fails
        // the test.
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        // Only the start of the message is compared, which leaves the text after the bracket free.
        EXPECT_EQ(std::string(e.what()).rfind("Unknown symbol type (", 0), 0u) << e.what();
    }
}

TEST(LibrarySymbolTable, ContainsSymbolAsksTheListOfItsKind) {
    auto table = SampleTable();
    table->BuildMergedLists();
    struct Case {
        K kind;
        const char* outer;
        const char* middle;
        const char* inner;
        bool contained;
    };
    // The kind decides which list is asked: IRoot is no class, and Black is a constant but no
    // variable. A routine that names a unit is looked up there only, so Show is missing from Base.
    // Members are taken from the named owner alone: Visible is not found under TButton, though its
    // ancestor TControl declares it. A category or a database table gives false, where
    // ResolveSymbolName raises an assertion for a category.
    for (const Case& c : {
             Case{K::Unit, "base", "", "", true},
             Case{K::Unit, "Gone", "", "", false},
             Case{K::Class, "", "tbutton", "", true},
             Case{K::Class, "", "IRoot", "", false},
             Case{K::Interface, "", "IClickable", "", true},
             Case{K::UnresolvedType, "", "TAlign", "", true},
             Case{K::UnresolvedType, "", "TNothing", "", false},
             Case{K::OtherType, "", "TButton", "", false},
             Case{K::Routine, "", "Show", "", true},
             Case{K::Routine, "Base", "Show", "", false},
             Case{K::Routine, "Base", "Beep", "", true},
             Case{K::ClassProperty, "", "TButton", "Caption", true},
             Case{K::ClassProperty, "", "TButton", "Visible", false},
             Case{K::ClassMethod, "", "TControl", "Invalidate", true},
             Case{K::ClassEvent, "", "TEdit", "OnChange", true},
             Case{K::ClassEvent, "", "TEdit", "Paint", false},
             Case{K::InterfaceMethod, "", "IRoot", "Release", true},
             Case{K::InterfaceMethod, "", "TControl", "Invalidate", false},
             Case{K::Variable, "", "Application", "", true},
             Case{K::Variable, "", "Black", "", false},
             Case{K::Constant, "", "Black", "", true},
             Case{K::ResourceString, "", "SError", "", true},
             Case{K::Category, "", "base", "", false},
             Case{K::DBTable, "Base", "TButton", "", false},
         }) {
        TqsSymbolName symbol;
        symbol.SetSymbol(c.kind, c.outer, c.middle, c.inner);
        EXPECT_EQ(table->ContainsSymbol(symbol), c.contained)
            << static_cast<int>(c.kind) << " " << c.middle << " " << c.inner;
    }
    // An unresolved type is resolved in place, so it can be translated.
    TqsSymbolName type;
    type.SetAsUnresolvedType("", "IClickable");
    EXPECT_TRUE(table->ContainsSymbol(type));
    EXPECT_EQ(type.Kind, K::Interface);
}

TEST(LibrarySymbolTable, AMemberOfANameTwoUnitsDeclareIsLookedUpInTheUnitTheSymbolNames) {
    TL1OPascalSymbolTable table;
    TL1OPascalSymbolTable_Unit* first = table.AddUnit("First");
    // The two units declare the same class and interface names with different members. Only Second
    // has Filled and Corners, only First has Area, so each of these shows which unit's declaration
    // was consulted.
    first->AddClass("TShape")->AddMethod("Draw", 0x0A);
    first->AddInterface("IShape")->AddMethod("Area", 0x02);
    TL1OPascalSymbolTable_Unit* second = table.AddUnit("Second");
    TL1OPascalSymbolTable_Class* shape = second->AddClass("TShape");
    shape->AddMethod("Draw", 0x0A);
    shape->AddProperty("Filled", 0x0A);
    second->AddInterface("IShape")->AddProperty("Corners", 0x02);
    table.BuildMergedLists();
    struct Case {
        K kind;
        const char* outer;
        const char* middle;
        const char* inner;
        bool contained;
    };
    // When the named unit declares the owner, its answer is final: Filled under First is false,
    // although Second has it. Unit, owner and member are all compared without regard to case.
    for (const Case& c : {
             Case{K::ClassProperty, "Second", "TShape", "Filled", true},
             Case{K::ClassProperty, "second", "tshape", "FILLED", true},
             Case{K::ClassProperty, "First", "TShape", "Filled", false},
             Case{K::ClassMethod, "First", "TShape", "Draw", true},
             Case{K::ClassMethod, "Second", "TShape", "Draw", true},
             Case{K::InterfaceProperty, "Second", "IShape", "Corners", true},
             Case{K::InterfaceMethod, "Second", "IShape", "Area", false},
             Case{K::InterfaceMethod, "First", "IShape", "Area", true},
             // A unit that declares no such owner: the merged lists answer.
             Case{K::ClassMethod, "Gone", "TShape", "Draw", true},
         }) {
        TqsSymbolName symbol;
        symbol.SetSymbol(c.kind, c.outer, c.middle, c.inner);
        EXPECT_EQ(table.ContainsSymbol(symbol), c.contained) << c.outer << " " << c.middle << " " << c.inner;
    }
}

TEST(LibrarySymbolTable, ASymbolFoundTakesTheSpellingOfItsDeclaration) {
    // Pascal ignores case, file names of pages do not: a reference in any
    // case must name the topic of the declaration as declared.
    auto table = SampleTable();
    table->BuildMergedLists();
    struct Case {
        K kind;
        const char* outer;
        const char* middle;
        const char* inner;
        K kindAfter;
        const char* outerAfter;
        const char* middleAfter;
        const char* innerAfter;
    };
    // Each part that was given is replaced by the declared spelling, while an empty outer name of
    // a class, member or variable stays empty. Routines differ: SHOW without a unit comes back as
    // Show with the outer name Widgets.
    for (const Case& c : {
             Case{K::Unit, "WIDGETS", "", "", K::Unit, "Widgets", "", ""},
             Case{K::Class, "", "tbutton", "", K::Class, "", "TButton", ""},
             Case{K::Interface, "", "iclickable", "", K::Interface, "", "IClickable", ""},
             Case{K::UnresolvedType, "", "TCONTROL", "", K::Class, "", "TControl", ""},
             Case{K::UnresolvedType, "", "tcolor", "", K::OtherType, "", "TColor", ""},
             Case{K::Routine, "", "SHOW", "", K::Routine, "Widgets", "Show", ""},
             Case{K::Routine, "base", "beep", "", K::Routine, "Base", "Beep", ""},
             Case{K::ClassProperty, "", "tbutton", "CAPTION", K::ClassProperty, "", "TButton", "Caption"},
             Case{K::ClassEvent, "", "TEDIT", "onchange", K::ClassEvent, "", "TEdit", "OnChange"},
             Case{K::InterfaceMethod, "", "iroot", "release", K::InterfaceMethod, "", "IRoot", "Release"},
             Case{K::Variable, "", "application", "", K::Variable, "", "Application", ""},
             Case{K::Constant, "", "BLACK", "", K::Constant, "", "Black", ""},
             Case{K::ResourceString, "", "serror", "", K::ResourceString, "", "SError", ""},
         }) {
        TqsSymbolName symbol;
        symbol.SetSymbol(c.kind, c.outer, c.middle, c.inner);
        // The link text is set to something that matches no name, to show that correcting the
        // names leaves it alone.
        symbol.LinkText = "as written";
        EXPECT_TRUE(table->ContainsSymbol(symbol)) << c.middle << " " << c.inner;
        EXPECT_EQ(symbol.Kind, c.kindAfter) << c.middle;
        EXPECT_EQ(symbol.OuterName, c.outerAfter) << c.middle;
        EXPECT_EQ(symbol.MiddleName, c.middleAfter) << c.middle;
        EXPECT_EQ(symbol.InnerName, c.innerAfter) << c.middle;
        EXPECT_EQ(symbol.LinkText, "as written") << c.middle;
    }
}

TEST(LibrarySymbolTable, InfoBytesOfTheModelReadBack) {
    // An automated property is stored as public; a redeclared published
    // property that is read and written and a virtual abstract method group.
    auto automated = Property("Count", V::Automated, "Integer", "FCount");
    automated->FillInfoByte(PropertyInfoByte());
    // PropertyInfoByte gives access to one shared wrapper, which the next FillInfoByte overwrites.
    // The first byte has to be copied out before the second property is encoded.
    const std::uint8_t automatedByte = PropertyInfoByte().Byte;
    auto published = Property("Name", V::Published, "string", "FName", "SetName");
    published->IsRedeclaration = true;
    published->FillInfoByte(PropertyInfoByte());
    TOPascal_MethodGroup group;
    TOPascal_Method* paint = group.AddMethod(Method(V::Protected, "", "", TOPascal_Binding::Virtual));
    paint->IsAbstract = true;
    group.FillInfoByte(MethodInfoByte());

    TL1OPascalSymbolTable_Class entry;
    entry.SetName("TThing");
    entry.AddProperty("Count", automatedByte);
    entry.AddProperty("Name", PropertyInfoByte().Byte);
    entry.AddMethod("Paint", MethodInfoByte().Byte);
    auto reloaded = Reloaded<TL1OPascalSymbolTable_Class>(Stored(entry));

    struct Case {
        // The rows hold references to the lists inside the reloaded entry, so that entry has to
        // outlive them.
        const TStringList& list;
        int index;
        int visibility;
        std::vector<bool> flags2to5;
    };
    for (const Case& c : {Case{reloaded->Properties(), 0, 2, {false, true, false, false}},
                          Case{reloaded->Properties(), 1, 3, {true, true, true, false}},
                          Case{reloaded->Methods(), 0, 1, {false, true, false, true}}}) {
        // One wrapper decodes bytes of properties and methods alike, because the visibility and
        // the numbered flags are read in the same way for both. It is shared, so the byte is set
        // anew for each row.
        TQ4R_InfoByteWrapper& wrapper = EventInfoByte();
        wrapper.Byte = InfoByteAt(c.list, c.index);
        EXPECT_EQ(wrapper.GetVisibility(), c.visibility) << c.list[c.index];
        EXPECT_EQ((std::vector<bool>{wrapper.GetFlag2(), wrapper.GetFlag3(), wrapper.GetFlag4(), wrapper.GetFlag5()}),
                  c.flags2to5)
            << c.list[c.index];
    }
    EXPECT_TRUE(reloaded->HasPropertiesInVisibilities({V::Public}));
    // The only protected member is the method Paint, and it must not count when properties are
    // asked for.
    EXPECT_FALSE(reloaded->HasPropertiesInVisibilities({V::Protected}));
}

TEST(LibrarySymbolTable, MergedListsAreTheSameMadeOnOneThreadOrOnSeveral) {
    // Many units declaring the same names in other cases: the merged lists
    // keep equal names in the order of the units whatever the threads.
    auto listing = [](int threads) {
        // The thread count is set outside the table and therefore has to be in place before the
        // merge starts; it goes back to 0 right after it.
        SetWorkThreadCount(threads);
        TL1OPascalSymbolTable table;
        for (int u = 0; u < 40; ++u) {
            // Units are added from Unit39 down to Unit0, so the merge also has to bring the units
            // into order.
            TL1OPascalSymbolTable_Unit* unit = table.AddUnit("Unit" + std::to_string(39 - u));
            // The remainder spreads 40 units over seven class names, so each name occurs in five
            // or six units. Units 1 and 8 of the loop, for example, add TShape1 and tshape1, which
            // are equal when case is ignored.
            const std::string suffix = std::to_string(u % 7);
            TL1OPascalSymbolTable_Class* cls = unit->AddClass(u % 2 ? "TShape" + suffix : "tshape" + suffix);
            // The info byte is the loop number and thus different in each unit. If two equal names
            // changed places, their bytes would show it in the listing.
            cls->AddMethod(u % 3 ? "Draw" : "DRAW", static_cast<std::uint8_t>(u));
            cls->AddProperty("Color" + suffix, static_cast<std::uint8_t>(u));
            cls->AddEvent("OnClick", static_cast<std::uint8_t>(u));
            unit->AddInterface("IShape")->AddMethod("Area" + suffix, static_cast<std::uint8_t>(u));
            unit->AddRoutine(u % 2 ? "Beep" : "BEEP");
            unit->AddOtherType("TAlign");
            unit->AddVariable("Value" + suffix);
            unit->AddConstant("Max");
            unit->AddResourceString("SText" + suffix);
        }
        // Each entry's unit, to tell equal names apart.
        std::map<const TObject*, std::string> unitOf;
        for (int u = 0; u < table.UnitCount(); ++u) {
            const TL1OPascalSymbolTable_Unit& unit = *table.GetUnit(u);
            // Keyed by the entry objects themselves. This works because the merged lists refer to
            // the same objects as the lists of the units, so a merged entry can be traced back to
            // its unit.
            for (const TStringList* list : {&unit.Classes(), &unit.Interfaces(), &unit.Routines(), &unit.OtherTypes(),
                                            &unit.Variables(), &unit.Constants(), &unit.ResourceStrings()})
                for (int i = 0; i < list->Count(); ++i) unitOf[list->Objects(i)] = unit.GetName();
        }
        table.BuildMergedLists();
        SetWorkThreadCount(0);
        std::string result;
        auto add = [&](const TStringList& list) {
            // Merged members are told apart by their info byte, since it is unique to the unit
            // that declared them.
            for (int i = 0; i < list.Count(); ++i)
                result += list[i] + "@" + Hex(std::string(1, static_cast<char>(InfoByteAt(list, i)))) + " ";
            result += "\n";
        };
        auto addEntries = [&](const TStringList& list) {
            for (int i = 0; i < list.Count(); ++i) result += list[i] + "@" + unitOf[list.Objects(i)] + " ";
            result += "\n";
        };
        // Read after the merge, so the listing also records the sorted order of the units.
        for (int i = 0; i < table.UnitCount(); ++i) result += table.GetUnit(i)->GetName() + " ";
        for (const TStringList* list : {&table.Classes(), &table.Interfaces(), &table.Routines(), &table.OtherTypes(),
                                        &table.Variables(), &table.Constants(), &table.ResourceStrings()})
            addEntries(*list);
        for (const TStringList* list : {&table.AllProperties(), &table.AllMethods(), &table.AllEvents()}) add(*list);
        return result;
    };
    const std::string oneThread = listing(1);
    // Guards against two empty listings that would compare equal. The entry comes from loop number
    // 1, which is odd and not divisible by 3, and so adds Draw to TShape1.
    EXPECT_NE(oneThread.find("Draw (TShape1)"), std::string::npos);
    EXPECT_EQ(listing(4), oneThread);
}
