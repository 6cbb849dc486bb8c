// The automation object's server and client over a session bus of the
// test's own (dbus-run-session); without one the tests are skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "framework/qt/automation_bus.h"

using namespace vessaro;

namespace {

// Runs a real server and client against each other over D-Bus, with a recording dispatcher in the
// place of the program. Each test's SetUp offers a server on the bus; the client's calls travel to
// it and end in RecordingDispatcher, which notes them as method id and argument count, "2:2" for
// id 2 with two arguments. The tests compare both what the client gets back and what was noted.
// The environment variable VESSARO_TEST_BUS must be set, or the tests are skipped.
bool HaveTestBus() { return std::getenv("VESSARO_TEST_BUS") != nullptr; }

// Answers like the main program's object, and fails GetEditContext on request.
class RecordingDispatcher final : public IAutomationDispatcher {
public:
    int GetIDOfName(const std::string& name) override {
        const AutomationMethod* method = FindAutomationMethod(name);
        // An unknown name is answered with 0, so no real method may have that id.
        return method ? method->dispId : 0;
    }
    AutomationOutcome Invoke(int dispId, const std::vector<std::string>& arguments) override {
        // Noted before the failure check, so a call that is made to fail still shows up in the
        // record.
        calls.push_back(std::to_string(dispId) + ":" + std::to_string(arguments.size()));
        AutomationOutcome outcome;
        if (dispId == kDispGetEditContext && failing) {
            outcome.error = "No editor is active";
            return outcome;
        }
        outcome.succeeded = true;
        if (dispId == kDispGetEditContext) outcome.outStrings = {"", ""};
        return outcome;
    }
    std::vector<std::string> calls;
    bool failing = false;
};

class AutomationBus : public testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp before a server exists, and the test body is then not run.
        if (!HaveTestBus()) GTEST_SKIP() << "needs a session bus of its own (dbus-run-session)";
        server = std::make_unique<TAutomationBusServer>(dispatcher, "VessaroAutomationServerTest");
        ASSERT_EQ(server->Offer(), "");
    }
    // Declared before the server, which works on it, so that it is destroyed after the server.
    RecordingDispatcher dispatcher;
    std::unique_ptr<TAutomationBusServer> server;
    TAutomationClient client;
};

struct CallCase {
    const char* method;
    std::vector<std::string> arguments;
    std::vector<std::string> outStrings;
    std::string recorded;
};

TEST_F(AutomationBus, TheClientCallsTheThreeMethodsByNameInAnyCase) {
    EXPECT_TRUE(client.IsOffered());
    // The names vary in case, and the arguments include empty strings, quotes and a space, which
    // have to survive the trip over the bus.
    const CallCase cases[] = {
        {"InsertSeeTag", {"Unit1", "TFoo", "", "Prop", "", ""}, {}, "1:6"},
        {"insertseeroutinetag", {"Unit1", "DoIt"}, {}, "2:2"},
        {"GETEDITCONTEXT", {"Unit \"1\"", "TFoo Bar"}, {"", ""}, "3:2"},
    };
    for (const CallCase& c : cases) {
        // The dispatcher lives through the whole loop, so earlier cases must be cleared for the
        // exact comparison below.
        dispatcher.calls.clear();
        const AutomationOutcome outcome = client.Call(c.method, c.arguments);
        EXPECT_TRUE(outcome.succeeded) << c.method << ": " << outcome.error;
        EXPECT_FALSE(outcome.result) << c.method;
        EXPECT_EQ(outcome.outStrings, c.outStrings) << c.method;
        EXPECT_EQ(dispatcher.calls, std::vector<std::string>{c.recorded}) << c.method;
    }
}

TEST_F(AutomationBus, AFailedOrMalformedCallReachesTheClientAsAFailure) {
    dispatcher.failing = true;
    const AutomationOutcome failed = client.Call("GetEditContext", {"", ""});
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(failed.error, "No editor is active");

    const AutomationOutcome unknown = client.Call("InsertNothing", {});
    EXPECT_FALSE(unknown.succeeded);
    EXPECT_EQ(unknown.error, "No method InsertNothing");

    const AutomationOutcome wrong = client.Call("InsertSeeRoutineTag", {"only one"});
    EXPECT_FALSE(wrong.succeeded);
    // The signature has one "s" for each string: two are expected and one was sent.
    EXPECT_EQ(wrong.error, "InsertSeeRoutineTag takes the arguments \"ss\", not \"s\"");
    // Only the first call got as far as Invoke; the unknown method and the wrong argument count
    // were refused before it.
    EXPECT_EQ(dispatcher.calls, std::vector<std::string>{"3:2"});
}

TEST_F(AutomationBus, ASecondServerIsToldTheNameIsTakenAndTheFirstKeepsIt) {
    RecordingDispatcher other;
    {
        // The inner block destroys the second server before the call below, which shows that its
        // going does not take the name from the first.
        TAutomationBusServer second(other, "VessaroAutomationSecondServer");
        EXPECT_EQ(second.Offer(), "the name Vessaro.Vessaro_OA_Application is held by another program");
        EXPECT_FALSE(second.Offered());
    }
    EXPECT_TRUE(client.Call("InsertSeeRoutineTag", {"a", "b"}).succeeded);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_EQ(dispatcher.calls, std::vector<std::string>{"2:2"});
}

TEST_F(AutomationBus, TheNameIsGivenUpWhenTheServerGoes) {
    server.reset();
    EXPECT_FALSE(client.IsOffered());
    RecordingDispatcher other;
    TAutomationBusServer next(other, "VessaroAutomationSecondServer");
    EXPECT_EQ(next.Offer(), "");
    // The client made in the fixture reaches the new server without being set up again, as the
    // record in other shows.
    EXPECT_TRUE(client.Call("InsertSeeTag", {"", "", "", "", "", ""}).succeeded);
    EXPECT_EQ(other.calls, std::vector<std::string>{"1:6"});
}

}  // namespace
