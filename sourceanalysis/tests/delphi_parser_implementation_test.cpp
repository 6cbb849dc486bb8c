// The implementation-section scan: type declarations between and inside
// routine bodies must neither hide a following routine nor end a body early.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/owned_name_list.h"
#include "sourceanalysis/tests/parser_test_support.h"

using namespace vessaro;
using testing_support::ParseFile;
using testing_support::ScratchDirectory;

namespace {

// "<name>: <body>" per kept body, methods as "<class>.<name>: <body>".
std::vector<std::string> KeptBodies(const TOPascal_UnitImplementation& implementation) {
    // Routines outside classes come first, then methods class by class, each in the order of its
    // list. This need not be source order, and an expected result has to follow it.
    std::vector<std::string> bodies;
    const TStringList& routines = implementation.RoutineImplementationGroups();
    for (int i = 0; i < routines.Count(); ++i) {
        // A name can have several implementations in its group; each gives an entry of its own
        // under the same prefix.
        const auto* group = ItemAt<TOPascal_RoutineImplementationGroup>(routines, i);
        for (int j = 0; j < group->Count(); ++j)
            bodies.push_back(routines.Strings(i) + ": " + group->GetImplementation(j)->Body);
    }
    const TStringList& classes = implementation.ClassImplementations();
    for (int i = 0; i < classes.Count(); ++i) {
        const TStringList& methods = ItemAt<TOPascal_ClassImplementation>(classes, i)->MethodImplementationGroups();
        for (int j = 0; j < methods.Count(); ++j) {
            const auto* group = ItemAt<TOPascal_MethodImplementationGroup>(methods, j);
            for (int k = 0; k < group->Count(); ++k)
                bodies.push_back(classes.Strings(i) + "." + methods.Strings(j) + ": " +
                                 group->GetImplementation(k)->Body);
        }
    }
    return bodies;
}

// The pieces are pasted into one unit that holds P and then Q, so a case passes only if both
// bodies are found whole around the types it adds.
struct ScanCase {
    const char* name;
    const char* before;   // the implementation section ahead of P
    const char* locals;   // P's declarations ahead of its 'begin'
    const char* method;   // an extra kept body, "" if none
};

// The cases mix types that need an 'end' with look-alikes that have none: 'TM = class of TObject;'
// is complete at its semicolon, while 'TR = record' runs on to 'end;'. Counting an 'end' for the
// first kind would use up the one that closes P, and missing one for the second would close a body
// too soon.
const ScanCase kScanCases[] = {
    {"DerivedClassWithoutBody", "type\n  EMy = class(Exception);\n", "", ""},
    {"ForwardClass", "type\n  TF = class;\n  TG = class\n    F: TF;\n  end;\n  TF = class(TG);\n", "", ""},
    {"ClassReference", "type\n  TM = class of TObject;\n", "", ""},
    {"ClassReferenceVariable", "var\n  G: class of TObject;\n", "", ""},
    {"LocalClassReference", "", "var\n  C: class of TObject;\n", ""},
    {"RecordWithMethods", "type\n  TR = record\n    procedure X;\n  end;\n", "", ""},
    {"PackedRecord", "type\n  TR = packed record\n    A: Integer;\n    function F: Integer;\n  end;\n", "", ""},
    {"ClassWithRecordField",
     "type\n  TC = class\n    F: record A: Integer; end;\n    procedure M;\n  end;\n", "", ""},
    {"ForwardInterface", "type\n  IFwd = interface;\n  IFwd = interface(IUnknown)\n    procedure M;\n  end;\n", "",
     ""},
    {"LocalObject", "", "type\n  TObj = object\n    V: Integer;\n    procedure X;\n  end;\n", ""},
    {"LocalDerivedObject", "", "type\n  TObj = object(TBase)\n    procedure X;\n  end;\n", ""},
    {"LocalMethodPointer", "", "var\n  H: procedure of object;\n", ""},
    {"ClassMethodBody",
     "type\n  TX = class\n    class procedure Y;\n  end;\n\nclass procedure TX.Y;\nbegin\n  C;\nend;\n\n", "",
     "TX.Y: procedure TX.Y;\nbegin\n  C;\nend;"},
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a case
// would be shown as the raw bytes of its pointers.
void PrintTo(const ScanCase& scanCase, std::ostream* out) { *out << scanCase.name; }

class ImplementationScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ImplementationScan, KeepsTheRoutinesAfterAndAroundTypes) {
    const ScanCase& c = GetParam();
    // A kept body starts at the routine's header, so the local declarations belong to the expected
    // text too.
    const std::string p = std::string("procedure P;\n") + c.locals + "begin\n  A;\n";
    const std::string q = "procedure Q;\nbegin\n  B;\n";
    ScratchDirectory scratch;
    const testing_support::ParseResult result = ParseFile(scratch.Write(
        "U.pas", std::string("unit U;\ninterface\nimplementation\n") + c.before + p + "end;\n\n" + q + "END;\n\nend.\n"));
    ASSERT_NE(result.unit, nullptr);
    EXPECT_TRUE(result.messages.empty());
    ASSERT_NE(result.unit->Implementation(), nullptr);
    // Each body ends in its 'end' as written.
    std::vector<std::string> expected{"P: " + p + "end;", "Q: " + q + "END;"};
    // TX.Y stands ahead of P in the source but is expected last, because KeptBodies lists methods
    // after plain routines.
    if (*c.method) expected.push_back(c.method);
    EXPECT_EQ(KeptBodies(*result.unit->Implementation()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImplementationScan, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

}  // namespace
