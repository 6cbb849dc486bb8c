// Converting the topic files of an output: with their topic structure, as a
// build step reading the build's variables, refused as plain RTF, and into a
// directory.

#include <map>

#include "foundation/base/errors.h"
#include "framework/components/named_value.h"
#include "framework/components/q4x_strings.h"
#include "framework/components/silent_status_reporter.h"
#include "output/categories/category_system.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/rtfconvert/rtf_conversion.h"
#include "output/rtfconvert/tests/rtf_converter_fixture.h"
#include "output/rtfconvert/topic_files_to_rtf.h"
#include "output/topicstructure/topic_structure.h"
#include "framework/components/project_services.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/output_interfaces.h"
#include "project/task_for_output_interfaces.h"

namespace vessaro {
namespace {

using testing_support::kRTFEnd;
using testing_support::kRTFStart;
using testing_support::RTFConverterTest;

// Stands in for the build's variables with a map the test fills itself. The Get methods throw for
// a missing name where the Find methods answer null, so a step that insists on a variable fails
// visibly when a test left it out.
class FakeVariables : public TInterfacedObject, public IQ4RBuildProcess_Variables {
public:
    IntfPtr<IQ4XSimpleNamedValue> GetVariable(const std::string& name) override {
        IntfPtr<IQ4XSimpleNamedValue> value = FindVariable(name);
        if (!value) throw Exception("No build variable " + name);
        return value;
    }
    IntfPtr<IQ4XSimpleNamedValue> FindVariable(const std::string& name) override {
        const auto found = values.find(name);
        return found == values.end() ? nullptr : found->second;
    }
    // The output is ignored here and in FindVariableForOutput: both answer from the one shared
    // map, so a test cannot give two outputs different values under one name.
    IntfPtr<IQ4XSimpleNamedValue> GetVariableForOutput(const std::string& name, IQ4ROutput*) override {
        return GetVariable(name);
    }
    IntfPtr<IQ4XSimpleNamedValue> FindVariableForOutput(const std::string& name, IQ4ROutput*) override {
        return FindVariable(name);
    }
    // Wraps the interface in a fresh named value, so a second call under the same name replaces
    // the earlier value instead of changing it.
    void SetInterface(const std::string& name, IntfPtr<IInterface> value) {
        values[name] = IntfPtr<IQ4XSimpleNamedValue>(new TQ4XSimpleNamedValue(name, {}, 1));
        values[name]->SetInterface(std::move(value));
    }
    // Takes a plain pointer. The test below passes the address of a fixture member, which outlives
    // the variables because they belong to a local of the test body.
    void SetObject(const std::string& name, TObject* object) {
        values[name] = IntfPtr<IQ4XSimpleNamedValue>(new TQ4XSimpleNamedValue(name, {}, 0));
        values[name]->SetObject(object);
    }
    std::map<std::string, IntfPtr<IQ4XSimpleNamedValue>> values;
};

// Task arguments that offer just a build depth, variables and a status reporter. Project, outputs,
// messages and current task are null, so a step run with them has to manage without these.
class FakeTaskArgs : public TInterfacedObject, public IQ4RBuildProcess_ExecuteTaskArgs {
public:
    IntfPtr<IVessaroProject> GetProject() override { return nullptr; }
    std::uint8_t GetBuildDepth() override { return kBuildDepthNormal; }
    IntfPtr<IQ4ROutputs_ReadOnly> GetOutputs() override { return nullptr; }
    IntfPtr<IQ4RBuildProcess_Variables> GetVariables() override { return variables; }
    IntfPtr<IqsProcessingMessages> GetMessages() override { return nullptr; }
    IntfPtr<IQ4XStatusReporter> GetStatusReporter() override { return reporter; }
    void SetStatusReporter(IntfPtr<IQ4XStatusReporter> value) override { reporter = std::move(value); }
    IntfPtr<IQ4RBuildProcess_TaskForOutput> GetCurrentTask() override { return nullptr; }

