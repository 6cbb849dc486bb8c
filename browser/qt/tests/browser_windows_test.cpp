// The search window, the class inspector, the statistics window and the
// About box, driven through the real widgets over the sample library.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "browser/about_box.h"
#include "browser/browser_settings.h"
#include "browser/list_box_routines.h"
#include "browser/qt/about_window.h"
#include "browser/qt/inspector_window.h"
#include "browser/qt/list_widget.h"
#include "browser/qt/main_window.h"
#include "browser/qt/search_window.h"
#include "browser/qt/statistics_window.h"
#include "browser/tests/sample_database.h"
#include "browser/tests/test_databases.h"
#include "foundation/base/ansi_text.h"
#include "foundation/host/scripted_host.h"
#include "foundation/tests/scratch_directory.h"
#include "platform/registry_store.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

// Cuts the known tail off the data directory to get the source root: "/src/browser/qt/tests/data"
// gives "/src". With the variable unset the path is plain "data", the tail is not found, and the
// root is taken as three levels above the working directory.
std::string WindowsSourceRoot() {
    const char* data = std::getenv("VESSARO_TEST_DATA");
    std::string path = data ? data : "data";
    const std::string own = "/browser/qt/tests/data";
    const size_t at = path.rfind(own);
    return at == std::string::npos ? std::string("../../..") : path.substr(0, at);
}

// The text a jump is expected to raise when the topic's page is not beside the database. This
// suite writes no pages, so the jumps expected here end in this message.
std::string NoPageText(const std::string& id) {
    return "There is no help page for " + id +
           " beside SampleLib.q4r. Build a plain HTML output of the project to jump to its topics.";
}

// How many entries of the list have the text in their part before the
// first blank, ignoring case.
int Matching(const TBrowserList& list, const std::string& text) {
    int count = 0;
    // For an entry without a blank, find gives npos and substr then takes the whole entry. Both
    // sides are upper-cased, so "smpl" matches "TSmplGroup".
    for (const std::string& entry : list.Items())
        if (UpperCase(entry.substr(0, entry.find(' '))).find(UpperCase(text)) != std::string::npos) ++count;
    return count;
}

// Every tab of the bar lies inside it and the bar is as wide as its tabs
// at their full width: none scrolled away, none shortened.
void ExpectWholeTabs(const QTabBar& bar, const std::string& where) {
    EXPECT_GE(bar.width(), bar.sizeHint().width()) << where;
    // Width alone would not reveal a bar that is scrolled sideways, so each tab's rectangle is
    // checked against the bar as well.
    for (int i = 0; i < bar.count(); ++i)
        EXPECT_TRUE(bar.rect().contains(bar.tabRect(i))) << where << " " << bar.tabText(i).toStdString();
}

// A label narrower than its size hint cuts its text off, which the text property itself would not
// show.
void ExpectWholeLabel(const QLabel& label, const std::string& where) {
    EXPECT_GE(label.width(), label.sizeHint().width()) << where << " " << label.text().toStdString();
}

// The application's font scaled for one test, then given back.
class ScaledApplicationFont {
public:
    // The current font is stored before anything changes; a 9 point font with scale 2 becomes 18
    // points for the object's lifetime.
    explicit ScaledApplicationFont(int scale) : font_(QApplication::font()) {
        QFont scaled = font_;
        scaled.setPointSizeF(font_.pointSizeF() * scale);
        QApplication::setFont(scaled);
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~ScaledApplicationFont() { QApplication::setFont(font_); }

private:
    QFont font_;
};

}  // namespace

