#pragma once
// The four kinds of association end (one-to-one, many-to-one, one-to-many,
// many-to-many). Every change made through one end is mirrored on the
// opposite end, so both stay in step; deleting an owner detaches it from
// its partners and deletes them where the end says so (cascade).

#include <cstdint>
#include <string>
#include <vector>

#include "objectmodel/relations.h"

namespace vessaro {

// The objects a to-many end holds for one owner, in insertion order, each once.
class StoredObjectList final : public TInterfacedObject {
public:
    std::vector<IntfPtr<IQ4X_Object>> Items;
    bool Contains(IQ4X_Object* object) const;
    // False when the object was not listed.
    bool RemoveFirst(IQ4X_Object* object);
};

class TQ4X_Relation_AssocBase : public TQ4X_Relation_Base,
                                public virtual IQ4X_InterfaceBasedRelation_Internal,
                                public virtual IQ4X_Property_Objects,
                                public virtual RelationLinksInternal {
public:
    TQ4X_Relation_AssocBase(std::string name, IntfPtr<IQ4X_PropertyType> type, bool cascadeDelete,
                            IntfPtr<IQ4X_ObjectType> targetType);
    std::uint8_t GetValueKind() override { return kInterfaceBasedValue; }
    IntfPtr<IQ4X_ObjectType> GetTargetType() override { return targetType_; }
    virtual std::string ClassName() = 0;

protected:
    IntfPtr<IInterface> RawValue(IQ4X_Object* object);

private:
    IntfPtr<IQ4X_ObjectType> targetType_;
};

class TQ4X_Relation_XToOneAssoc : public TQ4X_Relation_AssocBase, public virtual IQ4X_XtoOneRelation_Internal {
public:
    using TQ4X_Relation_AssocBase::TQ4X_Relation_AssocBase;
    bool GetIsToMany() override { return false; }
    std::int32_t GetUpperbound() override { return 1; }
    // Anything but 1 is an internal error.
    void SetUpperbound(std::int32_t n) override;
    void SetRaw(IQ4X_Object* object, IQ4X_Object* value) override;
    IntfPtr<IQ4X_Object> RawObject(IQ4X_Object* object);
    IntfPtr<IOCLObjectEnumerator> GetObjectEnumerator(IQ4X_Object* object) override;
    IntfPtr<IOCLValue> GetOCLValue(IQ4X_Object* object) override;

protected:
    IntfPtr<IOCLType> CreateOCLType() override;
    // Clears the owner's value and, by the end's kind, the opposite's back
    // link; then the cascade.
    void RemoveToOne(IQ4X_Object* object, IntfPtr<IInterface>& value);
    virtual void DetachFromOpposite(IQ4X_Object* related, IQ4X_Object* object) = 0;
};

class TQ4X_Relation_XToManyAssoc : public TQ4X_Relation_AssocBase, public virtual IQ4X_XtoManyRelation_Internal {
public:
    using TQ4X_Relation_AssocBase::TQ4X_Relation_AssocBase;
    bool GetIsToMany() override { return true; }
    std::int32_t GetUpperbound() override { return upperBound_; }
    void SetUpperbound(std::int32_t n) override { upperBound_ = n; }
    // An object is listed once: adding it again changes nothing.
    void AddRaw(IQ4X_Object* object, IQ4X_Object* item) override;
    void RemoveRaw(IQ4X_Object* object, IQ4X_Object* item) override;
    // The owner's stored list; made and stored when asked to and missing.
    IntfPtr<StoredObjectList> StoredList(IQ4X_Object* object, bool make);
    IntfPtr<IQ4X_ObjectList> MakeObjectList(IQ4X_Object* object);
    IntfPtr<IOCLObjectEnumerator> GetObjectEnumerator(IQ4X_Object* object) override;
    IntfPtr<IOCLValue> GetOCLValue(IQ4X_Object* object) override;

