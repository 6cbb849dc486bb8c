/*
 * Declares the list handed out for a to-many end and the enumerators used for to-one and to-many
 * ends. The list shares its storage with the owner, so a change made through the end shows in
 * lists and enumerators already handed out. Which enumerator is used depends on the content: a
 * shared empty one, one for a single object, or one that walks a stored list by index.
 */
#pragma once
// The object list of a to-many end over one owner's stored list (an OCL Set
// value too), and the enumerators of association ends.

#include <cstdint>
#include <string>

#include "objectmodel/object_model_interfaces.h"

namespace vessaro {

class StoredObjectList;
class TQ4X_Relation_XToManyAssoc;

// Being a set, it relies on the end to refuse duplicates when adding; it does not check for them
// itself.
class TQ4X_RelationObjectList final : public TInterfacedObject,
                                      public virtual IQ4X_ObjectList,
                                      public virtual IOCLSetValue {
public:
    TQ4X_RelationObjectList(IntfPtr<IQ4X_Object> owner, IntfPtr<StoredObjectList> list,
                            TQ4X_Relation_XToManyAssoc* end);
    ~TQ4X_RelationObjectList() override;

    int GetCount() override;
    IntfPtr<IQ4X_Object> GetItem(int index) override;
    void Add(IQ4X_Object* object) override;
    void Remove(IQ4X_Object* object) override;
    void Clear() override;

    bool IsVoid() override { return false; }
    IntfPtr<IOCLType> GetType() override;
    std::string AsString() override;
    IntfPtr<IOCLValue> IsEqualTo(IOCLValue* other) override;
    IntfPtr<IOCLValue> IsNotEqualTo(IOCLValue* other) override;
    std::uint8_t GetCollectionKind() override { return kOCLSet; }
    IntfPtr<IOCLEnumerator> GetEnumerator() override;

private:
    // Keeps the owner alive while the list is in use, as changes are made in its name.
    IntfPtr<IQ4X_Object> owner_;
    IntfPtr<StoredObjectList> list_;
    // Keeps the end alive for as long as end_, the uncounted pointer to the same object with the
    // type needed for the ListAdd family, is used.
    IntfPtr<IQ4X_Property> endReference_;
    TQ4X_Relation_XToManyAssoc* end_;
};

class TQ4X_SingleObjectEnumerator final : public TInterfacedObject, public virtual IOCLObjectEnumerator {
public:
    explicit TQ4X_SingleObjectEnumerator(IntfPtr<IQ4X_Object> object) : object_(std::move(object)) {}
    IntfPtr<IOCLValue> GetCurrent() override;
    bool MoveNext() override;
    void Reset() override { position_ = 0; }
    IntfPtr<IQ4X_Object> GetCurrentObject() override;

private:
    IntfPtr<IQ4X_Object> object_;
    std::uint8_t position_ = 0;  // 0 reset, 1 on the object, 2 past it
};

// Has no state, which is why a single instance can serve all callers at once.
class TQ4X_NullObjectEnumerator final : public TInterfacedObject, public virtual IOCLObjectEnumerator {
public:
    IntfPtr<IOCLValue> GetCurrent() override;
    bool MoveNext() override { return false; }
    void Reset() override {}
    IntfPtr<IQ4X_Object> GetCurrentObject() override;
};
// The one shared null enumerator.
IntfPtr<IOCLObjectEnumerator> NullObjectEnumerator();

class TQ4X_RawObjectListEnumerator final : public TInterfacedObject, public virtual IOCLObjectEnumerator {
public:
    explicit TQ4X_RawObjectListEnumerator(IntfPtr<StoredObjectList> list);
    ~TQ4X_RawObjectListEnumerator() override;
    IntfPtr<IOCLValue> GetCurrent() override;
    bool MoveNext() override;
    void Reset() override { index_ = -1; }
    IntfPtr<IQ4X_Object> GetCurrentObject() override;

private:
    // The stored list itself, not a copy. Removing the current item moves the next one into its
    // place, and the following MoveNext then skips it: on A in {A, B}, removing A puts B at index
    // 0 while MoveNext goes to 1, the end.
    IntfPtr<StoredObjectList> list_;
    // -1 is the place before the first object; MoveNext must be called once to reach index 0.
    int index_ = -1;
};

class TQ4X_RelationObjectListEnumerator final : public TInterfacedObject, public virtual IOCLEnumerator {
public:
    TQ4X_RelationObjectListEnumerator(IntfPtr<IQ4X_ObjectList> list, std::string context)
        : list_(std::move(list)), context_(std::move(context)) {}
    IntfPtr<IOCLValue> GetCurrent() override;
    bool MoveNext() override { return ++index_ < list_->GetCount(); }
    void Reset() override { index_ = -1; }

private:
    IntfPtr<IQ4X_ObjectList> list_;
    // Names the relation's object type in the errors raised for reads outside the list.
    std::string context_;
    int index_ = -1;
};

}  // namespace vessaro
