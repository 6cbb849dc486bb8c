// MakeInterface: a new counted object held by its first reference.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/object.h"

using namespace vessaro;

namespace {

class IProbe : public virtual IInterface {
public:
    virtual std::string Name() const = 0;
};

class TProbe : public TInterfacedObject, public IProbe {
public:
    TProbe(std::string name, bool& deleted) : name_(std::move(name)), deleted_(deleted) {}
    ~TProbe() override { deleted_ = true; }
    std::string Name() const override { return name_; }

private:
    std::string name_;
    // The flag belongs to the test and outlives the probe, so it can still be read once the object
    // is gone.
    bool& deleted_;
};

TEST(MakeInterface, HoldsTheNewObjectUntilTheLastReferenceGoes) {
    bool deleted = false;
    {
        IntfPtr<IProbe> probe = MakeInterface<TProbe>("first", deleted);
        EXPECT_EQ(probe->Name(), "first");
        // A count of 1 shows that probe took over the object's first reference and did not add
        // another.
        EXPECT_EQ(static_cast<TProbe*>(probe.get())->RefCount(), 1);
        IntfPtr<IProbe> second = probe;
        // The object must survive this, since second still refers to it.
        probe.reset();
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

}  // namespace
