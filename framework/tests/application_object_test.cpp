/*
 * Checks the application object itself, from its ids, stored values and window calls to document
 * type detection, bug reports and the registering of add-ins and commands. Most tests use the
 * application the fixture has set up; the document type test builds a plain framework application
 * beside it and compares the answers of both. Some faults are shown as texts and read through
 * Shown(), while others are raised as exceptions, and the tests pin down which way each one takes.
 */
#include "framework/application/application_object.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "foundation/base/errors.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/application/addin_containers.h"
#include "framework/application/addins.h"
#include "framework/tests/application_fixture.h"

namespace vessaro {
namespace {

constexpr const char* kAddInGuid = "{11111111-0000-0000-0000-000000000001}";

// Adds a scratch directory to the fixture, for tests that need real files on disk.
class ApplicationObject : public ApplicationFixture {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) { return scratch_.Write(name, text); }

private:
    testing_support::ScratchDirectory scratch_;
};

TEST_F(ApplicationObject, NextIdCountsFromOne) {
    // The first id is still 1 here, so building the application and registering the standard
    // categories takes none from this counter.
    EXPECT_EQ(app->GetNextID(), 1);
    EXPECT_EQ(app->GetNextID(), 2);
    EXPECT_EQ(app->GetNextID(), 3);
}

TEST_F(ApplicationObject, FixedAnswersAndStoredValues) {
    EXPECT_EQ(app->GetApplicationName(), "Q4X");
    EXPECT_EQ(app->Reserved34(), 0);
    // A value other than 1 still reads back as true.
    app->SetStoredFlag(2);
    EXPECT_TRUE(app->GetStoredFlag());
    app->SetStoredText("kept");
    EXPECT_EQ(app->GetStoredText(), "kept");
    // The application is cast to the interface before comparing, so that both sides are pointers
    // to the same base.
    EXPECT_EQ(app->GetQ4XApplication().get(), static_cast<IqsQ4XApplication*>(app.get()));
}

TEST_F(ApplicationObject, MainWindowOperationsReachTheWindow) {
    app->SetMainWindowCaption("Help");
    app->SetMainWindowLeft(5);
    app->SetMainWindowWidth(640);
    app->SetStatusText("Ready");
    // The caption is read from the window itself, which shows that the call went through; the
    // other values are read back through the application.
    EXPECT_EQ(window.GetCaption(), "Help");
    EXPECT_EQ(app->GetMainWindowLeft(), 5);
    EXPECT_EQ(app->GetMainWindowWidth(), 640);
    EXPECT_EQ(app->GetStatusText(), "Ready");
}

TEST_F(ApplicationObject, ConstructionRegistersTheStandardCategoriesInOrder) {
    IntfPtr<IqsAddInCategories> categories = app->GetAddInCategories();
    std::vector<std::string> names;
    for (int i = 0; i < categories->GetCount(); ++i) names.push_back(categories->GetItem(i)->GetName());
    // The names are compared by position, so a category registered earlier, later or twice fails
    // the test.
    EXPECT_EQ(names, (std::vector<std::string>{"Misc. AddIns", "Document Editor AddIns",
                                               "Multi Document Container AddIns", "Q4X Image Reader",
                                               "Q4X Image Writer"}));
    // The internal container is there from the start, at index 0 and already active. Other tests
    // here also rely on that index.
    IntfPtr<IqsAddInContainer> internal = app->GetAddInContainers()->GetItem(0);
    EXPECT_EQ(internal->GetFileName(), "..internal..");
    EXPECT_EQ(internal->GetCaption(), "Internal AddIns");
    EXPECT_TRUE(internal->IsActive());
    EXPECT_EQ(GUIDToText(internal->GetGUID()), "{FC1BD479-C411-11D2-956F-0080ADC83DCD}");
    ASSERT_TRUE(app->GetImageLists()->FindByID(2));
    EXPECT_EQ(app->GetImageLists()->FindByID(2)->GetName(), "Document Identificator Images");
    ASSERT_EQ(app->GetEventServices()->GetCategories()->GetCount(), 2);
    EXPECT_EQ(app->GetEventServices()->GetCategories()->GetItem(1)->GetName(), "Document Modified Status switch");
}

TEST_F(ApplicationObject, DocTypeComesFromTheFirstTwoLines) {
    // A file with the answers expected for it. In b.xml the keyword is in lower case with several
    // blanks after it, and the name ends at ">". In c.xml a UTF-8 byte order mark comes first and
    // the name runs up to the blank. In d.xml a lone carriage return ends a line, so the DOCTYPE
    // is on the third line and is not looked at.
    struct Case {
        const char* name;
        const char* text;
        // Expected from TqsQ4XApplication, which answers with an empty text when it finds no
        // DOCTYPE.
        const char* framework;
        // Expected from TqsVessaroApplication. It differs only for e.xslt, which has no DOCTYPE
        // and still gets the type "xslt".
        const char* program;
    } cases[] = {
        {"a.xml", "<?xml version=\"1.0\"?>\r\n<!DOCTYPE QSHelpSource SYSTEM \"x\">\r\n<QSHelpSource/>", "QSHelpSource",
         "QSHelpSource"},
        {"b.xml", "<!doctype   QSHelpSource>\n", "QSHelpSource", "QSHelpSource"},
        {"c.xml", "\xEF\xBB\xBF<!DOCTYPE Q-S.1_x\xB7\xC0 [", "Q-S.1_x\xB7\xC0", "Q-S.1_x\xB7\xC0"},
        {"d.xml", "line one\rline two\r<!DOCTYPE Late>", "", ""},
        {"e.xslt", "<xsl:stylesheet/>\n", "", "xslt"},
    };
    IntfPtr<TqsQ4XApplication> framework = CreateQ4XApplicationObject<TqsQ4XApplication>(&window);
    for (const Case& c : cases) {
        const std::string file = WriteFile(c.name, c.text);
        EXPECT_EQ(framework->GetDocType(file), c.framework) << c.name;
        EXPECT_EQ(app->GetDocType(file), c.program) << c.name;
    }
    framework->Shutdown();
    // Makes the fixture's application the program's own again, after a second one was created and
    // shut down on the same window.
    TheQ4XApp() = IntfPtr<IqsQ4XApplication>(app.get());
}

TEST_F(ApplicationObject, DocTypeOfAMissingFileRaises) {
    try {
        app->GetDocType("/nonexistent/x.xml");
        // Reached only if GetDocType returns, so a missing exception fails the test.
        FAIL();
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "File not found:\r\n\r\n/nonexistent/x.xml");
    }
}

