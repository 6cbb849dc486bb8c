// The image handler in a project with outputs of each kind: names given to
// the writers, files copied, converted and drawn, texts logged and the share
// of successful attempts.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/files/file_io.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/images/bmp_image.h"
#include "framework/application/image_addins.h"
#include "framework/application/main_window_host.h"
#include "framework/components/q4x_objects.h"
#include "framework/application/vessaro_application.h"
#include "output/imagehandler/image_handler.h"
#include "output/imagehandler/topic_pictures.h"
#include "output/images/image_format_addins.h"
#include "output/images/image_parameters.h"
#include "output/images/tests/image_test_support.h"
#include "project/build_process_args.h"
#include "project/project_delphi.h"
#include "project/stub_task_for_output.h"
#include "project/tests/build_fakes.h"
#include "project/tests/outputs_fixture.h"
#include "project/tests/project_test_data.h"

namespace vessaro {
namespace {

using namespace testing_support;
using image_testing::Dib;
using image_testing::Gradient;
using image_testing::ResourceFileBuilder;

// Runs the image handler on real files in a scratch project and checks the references it returns,
// the files it writes, the log, the messages and the percent done. A test first puts its source
// pictures in place, then calls Prepared, which makes an output and lets a new handler prepare
// itself; names are asked next and ProcessImages comes last. Prepared replaces the fixture's
// output, task, args and messages, so checks after a second call concern the newest output.
void WriteFileBytes(const std::string& fileName, const std::string& bytes) {
    std::ofstream(fileName, std::ios::binary) << bytes;
}

// Records every log entry as "<kind> <text>".
class RecordingLogger final : public TqsBaseLogger {
public:
    // The kind goes in front as its number, so a warning of kind 2 reads "2 text"; Warnings()
    // relies on this form.
    void Log(const std::string& text, LogEntryKind kind) override {
        entries.push_back(std::to_string(static_cast<int>(kind)) + " " + text);
    }
    // The "task " prefix keeps started tasks apart from numbered entries, so the tests can tell a
    // conversion, logged as a task, from a copy, logged as a plain entry.
    void BeginTaskEx(const std::string& name, int, LogLevel, int) override { entries.push_back("task " + name); }
    void TaskSucceeded() override { entries.push_back("task succeeded"); }
    TqsLogEntry_Task* EndTask() override { return nullptr; }
    std::vector<std::string> entries;
};

// A task for one output that keeps its percent done.
class PercentTask final : public TStubTaskForOutput {
public:
    explicit PercentTask(IntfPtr<IQ4ROutput> output) : output_(std::move(output)) {}
    IntfPtr<IQ4ROutput> GetOutput() override { return output_; }
    std::int32_t GetPercentDone() override { return percent; }
    void SetPercentDone(std::int32_t value) override { percent = value; }
    // Starts at -1, which is no percentage, so a test can tell "never set" from 0.
    std::int32_t percent = -1;

private:
    IntfPtr<IQ4ROutput> output_;
};

// The shipped schemas are found from the project subsystem's test data.
class ImageHandler : public OutputsFixture {
protected:
    void SetUp() override {
        // The test data scope opens before the base fixture's set-up and closes after its
        // tear-down, because the base fixture needs the schemas found through it.
        projectData_.emplace();
        OutputsFixture::SetUp();
        app = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
        app->RegisterStandardCategories();
        SetTheQ4XApp(app.get());
        QueueStandardImageAddIns();
        QueueImageFormatAddIns();
        app->RegisterAutoRegistered(true);
        std::filesystem::create_directories(ImagesDirectory());
    }
    void TearDown() override {
        // References go first, then the output while the project's list still exists, then the
        // application, and the base fixture last.
        args = nullptr;
        task = nullptr;
        // A test may already have dropped its output, and DropOutput dereferences the pointer
        // without a check.
        if (output) DropOutput();
        window.Forget();
        if (app->GetAddInContainers()) app->Shutdown();
        ClearTheQ4XApp();
        app.reset();
        OutputsFixture::TearDown();
        projectData_.reset();
    }
    // Ends in a slash, so file names are appended directly.
    std::string ImagesDirectory() const { return ProjectDirectory() + "images/"; }
    void Picture(const std::string& name, const std::string& bytes) { WriteFileBytes(ImagesDirectory() + name, bytes); }
    void Bmp(const std::string& name, int width = 3, int height = 2) { SaveBMP(Gradient(width, height), ImagesDirectory() + name); }
    // The format must be "GIF" or "JPG"; with another one the writer stays null and is then
    // dereferenced. The file name's extension plays no part in the choice. A failed ASSERT here
    // leaves only this helper, and the calling test goes on.
    void Written(const char* format, const std::string& name) {
        IntfPtr<IqsImageWriter> writer;
        if (std::string(format) == "GIF") writer = IntfPtr<IqsImageWriter>(new TqsQ4XImageWriter_GIF);
        if (std::string(format) == "JPG") writer = IntfPtr<IqsImageWriter>(new TqsQ4XImageWriter_JPG);
        IntfPtr<TqsImageParameters> parameters(new TqsImageParameters);
        const TqsBitmap bitmap = Gradient(4, 3);
        ASSERT_TRUE(writer->WriteImage(&bitmap, parameters.get(), ImagesDirectory() + name));
    }
    // The handler prepared for a new output of the engine.
    IntfPtr<TqsQ4RImageHandler> Prepared(const std::string& engine) {
        // The earlier output leaves the project before another one named "Out" is added.
        if (output) DropOutput();
        output = Add("Out", engine);
        // Cleared before Prepare runs, so warnings raised while preparing are still there for the
        // test to read.
        logger.entries.clear();
        const IntfPtr<TFakeTasksForOutput> tasks(new TFakeTasksForOutput);
        // A new list for each call, so Errors() returns just the messages of the latest
        // preparation.
        messages = IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages);
        const IntfPtr<IQ4RBuildProcess_TaskListExecutorArgs> parent(new TQ4RBuildProcess_TaskListExecutorArgs(
            IntfPtr<IVessaroProject>(project.get()), IntfPtr<IQ4ROutputs_ReadOnly>(new TFakeOutputs({output})),
            messages, tasks, kBuildDepthNormal));
        const IntfPtr<TQ4RBuildProcess_ExecuteTaskArgs> taskArgs(new TQ4RBuildProcess_ExecuteTaskArgs(parent.get()));
        task = IntfPtr<PercentTask>(new PercentTask(output));
        taskArgs->SetCurrentTask(IntfPtr<IQ4RBuildProcess_TaskForOutput>(task.get()));
        args = IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs>(taskArgs.get());
        IntfPtr<TqsQ4RImageHandler> handler(new TqsQ4RImageHandler);
        handler->Prepare(args.get());
        // Prepare has to report its own work as complete. Setting the value back to -1 afterwards
        // means that a later 100 can only come from ProcessImages.
        EXPECT_EQ(task->percent, 100);
        task->percent = -1;
        return handler;
    }
    // Drops the output, so that the next Prepared makes a new one.
    void DropOutput() {
        // Needs a non-null output. The pointer is cleared last, which tells Prepared and TearDown
        // that nothing is left to drop.
        outputs->Remove(output.get());
        output->DeepRelease();
        output = nullptr;
    }
    std::string OutputImages() { return output->GetEngineSettings()->GetImagesDirectory(); }
    void AddComponentImageFile(const std::string& path) {
        project->Delphi().GetComponentImageFiles()->AddNew()->SetName(path);
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> found;
        // rfind with position 0 tests for a prefix. The space belongs to it, so an entry of kind
        // 20 would not pass as kind 2.
        for (const std::string& entry : logger.entries)
            if (entry.rfind("2 ", 0) == 0 || entry.rfind("4 ", 0) == 0) found.push_back(entry);
        return found;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> found;
        // Before the first Prepared there is no message list, and the result is empty.
        for (int i = 0; messages && i < messages->Count(); ++i) found.push_back(messages->GetMessage(i)->GetText());
        return found;
    }
    static std::string Head(const std::string& file, std::size_t count) {
        // A file shorter than count gives all its bytes, so comparing it with a longer signature
        // fails instead of reading past the end.
        return ReadFileBytes(file).substr(0, count);
    }

