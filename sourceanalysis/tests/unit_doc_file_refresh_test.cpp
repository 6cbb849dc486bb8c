/*
 * Runs RefreshUnitDocFile on a source file written to a scratch directory and checks the doc file,
 * the status texts and the messages shown. The function finds its surroundings through globals, so
 * the fixture installs a user interface host and an application whose services hold a message
 * viewer, and takes both away again after each test. A refresh parses the unit, announces the doc
 * file, updates it and ends with "Ready", also when the update fails.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/messages/message_viewers.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"
#include "framework/tests/property_fixture.h"
#include "sourceanalysis/unitdocs/unit_doc_file_refresh.h"
#include "sourceanalysis/units/file_list_project.h"

using namespace vessaro;

namespace {

class TextsReporter : public TInterfacedObject, public IQ4XStatusReporter {
public:
    void SetPosition(int) override {}
    int GetPosition() override { return 0; }
    void SetMax(int) override {}
    int GetMax() override { return 0; }
    // Texts are kept in order, since the tests look at the last two and not just at the current
    // one.
    void SetStatusText(const std::string& text) override { texts.push_back(text); }
    std::string GetStatusText() override { return texts.empty() ? std::string() : texts.back(); }
    bool WantsShortTexts() override { return false; }
    void StepPosition() override {}
    std::vector<std::string> texts;
};

// An application whose services hold a message viewer writing to a stream.
struct ViewerApplication : TInterfacedObject, IqsApplication {
    IntfPtr<IqsServices> services{new TqsServices};
    IntfPtr<IqsServices> GetServices() override { return services; }
    void RegisterAddIn(IqsAddInContainer*, const TGUID&, IntfPtr<IInterface>, bool) override {}
    IntfPtr<IqsQ4XApplication> GetQ4XApplication() override { return nullptr; }
};

class RefreshUnitDoc : public testing_support::PropertySystemFixture {
protected:
    // The markup parser, the host and the viewer have to be in place before a test calls Refresh.
    // The viewer is registered first and the application published last, so TheApp has its viewer
    // from the start.
    void SetUp() override {
        PropertySystemFixture::SetUp();
        RegisterMarkupParser();
        host_.SetOutput(nullptr);
        SetUIHost(&host_);
        app_->services->Register(kMessageViewerServiceID, IntfPtr<IInterface>(viewer_.get()));
        TheApp() = IntfPtr<IqsApplication>(app_.get());
    }
    // The host is a member of the fixture and registered by address, so the global must be cleared
    // before the fixture is destroyed.
    void TearDown() override {
        TheApp().reset();
        SetUIHost(nullptr);
        PropertySystemFixture::TearDown();
    }

    // Refreshes Shapes.UnitDoc (in the directory given) from Shapes.pas.
    void Refresh(const std::string& source, IntfPtr<IQ4XStatusReporter> reporter,
                 const std::string& docDirectory = {}) {
        // Rewrites Shapes.pas on each call, so the source given is the one parsed.
        const std::string unitFile = dir_.Write("Shapes.pas", source);
        IntfPtr<IVessaroProject> project(new TqsFileListProject({unitFile}, {dir_.Path()}, {}, 7));
        RefreshUnitDocFile(project.get(), unitFile, DocFile(docDirectory), std::move(reporter));
    }
    std::string DocFile(const std::string& directory = {}) const {
        return dir_.File(directory.empty() ? "Shapes.UnitDoc" : directory + "/Shapes.UnitDoc");
    }

    testing_support::ScratchDirectory dir_;
    HeadlessUserInterfaceHost host_;
    IntfPtr<TextsReporter> reporter_{new TextsReporter};
    // The viewer holds the address of this stream. Members are destroyed in reverse order, so the
    // stream has to be declared before app_ and viewer_ to outlive them.
    std::ostringstream shown_;

private:
    IntfPtr<ViewerApplication> app_{new ViewerApplication};
    IntfPtr<IqsMessageViewer> viewer_{new HeadlessMessageViewer(&shown_)};
};

const char* const kShapes =
    "unit Shapes;\ninterface\ntype\n  TShape = class\n    procedure Draw;\n  end;\nimplementation\n"
    "procedure TShape.Draw;\nbegin\nend;\nend.\n";

TEST_F(RefreshUnitDoc, UpdatesTheFileBetweenItsStatusTexts) {
    Refresh(kShapes, IntfPtr<IQ4XStatusReporter>(reporter_.get()));
    EXPECT_NE(dir_.Read("Shapes.UnitDoc").find("<Method Name=\"Draw\">"), std::string::npos);
    // Other texts may come before these two, so the check counts back from the end.
    ASSERT_GE(reporter_->texts.size(), 2u);
    EXPECT_EQ(reporter_->texts[reporter_->texts.size() - 2], "Refreshing docfile: " + DocFile());
    EXPECT_EQ(reporter_->texts.back(), "Ready");
}

TEST_F(RefreshUnitDoc, WorksWithoutAStatusReporter) {
    Refresh(kShapes, nullptr);
    EXPECT_TRUE(FileExists(DocFile()));
}

// The directory "refused" does not exist, so the update asks whether to make it, and the negative
// answer ends in EAbort. The exception must reach the caller, yet the reporter must not be left
// showing the refresh as still running.
TEST_F(RefreshUnitDoc, AFailedUpdateShowsReadyAndPassesOn) {
    host_.SetAnswer(HeadlessAnswer::Negative);
    EXPECT_THROW(Refresh(kShapes, IntfPtr<IQ4XStatusReporter>(reporter_.get()), "refused"), EAbort);
    EXPECT_FALSE(FileExists(DocFile("refused")));
    EXPECT_EQ(reporter_->texts.back(), "Ready");
}

TEST_F(RefreshUnitDoc, ASourceWithoutUnitChangesNothing) {
    // The class heading breaks off after "(", so the parse yields no unit. The doc file must not
    // be announced or made, and the error has to appear in the viewer.
    Refresh("unit Shapes;\ninterface\ntype TShape = class(\n", IntfPtr<IQ4XStatusReporter>(reporter_.get()));
    EXPECT_FALSE(FileExists(DocFile()));
    for (const std::string& text : reporter_->texts) EXPECT_EQ(text.find("Refreshing docfile: "), std::string::npos);
    EXPECT_NE(shown_.str(), "");
}

}  // namespace