    // Held as the concrete fake, not as the interface GetVariables returns, because the tests need
    // its SetObject and SetInterface to fill it.
    IntfPtr<FakeVariables> variables{new FakeVariables};
    IntfPtr<IQ4XStatusReporter> reporter{new TSilentStatusReporter};
};

// Pictures of the output are named with the output's prefix.
class PrefixingImages : public TInterfacedObject, public IQ4RImageHandler {
public:
    // The one place that spells a picture name: "logo" becomes "Help_logo.bmp". GetImageReference
    // and GetOutputImageFileName both call it, so the expected RTF does not depend on which of the
    // three the converter asks.
    std::string ResolveImageFileName(const std::string& baseName) override { return "Help_" + baseName + ".bmp"; }
    std::string GetImageReference(const std::string& name) override { return ResolveImageFileName(name); }
    bool IsKnownImage(const std::string&) override { return true; }
    std::string GetOutputImageFileName(const std::string& baseName) override { return ResolveImageFileName(baseName); }
    bool MarkComponentImageUsed(const std::string&) override { return false; }
    void Prepare(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
    void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
};

// Makes a string list in the order given. The tests dereference the returned pointer inside a
// call's arguments, which works because the temporary lives until the whole call expression ends.
IntfPtr<TQ4XStrings> Strings(const std::vector<std::string>& texts) {
    IntfPtr<TQ4XStrings> strings(new TQ4XStrings);
    for (const std::string& text : texts) strings->Add(text);
    return strings;
}

// Adds a topic structure to the converter fixture. A test that converts with toc calls
// BuildStructure first, and the files it names there decide which topics the converter can find in
// the structure.
struct RTFConversion : RTFConverterTest {
    TQ4RTOC toc;
    IntfPtr<TqsCategorySystem> categories{new TqsCategorySystem};
    IntfPtr<TSilentStatusReporter> reporter{new TSilentStatusReporter};