TEST_F(ApplicationObject, ReportBugTexts) {
    app->ReportBug("Broken", "Here");
    IntfPtr<TTestAddIn> addIn(new TTestAddIn(kAddInGuid, "Tool"));
    // Without a culprit the text speaks of an add-in or container in general. With one it names
    // the kind, the caption and the vendor, as the next two calls show.
    app->ReportAddInBug(nullptr, "M", "C");
    app->ReportAddInBug(addIn.get(), "M", "C");
    app->ReportAddInBug(app->GetAddInContainers()->GetItem(0).get(), "M", "C");
    // The four texts are expected in the order of the calls. ReportBug ends by asking for a bug
    // report, while ReportAddInBug sends the user to the guilty part.
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "The application contains a bug: \r\n\r\nBroken\r\n\r\nContext: Here\r\n\r\nPlease drop us "
                           "a bug report unless there is evidence that we know about this bug.",
                           "An AddIn or AddInContainer did something terribly wrong (bug): \r\n\r\nM\r\n\r\nContext: "
                           "C\r\n\r\nPlease send an email to the guilty part.",
                           "AddIn 'Tool caption' from 'Maker''s' did something terribly wrong (bug): \r\n\r\nM\r\n\r\n"
                           "Context: C\r\n\r\nPlease send an email to the guilty part.",
                           "AddInContainer 'Internal AddIns' from 'Orvikdata AS' did something terribly wrong (bug): "
                           "\r\n\r\nM\r\n\r\nContext: C\r\n\r\nPlease send an email to the guilty part."}));
}

