// The engine: registration of objects, loading and reloading template
// files, the correct-and-retry window on a load, and running templates.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/logging/trace.h"
#include "output/templato/templato_errors.h"
#include "output/templato/templato_object.h"
#include "output/templato/templato_parsing_task.h"
#include "output/templato/tests/templato_fixture.h"

namespace vessaro {
namespace {

using testing_support::TemplatoTest;

const std::string kGood = "<Template Name=T>[%Demo.Name%]</Template>";
// The fixture's Demo object answers Name with "Demo" but has no query called Age, so this text
// parses and then fails when it is bound.
const std::string kBroken = "<Template Name=T>[%Demo.Age%]</Template>";

TEST_F(TemplatoTest, AnUnchangedFileParsesOnce) {
    const std::string file = scratch.Write("T.tpl", kGood);
    EXPECT_TRUE(engine.LoadTemplateFile(file));
    TqsCompiledTemplate* first = engine.FindTemplate("t");
    EXPECT_FALSE(engine.LoadTemplateFile(file));
    // The same address as before shows that the second load kept the compiled templates and did
    // not build equal ones. The two look-ups also differ in case.
    EXPECT_EQ(engine.FindTemplate("T"), first);
    EXPECT_EQ(engine.LoadedFileName(), file);
    EXPECT_GT(engine.LastParseTime(), 0);
    EXPECT_EQ(Run("T"), "Demo");
}

TEST_F(TemplatoTest, AnEditSavedInTheSameSecondIsLoaded) {
    namespace fs = std::filesystem;
    const std::string file = scratch.Write("T.tpl", "<Template Name=T>aa</Template>");
    // Dropping the fraction gives a whole second, so the 100 and 200 milliseconds added below fall
    // within the same one.
    const auto second = std::chrono::time_point_cast<std::chrono::seconds>(fs::last_write_time(file));
    fs::last_write_time(file, second + std::chrono::milliseconds(100));
    EXPECT_TRUE(engine.LoadTemplateFile(file));
    scratch.Write("T.tpl", "<Template Name=T>bb</Template>");  // same size, same second
    // Size and whole second now match the loaded file, which leaves the fraction of the second as
    // the only sign of the edit. A comparison in whole seconds would keep "aa".
    fs::last_write_time(file, second + std::chrono::milliseconds(200));
    EXPECT_TRUE(engine.LoadTemplateFile(file));
    EXPECT_EQ(Run("T"), "bb");
}

TEST_F(TemplatoTest, ATouchedFileIsParsedAgain) {
    namespace fs = std::filesystem;
    const std::string file = scratch.Write("T.tpl", kGood);
    EXPECT_TRUE(engine.LoadTemplateFile(file));
    // The content stays the same; the new time alone must cause the second parse. The third load
    // then finds nothing changed.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
    EXPECT_TRUE(engine.LoadTemplateFile(file));
    EXPECT_FALSE(engine.LoadTemplateFile(file));
}

// An engine made for another thread takes the templates as the first
// engine read them, bound to its own objects: the file is not read again.
TEST_F(TemplatoTest, AnotherEngineLoadsTheTemplatesOfTheFirst) {
    namespace fs = std::filesystem;
    const std::string file =
        scratch.Write("T.tpl", "<Template Name=T>[%Demo.Name%]/[%%U%]</Template>\n<Template Name=U>u</Template>");
    EXPECT_TRUE(engine.LoadTemplateFile(file));
    // With the file gone, the second engine can succeed only from what the first one holds in
    // memory.
    fs::remove(file);
    std::ostringstream otherOut;
    TDemoTemplatoEngine other{otherOut};
    other.LoadTemplatesOf(engine);
    EXPECT_TRUE(other.IsLoaded());
    EXPECT_EQ(other.LoadedFileName(), file);
    EXPECT_EQ(other.LastParseTime(), engine.LastParseTime());
    ASSERT_NE(other.FindTemplate("T"), nullptr);
    // Compiled templates call the objects of one engine directly, so sharing them would send the
    // second engine's output to the first. Each engine needs its own set, and the separate streams
    // below confirm it.
    EXPECT_NE(other.FindTemplate("T"), engine.FindTemplate("T"));
    other.FindTemplate("T")->Execute();
    EXPECT_EQ(otherOut.str(), "Demo/u");
    EXPECT_EQ(Run("T"), "Demo/u");
    // No message window was opened on the way.
    EXPECT_EQ(runner->runs, 0);
}

TEST_F(TemplatoTest, AnotherFileReplacesTheTemplates) {
    EXPECT_TRUE(engine.LoadTemplateFile(scratch.Write("A.tpl", "<Template Name=A>a</Template>")));
    EXPECT_TRUE(engine.LoadTemplateFile(scratch.Write("B.tpl", "<Template Name=B>b</Template>")));
    EXPECT_EQ(engine.FindTemplate("A"), nullptr);
    EXPECT_EQ(Run("B"), "b");
}

TEST_F(TemplatoTest, AFailedLoadHoldsNothingAndTheNextLoadParsesAgain) {
    const std::string file = scratch.Write("T.tpl", kBroken);
    EXPECT_THROW(engine.LoadTemplateFile(file), EAbort);
    EXPECT_FALSE(engine.IsLoaded());
    // The file has not changed since the failed load, yet it must be parsed again and not be taken
    // for loaded. The two window runs counted below show that both attempts got as far as
    // reporting the error.
    EXPECT_THROW(engine.LoadTemplateFile(file), EAbort);
    EXPECT_EQ(runner->runs, 2);
    EXPECT_THROW(engine.LoadTemplateFile(scratch.File("missing.tpl")), EFileError);
    EXPECT_FALSE(engine.IsLoaded());
}

TEST_F(TemplatoTest, TheWindowCaptionNamesTheFile) {
    const std::string file = scratch.Write("T.tpl", kBroken);
    // The script runs in place of a user while the window is open. It corrects nothing, so the
    // load ends in EAbort.
    runner->script = [&](SimpleMessageViewerWindow& window) {
        EXPECT_EQ(window.Caption(), "Syntax errors in " + file);
        EXPECT_TRUE(window.IsSaveEnabled());
    };
    EXPECT_THROW(engine.LoadTemplateFile(file), EAbort);
}

struct CorrectionCase {
    const char* name;
    // The answer given to the host's question about saving, followed by the content the file must
    // have afterwards.
    HeadlessAnswer saveAnswer;
    std::string fileAfter;
};

class TemplatoCorrection : public TemplatoTest, public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(TemplatoCorrection, ACorrectedTextLoadsItsTemplates) {
    const std::string file = scratch.Write("T.tpl", kBroken);
    host.SetAnswer(GetParam().saveAnswer);
    runner->script = [](SimpleMessageViewerWindow& window) {
        window.EditText("<Template Name=T>[%Demo.Age%][%Demo.Name%]</Template>");
        // Age is still in the text, so the retry fails and the window stays open. One row, not
        // two, shows that the messages of the first attempt were replaced.
        window.Retry();  // still wrong
        EXPECT_FALSE(window.IsClosed());
        EXPECT_EQ(window.Rows().size(), 1u);
        window.EditText("<Template Name=T>fixed [%Demo.Name%]</Template>");
        window.Retry();
        EXPECT_TRUE(window.IsClosed());
    };
    EXPECT_TRUE(engine.LoadTemplateFile(file));
    EXPECT_EQ(runner->printed.str(), "");
    EXPECT_EQ(Run("T"), "fixed Demo");
    // The corrected templates are in use whichever answer was given; the answer decides only
    // whether the file on disk changes too.
    EXPECT_EQ(scratch.Read("T.tpl"), GetParam().fileAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TemplatoCorrection,
    ::testing::Values(CorrectionCase{"Saved", HeadlessAnswer::Affirmative,
                                     "<Template Name=T>fixed [%Demo.Name%]</Template>"},
                      CorrectionCase{"NotSaved", HeadlessAnswer::Negative, kBroken}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplatoParsingTask, AMissingCompiledTemplateIsAPreconditionViolation) {
    // A task fresh from its constructor has an empty list, and the look-up needs no engines, so
    // any name will do.
    TqsTemplatoParsingTask task;
    try {
        task.CompiledTemplateByName("X");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Precondition violated in: TqsTemplatoParsingTask.CompiledTemplateByName\r\n\r\nCouldn't find "
                  "template named X in template collection\r\n\r\nThis is most likely a bug!\r\n\r\nContact "
                  "support if this event is utterly surprising!");
    }
}

// ------------------------------------------------------------------ running

TEST_F(TemplatoTest, ATemplateThatRunsItselfStopsAtTheNestingLimit) {
    EXPECT_TRUE(engine.LoadTemplateFile(scratch.Write("T.tpl", "<Template Name=Self>x[%%Self%]</Template>")));
    try {
        Run("Self");
        FAIL() << "no error";
    } catch (const ETemplateNestingTooDeep& e) {
        EXPECT_EQ(e.Message(), "Template nesting too deep (over 256 levels) in template: Self");
    }
    // Each level writes its x before it runs the next, so 256 letters mean that 256 levels ran and
    // the 257th was refused before writing anything.
    EXPECT_EQ(out.str(), std::string(256, 'x'));
    out.str("");
    // The error unwound through all the levels. If any of them had failed to lower the count, this
    // run would stop sooner and write fewer letters.
    EXPECT_THROW(engine.FindTemplate("Self")->Execute(), ETemplateNestingTooDeep);
    EXPECT_EQ(out.str(), std::string(256, 'x'));  // the count started again
}

// A chain of templates T1 ... Tn, each running the next one.
std::string Chain(int length) {
    std::string file;
    for (int i = 1; i <= length; ++i) {
        // Every tenth template writes a plus sign, so the output shows how far the chain ran: 256
        // templates pass 10, 20 and so on to 250, which makes 25 signs.
        file += "<Template Name=T" + std::to_string(i) + ">" + (i % 10 == 0 ? "+" : "");
        if (i < length) file += "[%%T" + std::to_string(i + 1) + "%]";
        file += "</Template>\n";
    }
    return file;
}

TEST_F(TemplatoTest, TemplatesNestTwoHundredFiftySixDeep) {
    EXPECT_TRUE(engine.LoadTemplateFile(scratch.Write("Chain.tpl", Chain(256))));
    EXPECT_EQ(Run("T1"), std::string(25, '+'));
    EXPECT_TRUE(engine.LoadTemplateFile(scratch.Write("Chain.tpl", Chain(257))));
    // One template more than the limit: T257 would be the 257th level.
    EXPECT_THROW(Run("T1"), ETemplateNestingTooDeep);
}

TEST_F(TemplatoTest, ASelfRunningTemplateInsideDeepConditionalsStopsToo) {
    std::string body;
    // 256 open conditionals are the most the parser accepts, so the load succeeds and the error
    // has to come from the run.
    for (int i = 0; i < 256; ++i) body += "[%If Demo.Yes%]";
    body += "[%%T%]";
    for (int i = 0; i < 256; ++i) body += "[%Endif%]";
    EXPECT_TRUE(engine.LoadTemplateFile(scratch.Write("T.tpl", "<Template Name=T>" + body + "</Template>")));
    EXPECT_THROW(Run("T"), ETemplateNestingTooDeep);
}

TEST_F(TemplatoTest, AnEnumerationRestoresTheCurrentItemWhenAnErrorPasses) {
    EXPECT_TRUE(engine.LoadTemplateFile(
        scratch.Write("T.tpl", "<Template Name=T>[%Demo.EnumItems>>Item%]</Template>"
                               "<Template Name=Item>[%Item.Name%][%If Item.IsEven%][%%Item%][%Endif%]</Template>")));
    // An item that is even runs the Item template again with the same item current, so the
    // recursion can't end by itself. The error then leaves from the middle of the enumeration.
    EXPECT_THROW(Run("T"), ETemplateNestingTooDeep);
    out.str("");
    EXPECT_TRUE(engine.LoadTemplateFile(scratch.Write("U.tpl", "<Template Name=U>[%Item.Name%]</Template>")));
    // Had the enumeration left its item in place when the error passed, this would print that
    // item's name.
    EXPECT_EQ(Run("U"), "");  // no item is current any more
}

// Templates L0 ... Ln, each running the next one twice; Ln writes "ab".
std::string Doubling(int depth) {
    std::string file;
    for (int i = 0; i < depth; ++i) {
        const std::string next = "[%%L" + std::to_string(i + 1) + "%]";
        // Each level doubles the number of runs, so the output is 2 to the power of depth, times
        // the two bytes of "ab". A depth of 9 gives 512 * 2 = 1024 bytes, a depth of 16 gives
        // 65536 * 2 = 131072.
        file += "<Template Name=L" + std::to_string(i) + ">" + next + next + "</Template>\n";
    }
    return file + "<Template Name=L" + std::to_string(depth) + ">ab</Template>\n";
}

TEST_F(TemplatoTest, ARunStopsAtItsOutputOrStepLimitNamingTheTemplate) {
    const std::string file = scratch.Write("Bomb.tpl", Doubling(16));  // 128 KB of output, 256 K steps
    EXPECT_TRUE(engine.LoadTemplateFile(file));
    const struct {
        TTemplateRunLimit limit;
        std::string what;
    } cases[] = {
        {{1000, 1 << 30}, "wrote more than 1000 bytes"},
        {{1 << 30, 5000}, "took more than 5000 steps"},
        {{1 << 30, 1}, "took more than 1 step"},
    };
    for (const auto& c : cases) {
        // In each case one limit is low and the other far out of reach, so it is clear which one
        // stopped the run. The last case also checks the singular "step".
        engine.SetRunLimit(c.limit);
        try {
            Run("L0");
            FAIL() << c.what;
        } catch (const ETemplateRunTooLarge& e) {
            EXPECT_EQ(e.Message(), "The template \"L0\" of " + file + " " + c.what +
                                       " in one run (the limit is set by TemplateRunLimitMB); it was stopped.");
        }
        // The templates write two bytes at a time, so even 5000 steps that all wrote text would
        // give no more than 10000 bytes.
        EXPECT_LE(out.str().size(), 10000u);
    }
    // Each run starts its count again; a run within the limit is whole.
    engine.SetRunLimit({1 << 17, 1 << 19});
    // The output is 1 << 17 bytes, exactly the limit, so reaching it is allowed. The second pass
    // would fail if the bytes of the first still counted.
    for (int run = 0; run < 2; ++run) EXPECT_EQ(Run("L0").size(), std::size_t{1} << 17);
    // One byte less than the output needs is enough to stop the run.
    engine.SetRunLimit({(1 << 17) - 1, 1 << 19});
    EXPECT_THROW(Run("L0"), ETemplateRunTooLarge);
}

// Runs something once when its run has written so many bytes: another
// engine's run then happens while this one is in progress, as on two
// threads, in an order the test fixes.
class InterruptedEngine : public TDemoTemplatoEngine {
public:
    using TDemoTemplatoEngine::TDemoTemplatoEngine;
    std::size_t after = 0;
    std::function<void()> beside;
    void OutputText(const std::string& text) override {
        TDemoTemplatoEngine::OutputText(text);
        written_ += text.size();
        // The function is taken out of the member before it is called, so it runs once even though
        // later texts still pass the threshold. The text itself has already been written by then.
        if (beside && written_ >= after) std::exchange(beside, nullptr)();
    }

private:
    std::size_t written_ = 0;
};

TEST_F(TemplatoTest, EnginesSharingABudgetHoldOneRunsOutputBetweenThem) {
    const std::string file = scratch.Write("Bomb.tpl", Doubling(9));  // 1024 bytes
    const TTemplateRunLimit limit{1700, 1 << 20};                      // 1024 is 60 % of it
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared);
        std::ostringstream first, second;
        InterruptedEngine one(first);
        TDemoTemplatoEngine other(second);
        // The two engines have different classes, so the list names their common base to hold
        // pointers to both.
        for (TqsTemplatoEngine* e : std::initializer_list<TqsTemplatoEngine*>{&one, &other}) {
            e->SetMessageViewerRunner(runner);
            ASSERT_TRUE(e->LoadTemplateFile(file));
            e->SetRunLimit(limit);
        }
        // Without this line each engine counts alone, which is the second pass of the loop: 1024
        // bytes are under 1700 for both and nothing is stopped.
        if (shared) other.ShareRunBudgetOf(one);
        std::string stopped;
        // The whole output of the first run is 1024 bytes, so the other run starts when the first
        // has written everything but has not ended and still holds its share. With a shared budget
        // only 1700 - 1024 = 676 bytes are left for it.
        one.after = 1024;
        one.beside = [&] {
            try {
                other.FindTemplate("L0")->Execute();
            } catch (const ETemplateRunTooLarge& e) {
                stopped = e.Message();
            }
        };
        one.FindTemplate("L0")->Execute();
        EXPECT_EQ(first.str().size(), 1024u);
        EXPECT_EQ(stopped, shared ? "The template \"L0\" of " + file +
                                        " and the runs beside it on other threads held more than 1700 bytes of output "
                                        "at once (the limit is set by TemplateRunLimitMB, shared by the threads); it "
                                        "was stopped."
                                  : "");
        // What a run took is given back when it ends, stopped or not.
        second.str("");
        // One after the other, both runs fit. Were the 1024 bytes of either run still held, a
        // shared budget would stop the next at 2048. The interrupting function is used up, so the
        // first engine runs straight through.
        other.FindTemplate("L0")->Execute();
        one.FindTemplate("L0")->Execute();
        EXPECT_EQ(second.str().size(), 1024u);
    }
}

// An engine whose output takes twice what it writes (a buffer that keeps
// room to grow into).
class RoomyEngine : public InterruptedEngine {
public:
    using InterruptedEngine::InterruptedEngine;
    std::int64_t OutputHeldAfter(std::int64_t written, std::int64_t more) const override {
        // Written and held bytes now differ by a factor of two, so a budget that counted the wrong
        // one gives a different result in the test below.
        return 2 * (written + more);
    }
};

// Engines sharing a budget count what their output holds, not what it
// wrote: two runs of 1024 bytes whose buffers hold 2048 each pass a shared
// limit of 3000 alone, not together.
TEST_F(TemplatoTest, EnginesSharingABudgetCountWhatTheirOutputHolds) {
    const std::string file = scratch.Write("Bomb.tpl", Doubling(9));  // 1024 bytes
    std::ostringstream first, second;
    RoomyEngine one(first);
    RoomyEngine other(second);
    for (TqsTemplatoEngine* e : std::initializer_list<TqsTemplatoEngine*>{&one, &other}) {
        e->SetMessageViewerRunner(runner);
        ASSERT_TRUE(e->LoadTemplateFile(file));
        // The written bytes of both runs come to 2048 and would pass. The held ones come to 2048 +
        // 2048 = 4096, so the second run must be stopped.
        e->SetRunLimit({3000, 1 << 20});
    }
    other.ShareRunBudgetOf(one);
    std::string stopped;
    one.after = 1024;
    one.beside = [&] {
        try {
            other.FindTemplate("L0")->Execute();
        } catch (const ETemplateRunTooLarge& e) {
            stopped = e.Message();
        }
    };
    one.FindTemplate("L0")->Execute();
    EXPECT_EQ(first.str().size(), 1024u);
    EXPECT_NE(stopped.find("held more than 3000 bytes of output at once"), std::string::npos) << stopped;
    // Alone, each run is whole; what a run took is given back.
    second.str("");
    // 2048 held bytes fit under 3000 only if both earlier runs, the finished and the stopped one,
    // gave back their share.
    other.FindTemplate("L0")->Execute();
    EXPECT_EQ(second.str().size(), 1024u);
}

class CountingEngine : public TDemoTemplatoEngine {
public:
    using TDemoTemplatoEngine::TDemoTemplatoEngine;
    int steps = 0;
    // Counts the calls and does nothing else, so the total can be compared with the number of
    // items.
    void AfterEnumerationStep() override { ++steps; }
};

TEST_F(TemplatoTest, EnumeratorsCallTheEngineAfterEachItem) {
    std::ostringstream text;
    CountingEngine counting(text);
    counting.SetMessageViewerRunner(runner);
    EXPECT_TRUE(counting.LoadTemplateFile(scratch.Write(
        "T.tpl", "<Template Name=T>[%Demo.EnumItems>>I%]</Template><Template Name=I>[%Item.Index%]</Template>")));
    counting.FindTemplate("T")->Execute();
    EXPECT_EQ(text.str(), "123");
    // Three items were written, so three calls are due: one after the last item as well, not just
    // between items.
    EXPECT_EQ(counting.steps, 3);
}

// ------------------------------------------------------------------ objects

class RecordingServer : public ITracepaneServer {
public:
    // Plain lines are the only calls kept; the other operations are accepted and ignored.
    void WriteLine(const std::string& text) override { lines.push_back(text); }
    void Operation8() override {}
    void Operation9(const std::string&, int) override {}
    void Operation10() override {}
    void WriteStamped(const std::string&) override {}
    void WriteInContext(const std::string&) override {}
    // Reports exactly the version that the tracepane requires.
    int GetMajorVersion() override { return TL1Tracepane::kRequiredMajorVersion; }
    void EnterSection(const std::string&) override {}
    void LeaveSection(const std::string&) override {}
    std::vector<std::string> lines;
};

TEST(TemplatoObject, AnUnboundObjectWritesNothingAndLeavesATraceLine) {
    auto server = std::make_shared<RecordingServer>();
    IntfPtr<IL1InternalTracepane> tracepane(new TL1Tracepane(server));
    // Drops whatever was written while the tracepane was being set up, so that the comparison
    // below sees only the object's line.
    server->lines.clear();
    // The object keeps a plain pointer to the tracepane. Declared after it, the object is
    // destroyed first.
    TqsTemplatoLanguage_Object object(tracepane.get());
    object.RegisterTextQuery("Name", [&] { object.Output("text"); });
    object.FindTextQuery("name")->Execute();
    EXPECT_EQ(server->lines, std::vector<std::string>{"Templato Engine=nil in TqsTemplatoLanguage_Object.Output"});
}

TEST(TemplatoObject, FindsMembersOfTheirKindIgnoringCase) {
    TqsTemplatoLanguage_Object object;
    int called = 0;
    object.RegisterTextQuery("Name", [&] { called = 1; });
    object.RegisterBooleanQuery("IsOk", [] { return true; });
    object.RegisterEnumerator("Items", [](TqsCompiledTemplate&) {});
    object.RegisterTextQuery("Twice", [&] { called = 2; });
    object.RegisterTextQuery("twice", [&] { called = 3; });
    EXPECT_NE(object.FindTextQuery("NAME"), nullptr);
    // The name exists but belongs to a boolean query, so a look-up for a text query must come back
    // empty and not return a part of the wrong kind.
    EXPECT_EQ(object.FindTextQuery("IsOk"), nullptr);
    EXPECT_TRUE(object.FindBooleanQuery("isok")->Evaluate());
    EXPECT_EQ(object.FindBooleanQuery("Items"), nullptr);
    EXPECT_NE(object.FindEnumerator("ITEMS"), nullptr);
    EXPECT_EQ(object.FindEnumerator("Name"), nullptr);
    EXPECT_EQ(object.FindMember("Nothing"), nullptr);
    object.FindTextQuery("TWICE")->Execute();
    // Either duplicate is accepted here. The stable sort in fact makes the first registered win,
    // which sets called to 2.
    EXPECT_TRUE(called == 2 || called == 3);
}

TEST_F(TemplatoTest, ObjectNamesDifferingInCaseAreDuplicates) {
    TqsTemplatoLanguage_Object other;
    try {
        // The fixture's engine already has an object named Demo, and "demo" differs from it only
        // in case.
        engine.RegisterObjectInstance("demo", &other);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Precondition violated in: TDemoTemplatoEngine.RegisterObjectInstance\r\n\r\nThe object: demo was "
                  "already registered to the TemplatoEngine.\r\n\r\nThis is most likely a bug!\r\n\r\nContact "
                  "support if this event is utterly surprising!");
    }
    // The refused object must not have been bound to the engine on the way to the error.
    EXPECT_EQ(other.Engine(), nullptr);
}

TEST_F(TemplatoTest, TheBaseEngineHasNoOutput) {
    TqsTemplatoEngine base;
    // The base class has nowhere to write, so the call shows one message through the host and
    // aborts. The message is searched only for the part naming the method.
    EXPECT_THROW(base.OutputText("x"), EAbort);
    ASSERT_EQ(host.Shown().size(), 1u);
    EXPECT_NE(host.Shown()[0].find("TqsTemplatoEngine.OutputText(const i_str: String); "), std::string::npos);
}

}  // namespace
}  // namespace vessaro