// One sample database is built for the whole suite and only read by the tests, while every test
// gets its own main window, settings, scripted host and scratch directory. A test that needs
// another database writes it into its own scratch directory.
class BrowserWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sample_ = new ScratchDirectory;
        ASSERT_EQ(browser_tests::WriteSampleLibraryDatabase(WindowsSourceRoot() + "/samples/SampleLib",
                                                           sample_->File("cache"), Database()),
                  4);
    }
    static void TearDownTestSuite() {
        delete sample_;
        sample_ = nullptr;
    }
    static std::string Database() { return sample_->File("SampleLib.q4r"); }

    void SetUp() override {
        // The variable must be set before RegistryStore is used for the settings, so that they are
        // kept in the scratch directory and not in the user's own configuration.
        setenv("XDG_CONFIG_HOME", scratch_.File("config").c_str(), 1);
        // The host is installed before the window exists, so messages raised during its
        // construction and start-up are caught too.
        SetUIHost(&host_);
        settings_ = std::make_unique<TVessaroBrowserSettings>(RegistryStore());
        window_ = std::make_unique<TBrowserMainWindow>(*settings_);
        window_->Start();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    void TearDown() override {
        // The window was built on a reference to the settings and has to go before them. The host
        // is taken out only after both, so that whatever they report while being destroyed still
        // reaches it.
        window_.reset();
        settings_.reset();
        SetUIHost(nullptr);
        // The streamed part is evaluated only when the expectation fails, so front is not called
        // on an empty list.
        EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
    }
    // Looks the action up by its object name; findChild gives null when no action has that name.
    QAction* Action(const char* name) { return window_->findChild<QAction*>(QString::fromLatin1(name)); }

    static ScratchDirectory* sample_;
    ScratchDirectory scratch_;
    ScriptedUserInterfaceHost host_;
    std::unique_ptr<TVessaroBrowserSettings> settings_;
    std::unique_ptr<TBrowserMainWindow> window_;
};

ScratchDirectory* BrowserWindows::sample_ = nullptr;

TEST_F(BrowserWindows, AClearedShowLimitKeepsTheLimitUntilANumberAndEscapeHidesTheWindow) {
    ASSERT_TRUE(window_->Connect(Database()));
    TBrowserSearchWindow* search = window_->OpenSearch();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(search));
    search->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the activation is awaited
    // before setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(search));
    QLineEdit* limit = search->ShowLimitEdit();
    auto* upDown = search->findChild<QSpinBox*>(QStringLiteral("udShowLimit"));
    ASSERT_NE(upDown, nullptr);
    limit->setFocus();
    // With everything selected, one Backspace goes from 200 to empty without passing through 20 or
    // 2, which would be limits of their own.
    limit->selectAll();
    QTest::keyClick(limit, Qt::Key_Backspace);
    // No message box (the scripted host would list it) and the old limit.
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
    // The empty field and the limit in force are separate: the edit stays blank while the up-down
    // control still holds 200.
    EXPECT_EQ(limit->text(), QString());
    EXPECT_EQ(upDown->value(), 200);
    // These are two edits, first 3 and then 35; only the limit after the second is checked.
    QTest::keyClicks(limit, "35");
    EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
    EXPECT_EQ(upDown->value(), 35);

    QTest::keyClick(limit, Qt::Key_Escape);
    EXPECT_FALSE(search->isVisible());
}

