/*
 * Checks the service container: entries are registered under a GUID, found by it or by index, and
 * released when replaced or when the container goes away. Services that set a flag on destruction
 * make the ownership visible. The failing cases pin the exact messages, since a lookup error has
 * to tell the reader which service was wanted.
 */
#include "framework/components/services.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/base/errors.h"
#include "foundation/base/interface_list.h"

namespace vessaro {
namespace {

constexpr TGUID kFirst = TGUID::Parse("{2BED1BD6-0000-0000-0000-0080ADC83DCD}");
// Differs from the first GUID in its last digit alone, so a lookup comparing just part of the id
// would find the wrong entry.
constexpr TGUID kSecond = TGUID::Parse("{2BED1BD6-0000-0000-0000-0080ADC83DCE}");

class TTestService : public TqsServiceBase {
public:
    // The flag is written from the destructor, so it must outlive the service. Null means the test
    // does not track destruction.
    explicit TTestService(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~TTestService() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_;
};

// Offers something as a service without being an IqsService.
class TPlainObject : public TInterfacedObject {};

TEST(Services, GetServiceFindsTheEntryOfTheGuid) {
    IntfPtr<IqsServices> services(new TqsServices);
    IntfPtr<IInterface> first(new TTestService);
    IntfPtr<IInterface> second(new TTestService);
    services->Register(kFirst, first);
    services->Register(kSecond, second);

    EXPECT_EQ(services->GetService(kFirst), first);
    EXPECT_EQ(services->GetRequiredService(kSecond, "Second"), second);
    // An id that was not registered gives null here; GetRequiredService is the variant that
    // raises.
    EXPECT_FALSE(services->GetService(TGUID{}));
    ASSERT_EQ(services->GetCount(), 2);
    // GetItem follows the order of registration, so index 1 is the second service. Identity is
    // compared as objects because the two pointers may be of different interface types.
    EXPECT_TRUE(SameInterfaceObject(services->GetItem(1).get(), second.get()));
}

TEST(Services, RegisteringAgainReplacesAndReleasesTheOldService) {
    IntfPtr<IqsServices> services(new TqsServices);
    bool oldDestroyed = false;
    // The test keeps no pointer of its own, so the container holds the last reference and
    // replacing the entry must destroy the service.
    services->Register(kFirst, IntfPtr<IInterface>(new TTestService(&oldDestroyed)));
    services->Register(kSecond, IntfPtr<IInterface>(new TTestService));
    IntfPtr<IInterface> replacement(new TTestService);

    services->Register(kFirst, replacement);

    EXPECT_TRUE(oldDestroyed);
    EXPECT_EQ(services->GetCount(), 2);
    EXPECT_EQ(services->GetService(kFirst), replacement);
    // The replacement takes over the old position: the count stays 2 and index 0 now holds the new
    // service.
    EXPECT_TRUE(SameInterfaceObject(services->GetItem(0).get(), replacement.get()));
}

TEST(Services, RegistryReleasesItsServicesWhenFreed) {
    bool destroyed = false;
    {
        // The inner scope ends the life of the container before the flag is checked; the flag
        // itself is declared outside because the destructor still writes to it.
        IntfPtr<IqsServices> services(new TqsServices);
        services->Register(kFirst, IntfPtr<IInterface>(new TTestService(&destroyed)));
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

TEST(Services, GetRequiredServiceWithoutEntryRaises) {
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"Output Engines",
         "Unable to find Service with ID={2BED1BD6-0000-0000-0000-0080ADC83DCE}\r\nServiceName: Output Engines\r\n"
         "This is either an internal bug or an AddIn bug."},
        {"",
         "Unable to find Service with ID={2BED1BD6-0000-0000-0000-0080ADC83DCE}\r\n"
         "This is either an internal bug or an AddIn bug."},
    };
    IntfPtr<IqsServices> services(new TqsServices);
    // With another service present, the lookup has to pass over an entry that does not match, not
    // just find an empty container.
    services->Register(kFirst, IntfPtr<IInterface>(new TTestService));
    for (const Case& c : cases) {
        try {
            services->GetRequiredService(kSecond, c.name);
            ADD_FAILURE() << "no exception for name '" << c.name << "'";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.expected);
        }
    }
}

TEST(Services, GetItemOfAServiceWithoutTheServiceInterfaceRaises) {
    IntfPtr<IqsServices> services(new TqsServices);
    // Registration and lookup by GUID accept any interface. The cast to the service interface
    // happens in GetItem, so that is where a plain object fails.
    services->Register(kFirst, IntfPtr<IInterface>(new TPlainObject));
    EXPECT_TRUE(services->GetService(kFirst));
    try {
        services->GetItem(0);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid class typecast");
    }
    // One entry makes 0 the last valid index; 1 raises a list error, not the cast error above.
    EXPECT_THROW(services->GetItem(1), EListError);
}

TEST(Services, RegisteringNothingIsAnAssertion) {
    IntfPtr<IqsServices> services(new TqsServices);
    // A null service is refused before anything is stored, so the count remains 0.
    EXPECT_THROW(services->Register(kFirst, nullptr), EAssertionFailed);
    EXPECT_EQ(services->GetCount(), 0);
}

}  // namespace
}  // namespace vessaro
