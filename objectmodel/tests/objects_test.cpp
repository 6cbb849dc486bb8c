// Objects: the instance chain, values, deletion, instance enumerators and
// the set of all instances.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objectmodel/ocl/ocl_support.h"
#include "objectmodel/tests/model_fixture.h"

namespace vessaro {
namespace {

using testing_support::ErrorOf;

// Drives object instances through their life: created by a type, linked into its instance chain,
// enumerated, read as OCL values and deleted. SetUp gives each test a fresh M::Item with a string
// attribute, and the two helpers share that attribute through the name field. Make writes it on a
// new instance and Names reads it back from an enumerator, so a test can compare the order of
// instances as a plain list of strings. Both helpers need SetUp to have run, since name is empty
// before it.
class Objects : public testing_support::ModelFixture {
protected:
    // The names of what the enumerator yields, from its start.
    std::vector<std::string> Names(IOCLObjectEnumerator* enumerator) {
        // MoveNext comes before each read because an enumerator starts in front of its first
        // object. On return it has been walked to its end.
        std::vector<std::string> names;
        while (enumerator->MoveNext()) names.push_back(name->GetAsString(enumerator->GetCurrentObject().get()));
        return names;
    }
    IntfPtr<IQ4X_Object> Make(const IntfPtr<IQ4X_ObjectType>& type, const std::string& text) {
        IntfPtr<IQ4X_Object> object = type->CreateInstance();
        name->SetAsString(object.get(), text);
        return object;
    }
    void SetUp() override {
        ModelFixture::SetUp();
        item = Type("M::Item");
        // Attribute gives a general property. Its string interface is kept so the helpers can read
        // and write text without asking for it again.
        name = Supports<IQ4X_Property_String>(Attribute(item, "Name", "String").get());
    }

