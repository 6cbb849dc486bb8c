/*
 * Gives each derived test a freshly built application and an add-in that counts its install and
 * uninstall calls. SetUp notes how many texts the headless host has shown so far, and Shown()
 * skips that many, so earlier tests do not disturb a comparison.
 */
#pragma once
// An application object with a headless main window, set as the program's.

#include <gtest/gtest.h>

#include <string>

#include "foundation/host/ui_host.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"

namespace vessaro {

class ApplicationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetUIHost(nullptr);
        HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
        HeadlessHost().SetOutput(nullptr);
        shownBefore_ = HeadlessHost().Shown().size();
        app = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
        app->RegisterStandardCategories();
        SetTheQ4XApp(app.get());
    }
    void TearDown() override {
        HeadlessHost().SetAnswer(HeadlessAnswer::Affirmative);
        window.Forget();
        // No container list is taken to mean that the test has already shut the application down,
        // so Shutdown is not called a second time.
        if (app->GetAddInContainers()) app->Shutdown();
        ClearTheQ4XApp();
        app.reset();
    }
    // Texts shown since the test began.
    std::vector<std::string> Shown() const {
        const auto& all = HeadlessHost().Shown();
        return {all.begin() + static_cast<long>(shownBefore_), all.end()};
    }

    HeadlessMainWindow window;
    IntfPtr<TqsVessaroApplication> app;

private:
    size_t shownBefore_ = 0;
};

// A compiled-in add-in of a category.
class TTestAddIn : public TqsAddInBase {
public:
    TTestAddIn(const std::string& guid, const std::string& name) {
        // The name "Tool" gives the caption "Tool caption", and the vendor contains an apostrophe
        // that message texts must quote.
        SetInfo(TGUID::Parse(guid), name, name + " caption", "", "Maker's");
    }
    void Install(IqsQ4XApplication*) override { ++installs; }
    void Uninstall(IqsQ4XApplication*) override { ++uninstalls; }
    int installs = 0;
    int uninstalls = 0;
};

}  // namespace vessaro
