#pragma once
// What the Templato tests share: a scratch directory for template files, a
// silent user-interface host, the demonstration engine writing into a
// string, and a runner that records what the correct-and-retry window shows.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "foundation/host/ui_host.h"
#include "foundation/tests/scratch_directory.h"
#include "output/parsingkit/simple_message_viewer.h"
#include "output/parsingkit/simple_message_viewer_window.h"
#include "output/templato/template_parts.h"
#include "output/templato/templato_demo_objects.h"

namespace vessaro::testing_support {

// Prints like the headless runner into a string; a script may act first.
class RecordingRunner : public IqsSimpleMessageViewerRunner {
public:
    std::ostringstream printed;
    std::function<void(SimpleMessageViewerWindow&)> script;
    int runs = 0;
    void RunModal(SimpleMessageViewerWindow& window) override {
        ++runs;
        if (script) script(window);
        if (window.IsClosed()) return;
        HeadlessSimpleMessageViewerRunner(&printed).RunModal(window);
    }
};

struct TemplatoTest : ::testing::Test {
    ScratchDirectory scratch;
    HeadlessUserInterfaceHost host;
    std::ostringstream out;
    TDemoTemplatoEngine engine{out};
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();

    void SetUp() override {
        host.SetOutput(nullptr);
        SetUIHost(&host);
        engine.SetMessageViewerRunner(runner);
    }
    void TearDown() override { SetUIHost(nullptr); }

    // The output of the template, or "" when there is none.
    std::string Run(const std::string& name) {
        out.str("");
        TqsCompiledTemplate* compiled = engine.FindTemplate(name);
        if (!compiled) return "<no template " + name + ">";
        compiled->Execute();
        return out.str();
    }
};

}  // namespace vessaro::testing_support
