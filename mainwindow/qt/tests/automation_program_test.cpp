// The running program offers its automation object on the session bus: a
// client calls the three methods and gets False and empty strings; a second
// start (and a start without a bus) warns and still runs. Needs the program
// (VESSARO_PROGRAM) and a bus of the test's own (dbus-run-session); skipped
// elsewhere.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/tests/scratch_directory.h"
#include "framework/qt/automation_bus.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using testing_support::ScratchDirectory;

class AutomationProgram : public testing::Test {
protected:
    void SetUp() override {
        const char* program = std::getenv("VESSARO_PROGRAM");
        if (!program || !std::getenv("VESSARO_TEST_BUS"))
            GTEST_SKIP() << "needs the program and a session bus of its own (dbus-run-session)";
        program_ = QString::fromUtf8(program);
    }
    void TearDown() override {
        if (running_.state() != QProcess::NotRunning) {
            running_.kill();
            running_.waitForFinished();
        }
    }
    // The program with fresh settings of its own, on the platform without a screen.
    void Prepare(QProcess& process, const QString& bus = {}) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(QString::fromLatin1(variable), QString::fromStdString(scratch_.File(variable)));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!bus.isEmpty()) environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        process.setProcessEnvironment(environment);
        process.setProgram(program_);
    }
    // A start that paints its window into a picture and ends: its standard
    // error, and whether it ended well with the picture written.
    std::string StartForAPicture(const QString& bus, bool& ranThrough) const {
        QProcess process;
        Prepare(process, bus);
        const std::string picture = scratch_.File("second.png");
        std::filesystem::remove(picture);
        process.setArguments({QStringLiteral("--screenshot"), QString::fromStdString(picture)});
        process.start();
        ranThrough = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0 && std::filesystem::exists(picture);
        return process.readAllStandardError().toStdString();
    }

    QString program_;
    ScratchDirectory scratch_;
    QProcess running_;
};

TEST_F(AutomationProgram, TheRunningProgramAnswersAndASecondStartWarnsAndRuns) {
    Prepare(running_);
    running_.start();
    ASSERT_TRUE(running_.waitForStarted());
    TAutomationClient client;
    for (int i = 0; i < 1200 && !client.IsOffered() && running_.state() == QProcess::Running; ++i) QTest::qWait(50);
    ASSERT_TRUE(client.IsOffered()) << running_.readAllStandardError().toStdString();

    const struct {
        const char* method;
        std::vector<std::string> arguments;
        std::vector<std::string> outStrings;
    } cases[] = {
        {"InsertSeeTag", {"Unit1", "TFoo", "", "Caption", "", ""}, {}},
        {"InsertSeeRoutineTag", {"Unit1", "DoIt"}, {}},
        {"GetEditContext", {"Unit1", "TFoo"}, {"", ""}},
    };
    for (const auto& c : cases) {
        const AutomationOutcome outcome = client.Call(c.method, c.arguments);
        EXPECT_TRUE(outcome.succeeded) << c.method << ": " << outcome.error;
        EXPECT_FALSE(outcome.result) << c.method;
        EXPECT_EQ(outcome.outStrings, c.outStrings) << c.method;
    }

    bool ranThrough = false;
    const std::string warning = StartForAPicture({}, ranThrough);
    EXPECT_TRUE(ranThrough) << warning;
    EXPECT_NE(warning.find("The automation object Vessaro.Vessaro_OA_Application is not offered, so the browser "
                           "cannot reach this program: the name Vessaro.Vessaro_OA_Application is held by another "
                           "program."),
              std::string::npos)
        << warning;
    // A line of the message panel, no box to close at every start.
    EXPECT_EQ(warning.find("Warning: The automation object"), std::string::npos) << warning;
    // The first program still holds the name and answers.
    EXPECT_TRUE(client.Call("GetEditContext", {"a", "b"}).succeeded);
}

TEST_F(AutomationProgram, WithoutASessionBusTheProgramWarnsAndRuns) {
    bool ranThrough = false;
    const std::string warning =
        StartForAPicture(QString::fromStdString("unix:path=" + scratch_.File("no-bus")), ranThrough);
    EXPECT_TRUE(ranThrough) << warning;
    EXPECT_NE(warning.find("The automation object Vessaro.Vessaro_OA_Application is not offered, so the browser "
                           "cannot reach this program: there is no session bus"),
              std::string::npos)
        << warning;
    EXPECT_EQ(warning.find("Warning: The automation object"), std::string::npos) << warning;
}

}  // namespace
}  // namespace vessaro