    HeadlessMainWindow window;
    IntfPtr<TqsVessaroApplication> app;
    IntfPtr<IQ4ROutput> output;
    IntfPtr<PercentTask> task;
    IntfPtr<IQ4RBuildProcess_ExecuteTaskArgs> args;
    IntfPtr<IqsProcessingMessages> messages;
    RecordingLogger logger;
    // Declared after logger, so it is built once the logger exists and ends before the logger is
    // destroyed.
    LoggerScope logging{logger};

private:
    std::optional<ProjectTestDataScope> projectData_;
};

TEST_F(ImageHandler, CopiesThePreferredFormatUnderItsNameOnDisk) {
    // Both files share the base name "logo"; for PlainHTML the GIF must win and the BMP must stay
    // behind.
    Bmp("logo.bmp");
    Written("GIF", "logo.gif");
    const auto handler = Prepared("PlainHTML");
    // Lookup ignores case, while the reference takes the spelling on disk: "Logo" is asked and
    // "images/logo.gif" comes back.
    EXPECT_TRUE(handler->IsKnownImage("LOGO"));
    EXPECT_EQ(handler->ResolveImageFileName("Logo"), "images/logo.gif");
    handler->ProcessImages(args.get());
    EXPECT_EQ(ReadFileBytes(OutputImages() + "logo.gif"), ReadFileBytes(ImagesDirectory() + "logo.gif"));
    EXPECT_FALSE(std::filesystem::exists(OutputImages() + "logo.bmp"));
    ASSERT_FALSE(logger.entries.empty());
    EXPECT_EQ(logger.entries[0], "1 Copying image file: \"" + ImagesDirectory() + "logo.gif\" -> \"" +
                                     OutputImages() + "logo.gif\"");
    EXPECT_EQ(task->percent, 100);
}

TEST_F(ImageHandler, ConvertsWhatTheOutputCannotShow) {
    // Each row pairs an engine with a source it cannot show. The target keeps the spelling of the
    // source's base name and takes the engine's extension, as "Pic.gif" becomes "Pic.bmp"; the
    // WinHelp references carry no "images/" prefix.
    struct Case {
        const char* engine;
        const char* source;
        const char* reference;
        const char* target;
        const char* magic;
    } cases[] = {
        {"PlainHTML", "Shapes.BMP", "images/Shapes.gif", "Shapes.gif", "GIF8"},
        {"HTMLHelp", "Shapes.BMP", "images/Shapes.png", "Shapes.png", "\x89PNG"},
        {"WinHelp", "photo.jpeg", "photo.bmp", "photo.bmp", "BM"},
        {"WinHelp", "Pic.gif", "Pic.bmp", "Pic.bmp", "BM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Emptied for each case, so that the handler finds one source picture and none left from
        // the case before.
        std::filesystem::remove_all(ImagesDirectory());
        std::filesystem::create_directories(ImagesDirectory());
        const std::string source = c.source;
        if (source.ends_with(".jpeg"))
            Written("JPG", source);
        else if (source.ends_with(".gif"))
            Written("GIF", source);
        else
            Bmp(source);
        logger.entries.clear();
        const auto handler = Prepared(c.engine);
        // Asks by base name: "photo.jpeg" is cut at its first dot to "photo".
        EXPECT_EQ(handler->GetImageReference(source.substr(0, source.find('.'))), c.reference);
        handler->ProcessImages(args.get());
        const std::string target = OutputImages() + c.target;
        // The first bytes prove that the content was really converted; a copy under a new
        // extension would have the right name but fail here.
        EXPECT_EQ(Head(target, std::string(c.magic).size()), c.magic);
        EXPECT_EQ(task->percent, 100);
        EXPECT_TRUE(Warnings().empty());
        ASSERT_FALSE(logger.entries.empty());
        // A conversion is logged as a task with both paths, where a plain copy gives an entry of
        // kind 1.
        EXPECT_EQ(logger.entries[0], "task Converting image file: \"" + ImagesDirectory() + source + "\" -> \"" +
                                         target + "\"");
        DropOutput();
    }
}

TEST_F(ImageHandler, NamesTheOutputsPicturesWithTheOutputsPrefix) {
    struct Case {
        const char* engine;
        const char* componentImage;
    } cases[] = {{"WinHelp", "TSmplCanvas.bmp"},
                 {"PlainHTML", "images/TSmplCanvas.gif"},
                 {"HTMLHelp", "images/TSmplCanvas.png"}};
    for (const Case& c : cases) {
        const auto handler = Prepared(c.engine);
        // The name is formed from the output alone: no such picture exists in the images folder,
        // and yet prefix and extension follow the engine.
        EXPECT_EQ(handler->GetOutputImageFileName("TSmplCanvas"), c.componentImage) << c.engine;
        // A name with a path and extension comes back unchanged, and so does a base name with no
        // picture behind it.
        EXPECT_EQ(handler->GetImageReference("pics/logo.gif"), "pics/logo.gif");
        EXPECT_EQ(handler->GetImageReference("Unknown"), "Unknown");
        DropOutput();
    }
}

TEST_F(ImageHandler, WithNothingToDoIsDone) {
    const auto handler = Prepared("PlainHTML");
    handler->ProcessImages(args.get());
    // No attempts count as full success rather than 0 percent, and the output's images folder is
    // not even created.
    EXPECT_EQ(task->percent, 100);
    EXPECT_FALSE(std::filesystem::exists(OutputImages()));
}

TEST_F(ImageHandler, CountsAConversionThatWroteNothingAsFailed) {
    Bmp("Good.bmp");
    // Starts with the two letters of a bitmap but has no usable header, so the failure comes from
    // reading it, not from its name.
    Picture("Broken.bmp", "BM not a bitmap");
    Picture("Drawing.WMF", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'));
    const auto handler = Prepared("PlainHTML");
    for (const char* name : {"Good", "Broken", "Drawing"}) handler->ResolveImageFileName(name);
    handler->ProcessImages(args.get());
    EXPECT_TRUE(std::filesystem::exists(OutputImages() + "Good.gif"));
    EXPECT_FALSE(std::filesystem::exists(OutputImages() + "Broken.gif"));
    EXPECT_FALSE(std::filesystem::exists(OutputImages() + "Drawing.gif"));
    // One of three attempts succeeded: 100 / 3 is cut to 33.
    EXPECT_EQ(task->percent, 33);
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    // Only the start is compared, because the rest is the reader's own description of the damage.
    EXPECT_EQ(warnings[0].rfind("2 converting image failed: ", 0), 0u) << warnings[0];
    EXPECT_EQ(warnings[1], "2 converting image failed: no source file in a format that can be read for image: " +
                               ImagesDirectory() + "Drawing.WMF");
}

TEST_F(ImageHandler, CopiesOnlyPicturesOfTheirFormat) {
    Written("GIF", "Real.gif");
    // The extension alone would qualify this file for a plain copy; the test shows that the
    // content is checked as well.
    Picture("Fake.gif", "a text file renamed\n");
    // The first 20 bytes of a valid GIF pass a check of the signature, so this failure shows that
    // the check goes beyond it.
    Picture("Half.gif", ReadFileBytes(ImagesDirectory() + "Real.gif").substr(0, 20));
    const auto handler = Prepared("PlainHTML");
    for (const char* name : {"Real", "Fake", "Half"}) handler->ResolveImageFileName(name);
    handler->ProcessImages(args.get());
    EXPECT_EQ(ReadFileBytes(OutputImages() + "Real.gif"), ReadFileBytes(ImagesDirectory() + "Real.gif"));
    EXPECT_FALSE(std::filesystem::exists(OutputImages() + "Fake.gif"));
    EXPECT_FALSE(std::filesystem::exists(OutputImages() + "Half.gif"));
    EXPECT_EQ(task->percent, 33);
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    const std::string failed = "2 copying image failed: Cannot read GIF image " + ImagesDirectory();
    // Fake fails at offset 0, on its signature. Half fails further on, so only the start of its
    // message is compared below.
    EXPECT_EQ(warnings[0], failed + "Fake.gif: not a GIF file at offset 0");
    EXPECT_EQ(warnings[1].rfind(failed + "Half.gif", 0), 0u) << warnings[1];
}

TEST_F(ImageHandler, LeavesOutPicturesThatLeadOutsideTheProject) {
    namespace fs = std::filesystem;
    fs::create_directories(scratch.File("victim"));
    scratch.Write("victim/secret.txt", "outside secret");
    // Written can only write into the images folder, so the outside picture is made there and then
    // moved to the victim folder.
    Written("GIF", "Real.gif");
    Written("GIF", "victim.gif");
    fs::rename(ImagesDirectory() + "victim.gif", scratch.File("victim/pic.gif"));
    fs::create_symlink(scratch.File("victim/secret.txt"), ImagesDirectory() + "Secret.gif");
    fs::create_symlink(scratch.File("victim/pic.gif"), ImagesDirectory() + "Picture.gif");
    // A relative link target is resolved from the link's own folder, so this link stays inside the
    // project and must still work.
    fs::create_symlink("Real.gif", ImagesDirectory() + "Alias.gif");
    const auto handler = Prepared("PlainHTML");
    EXPECT_TRUE(handler->IsKnownImage("Alias"));
    for (const char* name : {"Secret", "Picture"}) {
        EXPECT_FALSE(handler->IsKnownImage(name)) << name;
        // A left-out picture is treated like an unknown one: the name comes back as it was asked.
        EXPECT_EQ(handler->ResolveImageFileName(name), name);
    }
    // Picture is reported before Secret although both the links and the questions come in the
    // other order, and each appears once although it was asked about twice.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "The picture " + ImagesDirectory() + "Picture.gif is a symbolic link leading outside the "
                            "project folder (to " + scratch.File("victim/pic.gif") + "); it is left out.",
                            "The picture " + ImagesDirectory() + "Secret.gif is a symbolic link leading outside the "
                            "project folder (to " + scratch.File("victim/secret.txt") + "); it is left out."}));
    handler->ResolveImageFileName("Alias");
    handler->ProcessImages(args.get());
    // The copy holds the content of the link's target under the name of the link.
    EXPECT_EQ(ReadFileBytes(OutputImages() + "Alias.gif"), ReadFileBytes(ImagesDirectory() + "Real.gif"));

