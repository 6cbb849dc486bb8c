/*
 * Checks how event services route queries and notifications to listeners registered under an event
 * number. Each number leads to a category with its own ordered listener list, and calls through
 * the services find the category first, then walk that list. Recording listeners append to one log
 * shared by the fixture, so comparing the whole log proves the order of calls as well as who was
 * left out.
 */
#include "framework/components/event_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/base/errors.h"

namespace vessaro {
namespace {

// Listeners get kOther unless a test says otherwise, so removing by kShared touches only those
// that were given it explicitly.
constexpr TGUID kShared = TGUID::Parse("{11111111-2222-3333-4444-555555555555}");
constexpr TGUID kOther = TGUID::Parse("{66666666-7777-8888-9999-AAAAAAAAAAAA}");

// Records every call as "<name> <kind> <event> <param1> <param2>".
class TRecordingListener : public TInterfacedObject, public IqsEventListener {
public:
    // Keeps a reference to the log, not a copy, so the vector must outlive any call made to the
    // listener.
    TRecordingListener(std::string name, std::vector<std::string>& log, TGUID id = kOther, bool answers = false)
        : name_(std::move(name)), log_(log), id_(id), answers_(answers) {}

    TGUID GetID() override { return id_; }
    void Reserved4() override {}
    void HandleQuery(std::int32_t eventNumber, IInterface* subject, std::int32_t param1, std::int32_t param2,
                     bool& handled) override {
        lastSubject = subject;
        log_.push_back(Entry("query", eventNumber, param1, param2));
        // Only ever sets the flag and never clears it, so a silent listener leaves the caller's
        // value as it was.
        if (answers_) handled = true;
    }
    void HandleNotify(std::int32_t eventNumber, IInterface* subject, std::int32_t param1,
                      std::int32_t param2) override {
        lastSubject = subject;
        log_.push_back(Entry("notify", eventNumber, param1, param2));
        // Runs after the entry is logged and while the notification is still under way, which lets
        // a test change the registrations in the middle of a pass.
        if (onNotify) onNotify();
    }

    // A plain pointer that holds no reference; it is good for comparing only while the test keeps
    // the subject alive.
    IInterface* lastSubject = nullptr;
    std::function<void()> onNotify;

private:
    std::string Entry(const char* kind, int eventNumber, int param1, int param2) const {
        return name_ + " " + kind + " " + std::to_string(eventNumber) + " " + std::to_string(param1) + " " +
               std::to_string(param2);
    }

    std::string name_;
    std::vector<std::string>& log_;
    TGUID id_;
    bool answers_;
};

using Listener = IntfPtr<TRecordingListener>;

// Starts each test with categories 1 and 2, in that order and without listeners, so their indexes
// are 0 and 1 and the next one registered gets index 2.
class EventServicesTest : public ::testing::Test {
protected:
    EventServicesTest() : services(new TqsQ4XEventServices) {
        services->RegisterEventCategory(1, "Active Document Switched", "first");
        services->RegisterEventCategory(2, "Document Modified Status switch", "second");
    }

    Listener Make(const std::string& name, TGUID id = kOther, bool answers = false) {
        return Listener(new TRecordingListener(name, log, id, answers));
    }

