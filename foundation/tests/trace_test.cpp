/*
 * Exercises TL1Tracepane, a client that forwards trace calls to an ITracepaneServer, and the way
 * the default server is chosen. FakeServer records the calls it receives, so a test compares the
 * exact sequence, clearing the record between phases. Creation sends a greeting and asks for the
 * version; a missing server, a version below 5, or a failure during creation or in WriteLine turns
 * the client inactive, after which it drops calls. The later tests depend on the environment
 * variable VESSARO_TRACE.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "foundation/logging/trace.h"

using namespace vessaro;

namespace {

// Records every call as "Operation:argument"; fails the operations named in failing.
class FakeServer : public ITracepaneServer {
public:
    // The default version 5 is the lowest one the client accepts.
    explicit FakeServer(int version = 5) : version(version) {}

    void WriteLine(const std::string& text) override { Record("WriteLine", text); }
    void Operation8() override { Record("Operation8", ""); }
    void Operation9(const std::string& text, int value) override {
        Record("Operation9", text + "," + std::to_string(value));
    }
    void Operation10() override { Record("Operation10", ""); }
    void WriteStamped(const std::string& text) override { Record("WriteStamped", text); }
    void WriteInContext(const std::string& text) override { Record("WriteInContext", text); }
    int GetMajorVersion() override {
        // The query is recorded too, so the expected sequences show when the client asks for the
        // version.
        Record("GetMajorVersion", "");
        return version;
    }
    void EnterSection(const std::string& text) override { Record("EnterSection", text); }
    void LeaveSection(const std::string& text) override { Record("LeaveSection", text); }

    int version;
    // May name several operations in one string, as in "WriteStamped,EnterSection".
    std::string failing;
    std::vector<std::string> calls;

private:
    void Record(const std::string& operation, const std::string& argument) {
        // Looks for the operation's name inside failing. The exception comes before the recording,
        // so a failed call leaves no trace in calls.
        if (failing.find(operation) != std::string::npos) throw std::runtime_error("server gone");
        calls.push_back(operation + ":" + argument);
    }
};

using Calls = std::vector<std::string>;
// A std::string, since the tests build expected calls by putting a literal in front with +.
const std::string kVersionNotice = "This version requires major version 5 of Tracepane (or newer version).";

// The client shares ownership of the server, so a test that keeps its own pointer can read the
// recorded calls after the client is gone.
IntfPtr<TL1Tracepane> Client(std::shared_ptr<ITracepaneServer> server) {
    return IntfPtr<TL1Tracepane>(new TL1Tracepane(std::move(server)));
}

// Makes nine sending calls in a fixed order. The sequence expected in the sending test mirrors it,
// so a change here must be repeated there.
void SendEverything(IL1InternalTracepane& client) {
    client.WriteLine("line");
    client.ServerOperation8();
    client.ServerOperation9("nine", 9);
    client.ServerOperation10();
    client.WriteInContext("odd call", "TForm.Paint");
    client.WriteStamped("warning");
    client.EnterSection("step");
    client.LeaveSection("step");
    client.WriteInteger(-42);
}

TEST(Tracepane, WithoutServerEverythingIsSilent) {
    auto client = Client(nullptr);
    EXPECT_FALSE(client->IsActive());
    EXPECT_EQ(client->GetServerVersion(), 0);
    // Passes if none of the calls touches the null server.
    SendEverything(*client);
}

TEST(Tracepane, CreationAnnouncesTheServiceAndSendingReachesTheServer) {
    auto server = std::make_shared<FakeServer>(6);
    auto client = Client(server);
    EXPECT_TRUE(client->IsActive());
    EXPECT_EQ(client->GetApplicationName(), "Application unspecified");
    EXPECT_EQ(server->calls, (Calls{"WriteLine:Service running...", "GetMajorVersion:"}));

    server->calls.clear();
    client->SetApplicationName("Vessaro");
    SendEverything(*client);
    EXPECT_EQ(client->GetServerVersion(), 6);
    // WriteInContext gains both the context and the application name, WriteStamped the name alone,
    // and the section calls nothing. The integer arrives as text through WriteLine. The last entry
    // comes from GetServerVersion, which asks the server again instead of reusing the answer from
    // creation.
    EXPECT_EQ(server->calls, (Calls{
                                 "WriteLine:line",
                                 "Operation8:",
                                 "Operation9:nine,9",
                                 "Operation10:",
                                 "WriteInContext:odd call   [in: TForm.Paint] [Vessaro]",
                                 "WriteStamped:warning   [Vessaro]",
                                 "EnterSection:step",
                                 "LeaveSection:step",
                                 "WriteLine:-42",
                                 "GetMajorVersion:",
                             }));
}

TEST(Tracepane, ServerBelowVersionFiveIsToldAndLeftAlone) {
    auto server = std::make_shared<FakeServer>(4);
    auto client = Client(server);
    EXPECT_FALSE(client->IsActive());
    EXPECT_EQ(server->calls, (Calls{"WriteLine:Service running...", "GetMajorVersion:",
                                    "WriteLine:" + kVersionNotice, "WriteStamped:" + kVersionNotice}));
    server->calls.clear();
    SendEverything(*client);
    // An inactive client answers 0 without asking, otherwise the record checked below would not be
    // empty.
    EXPECT_EQ(client->GetServerVersion(), 0);
    // Destroyed before the check, so that the goodbye message is shown to be left out as well.
    client.reset();
    EXPECT_TRUE(server->calls.empty());
}

TEST(Tracepane, FailingCreationLeavesTheClientInactive) {
    // These are the two server calls made during creation; either one failing is enough.
    for (const char* failing : {"WriteLine", "GetMajorVersion"}) {
        auto server = std::make_shared<FakeServer>();
        server->failing = failing;
        auto client = Client(server);
        EXPECT_FALSE(client->IsActive()) << failing;
        // The server works again from here on, so an empty record proves that the client stays
        // inactive and does not retry.
        server->failing.clear();
        server->calls.clear();
        SendEverything(*client);
        EXPECT_TRUE(server->calls.empty()) << failing;
    }
}

TEST(Tracepane, FailingWriteLineDeactivatesForGood) {
    auto server = std::make_shared<FakeServer>();
    auto client = Client(server);
    server->failing = "WriteLine";
    // The exception stays inside the client; the caller notices nothing but the lost line.
    client->WriteLine("lost");
    EXPECT_FALSE(client->IsActive());
    server->failing.clear();
    server->calls.clear();
    SendEverything(*client);
    EXPECT_TRUE(server->calls.empty());
}

TEST(Tracepane, OtherFailuresAreSwallowedAndKeepTheClientActive) {
    auto server = std::make_shared<FakeServer>();
    auto client = Client(server);
    server->failing = "WriteStamped,EnterSection,GetMajorVersion";
    client->WriteStamped("w");
    client->EnterSection("s");
    // A failed query gives 0, the same answer as with no server, so 0 alone does not mean that the
    // client is inactive.
    EXPECT_EQ(client->GetServerVersion(), 0);
    EXPECT_TRUE(client->IsActive());
}

TEST(Tracepane, DestroySaysGoodbye) {
    auto server = std::make_shared<FakeServer>();
    auto client = Client(server);
    client->SetApplicationName("App");
    server->calls.clear();
    // Drops the sole reference to the client, whose destructor then sends the message. The
    // application name follows "Destroy" without a separator.
    client.reset();
    EXPECT_EQ(server->calls, (Calls{"WriteLine:TL1Tracepane.DestroyApp"}));
}

TEST(Tracepane, DefaultServerOnlyWhenAskedForStandardError) {
    const char* saved = std::getenv("VESSARO_TRACE");
    // Copied because the pointer from getenv may become invalid once the environment is changed.
    // The copy serves to restore the setting at the end, which the test of the program's client
    // also reads.
    const std::string previous = saved ? saved : "";
    ::unsetenv("VESSARO_TRACE");
    EXPECT_EQ(CreateDefaultTraceServer(), nullptr);
    ::setenv("VESSARO_TRACE", "stdout", 1);
    // Being set is not enough: the variable must name the standard error stream.
    EXPECT_EQ(CreateDefaultTraceServer(), nullptr);
    ::setenv("VESSARO_TRACE", "stderr", 1);
    auto server = CreateDefaultTraceServer();
    ASSERT_NE(server, nullptr);
    // A lower version would make the client refuse its own default server.
    EXPECT_GE(server->GetMajorVersion(), 5);
    if (saved)
        ::setenv("VESSARO_TRACE", previous.c_str(), 1);
    else
        ::unsetenv("VESSARO_TRACE");
}

}  // namespace

namespace {

TEST(Tracepane, ProgramClientIsSilentByDefault) {
    // The mere presence of the variable skips the test, because the outcome would then depend on
    // how the run was started.
    if (std::getenv("VESSARO_TRACE")) GTEST_SKIP() << "tracing requested for this run";
    EXPECT_FALSE(TracepaneClient().IsActive());
    // Two calls must give the same object, so the whole program shares one client.
    EXPECT_EQ(&TracepaneClient(), &TracepaneClient());
}

}  // namespace
