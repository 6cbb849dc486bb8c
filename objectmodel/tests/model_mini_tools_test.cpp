// The model test's trace over the shipped Delphi model, and the two action
// handlers as the registry hands them out.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/host/ui_host.h"
#include "foundation/logging/trace.h"
#include "framework/actions/actions_args.h"
#include "framework/actions/actions_info.h"
#include "objectmodel/apigen/mini_tool_entry_text.h"
#include "objectmodel/apigen/model_api_generator.h"
#include "objectmodel/apigen/model_mini_tools.h"
#include "objectmodel/apigen/object_model_test.h"
#include "objectmodel/tests/model_fixture.h"
#include "objectmodel/tests/shipped_models_fixture.h"

namespace vessaro {
namespace {

using namespace testing_support;

// Keeps the plain trace lines, sections as "enter: " and "leave: " lines;
// the channel's own stamped notices are left out.
class TRecordingTraceServer final : public ITracepaneServer {
public:
    void WriteLine(const std::string& text) override { lines.push_back(text); }
    void Operation8() override {}
    void Operation9(const std::string&, int) override {}
    void Operation10() override {}
    void WriteStamped(const std::string&) override {}
    void WriteInContext(const std::string&) override {}
    // Reports exactly the version the channel requires, so the recorder counts as a matching
    // server.
    int GetMajorVersion() override { return TL1Tracepane::kRequiredMajorVersion; }
    void EnterSection(const std::string& text) override { lines.push_back("enter: " + text); }
    void LeaveSection(const std::string& text) override { lines.push_back("leave: " + text); }
    std::vector<std::string> lines;
};

// Plays the entry field of the mini tool with a text fixed at construction.
class TEntryText final : public TInterfacedObject, public virtual IQ4XMiniToolEntryText {
public:
    explicit TEntryText(std::string text) : text_(std::move(text)) {}
    std::string GetText() override { return text_; }

private:
    std::string text_;
};

class ModelMiniTools : public ShippedModelsFixture {
protected:
    void SetUp() override {
        ShippedModelsFixture::SetUp();
        HeadlessHost().SetOutput(&shownText);
    }
    void TearDown() override {
        // The host outlives the fixture, so its output must leave shownText before that stream is
        // destroyed.
        HeadlessHost().SetOutput(&std::cerr);
        ShippedModelsFixture::TearDown();
    }
    // Each run gets its own server and channel, so the lines returned belong to that run alone.
    // The model is not reset in between, which lets a second run show what the first left behind.
    std::vector<std::string> RunTest() {
        const auto server = std::make_shared<TRecordingTraceServer>();
        const IntfPtr<TL1Tracepane> tracepane(new TL1Tracepane(server));
        server->lines.clear();  // the channel's greeting
        RunObjectModelTest1(*tracepane);
        return server->lines;
    }
    // Fetches the handler by its name in the Actions category, so the registration is tested along
    // with the handler.
    IntfPtr<IQ4XActionHandler> Handler(const std::string& name) {
        return Supports<IQ4XActionHandler>(Registry().FindComponent("Actions", name)->GetActiveInstance().get());
    }
    IntfPtr<IQ4XActionArgs> ArgsWithEntryText(const std::string& text) {
        const IntfPtr<IQ4XActionArgs> args(new TQ4XActionArgs(IntfPtr<IQ4XActionInfo>(new TQ4XActionInfo(0, nullptr))));
        args->SetA(IntfPtr<IInterface>(new TEntryText(text)));
        return args;
    }

    std::ostringstream shownText;
};

// A run adds two instances and later deletes the unit, so the count goes 0, 1, 2 and back to 1.
// The second run therefore starts at 1 and ends at 2. The texts are compared in full and in order,
// so a change to the traced wording has to be made here too.
TEST_F(ModelMiniTools, TheTestTracesCountsAndLeavesOneDelphiCodeEachRun) {
    const std::vector<std::string> first = RunTest();
    EXPECT_EQ(first, (std::vector<std::string>{"enter: Test1", "instances before: 0", "instances between: 1",
                                               "instances after: 2", "unit.name: Unit1", "unit.name: Unit1.0",
                                               "ClassCount before deleting unit: 1",
                                               // The unit's Classes end deletes by cascade.
                                               "ClassCount after deleting unit: 0", "instances after DeleteUnits: 1",
                                               "leave: Test1"}));
    const std::vector<std::string> second = RunTest();
    // Asserted rather than expected, because the indexes below would reach past the end of a
    // shorter trace. The trace is printed on failure.
    ASSERT_EQ(second.size(), first.size()) << ::testing::PrintToString(second);
    EXPECT_EQ(second[1], "instances before: 1");
    EXPECT_EQ(second[8], "instances after DeleteUnits: 2");
}

TEST_F(ModelMiniTools, TheTestHandlerRunsTheTestAndSaysSo) {
    const IntfPtr<IQ4XActionHandler> handler = Handler("SimpleModelTest1");
    ASSERT_TRUE(handler);
    // This handler takes no input, so it is run without arguments.
    handler->Execute(nullptr);
    EXPECT_EQ(HeadlessHost().Shown().back(), "Test1");
    // The one object is what a single run leaves behind, as in the trace test above.
    EXPECT_EQ(Q4X_GetObjectModels()->GetUniversePopulation(), 1);
}

TEST_F(ModelMiniTools, TheGeneratorHandlerPutsTheUnitOnTheClipboard) {
    // Built directly and not taken from the registry, so that the function passed in can return
    // the fixed text "D". The expected unit is generated with the same text, which makes the two
    // comparable.
    const IntfPtr<IQ4XActionHandler> handler(new TGenerateModelAPIDelphiUnitActionHandler([] { return "D"; }));
    handler->Execute(ArgsWithEntryText("Doc").get());
    EXPECT_EQ(HeadlessHost().Clipboard(), GenerateModelAPIUnit("Doc", "D"));
    EXPECT_EQ(HeadlessHost().Shown().back(), "The unit is now on the clipboard");
}

TEST_F(ModelMiniTools, TheGeneratorHandlerWithoutANamespaceOnlyAsksForOne) {
    const IntfPtr<IQ4XActionHandler> handler = Handler("GenerateModelAPIDelphiUnit");
    ASSERT_TRUE(handler);
    // A marker text: if it is still there at the end, neither call has put a unit on the
    // clipboard.
    HeadlessHost().SetClipboardText("kept");
    // Null arguments and an empty entry text must take the same path and show the same request.
    for (const IntfPtr<IQ4XActionArgs>& args : {IntfPtr<IQ4XActionArgs>(), ArgsWithEntryText("")}) {
        handler->Execute(args.get());
        EXPECT_EQ(HeadlessHost().Shown().back(),
                  "No namespace provided. Please enter namespace, or try to get the focus away from the inspector "
                  "(current weakness in minitools)");
    }
    EXPECT_EQ(HeadlessHost().Clipboard(), "kept");
}

TEST_F(ModelMiniTools, TheGeneratorHandlerPassesTheMustFindErrorOn) {
    const IntfPtr<IQ4XActionHandler> handler = Handler("GenerateModelAPIDelphiUnit");
    // The error has to leave Execute as an exception. If the handler caught it and showed it
    // instead, ErrorOf would give "(no exception)".
    EXPECT_EQ(ErrorOf([&] { handler->Execute(ArgsWithEntryText("Nowhere").get()); }),
              "ObjectModel namespace: Nowhere not found");
}

}  // namespace
}  // namespace vessaro
