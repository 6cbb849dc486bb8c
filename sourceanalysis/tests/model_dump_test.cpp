/*
 * Compares the text DumpUnit makes of a unit as one whole string, so a change of wording, order or
 * indentation in the dump shows up here. One test dumps the shared sample unit, which has no
 * implementation attached, and covers the declarations. The other builds a tiny unit, attaches an
 * implementation and covers where the bodies appear.
 */
#include <gtest/gtest.h>

#include "sourceanalysis/model/model_dump.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/tests/model_test_support.h"

using namespace vessaro;
using namespace vessaro::model_testing;

namespace {

// The order differs by kind of declaration. TCircle comes before TShape although SampleUnit adds
// it later, while method groups and routine groups keep the order of adding, as Max before Beep
// shows. Overloads are numbered from #0 within their group. The dump escapes its quoted texts, and
// the C++ literal escapes them again: one backslash in the file name is two in the dump and four
// here.
TEST(ModelDump, ShowsEveryDeclarationAsBuilt) {
    EXPECT_EQ(DumpUnit(*SampleUnit()),
              "unit SmplShapes\n"
              "  file \"C:\\\\Lib\\\\SmplShapes.pas\"\n"
              "  @ttSummary \"Shapes.\"\n"
              "  interface uses: Classes, SysUtils\n"
              "  implementation uses: Math\n"
              "  interface IShape(IUnknown)\n"
              "    method group Area\n"
              "      #0 function Area() signature \"\" Public static\n"
              "  class TCircle(TShape) [deprecated]\n"
              "    method group Paint\n"
              "      #0 procedure Paint() signature \"\" Protected override\n"
              "  class TShape(TComponent) [packed]\n"
              "    implements IShape\n"
              "    @ttDesc \"A \\\"shape\\\".\\r\\nSecond line.\"\n"
              "    method group Paint\n"
              "      #0 procedure Paint() signature \"\" Protected virtual [abstract]\n"
              "    method group Draw\n"
              "      #0 procedure Draw(Canvas: TCanvas) signature \"TCanvas\" Public static stdcall [overload]\n"
              "        @ttParam Canvas \"Where.\"\n"
              "      #1 procedure Draw(X, Y: Integer) signature \"Integer@Integer\" Public static [overload]\n"
              "    method group WMSize\n"
              "      #0 procedure WMSize(var M: TMessage) signature \"TMessage\" Private message \"WM_SIZE\"\n"
              "    Published Property Width: Integer Read FWidth Write SetWidth Default 10; [nodefault]\n"
              "    Published Event OnChange: TShapeEvent Read FOnChange Write FOnChange;\n"
              "  routine group Max\n"
              "    #0 function Max(A, B: Integer): Integer signature \"Integer@Integer\" [overload]\n"
              "    #1 function Max(A, B: Double): Double signature \"Double@Double\" [overload]\n"
              "  routine group Beep\n"
              "    #0 procedure Beep() signature \"\"\n"
              "  event type TShapeEvent = procedure(Sender: TObject)\n"
              "  other type TSize \"TSize = (szSmall, szLarge)\"\n"
              "  other type TPoint record \"TPoint = record X, Y: Integer; end\"\n"
              "    @ttSummary \"A point.\"\n"
              "  variable DefaultShape \"DefaultShape: TShape\"\n"
              "  constant MaxShapes \"MaxShapes = 10\"\n"
              "    @ttHide \"\"\n"
              "  resource string SShape \"'Shape'\"\n");
}

// The body stored for Run is expected twice, under the declared routine and in the implementation
// section. TA is not declared in the unit, so the body of its method Go appears only in the
// implementation section.
TEST(ModelDump, ShowsAttachedBodiesAndTheImplementation) {
    TOPascal_Unit unit;
    unit.Name = "U";
    unit.AddRoutine("Run", Routine(TOPascal_RoutineKind::Procedure, "", ""));
    auto implementation = std::make_unique<TOPascal_UnitImplementation>();
    implementation->AddRoutineImplementation("Run", "", "begin\r\n\tHalt;\r\nend;");
    implementation->AddMethodImplementation("TA", "Go", "Integer", "begin end;");
    // Ownership goes to the unit here, so the implementation has to be filled before this line and
    // the local pointer left alone after it.
    unit.AttachImplementation(std::move(implementation));
    EXPECT_EQ(DumpUnit(unit),
              "unit U\n"
              "  file \"\"\n"
              "  interface uses:\n"
              "  implementation uses:\n"
              "  routine group Run\n"
              "    #0 procedure Run() signature \"\"\n"
              "      body \"begin\\r\\n\\tHalt;\\r\\nend;\"\n"
              "  implementation\n"
              "    routine Run\n"
              "      signature \"\" body \"begin\\r\\n\\tHalt;\\r\\nend;\"\n"
              "    class TA\n"
              "      method Go\n"
              "        signature \"Integer\" body \"begin end;\"\n");
}

}  // namespace