    // An images folder that is itself a link to a folder elsewhere.
    fs::remove_all(ImagesDirectory());
    // The path is written without the trailing slash of ImagesDirectory(), because a link cannot
    // be created under a name ending in one. Removing the old folder deleted the links in it but
    // not their targets, so victim/pic.gif is still there to be found.
    fs::create_symlink(scratch.File("victim"), ProjectDirectory() + "images");
    const auto linked = Prepared("PlainHTML");
    EXPECT_FALSE(linked->IsKnownImage("pic"));
    // One message covers the whole folder instead of one for each picture in it.
    EXPECT_EQ(Errors(), std::vector<std::string>{"The images folder " + ImagesDirectory() +
                                                 " leads outside the project folder (to " + scratch.File("victim") +
                                                 "); its pictures are left out."});
}

TEST_F(ImageHandler, LeavesOutAPictureThatIsNoRegularFileWithAWarning) {
    Written("GIF", "Real.gif");
    const std::string pipe = ImagesDirectory() + "Pipe.gif";
    // Opening a FIFO for reading waits until something opens it for writing, so a handler that
    // tried to read this one would hang. It has to be recognised by its file type.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto handler = Prepared("PlainHTML");
    EXPECT_TRUE(handler->IsKnownImage("Real"));
    EXPECT_FALSE(handler->IsKnownImage("Pipe"));
    // This goes to the log as a warning, where links leading outside are reported as processing
    // messages.
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"2 The picture " + pipe + " is left out. It is a FIFO, not a regular file."});
}

