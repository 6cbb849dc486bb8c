/*
 * Exercises the standard component factory on its own, without a registry: entries are registered
 * under a category path and a name, and a component carrying the same pair is used to ask for the
 * instance. The fixture supplies such components from a private category tree, so that the lookup
 * key comes from a real component. Covered are matching, the three kinds of entry (instance,
 * function, method), the failures, and the list of registrations that carry information.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/base/errors.h"
#include "framework/components/component_factory.h"
#include "framework/components/component_registry.h"

using namespace vessaro;

namespace {

class TThing : public TInterfacedObject {};

IntfPtr<IInterface> NewThing() { return IntfPtr<IInterface>(new TThing); }

// Components to look up, in a category tree of their own.
class ComponentFactory : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the tree is taken apart while the fixture still
    // holds its root.
    ~ComponentFactory() override { root->DeepRelease(); }

    // Adds a component without a source package, making missing category levels on the way. The
    // vector keeps a reference, so the returned raw pointer stays valid until the fixture ends,
    // even when the vector grows.
    IQ4XComponent* Component(const std::string& category, const std::string& name) {
        components.push_back(root->FindOrAddCategory(category)->AddComponent(name, nullptr));
        return components.back().get();
    }

    IntfPtr<TQ4XComponentCategory> root{new TQ4XComponentCategory("/", nullptr)};
    std::vector<IntfPtr<IQ4XComponent>> components;
    IntfPtr<TQ4XStandardComponentFactory> factory{new TQ4XStandardComponentFactory};
};

TEST_F(ComponentFactory, FindsIgnoringCaseAndSortsAgainAfterALaterRegistration) {
    const IntfPtr<IInterface> two = NewThing(), one = NewThing(), three = NewThing();
    factory->RegisterInstance("Zeta", "Two", two);
    factory->RegisterInstance("Alpha", "One", one);
    // Zeta was registered before Alpha, so a search that relies on sorted entries has to sort them
    // before this first lookup.
    EXPECT_EQ(factory->GetInstance(Component("alpha", "ONE")), one);
    EXPECT_EQ(factory->GetInstance(Component("Zeta", "Two")), two);

    // Arrives after lookups have been answered, and its key falls between Alpha and Zeta, so an
    // order set up earlier no longer holds.
    factory->RegisterInstance("Mid", "Three", three);
    EXPECT_EQ(factory->GetInstance(Component("MID", "three")), three);
    EXPECT_EQ(factory->GetInstance(Component("Alpha", "One")), one);
}

TEST_F(ComponentFactory, FindsARegistrationByItsWholeCategoryPath) {
    const IntfPtr<IInterface> standard = NewThing();
    // The neighbours are near misses: the first has the same name in the parent category, the last
    // has the same category and a name one digit longer. Matching by prefix could return either of
    // them.
    factory->RegisterInstance("Services/BuildProcess", "Standard", NewThing());
    factory->RegisterInstance("Services/BuildProcess/BuildTaskLinearizers", "Standard", standard);
    factory->RegisterInstance("Services/BuildProcess/BuildTaskLinearizers", "Standard2", NewThing());
    EXPECT_EQ(factory->GetInstance(Component("Services/BuildProcess/BuildTaskLinearizers", "Standard")), standard);
}

TEST_F(ComponentFactory, AnUnregisteredKeyGivesNothing) {
    factory->RegisterInstance("Services", "Known", NewThing());
    // Each lookup gets one half of the key right: here the category, below the name.
    EXPECT_FALSE(factory->GetInstance(Component("Services", "Unknown")));
    EXPECT_FALSE(factory->GetInstance(Component("Other", "Known")));
}

TEST_F(ComponentFactory, AFunctionMakesANewInstanceAtEveryCallAndGetsTheComponent) {
    std::vector<IQ4XComponent*> calledWith;
    factory->RegisterFunction("Database/Drivers", "Memory", [&](IQ4XComponent* component) {
        calledWith.push_back(component);
        return NewThing();
    });
    IQ4XComponent* component = Component("Database/Drivers", "Memory");
    const IntfPtr<IInterface> first = factory->GetInstance(component);
    const IntfPtr<IInterface> second = factory->GetInstance(component);
    ASSERT_TRUE(first && second);
    // The factory doesn't cache what a function returns. Keeping one instance per component is the
    // task of the component itself.
    EXPECT_NE(first, second);
    EXPECT_EQ(calledWith, (std::vector<IQ4XComponent*>{component, component}));
}

TEST_F(ComponentFactory, AMethodIsCalledWithTheComponent) {
    struct Maker {
        IQ4XComponent* seen = nullptr;
        IntfPtr<IInterface> made = NewThing();
        IntfPtr<IInterface> Make(IQ4XComponent* component) {
            seen = component;
            return made;
        }
    } maker;
    // The method is wrapped in a lambda that holds maker by reference, so maker has to be alive
    // when GetInstance runs.
    factory->RegisterMethod("SimpleActions/Debug", "Viewer", [&maker](IQ4XComponent* c) { return maker.Make(c); });
    IQ4XComponent* component = Component("SimpleActions/Debug", "Viewer");
    EXPECT_EQ(factory->GetInstance(component), maker.made);
    EXPECT_EQ(maker.seen, component);
}

TEST_F(ComponentFactory, AKeyRegisteredTwiceAnswersWithItsFirstRegistration) {
    const IntfPtr<IInterface> first = NewThing();
    factory->RegisterInstance("Services", "Twice", first);
    // The second registration is accepted without an error but stays hidden behind the first.
    factory->RegisterInstance("Services", "Twice", NewThing());
    EXPECT_EQ(factory->GetInstance(Component("Services", "Twice")), first);
}

TEST_F(ComponentFactory, AnEntryWithoutAWayToTheInstanceRaises) {
    // A null instance passes at registration; the error comes only when the instance is asked for.
    factory->RegisterInstance("Services", "Empty", nullptr);
    try {
        factory->GetInstance(Component("Services", "Empty"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Internal error in TQ4XStandardComponentFactory_ListEntry.GetActiveInstance");
    }
}

TEST_F(ComponentFactory, AnExceptionOfACreatingFunctionPassesThroughUnchanged) {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which doesn't fit the expected function type.
    factory->RegisterFunction("Services", "Failing",
                              [](IQ4XComponent*) -> IntfPtr<IInterface> { throw std::runtime_error("no disk"); });
    EXPECT_THROW(
        {
            try {
                factory->GetInstance(Component("Services", "Failing"));
            } catch (const std::runtime_error& e) {
                // EXPECT_THROW looks at the type alone, so the text is compared here and the
                // exception is thrown on for the outer check.
                EXPECT_STREQ(e.what(), "no disk");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(ComponentFactory, MissingArgumentsAreAssertionFailures) {
    // A missing function or method is refused at registration, unlike a null instance, which fails
    // at the lookup.
    EXPECT_THROW(factory->RegisterFunction("Services", "NoFunction", nullptr), EAssertionFailed);
    EXPECT_THROW(factory->RegisterMethod("Services", "NoMethod", nullptr), EAssertionFailed);
    EXPECT_THROW(factory->RegisterFunctionWithInfo("Services", "NoFunction", nullptr, "", "", nullptr),
                 EAssertionFailed);
    EXPECT_THROW(factory->GetInstance(nullptr), EAssertionFailed);
}

TEST_F(ComponentFactory, OnlyRegistrationsWithInformationAreListedAsInfosInRegistrationOrder) {
    const IntfPtr<IInterface> loaderInfo = NewThing();
    const IntfPtr<IInterface> instance = NewThing();
    // Has no information, so it is left out of the list: four registrations, but a count of three.
    factory->RegisterInstance("SimpleActions/Debug", "Plain", NewThing());
    factory->RegisterInstanceWithInfo("ResourceLoaders", "schema", instance, "Loads schemas", "", loaderInfo);
    factory->RegisterFunctionWithInfo(
        "Services", "Made", [](IQ4XComponent*) { return NewThing(); }, "Made ones", "Long text", nullptr);
    factory->RegisterMethodWithInfo(
        "Actions", "Open", [](IQ4XComponent*) { return NewThing(); }, "Opens", "", nullptr);

    struct Expected {
        const char* category;
        const char* name;
        const char* description;
        const char* longDescription;
        IInterface* info;
    };
    // The order is that of the calls above, not alphabetical: ResourceLoaders and Services come
    // before Actions.
    const Expected expected[] = {{"ResourceLoaders", "schema", "Loads schemas", "", loaderInfo.get()},
                                 {"Services", "Made", "Made ones", "Long text", nullptr},
                                 {"Actions", "Open", "Opens", "", nullptr}};
    // Asserted rather than expected, so that the loop doesn't ask for items that aren't there.
    ASSERT_EQ(factory->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const IntfPtr<IQ4XComponentInfo> info = factory->GetItem(i);
        EXPECT_EQ(info->GetCategory(), expected[i].category);
        EXPECT_EQ(info->GetName(), expected[i].name);
        EXPECT_EQ(info->GetDescription(), expected[i].description);
        EXPECT_EQ(info->GetLongDescription(), expected[i].longDescription);
        // Compares identity. For the two entries registered with a null info the getter has to
        // give null back.
        EXPECT_EQ(info->GetInfo().get(), expected[i].info);
    }
    // The registrations with information are ordinary entries as well.
    EXPECT_EQ(factory->GetInstance(Component("ResourceLoaders", "schema")), instance);
    EXPECT_TRUE(factory->GetInstance(Component("Services", "Made")));
    EXPECT_TRUE(factory->GetInstance(Component("Actions", "Open")));
}

}  // namespace
