/*
 * Gives callers a view of one owner's related objects, and the enumerators that walk them. Reads
 * go straight to the stored list, while changes are handed to the association end, which also
 * updates the other side of the relation. Every enumerator starts before the first object, so
 * MoveNext must return true before the current object is read; reading at any other time raises an
 * error.
 */
#include "objectmodel/association_lists.h"

#include "foundation/base/errors.h"
#include "objectmodel/associations.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_Associations_Imp";
const char* const kNoCurrentObject = "No current object in enumerator";
}  // namespace

TQ4X_RelationObjectList::TQ4X_RelationObjectList(IntfPtr<IQ4X_Object> owner, IntfPtr<StoredObjectList> list,
                                                 TQ4X_Relation_XToManyAssoc* end)
    : owner_(std::move(owner)), list_(std::move(list)), endReference_(end), end_(end) {
    QS_ASSERT(owner_ && list_ && end_, kUnit);
}

TQ4X_RelationObjectList::~TQ4X_RelationObjectList() = default;

int TQ4X_RelationObjectList::GetCount() { return static_cast<int>(list_->Items.size()); }

IntfPtr<IQ4X_Object> TQ4X_RelationObjectList::GetItem(int index) {
    // With 3 items the valid indexes are 0 to 2; -1 and 3 raise. The check comes before the cast,
    // which would turn a negative index into a huge one.
    if (index < 0 || index >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return list_->Items[static_cast<size_t>(index)];
}

// Changing list_ directly would leave the item without its link back to the owner, so changes go
// through the end.
void TQ4X_RelationObjectList::Add(IQ4X_Object* object) { end_->ListAdd(owner_.get(), object); }
void TQ4X_RelationObjectList::Remove(IQ4X_Object* object) { end_->ListRemove(owner_.get(), object); }
void TQ4X_RelationObjectList::Clear() { end_->ListClear(owner_.get()); }

IntfPtr<IOCLType> TQ4X_RelationObjectList::GetType() { return end_->GetOCLType(); }

std::string TQ4X_RelationObjectList::AsString() { return OCLCollectionText(this); }

IntfPtr<IOCLValue> TQ4X_RelationObjectList::IsEqualTo(IOCLValue*) {
    RaiseAssertionFailed(kUnit, __LINE__, "todo: TQ4X_RelationObjectList.IsEqualTo");
}

IntfPtr<IOCLValue> TQ4X_RelationObjectList::IsNotEqualTo(IOCLValue*) {
    RaiseAssertionFailed(kUnit, __LINE__, "todo: TQ4X_RelationObjectList.IsNotEqualTo");
}

IntfPtr<IOCLEnumerator> TQ4X_RelationObjectList::GetEnumerator() {
    // The enumerator holds a counted reference to this list, which in turn holds the owner and the
    // stored items, so it stays usable after the caller drops the list.
    return IntfPtr<IOCLEnumerator>(new TQ4X_RelationObjectListEnumerator(
        IntfPtr<IQ4X_ObjectList>(this),
        "Enumerator on relation on object type: " + owner_->GetObjectType()->GetQualifiedName()));
}

// ---- enumerators

bool TQ4X_SingleObjectEnumerator::MoveNext() {
    // Stops counting at 2, so the calls give true, false, false and so on, and the small counter
    // can never wrap round to 1 again.
    if (position_ < 2) ++position_;
    return position_ == 1;
}

IntfPtr<IQ4X_Object> TQ4X_SingleObjectEnumerator::GetCurrentObject() {
    if (position_ != 1) throw Exception(kNoCurrentObject);
    return object_;
}

IntfPtr<IOCLValue> TQ4X_SingleObjectEnumerator::GetCurrent() { return Supports<IOCLValue>(GetCurrentObject().get()); }

IntfPtr<IOCLValue> TQ4X_NullObjectEnumerator::GetCurrent() { return Supports<IOCLValue>(GetCurrentObject().get()); }

IntfPtr<IQ4X_Object> TQ4X_NullObjectEnumerator::GetCurrentObject() {
    throw Exception("No current object in enumerator. (In fact no objects to enumerate at all.)");
}

IntfPtr<IOCLObjectEnumerator> NullObjectEnumerator() {
    // Made on the first call. The extra AddRef has no matching release, so the object is not
    // destroyed when the last caller lets go of it.
    static TQ4X_NullObjectEnumerator* shared = [] {
        auto* made = new TQ4X_NullObjectEnumerator;
        made->AddRef();
        return made;
    }();
    return IntfPtr<IOCLObjectEnumerator>(shared);
}

TQ4X_RawObjectListEnumerator::TQ4X_RawObjectListEnumerator(IntfPtr<StoredObjectList> list)
    : list_(std::move(list)) {
    // An empty list is not accepted here; GetObjectEnumerator answers that case with
    // NullObjectEnumerator.
    QS_ASSERT(list_ && !list_->Items.empty(), kUnit);
}

TQ4X_RawObjectListEnumerator::~TQ4X_RawObjectListEnumerator() = default;

// From -1 with two items the calls give index 0 (true), 1 (true) and 2 (false).
bool TQ4X_RawObjectListEnumerator::MoveNext() { return ++index_ < static_cast<int>(list_->Items.size()); }

IntfPtr<IQ4X_Object> TQ4X_RawObjectListEnumerator::GetCurrentObject() {
    if (index_ < 0) RaiseEnumeratorInResetState("Enumerator on relation");
    if (index_ >= static_cast<int>(list_->Items.size())) RaiseEnumeratorAfterEnd("Enumerator on relation");
    return list_->Items[static_cast<size_t>(index_)];
}

IntfPtr<IOCLValue> TQ4X_RawObjectListEnumerator::GetCurrent() {
    return Supports<IOCLValue>(GetCurrentObject().get());
}

IntfPtr<IOCLValue> TQ4X_RelationObjectListEnumerator::GetCurrent() {
    if (index_ < 0) RaiseEnumeratorInResetState(context_);
    // The count is read again here, so a position that was valid after MoveNext raises if the list
    // has since become shorter.
    if (index_ >= list_->GetCount()) RaiseEnumeratorAfterEnd(context_);
    return Supports<IOCLValue>(list_->GetItem(index_).get());
}

}  // namespace vessaro