    IntfPtr<IQ4X_ObjectType> item;
    IntfPtr<IQ4X_Property_String> name;
};

TEST_F(Objects, TheChainRunsFromTheNewestAndDeletionUnlinks) {
    const IntfPtr<IQ4X_Object> a = Make(item, "a");
    const IntfPtr<IQ4X_Object> b = Make(item, "b");
    const IntfPtr<IQ4X_Object> c = Make(item, "c");
    // Made in the order a, b, c, so the newest first gives c, b, a.
    EXPECT_EQ(Names(item->GetInstanceEnumerator(false).get()), (std::vector<std::string>{"c", "b", "a"}));
    // Takes an instance out of the middle, so c has to be joined to a.
    b->Delete();
    EXPECT_EQ(Names(item->GetInstanceEnumerator(false).get()), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(item->GetInstanceCount(false), 2);
    // This time the head of the chain goes, and a must become the first instance.
    c->Delete();
    EXPECT_EQ(item->GetFirstInstance().get(), a.get());
    EXPECT_EQ(b->GetDeletionState(), kObjectDeleted);
    // Deleting an already deleted object changes nothing: the count below is 1 for a, not 0.
    b->Delete();
    EXPECT_EQ(item->GetInstanceCount(false), 1);
    // The reference held here keeps the deleted object readable, and it still knows its type.
    EXPECT_EQ(b->GetObjectType().get(), item.get());
    EXPECT_EQ(name->GetAsString(b.get()), "");  // the string went with the deletion
}

TEST_F(Objects, AValueIsStoredOncePerRelation) {
    const IntfPtr<IQ4X_Property> size = Attribute(item, "Size", "Integer");
    const IntfPtr<IQ4X_Object> object = item->CreateInstance();
    // The start value 7 shows that a failed read leaves the caller's variable as it was.
    std::int32_t value = 7;
    EXPECT_FALSE(object->GetIntegerBasedValue(size.get(), value));
    EXPECT_EQ(value, 7);
    object->SetIntegerBasedValue(size.get(), 1);
    // The second write replaces the first instead of adding to it.
    object->SetIntegerBasedValue(size.get(), 2);
    EXPECT_TRUE(object->GetIntegerBasedValue(size.get(), value));
    EXPECT_EQ(value, 2);
}

TEST_F(Objects, EnumeratorsWalkOwnInstancesThenSubtypes) {
    const IntfPtr<IQ4X_ObjectType> s3 = Type("M::S3");
    // S1 and S2 never get an instance, so the walk must pass over empty subtypes to reach S3.
    for (const char* sub : {"S1", "S2", "S3"}) item->AddSubType(sub, true);
    Make(item, "own");
    Make(s3, "x");
    Make(s3, "y");
    const IntfPtr<IOCLObjectEnumerator> all = item->GetInstanceEnumerator(true);
    EXPECT_EQ(ErrorOf([&] { all->GetCurrentObject(); }),
              "Enumerator is in Reset state, Current is undefined.\r\nContext: IQ4X_ObjectType (with subtypes) "
              "enumerator");
    // M::Item's own instance leads, then those of S3 with the newest first: y before x.
    EXPECT_EQ(Names(all.get()), (std::vector<std::string>{"own", "y", "x"}));
    all->Reset();
    EXPECT_EQ(Names(all.get()).size(), 3u);

    const IntfPtr<IOCLObjectEnumerator> own = s3->GetInstanceEnumerator(false);
    EXPECT_EQ(ErrorOf([&] { own->GetCurrent(); }),
              "Enumerator is in Reset state, Current is undefined.\r\nContext: IQ4X_ObjectType enumerator");
    EXPECT_EQ(Names(own.get()).size(), 2u);
    ASSERT_TRUE(own->MoveNext());  // after the end it starts again
    EXPECT_EQ(name->GetAsString(own->GetCurrentObject().get()), "y");
}

TEST_F(Objects, TheSetOfAllInstancesIsReadLive) {
    models->CompleteModels();  // the display names come from "Name"
    // Taken while the type has no instances. The same value must show the two made later.
    const IntfPtr<IOCLValue> all = item->GetAllInstances();
    const IntfPtr<IOCLSetValue> set = Supports<IOCLSetValue>(all.get());
    EXPECT_EQ(all->AsString(), "Set()");
    Make(item, "a");
    Make(item, "b");
    EXPECT_EQ(set->GetCount(), 2);
    EXPECT_EQ(all->AsString(), "Set(b, a)");
    EXPECT_EQ(all->GetType()->GetName(), "Set(M::Item)");
    EXPECT_EQ(ErrorOf([&] { all->IsEqualTo(all.get()); }),
              "Not implemented yet: TQ4X_ObjectType_OCLSetWrapper.IsEqualTo");
}

TEST_F(Objects, AnObjectIsAnOCLValue) {
    const IntfPtr<IQ4X_Object> a = Make(item, "a");
    const IntfPtr<IOCLValue> value = Supports<IOCLValue>(a.get());
    EXPECT_EQ(value->GetType().get(), Supports<IOCLType>(item.get()).get());
    EXPECT_EQ(ErrorOf([&] { value->IsEqualTo(value.get()); }), "Not implemented yet: TQ4X_Object.IsEqualTo");
    EXPECT_EQ(ErrorOf([&] { value->IsNotEqualTo(value.get()); }), "Not implemented yet: TQ4X_Object.IsNotEqualTo");
}

TEST_F(Objects, DeleteAllInstancesDeletesAllWhenACascadeTakesTheNext) {
    // Each instance deletes the next older one by cascade.
    IntfPtr<IQ4X_Property> next;
    // The true flag stands on the Next end and false on Previous, so deletion passes from an
    // object to its Next and not back.
    Associate(item, "Next", "0..1", true, item, "Previous", "0..1", false, &next);
    const IntfPtr<IQ4X_Property_OneToOne> link = Supports<IQ4X_Property_OneToOne>(next.get());
    const IntfPtr<IQ4X_Object> a = Make(item, "a");
    const IntfPtr<IQ4X_Object> b = Make(item, "b");
    const IntfPtr<IQ4X_Object> c = Make(item, "c");
    const IntfPtr<IQ4X_Object> d = Make(item, "d");
    // Only d is linked. The chain runs d, c, b, a, so deleting d also takes c, the very instance a
    // plain walk would visit next.
    link->SetObject(d.get(), c.get());
    item->DeleteAllInstances(false);
    EXPECT_EQ(item->GetInstanceCount(false), 0);
    EXPECT_FALSE(item->GetFirstInstance());
    for (const IntfPtr<IQ4X_Object>& object : {a, b, c, d}) {
        EXPECT_EQ(object->GetDeletionState(), kObjectDeleted);
        // A deleted object must not keep pointing into the chain.
        EXPECT_FALSE(object->GetNext());
    }
    EXPECT_EQ(models->GetUniversePopulation(), 0);
}

}  // namespace
}  // namespace vessaro
