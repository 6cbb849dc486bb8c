/*
 * Checks how automation calls are dispatched: a name is turned into an id, and Invoke turns an id
 * and its arguments into an outcome. The outcome keeps apart whether the call could be made, what
 * the method answered, and which strings it hands back. A derived class that throws covers the
 * failure path.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "mainwindow/automation_object.h"

using namespace vessaro;

namespace {

TEST(AutomationObject, NamesInAnyCaseMapToTheirDispatchIds) {
    TVessaro_OA_Application object;
    // An unknown name maps to 0, be it empty or one letter short; there is no matching by prefix.
    const std::pair<const char*, int> cases[] = {
        {"InsertSeeTag", 1}, {"insertseetag", 1}, {"INSERTSEEROUTINETAG", 2}, {"InsertSeeRoutineTag", 2},
        {"geteditcontext", 3}, {"GetEditContext", 3}, {"GetEditContex", 0}, {"", 0},
    };
    for (const auto& [name, id] : cases) EXPECT_EQ(object.GetIDOfName(name), id) << name;
}

struct CallCase {
    int dispId;
    std::vector<std::string> arguments;
    bool succeeded;
    std::vector<std::string> outStrings;
    std::string error;
};

TEST(AutomationObject, WithoutAnXMLEditorEveryCallAnswersFalseAndChangesNothing) {
    // A method that runs and answers false still has succeeded set. Only a wrong argument count or
    // an unknown id fails the call. For id 3 the two strings passed in come back empty.
    const CallCase cases[] = {
        {1, {"Unit1", "TFoo", "", "Bar", "", ""}, true, {}, ""},
        {2, {"Unit1", "DoIt"}, true, {}, ""},
        {3, {"SomeUnit", "TSomeClass"}, true, {"", ""}, ""},
        {3, {"only one"}, false, {}, "GetEditContext takes 2 arguments, not 1"},
        {4, {}, false, {}, "Unknown dispatch id 4"},
    };
    TVessaro_OA_Application object;
    for (const CallCase& c : cases) {
        const AutomationOutcome outcome = object.Invoke(c.dispId, c.arguments);
        EXPECT_EQ(outcome.succeeded, c.succeeded) << c.dispId;
        EXPECT_FALSE(outcome.result) << c.dispId;
        EXPECT_EQ(outcome.outStrings, c.outStrings) << c.dispId;
        EXPECT_EQ(outcome.error, c.error) << c.dispId;
    }
}

class FailingObject final : public TVessaro_OA_Application {
public:
    bool GetEditContext(std::string&, std::string&) override { throw Exception("No editor is active"); }
};

TEST(AutomationObject, AnExceptionInsideAMethodIsAFailedCall) {
    FailingObject object;
    // Two arguments are needed to get past the count check; with one, the call would fail before
    // reaching the method that throws.
    const AutomationOutcome outcome = object.Invoke(kDispGetEditContext, {"a", "b"});
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.error, "No editor is active");
    // A failed call hands back no strings, whereas a successful one with this id hands back two.
    EXPECT_TRUE(outcome.outStrings.empty());
}

}  // namespace