TEST_F(ApplicationObject, RegisterAddInExWithInstallDoesNotInstall) {
    IntfPtr<TTestAddIn> object(new TTestAddIn(kAddInGuid, "Tool"));
    // The last argument is true, yet the add-in is only registered: it can be found by its GUID,
    // but Install is not called. Installing takes a separate SetInstalled(true).
    IntfPtr<IqsAddIn> addIn = app->RegisterAddInEx(app->InternalContainer().get(), kMiscAddInsCategory,
                                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(object.get())), true);
    EXPECT_FALSE(addIn->IsInstalled());
    EXPECT_EQ(object->installs, 0);
    EXPECT_EQ(app->GetAddInContainers()->FindAddIn(TGUID::Parse(kAddInGuid)), addIn);
}

TEST_F(ApplicationObject, RegisterAddInExFindsALibraryContainerByItsGuid) {
    // A new object that was never added to the application's containers. It is accepted because
    // the container is looked up by GUID and not by object identity.
    IntfPtr<TqsApplicationAddInContainer_Imp> stranger(new TqsApplicationAddInContainer_Imp);
    IntfPtr<TTestAddIn> object(new TTestAddIn(kAddInGuid, "Tool"));
    // The internal container's implementation has the same GUID.
    IntfPtr<IqsAddIn> addIn = app->RegisterAddInEx(stranger.get(), kMiscAddInsCategory,
                                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(object.get())), false);
    // The add-in landed in the internal container, the one whose GUID matched.
    EXPECT_EQ(app->InternalContainer()->FindAddIn(TGUID::Parse(kAddInGuid)), addIn);

    // Takes the add-in out again, so that the failing call below does not start with it already
    // registered.
    app->GetAddInContainers()->GetItem(0)->GetAddIns()->Remove(addIn.get());
    // Passed in the place of a container. No container has its GUID, so the lookup finds nothing
    // and the call raises instead of showing a text.
    IntfPtr<TTestAddIn> unknown(new TTestAddIn("{22222222-0000-0000-0000-000000000002}", "Unknown"));
    try {
        app->RegisterAddInEx(unknown.get(), kMiscAddInsCategory, IntfPtr<IInterface>(static_cast<IqsComponent*>(object.get())),
                             false);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Internal error: Unable to get AddInContainerWrapper\r\n\r\nContext: "
                  "TqsQ4XApplication.RegisterAddInEx\r\n\r\nPlease notice support if this message is unexpected.");
    }
}

TEST_F(ApplicationObject, GlobalCommandOfAMissingCategoryIsReported) {
    IntfPtr<TTestAddIn> object(new TTestAddIn(kAddInGuid, "Tool"));
    app->RegisterInternalAddIn(kMiscAddInsCategory, IntfPtr<IInterface>(static_cast<IqsComponent*>(object.get())));
    TAction action;
    std::vector<int> installed;
    // The callback notes the command number, so the list shows which registrations reached a
    // category.
    app->RegisterCommandCategory(7, "Seven", [&](IqsAddIn*, int number, TAction*) { installed.push_back(number); },
                                 "");
    app->GetCommandManager()->RegisterGlobalCommand(object.get(), 7, &action);
    // No category 9 exists, so the callback is not called and the fault is reported against the
    // add-in. The list therefore holds just the 7 from the call before.
    app->GetCommandManager()->RegisterGlobalCommand(object.get(), 9, &action);
    EXPECT_EQ(installed, std::vector<int>{7});
    ASSERT_EQ(Shown().size(), 1u);
    // Cut off before the context part, so only the culprit and the fault are compared.
    EXPECT_EQ(Shown()[0].substr(0, Shown()[0].find("\r\n\r\nContext")),
              "AddIn 'Tool caption' from 'Maker''s' did something terribly wrong (bug): \r\n\r\n"
              "Tried to register Global Command of unexisting Category");
    // Category 1 exists although this test registered only 7. Asking for 9 did not create it.
    EXPECT_TRUE(app->GetCommandManager()->HasCommandCategory(1));
    EXPECT_FALSE(app->GetCommandManager()->HasCommandCategory(9));
}

}  // namespace
}  // namespace vessaro
