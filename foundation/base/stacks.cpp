/*
 * Two stacks that raise a list-index error when read while empty: one of object pointers, one of
 * strings that keeps popped slots for reuse.
 */
#include "foundation/base/stacks.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
[[noreturn]] void EmptyStackError() { throw EListError("List index out of bounds (-1)"); }
}  // namespace

void TL1Stack::DestroyWithItems(TL1Stack* stack) {
    if (!stack) return;
    stack->Clear();
    delete stack;
}

TObject* TL1Stack::Peek() const {
    if (items_.empty()) EmptyStackError();
    return items_.back();
}

TObject* TL1Stack::Pop() {
    TObject* top = Peek();
    items_.pop_back();
    return top;
}

void TL1Stack::Clear() {
    for (TObject* item : items_) delete item;
    items_.clear();
}

// Depth, not the vector's size, marks the top: after pushing a and b and popping b, pushing c
// overwrites slot 1.
void TL1StringStack::Push(const std::string& text) {
    if (static_cast<size_t>(depth_) < strings_.size())
        strings_[static_cast<size_t>(depth_)] = text;
    else
        strings_.push_back(text);
    ++depth_;
}

std::string TL1StringStack::Pop() {
    // Copied, since Top refers to a slot that a later push overwrites.
    std::string top = Top();
    --depth_;
    return top;
}

const std::string& TL1StringStack::Top() const {
    if (depth_ == 0) EmptyStackError();
    return strings_[static_cast<size_t>(depth_ - 1)];
}

}  // namespace vessaro
