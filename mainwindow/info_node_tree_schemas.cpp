/*
 * Keeps a growing list of named tree definitions, each created with its own root node class, and
 * hands them out by index in the order they were added.
 */
#include "mainwindow/info_node_tree_schemas.h"

#include "foundation/base/errors.h"
#include "framework/actions/info_node_classes.h"

namespace vessaro {

namespace {

// Negative indexes are refused before the cast to an unsigned type, and an empty list refuses
// every index.
template <class List>
auto ItemAt(const List& items, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items[static_cast<std::size_t>(index)];
}

}  // namespace

TqsInfoNodeTreeSchema::TqsInfoNodeTreeSchema(std::string name)
    : name_(std::move(name)), root_(new TqsWriteableInfoNodeClassExBase("")) {}

// The caller gets the same object that the list holds, so later changes show in both. A name
// already in use is not refused.
IntfPtr<IqsInfoNodeTreeSchema> TqsInfoNodeTreeSchemas::AddNew(const std::string& name) {
    items_.emplace_back(new TqsInfoNodeTreeSchema(name));
    return items_.back();
}

IntfPtr<IqsInfoNodeTreeSchema> TqsInfoNodeTreeSchemas::GetItem(int index) { return ItemAt(items_, index); }

}  // namespace vessaro