    // Uses the same links and symbols that SetUp gives the converter, so the structure and the
    // converted text derive their topic ids in the same way.
    void BuildStructure(const std::vector<std::string>& files) {
        toc.BuildTopicStructure(true, "Help.hlp", files, categories.get(), *reporter, nullptr, links.get(),
                                symbols.get());
    }
};

// X and Y share the keyword "shared" while Z is alone with its own. After the structure is built
// the file is rewritten without Y, so a button on X can come from the structure but not from the
// file being converted.
TEST_F(RTFConversion, RelatedTopicsButtonsFollowTheTopicStructure) {
    const std::string file = WriteTopics(
        "Ex", "<TopicEx ID=\"X\" K=\"shared\"><Title>x</Title></TopicEx>"
              "<TopicEx ID=\"Y\" K=\"shared\"><Title>y</Title></TopicEx>"
              "<TopicEx ID=\"Z\" K=\"alone\"><Title>z</Title></TopicEx>");
    // Has to run before the file is written again: the second WriteTopics uses the same name and
    // so replaces the content, while toc goes on holding X, Y and Z.
    BuildStructure({file});
    // A topic added since the structure was built is not in it.
    WriteTopics("Ex", "<TopicEx ID=\"X\" K=\"shared\"><Title>x</Title></TopicEx>"
                      "<TopicEx ID=\"Z\" K=\"alone\"><Title>z</Title></TopicEx>"
                      "<TopicEx ID=\"New\" A=\"a\"><Title>n</Title></TopicEx>");
    const IntfPtr<TQ4XStrings> listed(new TQ4XStrings);
    ConvertTopicFiles(*converter, *Strings({file}), *Strings({scratch.File("Ex.rtf")}), toc, *listed, *reporter,
                      nullptr);
    // The opening that both expected buttons share; the macro, KLink or ALink, follows it.
    const std::string button = "{\\brdrt\\brdrs\\{button , ";
    // X keeps its KLink button although Y has left the file, and Z gets none because no other
    // topic has its keyword. New, which the structure lacks, still gets an ALink button for its A
    // keyword. The whole file is compared, so the order of topics and the tables at its start
    // count too.
    EXPECT_EQ(ReadFileBytes(scratch.File("Ex.rtf")),
              kRTFStart + "#{\\footnote # X}${\\footnote $ x}K{\\footnote K shared}\\sa50\\sb50\\keepn{\\fs32\\cf1\\f0\\b x}" +
                  "\\par" + button + "KLink(\"shared\")\\} Related Topics}\\par\\pard\\sa50\\sb50\\par\\page" +
                  "#{\\footnote # Z}${\\footnote $ z}K{\\footnote K alone}\\sa50\\sb50\\keepn{\\fs32\\cf1\\f0\\b z}" +
                  "\\par\\pard\\sa50\\sb50\\par\\page" +
                  "#{\\footnote # New}${\\footnote $ n}A{\\footnote A a}\\sa50\\sb50\\keepn{\\fs32\\cf1\\f0\\b n}" +
                  "\\par" + button + "ALink(\"a\")\\} Related Topics}\\par\\pard\\sa50\\sb50\\par\\page" + kRTFEnd);
    // The recorder compares the kind and the complete text, so the path has to follow "topicfile:"
    // without a space.
    EXPECT_TRUE(log.Has(LogEntryKind::DevWarning,
                        "Unable to find Topic (TOC structure) with id: New in topicfile:" + file));
    EXPECT_EQ(listed->GetCount(), 1);
    // The status text is left at the RTF file's name, not at that of the topic file.
    EXPECT_EQ(reporter->GetStatusText(), scratch.File("Ex.rtf"));
}

// Two files go in and the second holds an element the converter rejects. The first must be
// complete on disk and in the list, and the second must leave no file behind.
TEST_F(RTFConversion, AFileThatDoesNotParseEndsTheStepAndTheFilesBeforeItStayListed) {
    const std::string good = WriteTopics("Good", "<Topic ID=\"G\"/>");
    const std::string bad = WriteTopics("Bad", "<Topic ID=\"B\"><Nonsense/></Topic>");
    // Bad is left out on purpose: building the structure parses the files it is given, so the
    // error would come here, outside the EXPECT_THROW, and the conversion would never be reached.
    BuildStructure({good});
    const IntfPtr<TQ4XStrings> listed(new TQ4XStrings);
    // Sources and targets are matched by position, Good.topics with Good.rtf and Bad.topics with
    // Bad.rtf, so both lists need the same length and order.
    EXPECT_THROW(ConvertTopicFiles(*converter, *Strings({good, bad}),
                                   *Strings({scratch.File("Good.rtf"), scratch.File("Bad.rtf")}), toc, *listed,
                                   *reporter, nullptr),
                 Exception);
    // An ASSERT, because the next line reads entry 0 and must not run on an empty list.
    ASSERT_EQ(listed->GetCount(), 1);
    EXPECT_EQ(listed->GetString(0), scratch.File("Good.rtf"));
    EXPECT_EQ(ReadFileBytes(scratch.File("Good.rtf")),
              kRTFStart + "#{\\footnote # G}\\sa50\\sb50\\par\\page" + kRTFEnd);
    EXPECT_FALSE(std::filesystem::exists(scratch.File("Bad.rtf")));
}

// Runs the step through its task arguments. The structure, the list of written files and the image
// handler reach it as variables, and each of them leaves a trace that is checked or is needed for
// the conversion.
TEST_F(RTFConversion, TheBuildStepReadsTheBuildsVariables) {
    const std::string file = WriteTopics("Pics", "<Topic ID=\"P\"><Img Src=\"logo\"/></Topic>");
    BuildStructure({file});
    const IntfPtr<FakeTaskArgs> args(new FakeTaskArgs);
    const IntfPtr<TQ4XStrings> listed(new TQ4XStrings);
    // The names are the keys the step looks up, so they must match its spelling exactly. The
    // structure goes in as an object, the other two as interfaces.
    args->variables->SetObject("TopicStructure", &toc);
    // The variable and the local pointer share one list, so what the step adds can be read from
    // listed afterwards.
    args->variables->SetInterface("HelpCompilerTextSourceFiles", IntfPtr<IInterface>(listed.get()));
    args->variables->SetInterface("ImageHandler", IntfPtr<IInterface>(new PrefixingImages));
    const std::string target = scratch.File("out/Pics.rtf");
    // The last argument is the plain RTF switch; false takes the path that converts, and the next
    // test passes true.
    ConvertHelpSourceFilesToRTF(args.get(), links, symbols, Strings({file}).get(), Strings({target}).get(), false);
    // "logo" comes out as "Help_logo.bmp", which shows that the handler from the variables was
    // used for the picture.
    EXPECT_EQ(ReadFileBytes(target),
              kRTFStart + "#{\\footnote # P}\\sa50\\sb50\\{bmc Help_logo.bmp\\}\\par\\page" + kRTFEnd);
    ASSERT_EQ(listed->GetCount(), 1);
    EXPECT_EQ(listed->GetString(0), target);
    // One topic file gives a progress maximum of 1.
    EXPECT_EQ(args->reporter->GetMax(), 1);
}

// No variable is set here. A step that asked for one through GetVariable before refusing would end
// with a plain Exception instead of EAbort and fail the test.
TEST_F(RTFConversion, PlainRTFIsRefusedAndNothingIsConverted) {
    const std::string file = WriteTopics("Plain", "<Topic ID=\"P\"/>");
    const IntfPtr<FakeTaskArgs> args(new FakeTaskArgs);
    EXPECT_THROW(ConvertHelpSourceFilesToRTF(args.get(), links, symbols, Strings({file}).get(),
                                             Strings({scratch.File("Plain.rtf")}).get(), true),
                 EAbort);
    // The reason reaches the user through the host, so the message is looked for there and not in
    // the exception. The count is asserted first because the next line reads entry 0.
    ASSERT_EQ(host.Shown().size(), 1u);
    EXPECT_NE(host.Shown()[0].find("PlainRTF not supported here yet"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(scratch.File("Plain.rtf")));
}

// With no symbol table, a reference links when one of the files holds the topic of its id. Master
// supplies IDH_Class_TFoo and Other refers to it, so the link crosses from one file to another.
TEST_F(RTFConversion, TopicFilesIntoADirectoryLinkToTheTopicsTheyHold) {
    const std::string master = WriteTopics("Master", "<Topic ID=\"IDH_Class_TFoo\" Title=\"TFoo\"/>");
    const std::string other = WriteTopics(
        "Other", "<Topic ID=\"O\"><See Class=\"TFoo\"/> <See Class=\"TMissing\"/> <See Class=\"TFoo\" File=\"ext\"/></Topic>");
    std::vector<std::string> written;
    // The two nulls are the symbol table and the image handler.
    ConvertTopicFilesToRTFDirectory({{master, other}, scratch.File("rtf"), nullptr, nullptr}, written);
    EXPECT_EQ(written, (std::vector<std::string>{scratch.File("rtf/Master.rtf"), scratch.File("rtf/Other.rtf")}));
    // The three references in turn: TFoo has a topic and links to it, TMissing has none and stays
    // plain text, and the one with File="ext" links to the same id with "@ext.hlp" added.
    EXPECT_EQ(ReadFileBytes(scratch.File("rtf/Other.rtf")),
              kRTFStart + "#{\\footnote # O}\\sa50\\sb50{\\uldb TFoo\\v IDH_Class_TFoo} TMissing " +
                  "{\\uldb TFoo\\v IDH_Class_TFoo@ext.hlp}\\par\\page" + kRTFEnd);
}

// Same.topics and sub/SAME.topics lie in different directories, but their RTF files would be
// rtf/Same.rtf and rtf/SAME.rtf, which differ in case alone and so count as one.
TEST_F(RTFConversion, TopicFilesThatWouldShareAnRTFFileAreRefused) {
    std::filesystem::create_directories(scratch.File("sub"));
    const std::string first = WriteTopics("Same", "<Topic ID=\"A\"/>");
    const std::string second = scratch.Write("sub/SAME.topics", "<QSHelpSource><Topic ID=\"B\"/></QSHelpSource>");
    std::vector<std::string> written;
    // Caught by hand instead of with EXPECT_THROW because the text matters: it names the target of
    // the second file, in that file's own spelling. FAIL is reached when nothing was thrown.
    try {
        ConvertTopicFilesToRTFDirectory({{first, second}, scratch.File("rtf"), nullptr, nullptr}, written);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), ("Two topic files would be written to the same RTF file: " +
                                scratch.File("rtf/SAME.rtf")).c_str());
    }
    EXPECT_TRUE(written.empty());
    // The output directory must not even exist, since the targets are checked before any work that
    // could create it.
    EXPECT_FALSE(std::filesystem::exists(scratch.File("rtf")));
}

}  // namespace
}  // namespace vessaro
