/*
 * Checks how unique strings are made: a seed and a counter, both written in base 36 with capital
 * letters, are joined by an underscore. By default the seed comes from the local date and time, so
 * exact texts are tested with a fixed seed.
 */
#include <gtest/gtest.h>

#include "foundation/base/errors.h"
#include "foundation/base/unique_strings.h"

using namespace vessaro;

namespace {

TEST(UniqueStrings, IntegersAreCodedInBase36) {
    const TL1IntegerPairToStringCoder coder;
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {9, "9"}, {10, "A"}, {35, "Z"}, {36, "10"}, {1295, "ZZ"}, {2147483647, "ZIK0ZJ"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(coder.IntegerToString(n), text) << n;
}

TEST(UniqueStrings, NegativeNumbersViolateThePrecondition) {
    try {
        TL1IntegerPairToStringCoder().IntegerToString(-1);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Precondition violated in: TL1IntegerPairToStringCoder.IntegerToString\r\n\r\n"
                  "Negative numbers not allowed.\r\n\r\nThis is most likely a bug!\r\n\r\n"
                  "Contact support if this event is utterly surprising!");
    }
}

TEST(UniqueStrings, SeedComesFromTheLocalDateAndTime) {
    std::tm t{};
    t.tm_year = 2024 - 1900;  // 2024 mod 50 = 24
    t.tm_mon = 11;            // December
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 58;
    // Days are counted as 366 a year and 31 a month, with months from 1. Even year remainder 49
    // keeps the result within int.
    EXPECT_EQ(TL1UniqueNumberPairGenerator::SeedOf(t),
              (24 * 366 + 12 * 31 + 31) * 86400 + 23 * 3600 + 59 * 60 + 58);
}

TEST(UniqueStrings, NewStringsAreTheSeedTextAndTheCountedNumber) {
    TL1UniqueStringGenerator generator(36 * 36);
    EXPECT_EQ(generator.SeedText(), "100");
    EXPECT_EQ(generator.NewString(), "100_1");
    // Uses up 2 to 35, so the next number is 36, written "10".
    for (int i = 2; i < 36; ++i) generator.NewString();
    EXPECT_EQ(generator.NewString(), "100_10");

    TL1UniqueStringGenerator now;
    EXPECT_EQ(now.NewString(), now.SeedText() + "_1");
}

}  // namespace