TEST_F(BrowserWindows, CtrlFAndTypingFillTheResultsAndTheCountsAtEachKeystroke) {
    ASSERT_TRUE(window_->Connect(Database()));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // The keys go to the main window instead of triggering the action, so the shortcut itself is
    // part of the test.
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
    TBrowserSearchWindow* search = window_->SearchWindow();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isVisible());
    EXPECT_EQ(search->windowTitle(), QStringLiteral("Search Window"));
    EXPECT_EQ(search->ShowLimitEdit()->text(), QStringLiteral("200"));

    TBrowserMainWindowModel& model = window_->Model();
    // The position in this array is cast to TSearchKind below, so the order has to follow that
    // enumeration.
    const TBrowserList* sources[kSearchKindCount] = {&model.lstAllRoutines,   &model.lstAllInterfaces,
                                                     &model.lstAllTypes,      &model.lstAllClasses,
                                                     &model.lstAllProperties, &model.lstAllMethods,
                                                     &model.lstAllEvents};
    // Refresh fills the active page only, so the class page is brought to the front before its
    // rows are compared.
    search->Pages()->setCurrentIndex(static_cast<int>(TSearchKind::Class));
    std::string typed;
    // The prefixes S, Sm, Smp and Smpl are each checked, which shows that the results follow every
    // key and not just the finished word.
    for (const char key : std::string("Smpl")) {
        QTest::keyClick(search->SearchEdit(), key);
        typed += key;
        for (int i = 0; i < kSearchKindCount; ++i) {
            const int count = Matching(*sources[i], typed);
            // A kind without matches is expected to show an empty label, not a zero.
            const QString expected = count ? QString::number(count) : QString();
            EXPECT_EQ(search->CountLabel(static_cast<TSearchKind>(i))->text(), expected) << typed << " " << i;
        }
        EXPECT_EQ(search->ResultList(TSearchKind::Class)->count(), Matching(model.lstAllClasses, typed)) << typed;
    }
    // Without this the comparisons above could pass with nothing found at all, zero against zero.
    EXPECT_GT(Matching(model.lstAllClasses, "Smpl"), 1);

    // A double click on a result shows the class as the main window's own
    // double click does; Enter does the same.
    TBrowserListWidget* classes = search->ResultList(TSearchKind::Class);
    // value(0) yields null on an empty result, so a missing entry is reported by its text.
    const auto item = [classes](const char* text) {
        QListWidgetItem* found = classes->findItems(QString::fromLatin1(text), Qt::MatchExactly).value(0);
        EXPECT_NE(found, nullptr) << text;
        return found;
    };
    // The expected message is registered before the click that raises it; a message the script
    // does not expect would turn up in Problems.
    host_.ExpectMessage(NoPageText("IDH_Class_TSmplGroup"));
    // visualItemRect is in viewport coordinates, which is why the mouse events below go to the
    // viewport and not to the list.
    const QPoint centre = classes->visualItemRect(item("TSmplGroup")).center();
    QTest::mouseClick(classes->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(classes->viewport(), Qt::LeftButton, {}, centre);
    // The selection is read from the main window's model: the jump has to choose the unit as well
    // as the class inside it.
    EXPECT_EQ(GetSelectedListItemText(model.lstUnits), "SmplGroups");
    EXPECT_EQ(GetSelectedListItemText(model.lstClassesInUnit), "TSmplGroup");

    host_.ExpectMessage(NoPageText("IDH_Class_TSmplShape"));
    // The click makes TSmplShape the current item, which is the one the Return key then acts on.
    QTest::mouseClick(classes->viewport(), Qt::LeftButton, {}, classes->visualItemRect(item("TSmplShape")).center());
    QTest::keyClick(classes, Qt::Key_Return);
    EXPECT_EQ(GetSelectedListItemText(model.lstClassesInUnit), "TSmplShape");

    // Closing hides the window; Find shows the same one again.
    search->close();
    EXPECT_FALSE(search->isVisible());
    Action("cmdFind")->trigger();
    // The same pointer and the kept text together show that closing neither destroyed the window
    // nor reset its search.
    EXPECT_EQ(window_->OpenSearch(), search);
    EXPECT_EQ(search->SearchEdit()->text(), QStringLiteral("Smpl"));
}

