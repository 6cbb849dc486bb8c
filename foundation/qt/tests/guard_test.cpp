// The guard of our handlers, notify as its last line, and the application
// routine's numeric locale.

#include <QPushButton>
#include <QTest>
#include <clocale>
#include <functional>
#include <string>

#include "foundation/base/errors.h"
#include "foundation/host/scripted_host.h"
#include "foundation/qt/application.h"
#include "foundation/qt/guard.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using ::testing::IsEmpty;

// A button whose click runs a handler through the guard, as our windows do.
void ClickButtonRaising(const std::function<void()>& raise) {
    QPushButton button(QStringLiteral("Go"));
    QObject::connect(&button, &QPushButton::clicked, [&] { Guarded(raise); });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
}

TEST(Guard, ARaisingHandlerShowsItsTextAndAnAbortNothing) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    host.ExpectMessage("Disk full");
    ClickButtonRaising([] { throw EFileError("Disk full"); });
    ClickButtonRaising([] { throw EAbort("Cancel close"); });
    ClickButtonRaising([] { throw std::runtime_error("bad state"); });
    EXPECT_THAT(host.Problems(), ::testing::ElementsAre("unexpected message \"bad state\" (nothing more expected)"));
    EXPECT_EQ(ExceptionsCaughtByNotify(), 0);
}

// An object whose event handler raises without the guard.
class TRaisingObject final : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw Exception("lost in the loop");
        return QObject::event(e);
    }
};

TEST(Guard, NotifyCatchesWhatAHandlerLetThroughAndShowsIt) {
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    host.ExpectMessage("lost in the loop");
    TRaisingObject object;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QApplication::sendEvent(&object, &event));
    EXPECT_THAT(host.Problems(), IsEmpty());
    EXPECT_EQ(ExceptionsCaughtByNotify(), 1);
    ForgetExceptionsCaughtByNotify();
}

TEST(Application, NumbersPrintWithAPointAfterTheRoutine) {
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
}

}  // namespace
}  // namespace vessaro
