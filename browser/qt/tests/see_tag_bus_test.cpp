// The See-tag popup commands over a session bus of the test's own
// (dbus-run-session): a stand-in for the main program's automation object
// takes the contract's names and records every call with its caller.
// Without such a bus the tests are skipped.

#include <gtest/gtest.h>

#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_settings.h"
#include "browser/list_box_routines.h"
#include "browser/qt/list_widget.h"
#include "browser/qt/main_window.h"
#include "browser/tests/test_databases.h"
#include "foundation/host/scripted_host.h"
#include "foundation/tests/scratch_directory.h"
#include "framework/automation/automation_contract.h"
#include "platform/registry_store.h"

using namespace vessaro;
using testing_support::ScratchDirectory;

namespace {

// Only the presence of the variable counts, not its value.
bool HaveTestBus() { return std::getenv("VESSARO_TEST_BUS") != nullptr; }

// Answers like the main program's object with a set edit context.
class StandInObject final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString::fromStdString(AutomationIntrospection()); }
    // Notes the call as text, so that a test can compare name and arguments at once: the arguments
    // "" and "Build" give InsertSeeRoutineTag("","Build"). Every method call is answered with
    // true, and GetEditContext also gets the unit and class set by the test. Other message types
    // are left unhandled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() != QDBusMessage::MethodCallMessage) return false;
        std::string call = message.member().toStdString() + "(";
        const QVariantList arguments = message.arguments();
        for (qsizetype i = 0; i < arguments.size(); ++i)
            call += (i ? "," : "") + ("\"" + arguments[i].toString().toStdString() + "\"");
        calls.push_back(call + ")");
        // The sender's unique bus name, which differs from one connection to the next and so shows
        // whether the window keeps using the same one.
        callers.push_back(message.service().toStdString());
        QVariantList answer{QVariant(true)};
        if (message.member() == QStringLiteral("GetEditContext"))
            answer << QString::fromStdString(contextUnit) << QString::fromStdString(contextClass);
        connection.send(message.createReply(answer));
        return true;
    }
    std::vector<std::string> calls;
    std::vector<std::string> callers;
    std::string contextUnit;
    std::string contextClass;
};

// Offer and Withdraw both pass this name. QtDBus gives back the connection already open under it,
// so the second call finds what the first registered.
const char* const kStandInConnection = "BrowserSeeTagStandIn";

}  // namespace

