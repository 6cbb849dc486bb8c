/*
 * Checks how the message viewer is looked up among the services of the global application object.
 * FindMessageViewer returns null when none is registered, while GetMessageViewer raises. Both need
 * TheApp to be set, so the fixture installs a fake application before each test and removes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/base/errors.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"
#include "framework/messages/message_viewer_lookup.h"

using namespace vessaro;

namespace {

struct FakeApplication : TInterfacedObject, IqsApplication {
    IntfPtr<IqsServices> services{new TqsServices};
    IntfPtr<IqsServices> GetServices() override { return services; }
    void RegisterAddIn(IqsAddInContainer*, const TGUID&, IntfPtr<IInterface>, bool) override {}
    IntfPtr<IqsQ4XApplication> GetQ4XApplication() override { return nullptr; }
};

// Installs a fake application object for one test.
class MessageViewerLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // The member keeps the concrete type, so tests can register services on it directly.
        app_ = IntfPtr<FakeApplication>(new FakeApplication);
        TheApp() = IntfPtr<IqsApplication>(app_.get());
    }
    // Without this reset, the test that expects an assertion when no application is set would
    // still find one.
    void TearDown() override { TheApp().reset(); }
    IntfPtr<FakeApplication> app_;
};

TEST_F(MessageViewerLookup, FindsTheRegisteredViewer) {
    EXPECT_EQ(FindMessageViewer(), nullptr);
    std::ostringstream out;
    IntfPtr<IqsMessageViewer> viewer(new HeadlessMessageViewer(&out));
    app_->services->Register(kMessageViewerServiceID, IntfPtr<IInterface>(viewer.get()));
    EXPECT_EQ(GetMessageViewer(), viewer);
    EXPECT_EQ(FindMessageViewer(), viewer);
}

TEST_F(MessageViewerLookup, MissingViewerRaisesTheRequiredServiceError) {
    try {
        GetMessageViewer();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Unable to find Service with ID={46AC6B64-4503-11D3-9637-000000000000}\r\nServiceName: "
                  "MessageViewer\r\nThis is either an internal bug or an AddIn bug.");
    }
}

TEST_F(MessageViewerLookup, AServiceThatIsNoViewerRaises) {
    // Any object without the viewer interface would do here. A service of the wrong type raises
    // even in the lookup that accepts a missing one.
    app_->services->Register(kMessageViewerServiceID, IntfPtr<IInterface>(new TqsServices));
    EXPECT_THROW(FindMessageViewer(), Exception);
    // No default helper is registered, and its absence gives null, not an error.
    EXPECT_EQ(GetDefaultHighlighterHelper(), nullptr);
}

TEST(MessageViewerLookupWithoutApplication, Asserts) { EXPECT_THROW(FindMessageViewer(), EAssertionFailed); }

}  // namespace
