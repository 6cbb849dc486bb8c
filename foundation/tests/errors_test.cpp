/*
 * Checks the routines that raise errors, the exact texts they produce and the exception classes
 * they use. The routines with fixed texts run as one parameterised test over a table of cases; the
 * assertion, silent abort and OLE result checks have tests of their own. The texts are compared in
 * full, so any change of wording or line breaks must be made here too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/base/errors.h"

using namespace vessaro;

namespace {

// E selects the exception class that is expected; one of an unrelated class passes through and
// fails the test. If nothing is raised, a failure is recorded and the empty string is returned, so
// the caller's comparison still runs.
template <class E>
std::string MessageOf(const std::function<void()>& raise) {
    try {
        raise();
    } catch (const E& e) {
        return e.Message();
    }
    ADD_FAILURE() << "nothing raised";
    return {};
}

struct RaiseCase {
    const char* name;
    std::function<void()> raise;
    const char* text;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class RaisingRoutines : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaisingRoutines, RaiseTheirFixedTexts) {
    EXPECT_EQ(MessageOf<Exception>(GetParam().raise), GetParam().text);
}

// The closing lambda turns each case's name into the test's suffix, so names must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Errors, RaisingRoutines,
    ::testing::Values(
        RaiseCase{"Internal", [] { RaiseInternalError("m", "C.M"); },
                  "Internal error: m\r\n\r\nContext: C.M\r\n\r\nPlease notice support if this message is unexpected."},
        RaiseCase{"HostOrAddIn", [] { RaiseHostOrAddInError("m", "C.M"); },
                  "Internal error, either by host application or some addin: \r\n\r\nm\r\n\r\nContext: C.M\r\n\r\n"
                  "Please notice support (or the addin-vendor) if this message is unexpected."},
        RaiseCase{"NilParameter", [] { RaiseNilParameterError("Routine", "Param"); },
                  "Internal error: Parameter: Param was nil, which is not allowed.\r\n\r\nContext: Method/Routine: "
                  "Routine\r\n\r\nPlease notice support if this message is unexpected."},
        RaiseCase{"Unexpected", [] { RaiseUnexpectedError("C.M", "m"); },
                  "Unexpected error occurred in C.M.\r\n\r\nm\r\n\r\nContact support if this message is completely "
                  "unexpected!"},
        RaiseCase{"Unknown", [] { RaiseUnknownError("C.M", "m"); },
                  "Unknown error occurred in C.M.\r\n\r\nm\r\n\r\nContact support if this message is completely "
                  "unexpected!"},
        RaiseCase{"Precondition", [] { CheckPrecondition(false, "C.M", "x > 0"); },
                  "Precondition violated in: C.M\r\n\r\nThe following condition was not satisfied:\r\nx > 0\r\n\r\n"
                  "This is most likely a bug!\r\n\r\nContact support if this event is utterly surprising!"},
        RaiseCase{"ClassNotComplete", [] { RaiseClassNotComplete("TFoo", "Bar"); },
                  "The following class is not completely implemented: TFoo\r\n\r\nThe following method must be "
                  "overriden to make the class function as expected:\r\nBar\r\n\r\nThis is a bug!\r\n\r\nContact "
                  "support!"},
        RaiseCase{"CheckAssigned", [] { CheckAssigned(nullptr, "no object"); }, "no object"},
        RaiseCase{"CheckSuccess", [] { CheckSuccess(2, "load failed"); }, "load failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Errors, AssertionNamesUnitAndLine) {
    // The assertion reports its own line number, so the raising lambda must stay on the line
    // directly below this one.
    const int line = __LINE__ + 1;
    const auto raise = [] { QS_ASSERT(1 + 1 == 3, "L1String"); };
    EXPECT_EQ(MessageOf<EAssertionFailed>(raise), "Assertion failure (L1String, line " + std::to_string(line) + ")");
}

TEST(Errors, PassingChecksReturnNormally) {
    EXPECT_NO_THROW(CheckPrecondition(true, "C", "t"));
    int x = 0;
    EXPECT_NO_THROW(CheckAssigned(&x, "m"));
    EXPECT_NO_THROW(CheckSuccess(1, "m"));
    EXPECT_NO_THROW(CheckSuccess(4, "m"));
    // The pointer is handed back when it is assigned, which lets the check stand inside an
    // expression. A null pointer aborts silently instead.
    EXPECT_EQ(AssignedOrAbort(&x), &x);
}

TEST(Errors, SilentStopsAreAbortClassWithTheirText) {
    const char* text = "You're not supposed to see this message!\r\n\r\nContact Support!";
    EXPECT_EQ(MessageOf<EAbort>([] { AbortSilently(); }), text);
    EXPECT_EQ(MessageOf<EQSBreak>([] { RaiseBreak(); }), text);
    // A break is also an EAbort, so a handler for EAbort catches it along with the other silent
    // stops.
    EXPECT_THROW(RaiseBreak(), EAbort);
    EXPECT_THROW(throw EQSSilentParsingError("x"), EAbort);
    int* none = nullptr;
    EXPECT_THROW(AssignedOrAbort(none), EAbort);
}

TEST(Errors, CheckOleResultPassesSuccessCodes) {
    // An HRESULT signals failure by its sign bit. S_FALSE and the largest positive value therefore
    // pass just as S_OK does.
    for (HRESULT code : {S_OK, S_FALSE, HRESULT{4}, HRESULT{0x7fffffff}}) EXPECT_NO_THROW(CheckOleResult(code));
}

TEST(Errors, CheckOleResultRaisesWithCodeAndSystemText) {
    try {
        CheckOleResult(E_FAIL);
        // Reached only if no exception came; without it the test would pass when the check raises
        // nothing.
        FAIL();
    } catch (const E_OrvikdataOleError& e) {
        EXPECT_EQ(e.ResultCode(), E_FAIL);
        EXPECT_EQ(e.Message(), "Unspecified error");
    }
}

TEST(Errors, OleErrorTextFallsBackToTheCode) {
    // With no text given and none known to the system for this code, the message shows the code as
    // eight hex digits. The cast is needed because the literal does not fit a signed 32-bit value.
    EXPECT_EQ(E_OrvikdataOleError("", static_cast<HRESULT>(0x8abc0001u)).Message(), "OLE error 8abc0001");
    EXPECT_EQ(E_OrvikdataOleError("given", E_FAIL).Message(), "given");
}

TEST(Errors, OnlyOneAndFourAreSuccessCodes) {
    // The range takes in the neighbours of both codes, so a test such as "greater than zero" would
    // fail at 2 and 3.
    for (int code = -1; code <= 6; ++code) EXPECT_EQ(IsSuccessCode(code), code == 1 || code == 4) << code;
}

}  // namespace
