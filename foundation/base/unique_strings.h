#pragma once
// Strings that are unique across runs of the program: a seed taken from the
// local date and time at creation, and a counter.

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class TL1UniqueNumberPairGenerator : public TObject {
public:
    // The seed of the current local date and time.
    TL1UniqueNumberPairGenerator();
    explicit TL1UniqueNumberPairGenerator(std::int32_t seed) : seed_(seed) {}

    // ((year mod 50) * 366 + month * 31 + day) * 86400 + seconds of the day.
    static std::int32_t SeedOf(const std::tm& localTime);

    std::int32_t Seed() const { return seed_; }
    // The counter, advanced by one; the first call gives 1.
    std::int32_t Next() { return ++counter_; }

private:
    std::int32_t seed_;
    std::int32_t counter_ = 0;
};

class TL1IntegerPairToStringCoder : public TObject {
public:
    // Base 36 with digits 0-9 and A-Z, most significant first; a negative
    // number violates a precondition.
    std::string IntegerToString(std::int32_t n) const;
    char Separator() const { return '_'; }
};

class TL1UniqueStringGenerator : public TObject {
public:
    TL1UniqueStringGenerator();
    explicit TL1UniqueStringGenerator(std::int32_t seed);

    const std::string& SeedText() const { return seedText_; }
    // Seed text + "_" + the next counter value in base 36.
    std::string NewString();

private:
    std::unique_ptr<TL1UniqueNumberPairGenerator> generator_;
    std::unique_ptr<TL1IntegerPairToStringCoder> coder_;
    std::string seedText_;
};

}  // namespace vessaro