    // What an object list of this end does.
    virtual void ListAdd(IQ4X_Object* owner, IQ4X_Object* item) = 0;
    virtual void ListRemove(IQ4X_Object* owner, IQ4X_Object* item) = 0;
    virtual void ListClear(IQ4X_Object* owner) = 0;

protected:
    IntfPtr<IOCLType> CreateOCLType() override;
    // Detaches every listed object (through DetachItem), empties the list and
    // clears the value, then deletes the detached objects when the end
    // cascades; a walk over a copy, so deletions cannot disturb it.
    void RemoveToMany(IQ4X_Object* object, IntfPtr<IInterface>& value);
    virtual void DetachItem(IQ4X_Object* item, IQ4X_Object* owner) = 0;

private:
    std::int32_t upperBound_ = 0;
};

class TQ4X_Relation_OneToManyAssoc;
class TQ4X_Relation_ManyToOneAssoc;

class TQ4X_Relation_OneToOneAssoc final : public TQ4X_Relation_XToOneAssoc, public virtual IQ4X_Property_OneToOne {
public:
    using TQ4X_Relation_XToOneAssoc::TQ4X_Relation_XToOneAssoc;
    std::string ClassName() override { return "TQ4X_Relation_OneToOneAssoc"; }
    void SetOpposite(IntfPtr<TQ4X_Relation_OneToOneAssoc> opposite) { opposite_ = std::move(opposite); }
    IntfPtr<IQ4X_Property> GetOppositeProperty() override;
    IntfPtr<IQ4X_Object> GetObject(IQ4X_Object* object) override { return RawObject(object); }
    // The new partner's old partner and the object's old partner both end
    // up without a partner.
    void SetObject(IQ4X_Object* object, IQ4X_Object* partner) override;
    void RemoveInterfaceBasedValue(IQ4X_Object* object, IntfPtr<IInterface>& value) override {
        RemoveToOne(object, value);
    }
    void ReleaseLinks() override { opposite_.reset(); }

protected:
    void DetachFromOpposite(IQ4X_Object* related, IQ4X_Object* object) override;

private:
    IntfPtr<TQ4X_Relation_OneToOneAssoc> opposite_;
};

class TQ4X_Relation_ManyToOneAssoc final : public TQ4X_Relation_XToOneAssoc, public virtual IQ4X_Property_ManyToOne {
public:
    using TQ4X_Relation_XToOneAssoc::TQ4X_Relation_XToOneAssoc;
    std::string ClassName() override { return "TQ4X_Relation_ManyToOneAssoc"; }
    void SetOpposite(IntfPtr<TQ4X_Relation_OneToManyAssoc> opposite);
    IntfPtr<IQ4X_Property> GetOppositeProperty() override;
    IntfPtr<IQ4X_Property_OneToMany> GetOpposite() override;
    IntfPtr<IQ4X_Object> GetObject(IQ4X_Object* object) override { return RawObject(object); }
    // Moves the object from its old owner's list to the new owner's.
    void SetObject(IQ4X_Object* object, IQ4X_Object* owner) override;
    void ClearObject(IQ4X_Object* object) override { SetObject(object, nullptr); }
    void RemoveInterfaceBasedValue(IQ4X_Object* object, IntfPtr<IInterface>& value) override {
        RemoveToOne(object, value);
    }
    void ReleaseLinks() override;

protected:
    void DetachFromOpposite(IQ4X_Object* related, IQ4X_Object* object) override;

private:
    IntfPtr<TQ4X_Relation_OneToManyAssoc> opposite_;
};

class TQ4X_Relation_OneToManyAssoc final : public TQ4X_Relation_XToManyAssoc, public virtual IQ4X_Property_OneToMany {
public:
    using TQ4X_Relation_XToManyAssoc::TQ4X_Relation_XToManyAssoc;
    std::string ClassName() override { return "TQ4X_Relation_OneToManyAssoc"; }
    void SetOpposite(IntfPtr<TQ4X_Relation_ManyToOneAssoc> opposite);
    IntfPtr<IQ4X_Property> GetOppositeProperty() override;
    IntfPtr<IQ4X_Property_ManyToOne> GetOpposite() override;
    IntfPtr<IQ4X_ObjectList> GetObjects(IQ4X_Object* object) override { return MakeObjectList(object); }
    void RemoveInterfaceBasedValue(IQ4X_Object* object, IntfPtr<IInterface>& value) override {
        RemoveToMany(object, value);
    }
    // Takes the item from its old owner's list.
    void ListAdd(IQ4X_Object* owner, IQ4X_Object* item) override;
    // Clears the item's back link only when it was listed.
    void ListRemove(IQ4X_Object* owner, IQ4X_Object* item) override;
    void ListClear(IQ4X_Object* owner) override;
    void ReleaseLinks() override;

protected:
    void DetachItem(IQ4X_Object* item, IQ4X_Object* owner) override;

private:
    IntfPtr<TQ4X_Relation_ManyToOneAssoc> opposite_;
};

class TQ4X_Relation_ManyToManyAssoc final : public TQ4X_Relation_XToManyAssoc,
                                            public virtual IQ4X_Property_ManyToMany {
public:
    using TQ4X_Relation_XToManyAssoc::TQ4X_Relation_XToManyAssoc;
    std::string ClassName() override { return "TQ4X_Relation_ManyToManyAssoc"; }
    void SetOpposite(IntfPtr<TQ4X_Relation_ManyToManyAssoc> opposite) { opposite_ = std::move(opposite); }
    IntfPtr<IQ4X_Property> GetOppositeProperty() override;
    IntfPtr<IQ4X_ObjectList> GetObjects(IQ4X_Object* object) override { return MakeObjectList(object); }
    void RemoveInterfaceBasedValue(IQ4X_Object* object, IntfPtr<IInterface>& value) override {
        RemoveToMany(object, value);
    }
    void ListAdd(IQ4X_Object* owner, IQ4X_Object* item) override;
    void ListRemove(IQ4X_Object* owner, IQ4X_Object* item) override;
    void ListClear(IQ4X_Object* owner) override;
    void ReleaseLinks() override { opposite_.reset(); }

protected:
    void DetachItem(IQ4X_Object* item, IQ4X_Object* owner) override;

private:
    IntfPtr<TQ4X_Relation_ManyToManyAssoc> opposite_;
};

}  // namespace vessaro
