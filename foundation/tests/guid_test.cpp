/*
 * Checks how TGUID values are parsed, printed, generated, ordered and hashed. One sample, parsed
 * at compile time, serves the printing and comparison tests; its mixed-case digits come back in
 * upper case. Invalid text is expected to throw with the text quoted in the message.
 */
#include "foundation/base/guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace vessaro {
namespace {

constexpr TGUID kSample = TGUID::Parse("{00112233-4455-6677-8899-aAbBcCdDeEfF}");
static_assert(kSample.D1 == 0x00112233 && kSample.D2 == 0x4455 && kSample.D3 == 0x6677);
// D4 holds the last two groups in text order, 88 99 and then AA to FF, so index 0 is 0x88 and
// index 7 is 0xFF.
static_assert(kSample.D4[0] == 0x88 && kSample.D4[7] == 0xFF);

TEST(Guid, TextFormIsBracedUpperCaseHex) {
    EXPECT_EQ(GUIDToText(kSample), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_EQ(GUIDToText(TGUID{}), "{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, InvalidTextRaises) {
    const std::string cases[] = {
        "00112233-4455-6677-8899-AABBCCDDEEFF",
        "{00112233-4455-6677-8899-AABBCCDDEEF}",
        "{00112233-4455-6677-8899-AABBCCDDEEFG}",
        "{00112233-4455-6677-88990AABBCCDDEEFF}",
        "(00112233-4455-6677-8899-AABBCCDDEEFF)",
        "",
    };
    for (const std::string& text : cases) {
        try {
            TGUID::Parse(text);
            ADD_FAILURE() << text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Invalid GUID text: \"" + text + "\"");
        }
    }
}

TEST(Guid, NewGUIDIsRandomVersion4) {
    TGUID a, b;
    EXPECT_EQ(NewGUID(a), S_OK);
    EXPECT_EQ(NewGUID(b), S_OK);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.D3 >> 12, 4);
    // The mask keeps the top two bits, which must be binary 10, so D4[0] lies between 0x80 and
    // 0xBF.
    EXPECT_EQ(a.D4[0] & 0xC0, 0x80);
}

TEST(Guid, ComparesAndHashesByValue) {
    TGUID other = kSample;
    other.D4[7] = 0xFE;
    EXPECT_LT(other, kSample);
    EXPECT_EQ(TGUID::Parse(GUIDToText(kSample)), kSample);
    // The third element equals kSample despite being parsed separately, so the set keeps two.
    const std::unordered_set<TGUID> set{kSample, other, TGUID::Parse("{00112233-4455-6677-8899-AABBCCDDEEFF}")};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace vessaro
