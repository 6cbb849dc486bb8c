#pragma once
// A trace channel whose lines the test reads: plain lines as they are,
// sections as "enter TEXT" and "leave TEXT".

#include <memory>
#include <string>
#include <vector>

#include "foundation/logging/trace.h"

namespace vessaro::testing_support {

class TRecordingTraceServer : public ITracepaneServer {
public:
    void WriteLine(const std::string& text) override { lines.push_back(text); }
    void Operation8() override {}
    void Operation9(const std::string&, int) override {}
    void Operation10() override {}
    void WriteStamped(const std::string& text) override { lines.push_back(text); }
    void WriteInContext(const std::string& text) override { lines.push_back(text); }
    int GetMajorVersion() override { return TL1Tracepane::kRequiredMajorVersion; }
    void EnterSection(const std::string& text) override { lines.push_back("enter " + text); }
    void LeaveSection(const std::string& text) override { lines.push_back("leave " + text); }

    std::vector<std::string> lines;
};

struct RecordingTracepane {
    // Only what comes after the channel's own greeting.
    RecordingTracepane() { server->lines.clear(); }

    std::shared_ptr<TRecordingTraceServer> server = std::make_shared<TRecordingTraceServer>();
    IntfPtr<IL1InternalTracepane> tracepane{new TL1Tracepane(server)};
    std::vector<std::string>& Lines() { return server->lines; }
    // Every line, one after the other, for looking for a text in all of them.
    std::string All() const {
        std::string all;
        for (const std::string& line : server->lines) all += line + "\n";
        return all;
    }
};

}  // namespace vessaro::testing_support