    // Declared before the services and therefore destroyed after them, so the log is still there
    // while the services let go of their listeners.
    std::vector<std::string> log;
    IntfPtr<IqsEventServices> services;
};

TEST_F(EventServicesTest, QueryStopsAtTheFirstListenerThatAnswers) {
    const Listener silent = Make("silent");
    const Listener answering = Make("answering", kOther, true);
    const Listener late = Make("late");
    services->AddListener(2, silent);
    services->AddListener(2, answering);
    services->AddListener(2, late);

    IntfPtr<IInterface> subject(new TInterfacedObject);
    // Starts as true to show that a stale value does not stop the query: the silent listener is
    // still asked, the second answers, and the third never appears in the log.
    bool handled = true;
    services->Query(2, subject.get(), 7, -3, handled);

    EXPECT_TRUE(handled);
    EXPECT_EQ(log, (std::vector<std::string>{"silent query 2 7 -3", "answering query 2 7 -3"}));
    EXPECT_EQ(answering->lastSubject, subject.get());
}

TEST_F(EventServicesTest, QueryNobodyAnswersLeavesHandledFalse) {
    services->AddListener(1, Make("a"));
    services->AddListener(1, Make("b"));
    bool handled = true;  // the services reset it before asking
    services->Query(1, nullptr, 0, 0, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(log, (std::vector<std::string>{"a query 1 0 0", "b query 1 0 0"}));
}

// Asking a category directly skips the reset that the services do, so the caller must clear the
// flag first. The empty log shows that the assertion comes before any listener is called.
TEST_F(EventServicesTest, CategoryQueryRequiresHandledFalseOnEntry) {
    IntfPtr<IqsEventCategory> category = services->GetCategories()->FindByID(1);
    category->AddListener(Make("a"));
    bool handled = true;
    EXPECT_THROW(category->Query(nullptr, 0, 0, handled), EAssertionFailed);
    EXPECT_TRUE(log.empty());
}

// Adding the same listener twice stores two entries. The list a, b, a therefore calls a twice,
// once in each position, instead of merging the entries.
TEST_F(EventServicesTest, NotifyReachesEveryListenerInOrderDuplicatesIncluded) {
    const Listener a = Make("a");
    const Listener b = Make("b");
    services->AddListener(1, a);
    services->AddListener(1, b);
    services->AddListener(1, a);

    IntfPtr<IInterface> subject(new TInterfacedObject);
    services->Notify(1, subject.get(), 4, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a notify 1 4 5", "b notify 1 4 5", "a notify 1 4 5"}));
    EXPECT_EQ(b->lastSubject, subject.get());
}

TEST_F(EventServicesTest, RemoveListenerTakesOnlyTheFirstOccurrence) {
    const Listener a = Make("a");
    const Listener b = Make("b");
    services->AddListener(1, a);
    services->AddListener(1, b);
    services->AddListener(1, a);

    // Turns a, b, a into b, a. Taking the last occurrence instead would leave a, b, and the log
    // below would show the other order.
    EXPECT_TRUE(services->RemoveListener(1, a));
    services->Notify(1, nullptr, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"b notify 1 0 0", "a notify 1 0 0"}));

    // Removes the remaining a, so the next call finds none and returns false rather than raising.
    EXPECT_TRUE(services->RemoveListener(1, a));
    EXPECT_FALSE(services->RemoveListener(1, a));
    EXPECT_FALSE(services->RemoveListener(2, b));  // registered for another event only
}

TEST_F(EventServicesTest, NotifyTakesTheListenerCountOnce) {
    const Listener first = Make("first");
    const Listener added = Make("added");
    // Appends to the list that is being walked. The pass began with a count of 1, so the new entry
    // at index 1 is not called, though the list holds 2 listeners afterwards.
    first->onNotify = [&] { services->AddListener(1, added); };
    services->AddListener(1, first);

    services->Notify(1, nullptr, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first notify 1 0 0"}));
    EXPECT_EQ(services->GetCategories()->FindByID(1)->GetListenerList()->GetListenerCount(), 2);
}

TEST_F(EventServicesTest, RemoveListenerEverywhereRemovesEveryListenerWithTheGuid) {
    const Listener one = Make("one", kShared);
    const Listener two = Make("two", kShared);
    const Listener three = Make("three", kShared);
    const Listener keeper = Make("keeper", kOther);
    services->AddListener(1, one);
    services->AddListener(1, keeper);
    services->AddListener(1, two);
    services->AddListener(2, three);

    // The result is the total over all categories: two from event 1 and one from event 2. The
    // keeper sits between the two matches and must survive.
    EXPECT_EQ(services->RemoveListenerEverywhere(kShared), 3);
    EXPECT_FALSE(services->RemoveListener(1, one));
    EXPECT_FALSE(services->RemoveListener(1, two));
    EXPECT_FALSE(services->RemoveListener(2, three));

    services->Notify(1, nullptr, 0, 0);
    services->Notify(2, nullptr, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"keeper notify 1 0 0"}));
}

TEST_F(EventServicesTest, RemoveListenersWithIdRemovesAdjacentDuplicates) {
    IntfPtr<IqsEventCategory> category = services->GetCategories()->FindByID(2);
    const Listener shared = Make("shared", kShared);
    category->AddListener(shared);
    category->AddListener(shared);
    category->AddListener(Make("other", kOther));
    // The list is now shared, shared, other, shared. A forward walk that advanced after each
    // deletion would skip the second entry, because it moves into the freed slot; the result would
    // be 2 instead of 3.
    category->AddListener(shared);

    EXPECT_EQ(category->RemoveListenersWithID(kShared), 3);
    IntfPtr<IqsEventListenerList> listeners = category->GetListenerList();
    ASSERT_EQ(listeners->GetListenerCount(), 1);
    EXPECT_EQ(listeners->GetListener(0)->GetID(), kOther);
}

// An unregistered number is ignored without an error by all four calls. Query still resets the
// flag to false, although there is nobody to ask.
TEST_F(EventServicesTest, EventNumberWithoutCategoryDoesNothing) {
    const Listener a = Make("a", kOther, true);
    services->AddListener(99, a);
    EXPECT_FALSE(services->RemoveListener(99, a));
    services->Notify(99, nullptr, 0, 0);
    bool handled = true;
    services->Query(99, nullptr, 0, 0, handled);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(log.empty());
    // The count of 1 is the test's own reference; a stored listener would have raised it.
    EXPECT_EQ(a->RefCount(), 1);  // never stored
}

// Lookup by number returns the earliest match, so listeners added through the services go to the
// first category. The second can be reached only by index or through the pointer returned at
// registration.
TEST_F(EventServicesTest, SecondCategoryOfTheSameNumberIsAppendedButNeverFound) {
    IntfPtr<IqsEventCategory> first = services->GetCategories()->FindByID(1);
    IntfPtr<IqsEventCategory> second = services->RegisterEventCategory(1, "again", "");
    IntfPtr<IqsEventCategories> categories = services->GetCategories();
    ASSERT_EQ(categories->GetCount(), 3);
    EXPECT_EQ(categories->GetItem(2), second);
    EXPECT_EQ(categories->FindByID(1), first);

    services->AddListener(1, Make("a"));
    EXPECT_EQ(first->GetListenerList()->GetListenerCount(), 1);
    EXPECT_EQ(second->GetListenerList()->GetListenerCount(), 0);
    // An unknown number gives an empty pointer, not an exception, unlike an index out of range.
    EXPECT_FALSE(categories->FindByID(3));
}

TEST_F(EventServicesTest, RegisteredCategoryKeepsItsData) {
    // Event numbers may be negative, since they are identifiers and not positions in the list.
    IntfPtr<IqsEventCategory> category = services->RegisterEventCategory(-5, "Name", "Description");
    EXPECT_EQ(category->GetID(), -5);
    EXPECT_EQ(category->GetName(), "Name");
    EXPECT_EQ(category->GetDescription(), "Description");
}

// A null argument is a programming error and raises, whereas an unknown event number is quietly
// ignored. Event 1 exists here, so the assertion can only come from the missing listener.
TEST_F(EventServicesTest, MissingListenerOrCategoryIsAnAssertion) {
    EXPECT_THROW(services->AddListener(1, nullptr), EAssertionFailed);
    EXPECT_THROW(services->GetCategories()->Add(nullptr), EAssertionFailed);
}

TEST_F(EventServicesTest, IndexesOutOfRangeRaiseListErrors) {
    IntfPtr<IqsEventCategories> categories = services->GetCategories();
    IntfPtr<IqsEventListenerList> listeners = categories->GetItem(0)->GetListenerList();
    try {
        // With two categories the valid indexes are 0 and 1, so 2 is the first one past the end,
        // and the message must quote that index.
        categories->GetItem(2);
        FAIL() << "no exception";
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (2)");
    }
    // No listener has been added, so even index 0 is out of range.
    EXPECT_THROW(listeners->GetListener(0), EListError);
    EXPECT_THROW(categories->GetItem(-1), EListError);
}

}  // namespace
}  // namespace vessaro
