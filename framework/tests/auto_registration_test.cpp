/*
 * Runs the auto-registration queue against a fake application and a fake container, and compares
 * what arrives with a log of texts. The queue takes services, add-ins and registrators of other
 * kinds; RegisterAll hands them on in the order they were queued and keeps them for another run.
 * The last test looks at the other end of the queue's life, the order in which the application and
 * the queue are released when the program exits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/application/addin_containers.h"
#include "framework/components/auto_registration.h"
#include "framework/components/component_base.h"
#include "framework/components/services.h"

using namespace vessaro;

namespace {

const TGUID kServiceGuid = TGUID::Parse("{11111111-2222-3333-4444-555555555555}");
const TGUID kCategoryGuid = TGUID::Parse("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

// An object without behaviour. The fakes only look at whether they were given one, and add " nil"
// to the log entry if not.
class TThing : public TInterfacedObject {};

IntfPtr<IInterface> NewThing() { return IntfPtr<IInterface>(new TThing); }

// Writes every registration it receives to a shared log.
class TFakeServices : public TInterfacedObject, public virtual IqsServices {
public:
    // Only a reference to the log is kept, so the log must outlive this object.
    explicit TFakeServices(std::vector<std::string>& log) : log_(log) {}
    void Register(const TGUID& guid, IntfPtr<IInterface> service) override {
        log_.push_back("service " + GUIDToText(guid) + (service ? "" : " nil"));
    }
    IntfPtr<IInterface> GetService(const TGUID&) override { return nullptr; }
    IntfPtr<IInterface> GetRequiredService(const TGUID&, const std::string&) override { return nullptr; }
    int GetCount() override { return 0; }
    IntfPtr<IqsService> GetItem(int) override { return nullptr; }

private:
    std::vector<std::string>& log_;
};

class TFakeApplication : public TInterfacedObject, public virtual IqsApplication {
public:
    IntfPtr<IqsServices> GetServices() override { return services; }
    IntfPtr<IqsQ4XApplication> GetQ4XApplication() override { return nullptr; }
    void RegisterAddIn(IqsAddInContainer* container, const TGUID& categoryGuid, IntfPtr<IInterface> addIn,
                       bool install) override {
        // Kept as a plain pointer for comparison only; it does not keep the container alive.
        lastContainer = container;
        // An entry reads, for example, "add-in {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE} install",
        // and without the last word when install is false.
        log.push_back("add-in " + GUIDToText(categoryGuid) + (install ? " install" : "") + (addIn ? "" : " nil"));
    }

    // Must stay declared before services, which is built with a reference to it. Members are
    // destroyed in reverse order, so the log also goes last.
    std::vector<std::string> log;
    IntfPtr<IqsServices> services{new TFakeServices(log)};
    IqsAddInContainer* lastContainer = nullptr;
};

class TFakeContainer : public TqsQ4XAddInContainer {};

// A registrator of an add-in unit's own kind.
class TUnitRegistrator : public TInterfacedObject, public virtual IqsAutoRegistrator {
public:
    // Takes the log of the fake application, so that its entry falls in line with the services and
    // add-ins registered around it.
    explicit TUnitRegistrator(std::vector<std::string>& log) : log_(log) {}
    void Register(IqsApplication*, IqsAddInContainer*) override { log_.push_back("unit"); }

private:
    std::vector<std::string>& log_;
};

// A queue of its own for each test, so nothing is left behind in the shared one that
// AutoRegService() returns.
IntfPtr<IqsAutoRegService> NewQueue() { return IntfPtr<IqsAutoRegService>(new TqsAutoRegService); }

TEST(AutoRegService, RegistersInQueueOrderAndAgainOnASecondRun) {
    IntfPtr<TFakeApplication> app(new TFakeApplication);
    IntfPtr<TFakeContainer> container(new TFakeContainer);
    IntfPtr<IqsAutoRegService> queue = NewQueue();
    // The kinds are mixed on purpose of the comparison: grouping all add-ins or all services
    // together would give a different log.
    queue->RegisterAddIn(kCategoryGuid, NewThing(), true);
    queue->RegisterService(kServiceGuid, NewThing());
    queue->Add(IntfPtr<IqsAutoRegistrator>(new TUnitRegistrator(app->log)));
    // The service GUID serves as the category here, which tells this add-in's entry apart from the
    // first one.
    queue->RegisterAddIn(kServiceGuid, NewThing(), false);

    queue->RegisterAll(app.get(), container.get());
    const std::vector<std::string> once = {"add-in {AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE} install",
                                           "service {11111111-2222-3333-4444-555555555555}", "unit",
                                           "add-in {11111111-2222-3333-4444-555555555555}"};
    EXPECT_EQ(app->log, once);
    EXPECT_EQ(app->lastContainer, container.get());

    // Nothing is taken out of the queue by a run, so the second adds the same four entries again
    // and the log holds eight.
    queue->RegisterAll(app.get(), container.get());
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(app->log, twice);
}

TEST(AutoRegService, MissingArgumentsAreAssertionFailures) {
    IntfPtr<IqsAutoRegService> queue = NewQueue();
    // A missing object is refused as soon as it is queued, not later when RegisterAll comes to it.
    EXPECT_THROW(queue->Add(nullptr), EAssertionFailed);
    EXPECT_THROW(queue->RegisterService(kServiceGuid, nullptr), EAssertionFailed);
    EXPECT_THROW(queue->RegisterAddIn(kCategoryGuid, nullptr, true), EAssertionFailed);
    EXPECT_THROW(queue->RegisterAll(nullptr, nullptr), EAssertionFailed);
}

TEST(ComponentBase, AnEmptyCaptionIsTheName) {
    IntfPtr<TqsServiceBase> service(new TqsServiceBase);
    service->SetInfo(kServiceGuid, "MessageViewer", "", "Shows messages", "Vendor");
    // An empty caption falls back to the name. The second SetInfo call below replaces the first,
    // and its own caption then wins.
    EXPECT_EQ(service->GetCaption(), "MessageViewer");
    EXPECT_EQ(service->GetGUID(), kServiceGuid);
    service->SetInfo(kServiceGuid, "MessageViewer", "Messages", "Shows messages", "Vendor");
    EXPECT_EQ(service->GetCaption(), "Messages");
}

// Says on standard error when the application object goes.
class TNoisyApplication : public TFakeApplication {
protected:
    // EXPECT_EXIT matches what the child process writes to standard error, so the note must go
    // there to appear between the trace lines.
    ~TNoisyApplication() override { std::fputs("application released\n", stderr); }
};

// At program end the application object goes between the trace notes, then
// the queue with its registrators. Runs in a process of its own, where the
// trace channel is first made with tracing to standard error.
TEST(AutoRegServiceDeathTest, ProgramEndReleasesTheApplicationBeforeTheQueue) {
    // In this style the child starts the test program afresh instead of continuing from a plain
    // fork, so objects that other tests have already created are not carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The environment variable is set before anything that traces is used. The child ends through
    // std::exit because that runs the destructors of static objects, whose order is what is
    // checked. The expected text has the application going first, then the queue, which releases
    // its registrators in the order they were queued: the service, then the add-in.
    EXPECT_EXIT(
        {
            setenv("VESSARO_TRACE", "stderr", 1);
            TheApp() = IntfPtr<IqsApplication>(new TNoisyApplication);
            AutoRegService().RegisterService(kServiceGuid, NewThing());
            AutoRegService().RegisterAddIn(kCategoryGuid, NewThing(), true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        ::testing::ContainsRegex("trace: enter: TheApp:=nil \\(QS_Application\\)\n"
                                 "application released\n"
                                 "trace: leave: TheApp:=nil \\(QS_Application\\)\n"
                                 "trace: enter: TqsAutoRegService.Destroy\n"
                                 "trace: enter: TqsServiceAutoRegistrator.Destroy\n"
                                 "trace: leave: TqsServiceAutoRegistrator.Destroy\n"
                                 "trace: enter: TqsAddInAutoRegistrator.Destroy\n"
                                 "trace: leave: TqsAddInAutoRegistrator.Destroy\n"
                                 "trace: leave: TqsAutoRegService.Destroy\n"));
}

}  // namespace
