// The first-run settings dialog and the About box, driven through their
// widgets: the warning for a compiler that is not there, OK storing what
// was typed and chosen, Cancel storing nothing, the About box reused.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

#include "foundation/host/scripted_host.h"
#include "foundation/qt/readable_colour.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/properties/global_settings.h"
#include "framework/tests/property_fixture.h"
#include "gtest/gtest.h"
#include "mainwindow/about_box.h"
#include "mainwindow/startup/first_run_settings.h"
#include "mainwindow/qt/about_window.h"
#include "mainwindow/qt/first_run_dialog.h"

namespace vessaro {
namespace {

class FirstRunDialog : public testing_support::PropertySystemFixture {
protected:
    void SetUp() override {
        PropertySystemFixture::SetUp();
        DefineGlobalSettings(System());
    }
    TqsVessaroSettings& Settings() { return VessaroSettings(); }

    testing_support::ScratchDirectory scratch;
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope{host};
};

TEST_F(FirstRunDialog, AConfiguredCompilerThatIsNotThereShowsTheWarning) {
    const std::string there = scratch.Write("hcrtf.exe", "x");
    const struct {
        std::string configured;
        bool warns;
    } cases[] = {{scratch.Path() + "/Gone/hcrtf.exe", true}, {there, false}};
    for (const auto& c : cases) {
        Settings().SetWinHelpCompilerFilename(c.configured);
        FirstRunSettings settings(Settings());
        TFirstRunDialog dialog(settings);
        dialog.show();
        EXPECT_EQ(dialog.HelpCompiler()->text().toStdString(), c.configured);
        EXPECT_EQ(dialog.Warning()->isVisible(), c.warns) << c.configured;
        EXPECT_EQ(dialog.Warning()->text(), "Note! The above file doesn't exist!");
    }
}

// The program's palette for the scope (a dark theme chosen on the desktop).
class ScopedApplicationPalette {
public:
    explicit ScopedApplicationPalette(const QPalette& palette) : old_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ScopedApplicationPalette() { QApplication::setPalette(old_); }
    ScopedApplicationPalette(const ScopedApplicationPalette&) = delete;
    ScopedApplicationPalette& operator=(const ScopedApplicationPalette&) = delete;

private:
    QPalette old_;
};

// The warning's red stands out on a dark palette's window as on a light one.
TEST_F(FirstRunDialog, TheWarningIsReadableOnALightAndADarkPalette) {
    Settings().SetWinHelpCompilerFilename(scratch.Path() + "/Gone/hcrtf.exe");
    for (const QColor& window : {QColor(240, 240, 240), QColor(45, 45, 48)}) {
        QPalette colours = QApplication::palette();
        colours.setColor(QPalette::Window, window);
        colours.setColor(QPalette::WindowText, window.lightness() < 128 ? QColor(230, 230, 230) : Qt::black);
        const ScopedApplicationPalette scope(colours);
        FirstRunSettings settings(Settings());
        TFirstRunDialog dialog(settings);
        dialog.show();
        ASSERT_TRUE(dialog.Warning()->isVisible());
        const QColor red = dialog.Warning()->palette().color(QPalette::WindowText);
        EXPECT_GE(ContrastRatio(red, dialog.Warning()->palette().color(QPalette::Window)), 4.5)
            << red.name().toStdString() << " on " << window.name().toStdString();
        EXPECT_GT(red.red(), red.green() + 60) << red.name().toStdString();
    }
}

TEST_F(FirstRunDialog, OkStoresWhatWasTypedAndChosen) {
    const std::string compiler = scratch.Write("hcrtf.exe", "x");
    FirstRunSettings settings(Settings());
    TFirstRunDialog dialog(settings);
    dialog.show();
    EXPECT_TRUE(dialog.HelpCompiler()->text().isEmpty());
    EXPECT_FALSE(dialog.Warning()->isVisible());
    dialog.Company()->clear();
    QTest::keyClicks(dialog.Company(), "Harbour Docs");
    // A name typed that is not there warns; the one chosen in the file dialog does not.
    QTest::keyClicks(dialog.HelpCompiler(), "/nowhere/hcrtf.exe");
    EXPECT_TRUE(dialog.Warning()->isVisible());
    host.ExpectDialog("Help compiler location (HCRTF.EXE)", true, "  " + compiler + " ");
    QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.Warning()->isVisible());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Settings().GetCompanyName(), "Harbour Docs");
    EXPECT_EQ(Settings().GetWinHelpCompilerFilename(), compiler);
    EXPECT_FALSE(settings.Cancelled());
    EXPECT_TRUE(host.Problems().empty()) << host.Problems().front();
}

TEST_F(FirstRunDialog, CancelStoresNothing) {
    Settings().SetCompanyName("Before");
    FirstRunSettings settings(Settings());
    TFirstRunDialog dialog(settings);
    dialog.show();
    EXPECT_EQ(dialog.Company()->text(), "Before");
    QTest::keyClicks(dialog.Company(), " and after");
    QTest::keyClicks(dialog.HelpCompiler(), "/tools/hcrtf.exe");
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(settings.Cancelled());
    EXPECT_EQ(Settings().GetCompanyName(), "Before");
    EXPECT_EQ(Settings().GetWinHelpCompilerFilename(), "");
    // Still no compiler: the dialog comes back at the next start.
    EXPECT_TRUE(Settings().IsHelpCompilerMissing());
}

// Runs the About box, noting the form that shows and pressing its hot key
// and then OK.
TAboutWindow* ShowAndClose() {
    TAboutWindow* shown = nullptr;
    bool hotKeyOn = false;
    QTimer::singleShot(0, [&] {
        shown = AboutBoxInstance();
        if (!shown) return;
        hotKeyOn = shown->HotKey()->isEnabled();
        QTest::keyClick(shown, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::mouseClick(shown->OkButton(), Qt::LeftButton);
    });
    ShowAboutBox();
    EXPECT_TRUE(hotKeyOn);
    return shown;
}

TEST(AboutBox, OpeningItTwiceShowsTheSameFormWithTheVersionAndNoLink) {
    TAboutWindow* first = ShowAndClose();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(first->HotKey()->isEnabled());
    TAboutWindow* second = ShowAndClose();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->windowTitle(), "About Vessaro");
    EXPECT_EQ(first->Version()->text().toStdString(), "Version " + ProgramVersion());
    EXPECT_EQ(ProgramVersion().find_first_not_of("0123456789."), std::string::npos);
    // No web address: the home-page label stays hidden and the emblem opens nothing.
    EXPECT_FALSE(first->HomePage()->isVisibleTo(first));
    EXPECT_TRUE(first->Emblem()->toolTip().isEmpty());
}

// The logo is the program's icon, the one its windows show.
TEST(AboutBox, TheLogoIsTheProgramsIcon) {
    QPixmap icon(72, 72);
    icon.fill(QColor(200, 40, 90));
    const QIcon before = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(icon));
    TAboutWindow* box = ShowAndClose();
    QApplication::setWindowIcon(before);
    ASSERT_NE(box, nullptr);
    const QImage logo = box->Emblem()->pixmap().toImage();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(QColor(logo.pixel(logo.width() / 2, logo.height() / 2)), QColor(200, 40, 90));
}

}  // namespace
}  // namespace vessaro