TEST_F(ImageHandler, WarnsOfAPictureATopicShowsThatIsNotThere) {
    Written("GIF", "Logo.gif");
    const auto handler = Prepared("PlainHTML");
    const std::string notThere = ", which is not in the project's images folder.";
    // The rows cover an unknown name with and without a topic id, a known name in other case, and
    // a name with a path, for which no warning is given. An empty warning means that nothing may
    // be logged.
    struct Case {
        const char* name;
        const char* topic;
        const char* reference;
        std::string warning;
    } cases[] = {
        {"Nothere", "IDH_Intro", "Nothere", "2 The topic \"IDH_Intro\" shows the picture \"Nothere\"" + notThere},
        {"Nothere", "", "Nothere", "2 The page shows the picture \"Nothere\"" + notThere},
        {"logo", "IDH_Intro", "images/Logo.gif", ""},
        {"pics/other.gif", "IDH_Intro", "pics/other.gif", ""},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that the warning of the row before is not counted again.
        logger.entries.clear();
        EXPECT_EQ(PictureReferenceOfTopic(*handler, c.name, c.topic), c.reference) << c.name;
        EXPECT_EQ(Warnings(), c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
            << c.name << " in " << c.topic;
    }
}

TEST_F(ImageHandler, WritesUsedComponentImagesUnderTheMarkedName) {
    const std::string dcr = scratch.File("Lib.dcr");
    // The three bitmaps differ in size and use: the 2x2 one is marked, the 32x32 one is refused
    // when marked, and the 24x24 one is never asked for.
    WriteFileBytes(dcr, ResourceFileBuilder()
                            .Bitmap(u"TSMPLCANVAS", Dib(EncodeBMP(Gradient(2, 2))))
                            .Bitmap(u"TSMPLBIG", Dib(EncodeBMP(Gradient(32, 32))))
                            .Bitmap(u"TSMPLUNUSED", Dib(EncodeBMP(Gradient(24, 24))))
                            .Bytes());
    AddComponentImageFile(dcr);
    struct Case {
        const char* engine;
        const char* file;
        const char* magic;
    } cases[] = {{"PlainHTML", "TSmplCanvas.gif", "GIF8"}, {"WinHelp", "TSmplCanvas.bmp", "BM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        const auto handler = Prepared(c.engine);
        EXPECT_FALSE(handler->MarkComponentImageUsed("TSmplBig"));
        EXPECT_FALSE(handler->MarkComponentImageUsed("TSmplNone"));
        // The resource is named in capitals, but the written file takes the spelling of this first
        // mark; marking it again in capitals below changes nothing.
        EXPECT_TRUE(handler->MarkComponentImageUsed("TSmplCanvas"));
        EXPECT_TRUE(handler->MarkComponentImageUsed("TSMPLCANVAS"));
        handler->ProcessImages(args.get());
        EXPECT_EQ(Head(OutputImages() + c.file, std::string(c.magic).size()), c.magic);
        // A file name in the resource's capitals would fail here.
        EXPECT_EQ(std::filesystem::directory_iterator(OutputImages())->path().filename(), c.file);
        EXPECT_EQ(task->percent, 100);
        DropOutput();
    }
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ImageHandler, RefusesAComponentImageNameLeadingOutside) {
    const std::string dcr = scratch.File("Odd.dcr");
    WriteFileBytes(dcr, ResourceFileBuilder().Bitmap(u"../TEVIL", Dib(EncodeBMP(Gradient(2, 2)))).Bytes());
    AddComponentImageFile(dcr);
    const auto handler = Prepared("PlainHTML");
    // Marking succeeds because the resource does hold this name; the refusal comes when the file
    // is about to be written.
    ASSERT_TRUE(handler->MarkComponentImageUsed("../TEvil"));
    handler->ProcessImages(args.get());
    EXPECT_FALSE(std::filesystem::exists(OutputImages() + "../TEvil.gif"));
    EXPECT_EQ(Warnings(), std::vector<std::string>{"2 Image name leads outside the output directory: ../TEvil"});
    // The refused picture counts as a failed attempt, so none of one gives 0.
    EXPECT_EQ(task->percent, 0);
}

TEST_F(ImageHandler, WarnsAboutMissingAndDamagedComponentImageFiles) {
    const std::string missing = scratch.File("Missing.dcr");
    const std::string damaged = scratch.File("Damaged.dcr");
    std::string bytes = ResourceFileBuilder().Bitmap(u"TSMPLCANVAS", Dib(EncodeBMP(Gradient(2, 2)))).Bytes();
    // Five bytes are cut from the end, so the file starts correctly but stops inside its last
    // resource.
    WriteFileBytes(damaged, bytes.substr(0, bytes.size() - 5));
    AddComponentImageFile(missing);
    AddComponentImageFile(damaged);
    const auto handler = Prepared("PlainHTML");
    const std::vector<std::string> warnings = Warnings();
    // Both warnings come from Prepare, before any picture is marked, and in the order in which the
    // files were added.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "2 Nonexisting DCR file: " + missing);
    EXPECT_EQ(warnings[1].rfind("2 Problems reading images from: " + damaged + "\r\n\r\n", 0), 0u) << warnings[1];
    // Nothing from the damaged file is offered, although the name occurs in it.
    EXPECT_FALSE(handler->MarkComponentImageUsed("TSmplCanvas"));
}

TEST_F(ImageHandler, ProcessImagesNeedsTheArgsOfPrepare) {
    const auto handler = Prepared("PlainHTML");
    // The second call replaces the fixture's args, and its own handler is dropped at once. The
    // first handler is then given args it was not prepared with and must refuse them.
    Prepared("PlainHTML");
    EXPECT_THROW(handler->ProcessImages(args.get()), Exception);
}

}  // namespace
}  // namespace vessaro
