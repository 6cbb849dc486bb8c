/*
 * Stores the links between objects and keeps both sides of each relation in step. A to-one end
 * keeps a reference in the object's slot for that property, a to-many end a StoredObjectList.
 * SetRaw, AddRaw and RemoveRaw change one side only; SetObject, ListAdd, ListRemove and ListClear
 * combine them so that both sides agree, and need the opposite end to be set first. RemoveToOne
 * and RemoveToMany empty an object's slot, detach the partners and, with cascade delete, delete
 * them.
 */
#include "objectmodel/associations.h"

#include <algorithm>

#include "foundation/base/errors.h"
#include "objectmodel/association_lists.h"
#include "objectmodel/ocl/ocl_support.h"

namespace vessaro {

namespace {

const char* const kUnit = "Q4X_Associations_Imp";

// Deletes each object; every one is tried, the first failure is raised after.
void DeleteAll(const std::vector<IntfPtr<IQ4X_Object>>& objects) {
    // Only the message of the first failure is kept, and it is raised as a plain Exception after
    // the loop. With three objects of which the first two fail, the third is still deleted and the
    // first message is reported.
    std::string failure;
    bool failed = false;
    for (const IntfPtr<IQ4X_Object>& object : objects) {
        try {
            object->Delete();
        } catch (const Exception& e) {
            if (!failed) failure = e.Message();
            failed = true;
        }
    }
    if (failed) throw Exception(failure);
}

}  // namespace

bool StoredObjectList::Contains(IQ4X_Object* object) const {
    // Compares by identity: two objects with equal content count as different.
    return std::any_of(Items.begin(), Items.end(), [&](const IntfPtr<IQ4X_Object>& item) { return item.get() == object; });
}

bool StoredObjectList::RemoveFirst(IQ4X_Object* object) {
    // One match is enough, because AddRaw and ListAdd put an object into a list only once. Erasing
    // keeps the order of the others.
    const auto found =
        std::find_if(Items.begin(), Items.end(), [&](const IntfPtr<IQ4X_Object>& item) { return item.get() == object; });
    if (found == Items.end()) return false;
    Items.erase(found);
    return true;
}

// ---- common base

TQ4X_Relation_AssocBase::TQ4X_Relation_AssocBase(std::string name, IntfPtr<IQ4X_PropertyType> type, bool cascadeDelete,
                                                 IntfPtr<IQ4X_ObjectType> targetType)
    : TQ4X_Relation_Base(std::move(name), std::move(type), cascadeDelete), targetType_(std::move(targetType)) {
    QS_ASSERT(targetType_, kUnit);
}

IntfPtr<IInterface> TQ4X_Relation_AssocBase::RawValue(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    IntfPtr<IInterface> value;
    object->GetInterfaceBasedValue(this, value);
    return value;
}

// ---- to-one ends

void TQ4X_Relation_XToOneAssoc::SetUpperbound(std::int32_t n) {
    // The upper bound of a to-one end is fixed: setting 1 is accepted and changes nothing, any
    // other number raises.
    if (n != 1) RaiseInternalError("<>1", ClassName() + ".SetUpperbound");
}

// Writes this side only, with null clearing the link. The caller has to update the opposite end as
// well.
void TQ4X_Relation_XToOneAssoc::SetRaw(IQ4X_Object* object, IQ4X_Object* value) {
    QS_ASSERT(object, kUnit);
    object->SetInterfaceBasedValue(this, IntfPtr<IInterface>(value));
}

IntfPtr<IQ4X_Object> TQ4X_Relation_XToOneAssoc::RawObject(IQ4X_Object* object) {
    return Supports<IQ4X_Object>(RawValue(object).get());
}

IntfPtr<IOCLObjectEnumerator> TQ4X_Relation_XToOneAssoc::GetObjectEnumerator(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    IntfPtr<IQ4X_Object> related = RawObject(object);
    if (!related) return NullObjectEnumerator();
    return IntfPtr<IOCLObjectEnumerator>(new TQ4X_SingleObjectEnumerator(std::move(related)));
}

IntfPtr<IOCLValue> TQ4X_Relation_XToOneAssoc::GetOCLValue(IQ4X_Object* object) {
    return Supports<IOCLValue>(RawObject(object).get());
}

// The type is the target type itself, where a to-many end makes a set type of it.
IntfPtr<IOCLType> TQ4X_Relation_XToOneAssoc::CreateOCLType() { return Supports<IOCLType>(GetTargetType().get()); }

// The partner is read out before the slot is cleared, and the local pointer keeps it alive from
// then on. Both sides are unlinked before the cascade, so deleting the partner does not lead back
// to this object through the relation.
void TQ4X_Relation_XToOneAssoc::RemoveToOne(IQ4X_Object* object, IntfPtr<IInterface>& value) {
    const IntfPtr<IQ4X_Object> related = Supports<IQ4X_Object>(value.get());
    value.reset();
    SetRaw(object, nullptr);
    if (!related) return;
    DetachFromOpposite(related.get(), object);
    if (GetCascadeDelete()) related->Delete();
}

// ---- to-many ends

IntfPtr<StoredObjectList> TQ4X_Relation_XToManyAssoc::StoredList(IQ4X_Object* object, bool make) {
    // An empty slot gives null. With make false it stays empty, so merely looking does not leave
    // an empty list behind in the object; with make true a new list is stored and returned.
    IntfPtr<StoredObjectList> list(dynamic_cast<StoredObjectList*>(RawValue(object).get()));
    if (!list && make) {
        list = IntfPtr<StoredObjectList>(new StoredObjectList);
        object->SetInterfaceBasedValue(this, IntfPtr<IInterface>(list.get()));
    }
    return list;
}

void TQ4X_Relation_XToManyAssoc::AddRaw(IQ4X_Object* object, IQ4X_Object* item) {
    QS_ASSERT(item, kUnit);
    const IntfPtr<StoredObjectList> list = StoredList(object, true);
    // Adding an object that is already there does nothing, so callers need not check first.
    if (!list->Contains(item)) list->Items.emplace_back(item);
}

void TQ4X_Relation_XToManyAssoc::RemoveRaw(IQ4X_Object* object, IQ4X_Object* item) {
    if (const IntfPtr<StoredObjectList> list = StoredList(object, false)) list->RemoveFirst(item);
}

IntfPtr<IQ4X_ObjectList> TQ4X_Relation_XToManyAssoc::MakeObjectList(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    // The list is made if missing, because the view must share the very list that later additions
    // go into.
    return IntfPtr<IQ4X_ObjectList>(
        new TQ4X_RelationObjectList(IntfPtr<IQ4X_Object>(object), StoredList(object, true), this));
}

IntfPtr<IOCLObjectEnumerator> TQ4X_Relation_XToManyAssoc::GetObjectEnumerator(IQ4X_Object* object) {
    QS_ASSERT(object, kUnit);
    IntfPtr<StoredObjectList> list = StoredList(object, false);
    // The check for an empty list is needed as well, since TQ4X_RawObjectListEnumerator asserts at
    // least one item.
    if (!list || list->Items.empty()) return NullObjectEnumerator();
    return IntfPtr<IOCLObjectEnumerator>(new TQ4X_RawObjectListEnumerator(std::move(list)));
}

IntfPtr<IOCLValue> TQ4X_Relation_XToManyAssoc::GetOCLValue(IQ4X_Object* object) {
    return Supports<IOCLValue>(MakeObjectList(object).get());
}

IntfPtr<IOCLType> TQ4X_Relation_XToManyAssoc::CreateOCLType() {
    return IntfPtr<IOCLType>(GetOCLTypeFactory()->CreateSetType(Supports<IOCLType>(GetTargetType().get())).get());
}

// The items are copied first, and the copy keeps them alive through detaching and deleting. The
// stored list is emptied in place, so views that still share it show no items. Detaching all items
// before the first deletion means that no item being deleted still points back to the object.
void TQ4X_Relation_XToManyAssoc::RemoveToMany(IQ4X_Object* object, IntfPtr<IInterface>& value) {
    std::vector<IntfPtr<IQ4X_Object>> items;
    if (auto* list = dynamic_cast<StoredObjectList*>(value.get())) {
        items = list->Items;
        list->Items.clear();
    }
    value.reset();
    object->SetInterfaceBasedValue(this, nullptr);
    for (const IntfPtr<IQ4X_Object>& item : items) DetachItem(item.get(), object);
    if (GetCascadeDelete()) DeleteAll(items);
}

// ---- one-to-one

IntfPtr<IQ4X_Property> TQ4X_Relation_OneToOneAssoc::GetOppositeProperty() {
    return IntfPtr<IQ4X_Property>(opposite_.get());
}

// Up to four objects change. With a1-b1 and a2-b2 paired, setting a1 to b2 clears b1's link and
// a2's link, then points b2 to a1 and a1 to b2, leaving b1 and a2 without a partner. A null
// partner just ends the pair.
void TQ4X_Relation_OneToOneAssoc::SetObject(IQ4X_Object* object, IQ4X_Object* partner) {
    QS_ASSERT(object && opposite_, kUnit);
    const IntfPtr<IQ4X_Object> old = GetObject(object);
    if (old.get() == partner) return;
    // The partner may be held only by the link of its old partner, which is cut below.
    const IntfPtr<IQ4X_Object> keep(partner);
    if (old) opposite_->SetRaw(old.get(), nullptr);
    if (partner) {
        const IntfPtr<IQ4X_Object> partnersOld = opposite_->GetObject(partner);
        if (partnersOld && partnersOld.get() != object) SetRaw(partnersOld.get(), nullptr);
        opposite_->SetRaw(partner, object);
    }
    SetRaw(object, partner);
}

void TQ4X_Relation_OneToOneAssoc::DetachFromOpposite(IQ4X_Object* related, IQ4X_Object* object) {
    // The link is cleared only if it still leads to this object, so a newer pairing of the partner
    // is left alone.
    if (opposite_ && opposite_->GetObject(related).get() == object) opposite_->SetRaw(related, nullptr);
}

// ---- many-to-one

void TQ4X_Relation_ManyToOneAssoc::SetOpposite(IntfPtr<TQ4X_Relation_OneToManyAssoc> opposite) {
    opposite_ = std::move(opposite);
}

// The ends refer to each other, so the link has to be cut for both to be freed. Afterwards
// SetObject fails its assertion, while DetachFromOpposite does nothing and objects can still be
// removed.
void TQ4X_Relation_ManyToOneAssoc::ReleaseLinks() { opposite_.reset(); }

IntfPtr<IQ4X_Property> TQ4X_Relation_ManyToOneAssoc::GetOppositeProperty() {
    return IntfPtr<IQ4X_Property>(opposite_.get());
}

IntfPtr<IQ4X_Property_OneToMany> TQ4X_Relation_ManyToOneAssoc::GetOpposite() {
    return IntfPtr<IQ4X_Property_OneToMany>(opposite_.get());
}

// Moves the object between the owners' lists, then records the new owner. Going from owner A to B
// takes it out of A's list, appends it to B's and sets its slot to B; a null owner only takes it
// out. Setting the same owner again returns early, so its place in the list does not change.
void TQ4X_Relation_ManyToOneAssoc::SetObject(IQ4X_Object* object, IQ4X_Object* owner) {
    QS_ASSERT(object && opposite_, kUnit);
    const IntfPtr<IQ4X_Object> old = GetObject(object);
    if (old.get() == owner) return;
    const IntfPtr<IQ4X_Object> keep(owner);
    if (old) opposite_->RemoveRaw(old.get(), object);
    if (owner) opposite_->AddRaw(owner, object);
    SetRaw(object, owner);
}

void TQ4X_Relation_ManyToOneAssoc::DetachFromOpposite(IQ4X_Object* related, IQ4X_Object* object) {
    if (opposite_) opposite_->RemoveRaw(related, object);
}

// ---- one-to-many

void TQ4X_Relation_OneToManyAssoc::SetOpposite(IntfPtr<TQ4X_Relation_ManyToOneAssoc> opposite) {
    opposite_ = std::move(opposite);
}

void TQ4X_Relation_OneToManyAssoc::ReleaseLinks() { opposite_.reset(); }

IntfPtr<IQ4X_Property> TQ4X_Relation_OneToManyAssoc::GetOppositeProperty() {
    return IntfPtr<IQ4X_Property>(opposite_.get());
}

IntfPtr<IQ4X_Property_ManyToOne> TQ4X_Relation_OneToManyAssoc::GetOpposite() {
    return IntfPtr<IQ4X_Property_ManyToOne>(opposite_.get());
}

// An item has one owner at most, so adding it here takes it out of its former owner's list. If it
// is already in this owner's list, AddRaw leaves the list as it is and the same owner is written
// again.
void TQ4X_Relation_OneToManyAssoc::ListAdd(IQ4X_Object* owner, IQ4X_Object* item) {
    QS_ASSERT(owner && item && opposite_, kUnit);
    // The former owner's list may hold the last reference to the item, which RemoveRaw would
    // release before it is added here.
    const IntfPtr<IQ4X_Object> keep(item);
    const IntfPtr<IQ4X_Object> oldOwner = opposite_->GetObject(item);
    if (oldOwner && oldOwner.get() != owner) RemoveRaw(oldOwner.get(), item);
    AddRaw(owner, item);
    opposite_->SetRaw(item, owner);
}

void TQ4X_Relation_OneToManyAssoc::ListRemove(IQ4X_Object* owner, IQ4X_Object* item) {
    QS_ASSERT(owner && item && opposite_, kUnit);
    const IntfPtr<IQ4X_Object> keep(item);
    const IntfPtr<StoredObjectList> list = StoredList(owner, false);
    // The item's link is cleared only if it was in this list; an item of another owner keeps its
    // owner.
    if (list && list->RemoveFirst(item)) opposite_->SetRaw(item, nullptr);
}

void TQ4X_Relation_OneToManyAssoc::ListClear(IQ4X_Object* owner) {
    const IntfPtr<StoredObjectList> list = StoredList(owner, false);
    if (!list) return;
    // The copy keeps the items alive once the list is emptied, and the loop does not depend on the
    // stored list. Items only lose their owner here: unlike RemoveToMany, clearing does not delete
    // them, even with cascade delete.
    const std::vector<IntfPtr<IQ4X_Object>> items = list->Items;
    list->Items.clear();
    for (const IntfPtr<IQ4X_Object>& item : items) DetachItem(item.get(), owner);
}

void TQ4X_Relation_OneToManyAssoc::DetachItem(IQ4X_Object* item, IQ4X_Object* owner) {
    // Checks the owner first, so an item that has meanwhile moved to another owner keeps that
    // link.
    if (opposite_ && opposite_->GetObject(item).get() == owner) opposite_->SetRaw(item, nullptr);
}

// ---- many-to-many

IntfPtr<IQ4X_Property> TQ4X_Relation_ManyToManyAssoc::GetOppositeProperty() {
    return IntfPtr<IQ4X_Property>(opposite_.get());
}

// Each side has its own list: adding b to a puts b into a's list and a into b's. Other links of b
// stay, as an item may have many owners here.
void TQ4X_Relation_ManyToManyAssoc::ListAdd(IQ4X_Object* owner, IQ4X_Object* item) {
    QS_ASSERT(owner && item && opposite_, kUnit);
    const IntfPtr<StoredObjectList> list = StoredList(owner, true);
    // The two lists are changed together, so an item found here already has the owner on its side.
    if (list->Contains(item)) return;
    list->Items.emplace_back(item);
    opposite_->AddRaw(item, owner);
}

void TQ4X_Relation_ManyToManyAssoc::ListRemove(IQ4X_Object* owner, IQ4X_Object* item) {
    QS_ASSERT(owner && item && opposite_, kUnit);
    // Erasing the entry may release the last reference to the item, which is still needed to
    // update its own list.
    const IntfPtr<IQ4X_Object> keep(item);
    const IntfPtr<StoredObjectList> list = StoredList(owner, false);
    if (list && list->RemoveFirst(item)) opposite_->RemoveRaw(item, owner);
}

void TQ4X_Relation_ManyToManyAssoc::ListClear(IQ4X_Object* owner) {
    const IntfPtr<StoredObjectList> list = StoredList(owner, false);
    if (!list) return;
    const std::vector<IntfPtr<IQ4X_Object>> items = list->Items;
    // The list is emptied before the items are detached, so this side already shows no items while
    // the other sides are updated.
    list->Items.clear();
    for (const IntfPtr<IQ4X_Object>& item : items) DetachItem(item.get(), owner);
}

void TQ4X_Relation_ManyToManyAssoc::DetachItem(IQ4X_Object* item, IQ4X_Object* owner) {
    // No check of the owner is needed: RemoveRaw does nothing when the item has no list or the
    // owner is not in it.
    if (opposite_) opposite_->RemoveRaw(item, owner);
}

}  // namespace vessaro
