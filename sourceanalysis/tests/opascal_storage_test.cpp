/*
 * Checks the binary stored form of the Pascal model: exact bytes for single records, round trips
 * for whole units, and failure on cut data. The round trips turn an object into a byte string with
 * Stored, read it back with Reloaded and compare the bytes or the text from DumpUnit. Writing has
 * a side effect the tests depend on: it sorts lists of the unit it writes, so a unit built here is
 * dumped only after it has been stored. The last tests use the outline read, which passes over doc
 * tags and reports a problem text where the full read throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/persistence/filer.h"
#include "sourceanalysis/model/model_dump.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_unit_references.h"
#include "sourceanalysis/tests/model_test_support.h"

using namespace vessaro;
using namespace vessaro::model_testing;

namespace {

using T = TJavaDocTagType;
using V = TOPascal_Visibility;

// Object has to be named at the call, as a lambda gives the compiler nothing to deduce it from.
// The object starts from its defaults and fill changes just the fields a case is about, so the
// expected bytes also pin the defaults of the other stored fields.
template <class Object>
std::string HexOf(const std::function<void(Object&)>& fill) {
    Object object;
    fill(object);
    return Hex(Stored(object));
}

// A failure here means that data written earlier may no longer read the same way, even if the
// round trips below still pass, since those write and read with the same code.
TEST(OPascalStorage, RecordsAreByteExact) {
    struct Case {
        const char* name;
        std::function<std::string()> stored;
        const char* bytes;
    };
    // Lengths are little-endian and differ in width by field. A name has a one-byte length, as in
    // 01 43 for "C"; the five characters of "C = 1" have two bytes, 05 00; the ten of "I: Integer"
    // have four, 0A 00 00 00. Giving a field another width shifts everything after it.
    const std::vector<Case> cases = {
        {"constant",
         [] {
             return HexOf<TOPascal_Constant>([](auto& c) {
                 c.Name = "C";
                 c.Declaration = "C = 1";
             });
         },
         "00 00 01 43 00 05 00 43 20 3D 20 31"},
        {"deprecated record type",
         [] {
             return HexOf<TOPascal_OtherType>([](auto& t) {
                 t.Name = "R";
                 t.DeprecatedHint = true;
             });
         },
         "00 00 01 52 01 00 00 00"},
        {"resource string with a tag",
         [] {
             return HexOf<TOPascal_ResourceString>([](auto& r) {
                 r.Name = "S";
                 r.Value = "'x'";
                 AddTag(r, T::Hide, "");
             });
         },
         "01 00 01 00 01 00 18 00 00 00 01 53 00 03 00 27 78 27"},
        {"event type",
         [] {
             return HexOf<TOPascal_EventType>([](auto& e) {
                 e.Name = "E";
                 e.IsProcedure = 0;
                 e.ResultType = "B";
                 e.Parameters = "S: T";
             });
         },
         "00 00 01 45 00 00 01 42 04 00 53 3A 20 54"},
        {"unit name", [] { return HexOf<TOPascal_UnitName>([](auto& u) { u.Name = "SysUtils"; }); },
         "00 00 08 53 79 73 55 74 69 6C 73"},
        {"method",
         [] {
             return HexOf<TOPascal_Method>([](auto& m) {
                 // Two different bytes show the byte order: 0x102 is written as 02 01, low byte
                 // first. An index below 256 would leave the second byte zero.
                 m.OverloadIndex = 0x102;
                 m.Kind = TOPascal_RoutineKind::Procedure;
                 m.Parameters = "P";
                 m.Signature = "S";
                 m.IsOverload = true;
                 m.Binding = TOPascal_Binding::Virtual;
                 m.CallingConvention = TOPascal_CallingConvention::Stdcall;
                 // Abstract and reintroduced share one byte as bits 1 and 2: together they give
                 // the 03 before the message length, and the next case, with only IsReintroduced
                 // set, has 02 there.
                 m.IsAbstract = true;
                 m.IsReintroduced = true;
                 m.MessageExpression = "M";
                 m.Visibility = V::Published;
                 // The body is filled in to show that it leaves no trace in a method's bytes;
                 // bodies are stored with the unit implementation, a record of its own.
                 m.Body = "not stored";
             });
         },
         "00 00 02 01 01 00 01 00 50 01 00 53 01 00 01 04 03 01 00 00 00 4D 03"},
        {"reintroduced method",
         [] { return HexOf<TOPascal_Method>([](auto& m) { m.IsReintroduced = true; }); },
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00"},
        {"routine group stores no tags",
         [] {
             return HexOf<TOPascal_RoutineGroup>([](auto& g) {
                 g.Name = "G";
                 g.AddRoutine(Routine(TOPascal_RoutineKind::Function, "", "", "I"));
                 AddTag(*g.GetRoutineOrMethod(0), T::Summary, "s");
                 // The tags built for the group are not written: the record opens straight with
                 // the name, 01 47, and the single 73 for the text "s" belongs to the routine.
                 // After reading, group tags have to be built again.
                 g.BuildGroupDocTags();
             });
         },
         "01 47 00 01 00 01 00 01 00 01 00 02 00 01 00 73 00 00 00 01 49 00 00 00 00 00 00"},
        {"property",
         [] {
             return HexOf<TOPascal_Property>([](auto& p) {
                 p.Name = "P";
                 p.IndexParameters = "I: Integer";
                 p.PropertyType = "T";
                 p.IsDefaultArrayProperty = true;
                 p.ReadSpecifier = "F";
                 p.Visibility = V::Published;
                 p.ImplementsList = "A,B";
             });
         },
         "00 00 01 50 00 0A 00 00 00 49 3A 20 49 6E 74 65 67 65 72 01 00 54 00 01 00 00 00 01 00 46 00 00 00 00 00 "
         "00 03 03 00 41 2C 42"},
        {"class sorts its interface names",
         [] {
             return HexOf<TOPascal_Class>([](auto& c) {
                 c.Name = "K";
                 c.IsPacked = true;
                 // Added as IB, IA and expected as IA, IB, so the bytes do not depend on the order
                 // of adding. The count in front is four bytes wide, 02 00 00 00.
                 c.AddImplementedInterfaceName("IB");
                 c.AddImplementedInterfaceName("IA");
             });
         },
         "00 00 01 4B 00 07 54 4F 62 6A 65 63 74 00 00 00 00 00 00 01 02 00 00 00 02 49 41 02 49 42"},
        {"interface",
         [] { return HexOf<TOPascal_Interface>([](auto& i) { i.Name = "I"; }); },
         "00 00 01 49 00 08 49 55 6E 6B 6E 6F 77 6E 00 00 00 00 00 00"},
        {"unit",
         [] {
             return HexOf<TOPascal_Unit>([](auto& u) {
                 u.Name = "U";
                 u.FileName = "f";
             });
         },
         "00 00 01 55 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 66"},
        {"unit implementation",
         [] {
             return HexOf<TOPascal_UnitImplementation>(
                 [](auto& i) { i.AddRoutineImplementation("R", "X", "b"); });
         },
         "00 00 00 00 00 00 00 01 00 00 00 00 00 01 52 01 00 00 00 01 52 01 00 58 01 00 00 00 62"},
        {"class implementation",
         [] {
             return HexOf<TOPascal_UnitImplementation>(
                 [](auto& i) { i.AddMethodImplementation("K", "M", "", ""); });
         },
         "00 00 00 01 00 00 00 00 00 01 4B 01 00 00 00 00 00 01 4D 01 00 00 00 01 4D 00 00 00 00 00 00 00 00 00 "
         "00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.stored(), c.bytes) << c.name;
}

// Every kind of declaration, alone in a unit, reads back to the same model
// and is written again byte for byte.
TEST(OPascalStorage, EveryDeclarationKindSurvivesWriteReadWrite) {
    struct Case {
        const char* name;
        std::function<void(TOPascal_Unit&)> fill;
    };
    const std::vector<Case> cases = {
        {"empty unit", [](TOPascal_Unit&) {}},
        {"unit tags and hint",
         [](TOPascal_Unit& u) {
             AddTag(u, T::Summary, "s");
             AddTag(u, T::SeeAlso, "a");
             AddTag(u, T::SeeAlso, "b");
             u.DeprecatedHint = true;
         }},
        {"empty tag list", [](TOPascal_Unit& u) { u.GetOrCreateDocTags(); }},
        {"uses",
         [](TOPascal_Unit& u) {
             u.AddInterfaceUse("Classes");
             u.AddImplementationUse("Windows");
             u.AddImplementationUse("Math");
         }},
        {"class",
         [](TOPascal_Unit& u) {
             auto c = std::make_unique<TOPascal_Class>();
             c->Name = "TA";
             c->IsPacked = true;
             c->AddImplementedInterfaceName("IA");
             // Both methods are called M, so they land in one group as overloads and differ in
             // parameters, signature and visibility. AddMethod hands back the stored object, which
             // is why the flag can still be set after the method was passed in.
             c->AddMethod("M", Method(V::Public, "X: Integer", "Integer"))->IsOverload = true;
             c->AddMethod("M", Method(V::Protected, "", ""))->IsOverload = true;
             c->AddProperty(Property("P", V::Published, "Integer", "FP"));
             c->AddEvent(Property<TOPascal_Event>("OnX", V::Published, "TNotifyEvent", "FOnX", "FOnX"));
             u.AddClass("TA", std::move(c));
         }},
        {"interface",
         [](TOPascal_Unit& u) {
             auto i = std::make_unique<TOPascal_Interface>();
             i->Name = "IA";
             i->AncestorName = "IBase";
             i->AddMethod("Run", Method(V::Public));
             i->AddProperty(Property("Count", V::Public, "Integer", "GetCount"));
             u.AddInterface("IA", std::move(i));
         }},
        {"routines",
         [](TOPascal_Unit& u) {
             u.AddRoutine("Sum", Routine(TOPascal_RoutineKind::Function, "A: Integer", "Integer", "Integer"));
             u.AddRoutine("Sum", Routine(TOPascal_RoutineKind::Function, "A: Double", "Double", "Double"));
             u.AddRoutine("Abort", Routine(TOPascal_RoutineKind::Procedure, "", ""));
         }},
        {"event type", [](TOPascal_Unit& u) { u.AddEventType(EventType("TEv", "Sender: TObject")); }},
        {"other types",
         [](TOPascal_Unit& u) {
             u.AddOtherType("TR", "TR = record end", TOPascal_OtherType::kRecordType, nullptr);
             u.AddOtherType("TE", "TE = (a, b)", TOPascal_OtherType::kOtherKind, Tags({{T::Enum, "a", "A"}}));
         }},
        {"variable", [](TOPascal_Unit& u) { u.AddVariable("V", "V: Integer", nullptr); }},
        {"constant", [](TOPascal_Unit& u) { u.AddConstant("C", "C = 1", Tags({{T::Summary, "", "One."}})); }},
        {"resource string", [](TOPascal_Unit& u) { u.AddResourceString("S", "'s'", nullptr); }},
    };
    for (const Case& c : cases) {
        TOPascal_Unit unit;
        unit.Name = "U";
        unit.FileName = "u.pas";
        c.fill(unit);
        const std::string first = Stored(unit);
        std::unique_ptr<TOPascal_Unit> reloaded = Reloaded<TOPascal_Unit>(first);
        // Equal bytes alone do not prove the round trip: a field that writing leaves out would be
        // missing from both strings. The dump compares the models themselves.
        EXPECT_EQ(Hex(Stored(*reloaded)), Hex(first)) << c.name;
        // The dump of unit must follow Stored. In the "routines" case Sum is added before Abort,
        // writing sorts the groups to Abort, Sum, and a dump taken earlier would still have the
        // old order and differ from the reloaded unit.
        EXPECT_EQ(DumpUnit(*reloaded), DumpUnit(unit)) << c.name;
    }
}

// A default set of many names runs past 255 characters: every text of a
// property reads back whole.
TEST(OPascalStorage, LongPropertyTextsAreKeptWhole) {
    TOPascal_Property property;
    property.Name = "Options";
    // The result has 430 characters: 9 for "[optName0", 9 times 10 for the one-digit numbers, 30
    // times 11 for the two-digit ones and 1 for the closing bracket. That cannot fit a one-byte
    // length.
    std::string names = "[optName0";
    for (int i = 1; i < 40; ++i) names += ", optName" + std::to_string(i);
    names += "]";
    std::string* texts[] = {&property.PropertyType,   &property.IndexSpecifier, &property.ReadSpecifier,
                            &property.WriteSpecifier, &property.StoredSpecifier, &property.DefaultValue};
    // The index at the end makes the six texts differ, so a reader that swaps two of these fields
    // fails too.
    for (size_t i = 0; i < std::size(texts); ++i) *texts[i] = names + std::to_string(i);
    std::unique_ptr<TOPascal_Property> reloaded = Reloaded<TOPascal_Property>(Stored(property));
    std::string* read[] = {&reloaded->PropertyType,   &reloaded->IndexSpecifier, &reloaded->ReadSpecifier,
                           &reloaded->WriteSpecifier, &reloaded->StoredSpecifier, &reloaded->DefaultValue};
    ASSERT_GT(names.size(), 300u);
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(*read[i], *texts[i]) << i;
}

TEST(OPascalStorage, SampleUnitSurvivesWriteReadWrite) {
    std::unique_ptr<TOPascal_Unit> unit = SampleUnit();
    const std::string first = Stored(*unit);
    std::unique_ptr<TOPascal_Unit> reloaded = Reloaded<TOPascal_Unit>(first);
    EXPECT_EQ(Stored(*reloaded), first);
    EXPECT_EQ(DumpUnit(*reloaded), DumpUnit(*unit));
}

TEST(OPascalStorage, ReadingSortsNothingButLinksEveryObject) {
    std::unique_ptr<TOPascal_Unit> unit = SampleUnit();
    // UsesReferences links units in memory and is not part of the stored form, so this entry must
    // be gone after reading.
    unit->UsesReferences().Add("Classes", nullptr);
    std::unique_ptr<TOPascal_Unit> reloaded = Reloaded<TOPascal_Unit>(Stored(*unit));

    EXPECT_EQ(reloaded->UsesReferences().Count(), 0);
    EXPECT_EQ(reloaded->UsedByReferences().Count(), 0);
    ASSERT_EQ(reloaded->RoutineGroupCount(), 2);
    EXPECT_EQ(reloaded->GetRoutineGroup(0)->Name, "Beep");
    EXPECT_EQ(reloaded->GetRoutineGroup(1)->Name, "Max");
    EXPECT_EQ(reloaded->GetOtherType(0)->Name, "TPoint");
    EXPECT_EQ(reloaded->GetClass(0)->Name, "TCircle");

    TOPascal_Unit* u = reloaded.get();
    // Pointers to the unit, owner and group cannot be taken from bytes, so reading must set them
    // again on the new objects. Code that climbs from a member to its unit depends on them.
    EXPECT_EQ(reloaded->GetRoutineGroup(1)->Unit, u);
    EXPECT_EQ(reloaded->GetRoutineGroup(1)->GetRoutine(1)->Group, reloaded->GetRoutineGroup(1));
    EXPECT_EQ(reloaded->GetInterface(0)->Unit, u);
    EXPECT_EQ(reloaded->GetEventType(0)->Unit, u);
    EXPECT_EQ(reloaded->GetOtherType(1)->Unit, u);
    EXPECT_EQ(reloaded->GetVariable(0)->Unit, u);
    EXPECT_EQ(reloaded->GetConstant(0)->Unit, u);
    EXPECT_EQ(reloaded->GetResourceString(0)->Unit, u);
    TOPascal_Class* shape = reloaded->FindClass("TShape");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Unit, u);
    EXPECT_EQ(shape->GetMethodGroup(0)->Name, "Draw");
    EXPECT_EQ(shape->GetMethodGroup(0)->Owner, shape);
    EXPECT_EQ(shape->GetMethodGroup(0)->GetMethod(1)->Group, shape->GetMethodGroup(0));
    EXPECT_EQ(shape->GetMethodGroup(0)->GetMethod(1)->GetUnitName(), "SmplShapes");
    EXPECT_EQ(shape->GetProperty(0)->Owner, shape);
    EXPECT_EQ(shape->GetEvent(0)->Owner, shape);
    EXPECT_EQ(shape->GetEvent(0)->GetUnit(), u);
}

TEST(OPascalStorage, WritingSortsTheListsKeptInDeclarationOrder) {
    TOPascal_Unit unit;
    for (const char* name : {"b", "A", "c"}) {
        unit.AddRoutine(name, Routine(TOPascal_RoutineKind::Procedure, "", ""));
        unit.AddConstant(name, "", nullptr);
        unit.AddVariable(name, "", nullptr);
        unit.AddOtherType(name, "", 0, nullptr);
        unit.AddResourceString(name, "", nullptr);
    }
    // Only the side effect matters: writing sorts the unit's own lists in place, turning "bAc"
    // into "Abc", so an index a caller noted before the write may mean another object after it.
    Stored(unit);
    for (auto get : std::vector<std::function<std::string(int)>>{
             [&](int i) { return unit.GetRoutineGroup(i)->Name; }, [&](int i) { return unit.GetConstant(i)->Name; },
             [&](int i) { return unit.GetVariable(i)->Name; }, [&](int i) { return unit.GetOtherType(i)->Name; },
             [&](int i) { return unit.GetResourceString(i)->Name; }})
        EXPECT_EQ(get(0) + get(1) + get(2), "Abc");
}

TEST(OPascalStorage, DamagedDataRaisesWithoutLeaks) {
    const std::string bytes = Stored(*SampleUnit());
    for (size_t length : {bytes.size() - 1, bytes.size() / 2, size_t{3}})
        EXPECT_THROW(Reloaded<TOPascal_Unit>(bytes.substr(0, length)), E_QSPersistentObjects) << length;
}

// The lines of a dump that are doc tags (kept) or not.
std::string DumpLines(const std::string& dump, bool tags) {
    std::istringstream lines(dump);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        const size_t text = line.find_first_not_of(' ');
        // The npos test comes first because a line that is empty or all spaces has no character to
        // look at; such a line counts as not being a tag. Comparing the result with tags lets one
        // condition serve both choices.
        if ((text != std::string::npos && line[text] == '@') == tags) result += line + "\n";
    }
    return result;
}

std::unique_ptr<TOPascal_Unit> OutlineRead(std::string_view bytes, std::string& problem) {
    std::unique_ptr<TqsPersistentObject> object = L1TryLoadObjectWithoutDocTags(
        PersistentClassOf<TOPascal_Unit>, bytes, PersistentClassOf<TOPascal_EventType>, problem);
    // The release gives the object up and the new pointer takes it over. On failure the loader
    // gives null, which the cast passes through, so callers test the result and read problem.
    return std::unique_ptr<TOPascal_Unit>(static_cast<TOPascal_Unit*>(object.release()));
}

// A unit's outline passes over every doc tag but its event types' (single
// tags, groups, a place, a text past 65535 bytes) and reads all else as a
// whole read does.
TEST(OPascalStorage, AnOutlineReadKeepsOnlyTheEventTypesDocTags) {
    std::unique_ptr<TOPascal_Unit> unit = SampleUnit();
    // 70000 characters do not fit a two-byte length, so passing over this text has to use a wider
    // one.
    AddTag(*unit, T::Desc, std::string(70000, 'x'));
    AddTag(*unit, T::SeeAlso, "TShape");
    AddTag(*unit, T::SeeAlso, "TCircle");
    unit->GetOrCreateDocTags()->SetSourcePlace({"shapes.inc", 3, 4});
    // An empty tag list is still an object and differs from having none; the outline must drop it
    // too, as the null check at the end shows.
    unit->FindClass("TCircle")->GetOrCreateDocTags();
    TOPascal_EventType* event = unit->FindEventType("TShapeEvent");
    AddTag(*event, T::Summary, "Told of a change.");
    AddTag(*event, T::Param, "The shape.", "Sender");
    event->GetOrCreateDocTags()->SetSourcePlace({"", 7, 1});
    const std::string bytes = Stored(*unit);
    const std::unique_ptr<TOPascal_Unit> whole = Reloaded<TOPascal_Unit>(bytes);

    std::string problem;
    const std::unique_ptr<TOPascal_Unit> outline = OutlineRead(bytes, problem);
    ASSERT_NE(outline, nullptr) << problem;
    EXPECT_EQ(DumpLines(DumpUnit(*outline), false), DumpLines(DumpUnit(*whole), false));
    EXPECT_EQ(Hex(Stored(*outline->FindEventType("TShapeEvent"))),
              Hex(Stored(*whole->FindEventType("TShapeEvent"))));
    // Exactly these two lines must be left: the long Desc and the SeeAlso tags put on the unit
    // above would show up here if they had been read.
    EXPECT_EQ(DumpLines(DumpUnit(*outline), true),
              "    @ttSummary \"Told of a change.\"\n    @ttParam Sender \"The shape.\"\n");
    EXPECT_EQ(outline->DocTags(), nullptr);
    EXPECT_EQ(outline->FindClass("TCircle")->DocTags(), nullptr);
}

// Cut anywhere, in a tag passed over too, the stored unit does not read.
TEST(OPascalStorage, AnOutlineOfDamagedDataDoesNotRead) {
    std::unique_ptr<TOPascal_Unit> unit = SampleUnit();
    unit->GetOrCreateDocTags()->SetSourcePlace({"shapes.inc", 3, 4});
    const std::string bytes = Stored(*unit);
    // Stops one short of the full size, as the whole string does read. Each shorter prefix must
    // give null, the empty one included.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::string problem;
        EXPECT_EQ(OutlineRead(std::string_view(bytes).substr(0, length), problem), nullptr) << length;
        EXPECT_FALSE(problem.empty()) << length;
    }
}

}  // namespace