class BrowserSeeTagBus : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in the set-up still runs TearDown. That works because offered_ is false and both
        // pointers are empty by then.
        if (!HaveTestBus()) GTEST_SKIP() << "needs a session bus of its own (dbus-run-session)";
        setenv("XDG_CONFIG_HOME", scratch_.File("config").c_str(), 1);
        SetUIHost(&host_);
        browser_tests::WriteDatabase(scratch_.File("Tags.Q4R"), [](TL1OPascalSymbolTable& table) {
            browser_tests::FillSmallLibrary(table);
            // Adds a property to the small library under a known class, which gives the list the
            // entry "Caption (TControl)".
            table.AddUnit("UnitC")->AddClass("TControl")->AddProperty("Caption", 3);
        });
        settings_ = std::make_unique<TVessaroBrowserSettings>(RegistryStore());
        window_ = std::make_unique<TBrowserMainWindow>(*settings_);
        window_->Start();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(window_->Connect(scratch_.File("Tags.Q4R")));
    }
    void TearDown() override {
        // Frees the bus name and the object path first, so that the next test can begin without a
        // main program on the bus.
        Withdraw();
        window_.reset();
        settings_.reset();
        SetUIHost(nullptr);
        EXPECT_TRUE(host_.Problems().empty()) << host_.Problems().front();
    }
    void Offer() {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kStandInConnection);
        // The object is registered before the name is taken, so whoever sees the name on the bus
        // also finds the object behind it.
        ASSERT_TRUE(bus.registerVirtualObject(QString::fromLatin1(kAutomationObjectPath), &standIn_,
                                              QDBusConnection::SingleNode));
        ASSERT_TRUE(bus.registerService(QString::fromLatin1(kAutomationBusName)));
        // Set only after both registrations have worked, as a failed assertion leaves the method
        // earlier.
        offered_ = true;
    }
    void Withdraw() {
        if (!offered_) return;
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kStandInConnection);
        bus.unregisterService(QString::fromLatin1(kAutomationBusName));
        bus.unregisterObject(QString::fromLatin1(kAutomationObjectPath));
        offered_ = false;
    }
    // A right click on the entry, then the list's popup item.
    void SeeTag(const std::string& list, const char* entry) {
        TBrowserListWidget& widget = *window_->ListWidget(list);
        // Only the routines list has a page of its own here; any other list is looked for on the
        // Properties page.
        ASSERT_TRUE(window_->ShowPage(list == "lstAllRoutines" ? QStringLiteral("Routines")
                                                               : QStringLiteral("Properties")));
        QListWidgetItem* item = widget.findItems(QString::fromLatin1(entry), Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << entry;
        widget.scrollToItem(item);
        QTest::mousePress(widget.viewport(), Qt::RightButton, {}, widget.visualItemRect(item).center());
        QTest::mouseRelease(widget.viewport(), Qt::RightButton, {}, widget.visualItemRect(item).center());
        // The command works on the selected entry, so the right click has to have selected it
        // before the action is triggered. The action is triggered directly, without opening a
        // popup menu.
        ASSERT_EQ(GetSelectedListItemText(widget.List()), entry);
        const QList<QAction*> actions = widget.actions();
        ASSERT_EQ(actions.size(), 1);
        ASSERT_EQ(actions.front()->text(), QStringLiteral("Insert <See> tag in editor"));
        ASSERT_TRUE(actions.front()->isEnabled());
        actions.front()->trigger();
    }

    ScratchDirectory scratch_;
    ScriptedUserInterfaceHost host_;
    std::unique_ptr<TVessaroBrowserSettings> settings_;
    std::unique_ptr<TBrowserMainWindow> window_;
    StandInObject standIn_;
    bool offered_ = false;
};

TEST_F(BrowserSeeTagBus, ThePopupSendsTheTagsOverOneKeptConnection) {
    Offer();
    standIn_.contextUnit = "UnitA";
    SeeTag("lstAllRoutines", "Build (UnitA)");
    // The edit context is already in UnitA, the unit of the routine, so the tag leaves the unit
    // argument empty.
    EXPECT_EQ(standIn_.calls,
              (std::vector<std::string>{"GetEditContext(\"\",\"\")", "InsertSeeRoutineTag(\"\",\"Build\")"}));
    standIn_.calls.clear();
    standIn_.contextUnit.clear();
    standIn_.contextClass = "TControl";
    SeeTag("lstAllProperties", "Caption (TControl)");
    EXPECT_EQ(standIn_.calls, (std::vector<std::string>{"GetEditContext(\"UnitA\",\"\")",
                                                        "InsertSeeTag(\"\",\"\",\"\",\"Caption\",\"\",\"\")"}));
    // Every call came over the one connection the first call made.
    ASSERT_EQ(standIn_.callers.size(), 4u);
    for (const std::string& caller : standIn_.callers) EXPECT_EQ(caller, standIn_.callers.front());
    EXPECT_TRUE(window_->Automation().Created());
}

TEST_F(BrowserSeeTagBus, WithNobodyOnTheNameTheMessageShowsAndNothingWaits) {
    host_.ExpectMessage(kVessaroNotRunningText);
    SeeTag("lstAllRoutines", "Build (UnitA)");
    // Checked before the second half, so that trouble with the message is not mixed up with the
    // commands that follow.
    EXPECT_TRUE(host_.Problems().empty());
    // Once the main program is there, the next command reaches it.
    Offer();
    SeeTag("lstAllRoutines", "Build (UnitB)");
    EXPECT_EQ(standIn_.calls.back(), "InsertSeeRoutineTag(\"UnitB\",\"Build\")");
}
