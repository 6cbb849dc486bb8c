/*
 * Keeps the items of all lists as plain IInterface pointers in the shared base and casts them back
 * to the wanted interface on reading. The typed methods that put items in are what make those
 * casts succeed. Expression and name lists grow, whereas a value list gets its length when built.
 */
#include "objectmodel/ocl/ocl_lists.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_OCL_Imp";
}

TOCLValueList::TOCLValueList(int count) {
    QS_ASSERT(count >= 0, kUnit);
    for (int i = 0; i < count; ++i) Items.emplace_back();
}

IntfPtr<IOCLValue> TOCLValueList::GetItem(int index) { return IntfPtr<IOCLValue>(ItemAs<IOCLValue>(index)); }

void TOCLValueList::SetItem(int index, IntfPtr<IOCLValue> value) {
    EntryAt(index);  // checks the index
    // Nil is accepted here, unlike in the expression lists, and empties the position.
    Items[static_cast<size_t>(index)] = IntfPtr<IInterface>(value.get());
}

void TOCLValueList::Clear() {
    // Resets each item instead of emptying the vector, so the indexes stay valid for SetItem.
    for (IntfPtr<IInterface>& item : Items) item.reset();
}

IntfPtr<IOCLExpression> TOclExpressionList::GetItem(int index) {
    return IntfPtr<IOCLExpression>(ItemAs<IOCLExpression>(index));
}

void TOclExpressionList::Add(IntfPtr<IOCLExpression> expression) {
    QS_ASSERT(expression, kUnit);
    Items.emplace_back(expression.get());
}

void TOclExpressionList::InsertFirst(IntfPtr<IOCLExpression> expression) {
    QS_ASSERT(expression, kUnit);
    Items.insert(Items.begin(), IntfPtr<IInterface>(expression.get()));
}

int TOclExpressionListWithOffsets::GetOffset(int index) {
    // Checked against the offsets recorded so far, not against the number of expressions.
    QS_ASSERT(index >= 0 && index < static_cast<int>(offsets_.size()), kUnit);
    return offsets_[index];
}

void TOclExpressionListWithOffsets::SetOffset(int index, int offset) {
    QS_ASSERT(index >= 0, kUnit);
    // Positions skipped over are filled with 0: SetOffset(3, 40) on an empty list leaves 0, 0, 0,
    // 40.
    if (index >= static_cast<int>(offsets_.size())) offsets_.resize(index + 1);
    offsets_[index] = offset;
}

IntfPtr<IOclNameListEntry> TOclNameList::GetEntry(int index) {
    return IntfPtr<IOclNameListEntry>(ItemAs<IOclNameListEntry>(index));
}

void TOclNameList::Add(const std::string& name, int offset) {
    Items.emplace_back(new TOclNameListEntry(name, offset));
}

std::string TOclNameList::Join(const std::string& separator) {
    std::string text;
    for (int i = 0; i < GetCount(); ++i) text += (i > 0 ? separator : std::string()) + GetName(i);
    return text;
}

TOCLValueExpressionWrapper::TOCLValueExpressionWrapper(IntfPtr<IOCLValue> value) : value_(std::move(value)) {
    // Checked once here, because GetType uses the value without testing it.
    QS_ASSERT(value_, kUnit);
}

}  // namespace vessaro
