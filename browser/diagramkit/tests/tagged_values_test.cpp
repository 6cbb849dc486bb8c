/*
 * Pins down the byte form of tagged values, a tag byte followed by a body where the kind has one,
 * and the text listing made from it. Writer and reader are both held to bytes spelled out by hand,
 * so a mistake made alike on both sides still shows. The reader moves forward through its bytes,
 * and its errors name the offset at which it stopped. The listing walks the same stream and turns
 * list starts and ends into indentation.
 */
#include "browser/diagramkit/values/tagged_values.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/diagramkit/values/value_listing.h"

namespace vessaro {
namespace {

std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes) text.push_back(static_cast<char>(b));
    return text;
}

TEST(TaggedValues, IntegersTakeTheirShortestForm) {
    // Tags 2, 3 and 4 stand for signed bodies of one, two and four bytes, lowest byte first. The
    // cases sit on the borders: 127 still fits one byte, 128 needs two, 32768 needs four. Each is
    // also read back from the expected bytes.
    const struct {
        std::int32_t value;
        std::string bytes;
    } cases[] = {
        {0, Bytes({2, 0})},
        {127, Bytes({2, 0x7F})},
        {-128, Bytes({2, 0x80})},
        {128, Bytes({3, 0x80, 0})},
        {-32768, Bytes({3, 0, 0x80})},
        {32768, Bytes({4, 0, 0x80, 0, 0})},
        {-2147483647 - 1, Bytes({4, 0, 0, 0, 0x80})},
    };
    for (const auto& c : cases) {
        TDCValueWriter writer;
        writer.WriteInteger(c.value);
        EXPECT_EQ(writer.Bytes(), c.bytes) << c.value;
        TDCValueReader reader(c.bytes);
        EXPECT_EQ(reader.ReadInteger(), c.value);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(TaggedValues, StringsUpTo255BytesAreShortAndLongerOnesLong) {
    TDCValueWriter writer;
    writer.WriteString(std::string(255, 'a'));
    writer.WriteString(std::string(256, 'b'));
    const std::string& bytes = writer.Bytes();
    EXPECT_EQ(bytes.substr(0, 2), Bytes({6, 0xFF}));
    // The first string takes 2 + 255 = 257 bytes, so the second starts at 257. Its tag 12 is
    // followed by a length of four bytes, lowest first: 0, 1, 0, 0 is 256.
    EXPECT_EQ(bytes.substr(257, 5), Bytes({12, 0, 1, 0, 0}));
    TDCValueReader reader(bytes);
    EXPECT_EQ(reader.ReadString(), std::string(255, 'a'));
    EXPECT_EQ(reader.ReadString(), std::string(256, 'b'));
}

TEST(TaggedValues, OnlyTheTrueTagReadsAsTrueAndAnyTagIsConsumed) {
    const std::string bytes = Bytes({9, 8, 2, 1});
    TDCValueReader reader(bytes);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_FALSE(reader.ReadBoolean());  // an integer's tag
    // Three reads took one byte each. The integer's body, the final 1, is still unread and would
    // be taken for the next tag.
    EXPECT_EQ(reader.Position(), 3u);
}

// A wrong tag is reported at the tag's own offset, a body cut short at the offset where the body
// begins. String lengths count as unsigned, so four bytes of 0xFF are 4294967295 and not -1.
TEST(TaggedValues, AValueOfTheWrongKindOrPastTheEndIsRefusedWithItsPlace) {
    const struct {
        const char* name;
        std::string bytes;
        void (*read)(TDCValueReader&);
        const char* message;
    } cases[] = {
        {"string where an integer belongs", Bytes({6, 0}), [](TDCValueReader& r) { r.ReadInteger(); },
         "Invalid value at byte 0: expected an integer, found tag 6"},
        {"integer where a string belongs", Bytes({2, 0}), [](TDCValueReader& r) { r.ReadString(); },
         "Invalid value at byte 0: expected a string, found tag 2"},
        {"list start that is an end", Bytes({0}), [](TDCValueReader& r) { r.ReadListBegin(); },
         "Invalid value at byte 0: expected the start of a list, found tag 0"},
        {"list end that is a start", Bytes({1}), [](TDCValueReader& r) { r.ReadListEnd(); },
         "Invalid value at byte 0: expected the end of a list, found tag 1"},
        {"string longer than the data", Bytes({6, 5, 'a', 'b'}), [](TDCValueReader& r) { r.ReadString(); },
         "The string at byte 0 is 5 bytes long, but only 2 are left"},
        {"long string of 4 GB", Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}), [](TDCValueReader& r) { r.ReadString(); },
         "The string at byte 0 is 4294967295 bytes long, but only 0 are left"},
        {"integer cut short", Bytes({4, 1, 2}), [](TDCValueReader& r) { r.ReadInteger(); },
         "Unexpected end of the data at byte 1: expected the body of a value"},
        {"nothing left", Bytes({}), [](TDCValueReader& r) { r.ReadBoolean(); },
         "Unexpected end of the data at byte 0: expected a Boolean"},
    };
    for (const auto& c : cases) {
        TDCValueReader reader(c.bytes);
        try {
            c.read(reader);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EDCValueError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
    }
}

TEST(TaggedValues, ACountIsCheckedAgainstTheBytesLeft) {
    const std::string bytes(24, '\0');
    TDCValueReader reader(bytes);
    // The second argument is the fewest bytes one element can take: 2 * 12 = 24 just fits the 24
    // bytes, 3 * 12 = 36 does not, and a negative count is refused as well.
    EXPECT_NO_THROW(reader.CheckCount(2, 12, "point count"));
    EXPECT_THROW(reader.CheckCount(3, 12, "point count"), EDCValueError);
    EXPECT_THROW(reader.CheckCount(-1, 12, "point count"), EDCValueError);
}

TEST(ValueListing, ListsOffsetsTagsAndValuesWithListsIndented) {
    TDCValueWriter writer;
    writer.WriteString("Q4DSL");
    writer.WriteListBegin();
    writer.WriteInteger(300);
    writer.WriteBoolean(true);
    writer.WriteListEnd();
    std::string listing;
    ListTaggedValues(writer.Bytes(), listing);
    EXPECT_EQ(listing,
              "0 tag 6 string \"Q4DSL\"\n"
              "7 tag 1 list\n"
              "8   tag 3 integer 300\n"
              "11   tag 9 true\n"
              "12 tag 0 end of list\n");
    std::string partial;
    // Lines are added as values are read, so the integer before the unknown tag 7 stays in the
    // listing when the error is thrown.
    EXPECT_THROW(ListTaggedValues(Bytes({2, 1, 7}), partial), EDCValueError);
    EXPECT_EQ(partial, "0 tag 2 integer 1\n");
}

// Nesting deeper than the indented levels costs a line no more than a
// level's number: twice the nesting, about twice the listing.
TEST(ValueListing, TheListingGrowsWithTheFileNotWithTheSquareOfItsNesting) {
    const auto listed = [](std::size_t depth) {
        // Opens depth lists inside one another and then closes them all, one byte for each start
        // and end.
        const std::string bytes = std::string(depth, '\x01') + std::string(depth, '\0');
        std::string listing;
        ListTaggedValues(bytes, listing);
        return listing;
    };
    // If the indentation grew with every level, doubling the depth would make the listing about
    // four times as long. The 0.1 above two leaves room for longer offsets and level numbers.
    EXPECT_LE(listed(2000).size(), 2.1 * static_cast<double>(listed(1000).size()));
    const std::string deep = listed(40);
    // Indentation stops at 32 levels of two spaces, 64 in all. The list at offset 33 is the first
    // one deeper than that and gets its level as a number instead.
    EXPECT_NE(deep.find("\n33 " + std::string(64, ' ') + "[level 33] tag 1 list\n"), std::string::npos);
    EXPECT_NE(deep.find("\n32 " + std::string(64, ' ') + "tag 1 list\n"), std::string::npos);
    EXPECT_NE(deep.find("\n79 tag 0 end of list\n"), std::string::npos);
}

}  // namespace
}  // namespace vessaro
