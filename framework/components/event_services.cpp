/*
 * Keeps listeners grouped by event number and passes events on to them in the order they were
 * added. The services object looks up the category for a number and forwards the call; the
 * category walks its own listener list and hands each listener its own number along with the
 * subject and parameters. A category has to be registered before listeners can be added under its
 * number, because adding to an unknown number is silently dropped.
 */
#include "framework/components/event_services.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XEventServices_Imp";

// Shared by the range checks of both lists; index 3 in a list of three gives "List index out of
// bounds (3)".
[[noreturn]] void IndexError(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// The count is taken once: a listener that adds or removes listeners while it
// is called does not change how many are asked.
void TqsQ4XEventCategory::Query(IInterface* subject, std::int32_t param1, std::int32_t param2, bool& handled) {
    // An answer left over from an earlier query would end the loop before anyone was asked; the
    // services' Query resets the flag before it gets here.
    QS_ASSERT(!handled, kUnit);
    const int count = GetListenerCount();
    // With three listeners, if the second sets handled, the loop ends and the third is not called.
    for (int i = 0; i < count && !handled; ++i) GetListener(i)->HandleQuery(id_, subject, param1, param2, handled);
}

void TqsQ4XEventCategory::Notify(IInterface* subject, std::int32_t param1, std::int32_t param2) {
    const int count = GetListenerCount();
    for (int i = 0; i < count; ++i) GetListener(i)->HandleNotify(id_, subject, param1, param2);
}

void TqsQ4XEventCategory::AddListener(IntfPtr<IqsEventListener> listener) {
    QS_ASSERT(listener, kUnit);
    listeners_.emplace_back(listener.get());
}

bool TqsQ4XEventCategory::RemoveListener(IntfPtr<IqsEventListener> listener) {
    // Null is answered with false here, whereas AddListener asserts on it.
    if (!listener) return false;
    const int index = IndexOfInterface(&listeners_, listener.get());
    if (index < 0) return false;
    listeners_.erase(listeners_.begin() + index);
    return true;
}

// The category is its own listener list, so the caller gets a live view that follows later
// additions and removals, and holding it keeps the category alive.
IntfPtr<IqsEventListenerList> TqsQ4XEventCategory::GetListenerList() { return IntfPtr<IqsEventListenerList>(this); }

int TqsQ4XEventCategory::RemoveListenersWithID(const TGUID& id) {
    int removed = 0;
    // Runs backwards so that erasing an entry shifts only those already examined. With GUIDs A, B,
    // A and a search for A, indexes 2 and 0 go, B stays and the result is 2.
    for (int i = GetListenerCount() - 1; i >= 0; --i) {
        if (GetListener(i)->GetID() == id) {
            listeners_.erase(listeners_.begin() + i);
            ++removed;
        }
    }
    return removed;
}

IntfPtr<IqsEventListener> TqsQ4XEventCategory::GetListener(int index) {
    if (index < 0 || index >= GetListenerCount()) IndexError(index);
    // The list stores plain interface references, so the entry is cast back to the listener type
    // that AddListener accepted.
    return IntfPtr<IqsEventListener>(dynamic_cast<IqsEventListener*>(listeners_[static_cast<size_t>(index)].get()));
}

IntfPtr<IqsEventCategory> TqsQ4XEventCategories::GetItem(int index) {
    if (index < 0 || index >= GetCount()) IndexError(index);
    return IntfPtr<IqsEventCategory>(dynamic_cast<IqsEventCategory*>(Items[static_cast<size_t>(index)].get()));
}

void TqsQ4XEventCategories::Add(IntfPtr<IqsEventCategory> category) {
    QS_ASSERT(category, kUnit);
    Items.emplace_back(category.get());
}

IntfPtr<IqsEventCategory> TqsQ4XEventCategories::FindByID(std::int32_t eventNumber) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        IntfPtr<IqsEventCategory> category = GetItem(i);
        if (category->GetID() == eventNumber) return category;
    }
    return nullptr;
}

// The category list exists from construction on, so the methods below use it without a null check.
TqsQ4XEventServices::TqsQ4XEventServices() : categories_(new TqsQ4XEventCategories) {}

void TqsQ4XEventServices::AddListener(std::int32_t eventNumber, IntfPtr<IqsEventListener> listener) {
    if (IntfPtr<IqsEventCategory> category = categories_->FindByID(eventNumber))
        category->AddListener(std::move(listener));
}

bool TqsQ4XEventServices::RemoveListener(std::int32_t eventNumber, IntfPtr<IqsEventListener> listener) {
    IntfPtr<IqsEventCategory> category = categories_->FindByID(eventNumber);
    return category && category->RemoveListener(std::move(listener));
}

void TqsQ4XEventServices::Query(std::int32_t eventNumber, IInterface* subject, std::int32_t param1,
                                std::int32_t param2, bool& handled) {
    handled = false;
    if (IntfPtr<IqsEventCategory> category = categories_->FindByID(eventNumber))
        category->Query(subject, param1, param2, handled);
}

void TqsQ4XEventServices::Notify(std::int32_t eventNumber, IInterface* subject, std::int32_t param1,
                                 std::int32_t param2) {
    if (IntfPtr<IqsEventCategory> category = categories_->FindByID(eventNumber))
        category->Notify(subject, param1, param2);
}

IntfPtr<IqsEventCategory> TqsQ4XEventServices::RegisterEventCategory(std::int32_t eventNumber,
                                                                     const std::string& name,
                                                                     const std::string& description) {
    IntfPtr<IqsEventCategory> category(new TqsQ4XEventCategory(eventNumber, name, description));
    // Registering number 7 twice keeps both categories, but calls by number reach only the first;
    // the second is used through the reference returned here.
    categories_->Add(category);
    return category;
}

int TqsQ4XEventServices::RemoveListenerEverywhere(const TGUID& listenerId) {
    int removed = 0;
    const int count = categories_->GetCount();
    // Walks the list by index instead of by number, so categories hidden behind an earlier one of
    // the same number are covered too. A listener present in two categories counts twice.
    for (int i = 0; i < count; ++i) removed += categories_->GetItem(i)->RemoveListenersWithID(listenerId);
    return removed;
}

}  // namespace vessaro
