// Associations: both ends stay in step through every change, deletion
// detaches or cascades, and the ends' enumerators, lists and OCL faces.

#include <gtest/gtest.h>

#include "objectmodel/tests/model_fixture.h"

namespace vessaro {
namespace {

using testing_support::ErrorOf;

// Holds one parent and child association at a time. Each ParentAndChildren call replaces the four
// members, so a test that calls it twice works on the latest pair from then on.
class Associations : public testing_support::ModelFixture {
protected:
    // Parent "Children" 0..* (cascade as given) to Child "Parent" 1.
    void ParentAndChildren(bool cascade, const std::string& suffix = "") {
        parent = Type("M::Parent" + suffix);
        child = Type("M::Child" + suffix);
        IntfPtr<IQ4X_Property> a, b;
        Associate(parent, "Children", "0..*", cascade, child, "Parent", "1", false, &a, &b);
        // Supports gives null if the end was made as another kind, so these two lines also check
        // that "0..*" against "1" yields a one-to-many and a many-to-one end.
        children = Supports<IQ4X_Property_OneToMany>(a.get());
        owner = Supports<IQ4X_Property_ManyToOne>(b.get());
        // ASSERT_TRUE returns from the function it stands in, so this helper has to stay void.
        ASSERT_TRUE(children && owner);
    }
    int CountOf(IQ4X_Object* object) { return children->GetObjects(object)->GetCount(); }