TEST_F(BrowserWindows, AlphabeticallyTurnsTheInspectorsTreeIntoOneSortedList) {
    ASSERT_TRUE(window_->Connect(Database()));
    Action("cmdInspect")->trigger();
    TBrowserInspectorWindow* inspector = window_->Inspector();
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->windowTitle(), QStringLiteral("ClassInspector"));
    // isVisibleTo asks whether the button would show along with the inspector, so the answer does
    // not depend on the inspector being on screen.
    EXPECT_FALSE(inspector->BlackOnWhiteButton()->isVisibleTo(inspector));
    inspector->Classes()->setCurrentText(QStringLiteral("TSmplGroup"));
    QTreeWidget* tree = inspector->Tree();
    // In the grouped view the top-level items are classes and their children are the members. The
    // chosen class comes first, in bold, so more than one item means that its ancestors are listed
    // too.
    ASSERT_GT(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("TSmplGroup"));
    EXPECT_TRUE(tree->topLevelItem(0)->font(0).bold());
    // The members of all groups are added up to compare with the flat list later; an equal number
    // rules out that switching views drops or adds entries.
    int members = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) members += tree->topLevelItem(i)->childCount();
    // The items take the tree's colours.
    EXPECT_EQ(tree->topLevelItem(0)->foreground(0).color(), tree->palette().color(QPalette::Text));
    EXPECT_EQ(tree->topLevelItem(0)->background(0).color(), tree->palette().color(QPalette::Base));

    // The point lies 4 pixels from the left edge, on the check indicator. The middle of a box
    // stretched wider than its caption might not react to a click.
    QTest::mouseClick(inspector->AlphabeticallyBox(), Qt::LeftButton, {},
                      QPoint(4, inspector->AlphabeticallyBox()->height() / 2));
    ASSERT_TRUE(inspector->AlphabeticallyBox()->isChecked());
    ASSERT_EQ(tree->topLevelItemCount(), members);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const std::string text = tree->topLevelItem(i)->text(0).toStdString();
        EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0);
        // A flat entry carries its class after three blanks, as in "A   (TCycleA)", because the
        // class headings are gone.
        EXPECT_NE(text.find("   ("), std::string::npos) << text;
        if (i > 0) {
            // Neighbours may compare equal, so the check is for not greater rather than for less.
            EXPECT_LE(CompareText(tree->topLevelItem(i - 1)->text(0).toStdString(), text), 0) << text;
        }
    }

    // A click on a member opens its topic through the main window.
    QTreeWidgetItem* first = tree->topLevelItem(0);
    const std::string firstText = first->text(0).toStdString();
    const std::string member = firstText.substr(0, firstText.find(' '));
    // For "A   (TCycleA)" the brackets stand at 4 and 12, so 12 - 4 - 1 = 7 characters from
    // position 5 give the owner TCycleA. With the member A the topic is IDH_TCycleA_A.
    const std::string owner = firstText.substr(firstText.find('(') + 1, firstText.find(')') - firstText.find('(') - 1);
    host_.ExpectMessage(NoPageText("IDH_" + owner + "_" + member));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(first).center());
}

TEST_F(BrowserWindows, AnAncestorCycleFromTheDatabaseOpensInTheInspector) {
    const std::string file = scratch_.File("Cycle.Q4R");
    // Ancestors are stored by name, so TCycleA can name TCycleB before that class is added. Each
    // class has one property, which makes every class visible in the flat list.
    browser_tests::WriteDatabase(file, [](TL1OPascalSymbolTable& table) {
        TL1OPascalSymbolTable_Unit* unit = table.AddUnit("Cycles");
        TL1OPascalSymbolTable_Class* a = unit->AddClass("TCycleA");
        a->AncestorName = "TCycleB";
        a->AddProperty("A", 2);
        TL1OPascalSymbolTable_Class* b = unit->AddClass("TCycleB");
        b->AncestorName = "TCycleA";
        b->AddProperty("B", 2);
    });
    ASSERT_TRUE(window_->Connect(file));
    TBrowserInspectorWindow* inspector = window_->OpenInspector();
    inspector->SelectClass("TCycleA");
    QTreeWidget* tree = inspector->Tree();
    // Exactly two items means that the walk up the ancestors ended when it came round to TCycleA
    // again.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("TCycleB"));
    QTest::mouseClick(inspector->AlphabeticallyBox(), Qt::LeftButton, {},
                      QPoint(4, inspector->AlphabeticallyBox()->height() / 2));
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // Property A sorts before property B, so the first row belongs to TCycleA.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("A   (TCycleA)"));
    // Closing frees the inspector.
    inspector->close();
    // Deferred deletions wait for the event loop, which does not run here. Sending the posted
    // events of that type carries them out now, before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window_->Inspector(), nullptr);
}

