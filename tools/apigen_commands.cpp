// The object models' mini tools from the shell: print the typed access unit
// the model API generator writes for a namespace, and run the model test
// with its trace lines printed.

#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "objectmodel/apigen/model_api_generator.h"
#include "objectmodel/apigen/object_model_test.h"
#include "tools/program_models.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// A trace server printing the plain lines, and the sections as "enter: "
// and "leave: " lines, on a stream while started; the channel's greeting
// and farewell and its stamped notices are left out.
class TStreamTraceServer final : public ITracepaneServer {
public:
    explicit TStreamTraceServer(std::ostream& out) : out_(out) {}
    void Start() { started_ = true; }
    void Stop() { started_ = false; }
    void WriteLine(const std::string& text) override {
        if (started_) out_ << text << '\n';
    }
    void Operation8() override {}
    void Operation9(const std::string&, int) override {}
    void Operation10() override {}
    void WriteStamped(const std::string&) override {}
    void WriteInContext(const std::string&) override {}
    int GetMajorVersion() override { return TL1Tracepane::kRequiredMajorVersion; }
    void EnterSection(const std::string& text) override { out_ << "enter: " << text << '\n'; }
    void LeaveSection(const std::string& text) override { out_ << "leave: " << text << '\n'; }

private:
    std::ostream& out_;
    bool started_ = false;
};

int ObjectModelApi(const std::vector<std::string>& args, std::ostream& out) {
    const TProgramModels models;
    out << GenerateModelAPIUnit(args[0], TodaysDateText());
    return 0;
}

int ObjectModelTest1(const std::vector<std::string>&, std::ostream& out) {
    const TProgramModels models;
    const auto server = std::make_shared<TStreamTraceServer>(out);
    const IntfPtr<TL1Tracepane> tracepane(new TL1Tracepane(server));
    server->Start();
    RunObjectModelTest1(*tracepane);
    server->Stop();
    return 0;
}

}  // namespace

void AddModelApiCommands(CommandTable& table) {
    table.push_back({"objectmodel api", "NAMESPACE",
                     "loads the resource packages beside the program and prints the typed access unit the model "
                     "API generator writes for the namespace (lines end in CR LF, dated today)",
                     1, ObjectModelApi});
    table.push_back({"objectmodel test1", "",
                     "loads the resource packages beside the program and runs the model test over the Delphi "
                     "model, printing its trace lines (the section as enter: and leave: lines)",
                     0, ObjectModelTest1});
}

}  // namespace vessaro::tool