    IntfPtr<IQ4X_ObjectType> parent, child;
    IntfPtr<IQ4X_Property_OneToMany> children;
    IntfPtr<IQ4X_Property_ManyToOne> owner;
};

// The kind of an end depends on both multiplicities: its own says how many objects it leads to,
// the opposite one how many lead back. In the second row an A has at most one B ("?") while a B
// has many As, so A's end is many-to-one.
TEST_F(Associations, EndsAreChosenByMultiplicity) {
    struct Row {
        const char* mA;
        const char* mB;
        const char* interfaceA;
        const char* interfaceB;
    };
    // The rows cover the four pairings of one and many. The lower bounds vary between 0 and 1 as
    // well, and do not affect the interface chosen.
    const Row rows[] = {
        {"0..1", "1", "IQ4X_Property_OneToOne", "IQ4X_Property_OneToOne"},
        {"?", "0..*", "IQ4X_Property_ManyToOne", "IQ4X_Property_OneToMany"},
        {"1..*", "1", "IQ4X_Property_OneToMany", "IQ4X_Property_ManyToOne"},
        {"0..*", "1..*", "IQ4X_Property_ManyToMany", "IQ4X_Property_ManyToMany"},
    };
    int n = 0;
    for (const Row& row : rows) {
        // The rows share the types A and B, so each needs its own property names: To0 and From0,
        // then To1 and From1.
        const std::string suffix = std::to_string(n++);
        IntfPtr<IQ4X_Property> a, b;
        Associate(Type("M::A"), "To" + suffix, row.mA, false, Type("M::B"), "From" + suffix, row.mB, false, &a, &b);
        const IntfPtr<IQ4X_DelphiRelationInfo> info = a->GetPropertyType()->GetDelphiRelationInfo();
        EXPECT_EQ(info->GetPropertyInterfaceName(a.get()), row.interfaceA) << row.mA;
        EXPECT_EQ(info->GetPropertyInterfaceName(b.get()), row.interfaceB) << row.mB;
        EXPECT_EQ(a->GetOppositeProperty().get(), b.get());
        EXPECT_EQ(Supports<IQ4X_Property_Objects>(a.get())->GetTargetType().get(), Type("M::B").get());
    }
    // An upper limit other than one or many is refused, and the message has to repeat the text
    // given.
    EXPECT_NE(ErrorOf([] { MultiplicityCode("2"); }).find("Unknown/unsupported relation multiplicity: 2"),
              std::string::npos);
}

TEST_F(Associations, OneToOneKeepsBothSidesAndClearsOldPartners) {
    IntfPtr<IQ4X_Property> a, b;
    Associate(Type("M::Person"), "Passport", "0..1", false, Type("M::Passport"), "Holder", "0..1", false, &a, &b);
    const IntfPtr<IQ4X_Property_OneToOne> passport = Supports<IQ4X_Property_OneToOne>(a.get());
    const IntfPtr<IQ4X_Property_OneToOne> holder = Supports<IQ4X_Property_OneToOne>(b.get());
    const IntfPtr<IQ4X_Object> p = Type("M::Person")->CreateInstance();
    const IntfPtr<IQ4X_Object> q = Type("M::Person")->CreateInstance();
    const IntfPtr<IQ4X_Object> x = Type("M::Passport")->CreateInstance();
    const IntfPtr<IQ4X_Object> y = Type("M::Passport")->CreateInstance();
    // Only the passport end is written in this test. What the holder end answers comes from the
    // relation keeping both in step.
    passport->SetObject(p.get(), x.get());
    EXPECT_EQ(holder->GetObject(x.get()).get(), p.get());
    // Replacing x by y has to touch three objects: p gets y, y gets p, and x loses its holder.
    passport->SetObject(p.get(), y.get());
    EXPECT_FALSE(holder->GetObject(x.get()));
    EXPECT_EQ(holder->GetObject(y.get()).get(), p.get());
    passport->SetObject(q.get(), y.get());  // y leaves p
    EXPECT_FALSE(passport->GetObject(p.get()));
    EXPECT_EQ(holder->GetObject(y.get()).get(), q.get());
    // A one-to-one end has a fixed upper bound of 1, so setting 2 raises an error whose text
    // contains "<>1".
    EXPECT_EQ(ErrorOf([&] { Supports<IQ4X_Property>(passport.get())->SetUpperbound(2); }).find("<>1") !=
                  std::string::npos,
              true);
}

// Works from the child's side: setting or clearing the owner must also update the parents' lists.
TEST_F(Associations, ManyToOneMovesTheChildBetweenLists) {
    ParentAndChildren(false);
    const IntfPtr<IQ4X_Object> p1 = parent->CreateInstance();
    const IntfPtr<IQ4X_Object> p2 = parent->CreateInstance();
    const IntfPtr<IQ4X_Object> c = child->CreateInstance();
    owner->SetObject(c.get(), p1.get());
    EXPECT_EQ(CountOf(p1.get()), 1);
    // The child is not cleared first, so the setter itself has to take it out of the list of p1.
    owner->SetObject(c.get(), p2.get());
    EXPECT_EQ(CountOf(p1.get()), 0);
    EXPECT_EQ(children->GetObjects(p2.get())->GetItem(0).get(), c.get());
    owner->ClearObject(c.get());
    EXPECT_EQ(CountOf(p2.get()), 0);
    EXPECT_FALSE(owner->GetObject(c.get()));
}

TEST_F(Associations, OneToManyAddTakesTheChildFromItsOldOwnerAndNeverListsTwice) {
    ParentAndChildren(false);
    const IntfPtr<IQ4X_Object> p1 = parent->CreateInstance();
    const IntfPtr<IQ4X_Object> p2 = parent->CreateInstance();
    const IntfPtr<IQ4X_Object> c = child->CreateInstance();
    children->GetObjects(p1.get())->Add(c.get());
    // Adding a child again to the list that already has it changes nothing, so the count stays 1.
    children->GetObjects(p1.get())->Add(c.get());
    EXPECT_EQ(CountOf(p1.get()), 1);
    // Adding to p2 moves the child: it leaves p1's list, and its single owner becomes p2.
    children->GetObjects(p2.get())->Add(c.get());
    EXPECT_EQ(CountOf(p1.get()), 0);
    EXPECT_EQ(CountOf(p2.get()), 1);
    EXPECT_EQ(owner->GetObject(c.get()).get(), p2.get());
    children->GetObjects(p1.get())->Remove(c.get());  // not listed there: the back link stays
    EXPECT_EQ(owner->GetObject(c.get()).get(), p2.get());
    children->GetObjects(p2.get())->Remove(c.get());
    EXPECT_FALSE(owner->GetObject(c.get()));
    // Puts the child back in a list, so that Clear has a back link to remove.
    children->GetObjects(p1.get())->Add(c.get());
    children->GetObjects(p1.get())->Clear();
    EXPECT_FALSE(owner->GetObject(c.get()));
}

TEST_F(Associations, DeletingAParentCascadesOrDetaches) {
    for (const bool cascade : {true, false}) {
        SCOPED_TRACE(cascade);
        // The suffix gives the cascading round its own types, so the second round neither declares
        // the association twice on one type nor counts the first round's children.
        ParentAndChildren(cascade, cascade ? "Cascading" : "");
        const IntfPtr<IQ4X_Object> p = parent->CreateInstance();
        const IntfPtr<IQ4X_Object> c1 = child->CreateInstance();
        const IntfPtr<IQ4X_Object> c2 = child->CreateInstance();
        children->GetObjects(p.get())->Add(c1.get());
        children->GetObjects(p.get())->Add(c2.get());
        p->Delete();
        // The local pointer keeps p readable after its deletion, and its list must be empty
        // whether the children were deleted or only detached.
        EXPECT_EQ(CountOf(p.get()), 0);
        EXPECT_FALSE(owner->GetObject(c1.get()));
        // Checks c1 alone. The instance count on the next line covers c2: 0 after a cascade, 2
        // otherwise.
        EXPECT_EQ(c1->GetDeletionState(), cascade ? kObjectDeleted : kObjectLive);
        EXPECT_EQ(child->GetInstanceCount(false), cascade ? 0 : 2);
        // Removes the two children that survive the round without cascade.
        child->DeleteAllInstances(false);
    }
}

TEST_F(Associations, DeletingAChildLeavesItsParentsList) {
    // The cascade runs from parent to child only. The child's Parent end is declared without it,
    // so deleting the child leaves the parent live.
    ParentAndChildren(true);
    const IntfPtr<IQ4X_Object> p = parent->CreateInstance();
    const IntfPtr<IQ4X_Object> c = child->CreateInstance();
    owner->SetObject(c.get(), p.get());
    c->Delete();
    EXPECT_EQ(CountOf(p.get()), 0);
    EXPECT_EQ(p->GetDeletionState(), kObjectLive);
}

// Each end cascades to the other, so deleting x deletes y, whose own cascade leads back to x. The
// deletion has to end there and not go round in a circle.
TEST_F(Associations, OneToOneCascadingBothWaysDeletesEachOnce) {
    IntfPtr<IQ4X_Property> a;
    Associate(Type("M::A"), "B", "1", true, Type("M::B"), "A", "1", true, &a);
    const IntfPtr<IQ4X_Object> x = Type("M::A")->CreateInstance();
    const IntfPtr<IQ4X_Object> y = Type("M::B")->CreateInstance();
    Supports<IQ4X_Property_OneToOne>(a.get())->SetObject(x.get(), y.get());
    x->Delete();
    EXPECT_EQ(y->GetDeletionState(), kObjectDeleted);
    // Two objects were made, so a population of 0 shows that both were removed.
    EXPECT_EQ(models->GetUniversePopulation(), 0);
}

TEST_F(Associations, AManyToManyOwnerIsDetachedOnDelete) {
    for (const bool cascade : {false, true}) {
        SCOPED_TRACE(cascade);
        IntfPtr<IQ4X_Property> a, b;
        // Both rounds use the types Tag and Thing, so the property names differ instead: Items and
        // Tags, then ItemsC and TagsC.
        const std::string suffix = cascade ? "C" : "";
        Associate(Type("M::Tag"), "Items" + suffix, "0..*", cascade, Type("M::Thing"), "Tags" + suffix, "0..*", false,
                  &a, &b);
        const IntfPtr<IQ4X_Property_ManyToMany> items = Supports<IQ4X_Property_ManyToMany>(a.get());
        const IntfPtr<IQ4X_Property_ManyToMany> tags = Supports<IQ4X_Property_ManyToMany>(b.get());
        const IntfPtr<IQ4X_Object> tag = Type("M::Tag")->CreateInstance();
        const IntfPtr<IQ4X_Object> thing = Type("M::Thing")->CreateInstance();
        items->GetObjects(tag.get())->Add(thing.get());
        // The second add of the same pair must not list the tag twice on the thing's side.
        items->GetObjects(tag.get())->Add(thing.get());
        EXPECT_EQ(tags->GetObjects(thing.get())->GetCount(), 1);
        tag->Delete();
        EXPECT_EQ(tags->GetObjects(thing.get())->GetCount(), 0);
        // With cascade the things go with the tag, even though a thing may carry several tags.
        EXPECT_EQ(thing->GetDeletionState(), cascade ? kObjectDeleted : kObjectLive);
        EXPECT_EQ(Type("M::Tag")->GetInstanceCount(false), 0);
        // The thing of the first round is still live, so the models are emptied before the next
        // round.
        models->DeleteAllInstances();
    }
}

TEST_F(Associations, EnumeratorsListsAndOCLFaces) {
    ParentAndChildren(false);
    const IntfPtr<IQ4X_Object> p = parent->CreateInstance();
    // Taken while the list is empty, which gives the enumerator its own error text about having
    // nothing to enumerate.
    const IntfPtr<IOCLObjectEnumerator> none = children->GetObjectEnumerator(p.get());
    EXPECT_FALSE(none->MoveNext());
    EXPECT_EQ(ErrorOf([&] { none->GetCurrentObject(); }),
              "No current object in enumerator. (In fact no objects to enumerate at all.)");
    const IntfPtr<IQ4X_Object> c = child->CreateInstance();
    children->GetObjects(p.get())->Add(c.get());
    const IntfPtr<IOCLObjectEnumerator> raw = children->GetObjectEnumerator(p.get());
    // A list enumerator starts before its first element, so reading it needs a successful
    // MoveNext. Before the first and after the last element it raises different errors.
    EXPECT_EQ(ErrorOf([&] { raw->GetCurrent(); }),
              "Enumerator is in Reset state, Current is undefined.\r\nContext: Enumerator on relation");
    ASSERT_TRUE(raw->MoveNext());
    EXPECT_EQ(raw->GetCurrentObject().get(), c.get());
    EXPECT_FALSE(raw->MoveNext());
    EXPECT_EQ(ErrorOf([&] { raw->GetCurrent(); }),
              "Unable to get current item on enumerator, is after all elements.\r\nContext: Enumerator on relation");
    // The to-one end also offers an enumerator, which yields its single object once and has a
    // shorter error text.
    const IntfPtr<IOCLObjectEnumerator> single = owner->GetObjectEnumerator(c.get());
    EXPECT_EQ(ErrorOf([&] { single->GetCurrent(); }), "No current object in enumerator");
    ASSERT_TRUE(single->MoveNext());
    EXPECT_EQ(single->GetCurrentObject().get(), p.get());
    EXPECT_FALSE(single->MoveNext());

    // A to-many end has a set of the target type as its OCL type, a to-one end the target type
    // itself.
    EXPECT_EQ(children->GetOCLType()->GetName(), "Set(M::Child)");
    EXPECT_EQ(owner->GetOCLType()->GetName(), "M::Parent");
    const IntfPtr<IOCLValue> list = children->GetOCLValue(p.get());
    EXPECT_EQ(list->GetType()->GetName(), "Set(M::Child)");
    const IntfPtr<IOCLEnumerator> values = Supports<IOCLCollectionValue>(list.get())->GetEnumerator();
    // An enumerator reached through the OCL value adds the owning object type to the context of
    // its errors.
    EXPECT_EQ(ErrorOf([&] { values->GetCurrent(); }),
              "Enumerator is in Reset state, Current is undefined.\r\nContext: Enumerator on relation on object type: "
              "M::Parent");
    // Comparing the collection value asserts, even against itself.
    EXPECT_THROW(list->IsEqualTo(list.get()), EAssertionFailed);
    // The OCL value of a to-one end is the object itself under another interface, not a wrapper,
    // so the pointers are equal.
    EXPECT_EQ(owner->GetOCLValue(c.get()).get(), Supports<IOCLValue>(p.get()).get());
}

}  // namespace
}  // namespace vessaro