TEST_F(BrowserWindows, SearchAndInspectorShowTheirTabsAndLabelsWholeAtTheFontAndTwiceIt) {
    for (const int scale : {1, 2}) {
        const std::string where = "scale " + std::to_string(scale);
        // The font is scaled before the windows are built, so their layouts are made for it. The
        // window from SetUp was created at the normal font and is therefore replaced in each
        // round.
        const ScaledApplicationFont font(scale);
        window_ = std::make_unique<TBrowserMainWindow>(*settings_);
        window_->Start();
        ASSERT_TRUE(window_->Connect(Database()));
        TBrowserSearchWindow* search = window_->OpenSearch();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(search));
        // One letter is enough to give the count labels of matching kinds a text to measure; an
        // empty label would fit at any width.
        QTest::keyClicks(search->SearchEdit(), "S");
        ExpectWholeTabs(*search->Pages()->tabBar(), where);
        for (int i = 0; i < kSearchKindCount; ++i) {
            const auto* caption = search->findChild<QLabel*>(QStringLiteral("lblCountCaption%1").arg(i));
            ASSERT_NE(caption, nullptr) << i;
            EXPECT_EQ(caption->text().toStdString(), kSearchPageCaptions[i]);
            ExpectWholeLabel(*caption, where);
            ExpectWholeLabel(*search->CountLabel(static_cast<TSearchKind>(i)), where);
        }

        TBrowserInspectorWindow* inspector = window_->OpenInspector();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(inspector));
        inspector->SelectClass("TSmplShape");
        // Pending layout work is done first, so the widths measured below are those after
        // SelectClass changed the texts.
        QApplication::processEvents();
        ExpectWholeTabs(*inspector->findChild<QTabBar*>(QStringLiteral("tabControl1")), where);
        const auto* additional = inspector->findChild<QLabel*>(QStringLiteral("lblAdditionalText"));
        // An empty label would pass the width check without proving anything.
        ASSERT_FALSE(additional->text().isEmpty());
        ExpectWholeLabel(*additional, where);
    }
}

TEST_F(BrowserWindows, StatisticsCountTheLibraryAndAboutShowsTheVersion) {
    // Statistics need an open database, so the action stays disabled until Connect succeeds.
    EXPECT_FALSE(Action("mniShowStatistics")->isEnabled());
    ASSERT_TRUE(window_->Connect(Database()));
    ASSERT_TRUE(Action("mniShowStatistics")->isEnabled());
    Action("cmdStatistics")->trigger();
    TBrowserStatisticsWindow* statistics = window_->StatisticsWindow();
    ASSERT_TRUE(statistics->isVisible());
    EXPECT_EQ(statistics->LibraryName()->text(), QStringLiteral("SampleLib"));
    // This is the same 4 that writing the sample database returned in SetUpTestSuite.
    EXPECT_EQ(statistics->Count(0)->text(), QStringLiteral("4"));
    EXPECT_EQ(statistics->Count(2)->text(), QString::number(window_->Model().lstAllClasses.Items().Count()));
    EXPECT_FALSE(statistics->Average(0)->text().isEmpty());
    statistics->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    EXPECT_FALSE(statistics->isVisible());

    // The box is examined without being shown, hence isVisibleTo for its home page below.
    TBrowserAboutWindow& about = BrowserAboutBox();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vessaro Browser"));
    EXPECT_EQ(about.Version()->text().toStdString(), BrowserProgramVersion());
    EXPECT_EQ(about.Version()->text().split('.').size(), 4);
    EXPECT_FALSE(about.HomePage()->isVisibleTo(&about));
    ASSERT_TRUE(Action("mniAbout")->isEnabled());
}
