// The toolbar's output combo and the builds it chooses: its entries with
// their images and ids, the default output, "All", and what the message
// viewer is asked after a build.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/images/image_list_control.h"
#include "framework/images/image_list_interfaces.h"
#include "mainwindow/main_window_controller.h"
#include "mainwindow/tests/main_window_fixture.h"
#include "project/output_interfaces.h"
#include "project/vessaro_project.h"

using namespace vessaro;
using namespace vessaro::testing_support;

namespace {

// Checks what the output combo lists and selects, and which outputs a build then covers. The tests
// open projects saved by the fixture; where PrepareTwoOutputs is used, its task adds the name of
// each output it runs for to built, so a build's reach can be read from that list. The combo is
// filled when a project is opened, so images must be registered before that. Error texts and
// viewer calls come from the recording viewer, counts from LastBuild. Tests that build several
// times clear the records they compare between builds.
class OutputCombo : public InteractiveWindow {
protected:
    // A project with the outputs "Help" (HTML Help) and "Web" (plain HTML),
    // whose task records the output it runs for; Web is the default when asked.
    std::string PrepareTwoOutputs(bool webIsDefault) {
        // Invoked for each "Output", the task runs once per output built, so built gets one name
        // for each in build order.
        const std::string file =
            Prepare({{"Each", [this](auto& args) { built.push_back(args.GetCurrentTask()->GetOutput()->GetName()); }}},
                    {{"Help", "HTMLHelp"}, {"Web", "PlainHTML"}}, "Output");
        // Prepare has saved the file already; the second Save is needed to get the default into
        // the file the window loads.
        if (webIsDefault) {
            project->SetDefaultOutput(outputs->GetItem(1).get());
            project->Save();
        }
        return file;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const OutputComboItem& item : window->OutputComboItems()) texts.push_back(item.text);
        return texts;
    }
    std::vector<std::string> built;
};

TEST_F(OutputCombo, ListsTheOutputsWithTheirEngineImagesAndIdsThenAll) {
    ImageListControl control(16, 16);
    const IntfPtr<IqsQ4XImageList> images = app->GetImageListSystem()->Register("16x16");
    images->SetImageList(&control);
    // Only PlainHTML gets an image, so Web shows 4 and Help, whose engine has none, falls back to
    // -1.
    images->RegisterImage("PlainHTML")->SetIndex(4);
    window->OpenProject(PrepareTwoOutputs(true));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Help", "Web", "All"}));
    const IntfPtr<IQ4ROutputs> loaded = window->Project()->GetOutputs();
    const std::vector<OutputComboItem>& items = window->OutputComboItems();
    EXPECT_EQ(items[0].outputID, loaded->GetItem(0)->GetID());
    EXPECT_EQ(items[1].outputID, loaded->GetItem(1)->GetID());
    EXPECT_NE(items[0].outputID, items[1].outputID);
    EXPECT_EQ(items[0].imageIndex, -1);  // no picture of that engine
    EXPECT_EQ(items[1].imageIndex, 4);
    EXPECT_TRUE(items[2].all);
    EXPECT_EQ(window->OutputComboSelection(), 1);  // the default output
    // A refill keeps what was chosen.
    window->SelectOutputComboItem(2);
    window->RefreshOutputCombo();
    EXPECT_EQ(window->OutputComboSelection(), 2);
    // The application's image list outlives the local control, so the pointer to it has to be
    // dropped before the test ends.
    images->SetImageList(nullptr);
}

TEST_F(OutputCombo, WithoutAProjectTheDropDownEmptiesIt) {
    window->OpenProject(PrepareTwoOutputs(false));
    EXPECT_EQ(window->OutputComboSelection(), -1);
    window->CloseProject();
    ASSERT_FALSE(window->HasProject());
    window->RefreshOutputCombo();
    EXPECT_TRUE(window->OutputComboItems().empty());
    EXPECT_EQ(window->OutputComboSelection(), -1);
}

TEST_F(OutputCombo, TheBuildTakesTheOutputsTheComboChose) {
    // The combo's selection decides; at -1 the default output is taken, and without a default the
    // first entry.
    const struct {
        bool webIsDefault;
        int selection;
        std::vector<std::string> built;
    } cases[] = {{false, 0, {"Help"}},
                 {false, 1, {"Web"}},
                 {false, 2, {"Help", "Web"}},     // "All"
                 {true, -1, {"Web"}},             // the default output
                 {false, -1, {"Help"}}};          // the first entry
    window->OpenProject(PrepareTwoOutputs(false));
    TVessaroProject& opened = *window->Project();
    for (const auto& c : cases) {
        // Passing null clears the default the row before may have set, as all rows share one open
        // project.
        opened.SetDefaultOutput(c.webIsDefault ? opened.GetOutputs()->GetItem(1).get() : nullptr);
        window->SelectOutputComboItem(c.selection);
        built.clear();
        window->Build(kBuildDepthDeep, nullptr, false);
        EXPECT_EQ(built, c.built) << "selection " << c.selection << ", default Web " << c.webIsDefault;
    }
}

