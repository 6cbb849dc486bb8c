/*
 * Creates bars and items and reads them back by index. Each Add method stores the new object in
 * the list as a plain IInterface and returns it under its specific interface; EntryAs makes the
 * reverse conversion.
 */
#include "framework/actions/action_bars_model.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

// The entry at index as I; an index out of range is a list error.
template <class I>
IntfPtr<I> EntryAs(const TInterfaceList& list, int index) {
    // Valid indexes run from 0 to size - 1, so an empty list rejects even 0.
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // The interfaces derive virtually from IInterface, which rules out a static_cast here.
    return IntfPtr<I>(dynamic_cast<I*>(list[static_cast<size_t>(index)].get()));
}

}  // namespace

IntfPtr<IqsActionbar> TqsActionbars::AddActionbar() {
    IntfPtr<IqsActionbar> bar(new TqsActionbar);
    bars_.push_back(IntfPtr<IInterface>(bar.get()));
    return bar;
}

IntfPtr<IqsActionbar> TqsActionbars::GetItem(int index) { return EntryAs<IqsActionbar>(bars_, index); }

IntfPtr<IqsActionbarItem> TqsActionbar::AddSeparator() {
    IntfPtr<IqsActionbarItem> item(new TqsActionbarItem_Separator);
    items_.push_back(IntfPtr<IInterface>(item.get()));
    return item;
}

IntfPtr<IqsActionbarActionItem> TqsActionbar::AddActionItem() {
    IntfPtr<IqsActionbarActionItem> item(new TqsActionbarItem_Action);
    items_.push_back(IntfPtr<IInterface>(item.get()));
    return item;
}

IntfPtr<IqsActionbarItem> TqsActionbar::GetItem(int index) { return EntryAs<IqsActionbarItem>(items_, index); }

}  // namespace vessaro
