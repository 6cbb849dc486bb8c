/*
 * Forwards trace lines to a server and keeps its failures away from the caller. Calls go out only
 * while the channel is active: WriteLine shuts it down when the server throws, whereas calls
 * through Send drop the exception and leave it active. TracepaneClient builds the one shared
 * client on first use, with the server chosen by an environment variable, and its holder writes
 * closing lines at program end.
 */
#include "foundation/logging/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vessaro {

TL1Tracepane::TL1Tracepane(std::shared_ptr<ITracepaneServer> server) {
    try {
        if (!server) return;
        server_ = std::move(server);
        server_->WriteLine("Service running...");
        // Set only once the first line has gone through, so a server that throws there never
        // becomes active.
        active_ = true;
        applicationName_ = "Application unspecified";
        // Version 4 gets the notice twice, plain and stamped, and the channel then goes inactive;
        // version 5 passes.
        if (server_->GetMajorVersion() < kRequiredMajorVersion) {
            const std::string notice =
                "This version requires major version 5 of Tracepane (or newer version).";
            server_->WriteLine(notice);
            server_->WriteStamped(notice);
            active_ = false;
        }
    } catch (...) {
        active_ = false;
    }
}

TL1Tracepane::~TL1Tracepane() {
    // WriteLine catches what the server throws, so a failing server cannot make this destructor
    // throw.
    WriteLine("TL1Tracepane.Destroy" + applicationName_);
    active_ = false;
}

template <class Call>
void TL1Tracepane::Send(Call call) {
    if (!IsActive()) return;
    try {
        call(*server_);
    } catch (...) {
    }
}

int TL1Tracepane::GetServerVersion() {
    // Stays 0 when Send skips the call or the server throws before answering.
    int version = 0;
    Send([&](ITracepaneServer& server) { version = server.GetMajorVersion(); });
    return version;
}

void TL1Tracepane::WriteLine(const std::string& text) {
    if (!IsActive()) return;
    try {
        server_->WriteLine(text);
    } catch (...) {
        active_ = false;
    }
}

void TL1Tracepane::ServerOperation8() {
    Send([](ITracepaneServer& server) { server.Operation8(); });
}

void TL1Tracepane::ServerOperation9(const std::string& text, int value) {
    Send([&](ITracepaneServer& server) { server.Operation9(text, value); });
}

void TL1Tracepane::ServerOperation10() {
    Send([](ITracepaneServer& server) { server.Operation10(); });
}

void TL1Tracepane::WriteInContext(const std::string& text, const std::string& context) {
    // The text is put together inside the callback, so an inactive channel does not spend time on
    // it.
    Send([&](ITracepaneServer& server) {
        server.WriteInContext(text + "   [in: " + context + "] [" + applicationName_ + "]");
    });
}

void TL1Tracepane::WriteStamped(const std::string& text) {
    Send([&](ITracepaneServer& server) { server.WriteStamped(text + "   [" + applicationName_ + "]"); });
}

void TL1Tracepane::EnterSection(const std::string& text) {
    Send([&](ITracepaneServer& server) { server.EnterSection(text); });
}

void TL1Tracepane::LeaveSection(const std::string& text) {
    Send([&](ITracepaneServer& server) { server.LeaveSection(text); });
}

void TL1Tracepane::WriteInteger(int value) { WriteLine(std::to_string(value)); }

namespace {

class TStderrTraceServer final : public ITracepaneServer {
public:
    void WriteLine(const std::string& text) override { Put("", text); }
    void Operation8() override {}
    void Operation9(const std::string& text, int value) override { Put("", text + " " + std::to_string(value)); }
    void Operation10() override {}
    void WriteStamped(const std::string& text) override { Put("warning: ", text); }
    void WriteInContext(const std::string& text) override { Put("unexpected: ", text); }
    // Answers with the very number the constructor compares against, so this server passes the
    // version check.
    int GetMajorVersion() override { return TL1Tracepane::kRequiredMajorVersion; }
    void EnterSection(const std::string& text) override { Put("enter: ", text); }
    void LeaveSection(const std::string& text) override { Put("leave: ", text); }

private:
    static void Put(const char* prefix, const std::string& text) {
        // The text is an argument and not the format, so percent signs in it are printed as they
        // are.
        std::fprintf(stderr, "trace: %s%s\n", prefix, text.c_str());
    }
};

// Holds the program's client and says goodbye through it at program end.
struct TracepaneClientHolder {
    IntfPtr<IL1InternalTracepane> client{new TL1Tracepane(CreateDefaultTraceServer())};

    // The body runs before the client member is destroyed, so the channel can still be used here.
    // Both texts are only trace lines; no COM call is made.
    ~TracepaneClientHolder() {
        client->WriteLine("Debug:=nil (finalization) " + client->GetApplicationName());
        client->WriteLine("Etter CoUninitialize (finalization) " + client->GetApplicationName());
    }
};

}  // namespace

std::shared_ptr<ITracepaneServer> CreateDefaultTraceServer() {
    const char* setting = std::getenv("VESSARO_TRACE");
    // The null test must come first, as strcmp may not be given a null pointer. The match is
    // exact: "STDERR" gives no server.
    if (setting && std::strcmp(setting, "stderr") == 0) return std::make_shared<TStderrTraceServer>();
    return nullptr;
}

IL1InternalTracepane& TracepaneClient() {
    static TracepaneClientHolder holder;
    return *holder.client;
}

}  // namespace vessaro