// F9 on a project without outputs says there is none and how to add one,
// with "All" chosen too.
TEST_F(OutputCombo, AProjectWithoutOutputsOffersOnlyAllAndSaysHowToAddOne) {
    window->OpenProject(Prepare({}, {}));
    EXPECT_EQ(Texts(), std::vector<std::string>{"All"});
    EXPECT_EQ(window->OutputComboSelection(), -1);
    // With no outputs "All" is entry 0, so both values end in the message instead of a build of
    // nothing.
    for (const int selection : {-1, 0}) {
        window->SelectOutputComboItem(selection);
        EXPECT_EQ(MessageOf([&] { window->Build(kBuildDepthDeep, nullptr, false); }),
                  "The project has no output to build yet. Add one: select \"Outputs\" in the project tree and "
                  "click \"Add output\" on its toolbar (or right-click it).")
            << selection;
    }
}

TEST_F(OutputCombo, ModifiedDocumentsAreOfferedToBeSavedBeforeABuild) {
    window->OpenProject(PrepareTwoOutputs(false));
    window->LoadFile(scratch.Write("notes.txt", "text"));
    const struct {
        DialogResult answer;
        bool saved;
        bool built;
    } cases[] = {{DialogResult::Cancel, false, false}, {DialogResult::No, false, true}, {DialogResult::Yes, true, true}};
    for (const auto& c : cases) {
        app->GetDocuments()->GetItem(0)->SetModified(true);
        editorLog.clear();
        built.clear();
        host.ExpectMessage("Save changes to open documents (may be necessary for proper resulting help file)?",
                           c.answer);
        if (c.built)
            window->Build(kBuildDepthDeep, nullptr, true);
        else
            EXPECT_THROW(window->Build(kBuildDepthDeep, nullptr, true), EAbort);
        // One document is open, so saving adds a single line to the editor log; No builds without
        // it and Cancel throws before the task runs.
        EXPECT_EQ(editorLog.size(), c.saved ? 1u : 0u) << static_cast<int>(c.answer);
        // Nothing is chosen in the combo, yet two names are expected: with true as last argument
        // Build covers both outputs, where with false, as in TheBuildTakesTheOutputsTheComboChose,
        // it would take only Help.
        EXPECT_EQ(built.size(), c.built ? 2u : 0u) << static_cast<int>(c.answer);
    }
}

// A build in the window says why each task failed, as the batch log does:
// the reason the task raised, or why it did not run.
TEST_F(OutputCombo, TheWindowsBuildShowsWhyEachTaskFailed) {
    const std::string file = Prepare({{"Write", [](auto&) { throw Exception("disk full"); }}, {"Fine", [](auto&) {}}});
    window->OpenProject(file);
    window->Build(kBuildDepthDeep, nullptr, true);
    // The viewer keeps only the texts of error kinds, so the single entry also shows that Fine
    // reported none. The exception's text follows the task's name.
    EXPECT_EQ(viewer->errors, std::vector<std::string>{"Failed: Write: disk full"});
    EXPECT_EQ(window->LastBuild().errors, 1);
    EXPECT_EQ(window->LastBuild().failed, 1);
}

TEST_F(OutputCombo, AnErrorFreeBuildClearsTheMessagesAndOneWithErrorsShowsThemAll) {
    // One error is enough to have the whole list shown, warnings included: a warning and an error
    // give "show 2" but an error count of 1.
    const struct {
        std::vector<std::uint8_t> kinds;
        const char* viewer;
        int errors;
    } cases[] = {{{kMessageWarning, kMessageHint}, "clear", 0},
                 {{kMessageWarning, kMessageError}, "show 2", 1},
                 {{kMessageFatalError}, "show 1", 1}};
    // Captured by reference, so the one registered task adds the kinds of the current row; it must
    // be set before Build.
    std::vector<std::uint8_t> kinds;
    const std::string file = Prepare({{"Parse", [&](auto& args) {
                                          for (const std::uint8_t kind : kinds) AddMessage(args, "a message", kind);
                                      }}});
    window->OpenProject(file);
    for (const auto& c : cases) {
        kinds = c.kinds;
        viewer->calls.clear();
        window->Build(kBuildDepthDeep, nullptr, true);
        EXPECT_EQ(viewer->calls, std::vector<std::string>{c.viewer}) << c.viewer;
        EXPECT_EQ(window->LastBuild().errors, c.errors) << c.viewer;
    }
}

}  // namespace
