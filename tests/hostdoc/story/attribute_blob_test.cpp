/*
 * Exercises an attribute blob through adding, removing, ordering and rekeying its entries, then
 * reads the result back by walking it. Entries are found by key and visited in their stored order,
 * so most checks compare a list of keys. The byte size counts one header for each entry plus its
 * declared data length.
 */
#include "hostdoc/story/attribute_blob.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/error.h"

namespace flt {
namespace {

// The declared length equals the size of the data, so entries made here are neither padded nor
// cut. Without data an entry takes up just its header.
AttributeEntry Entry(uint16_t key, uint8_t type, std::span<const uint8_t> data = {}) {
    return AttributeEntry{key, type, key * 10u, static_cast<uint32_t>(data.size()), data};
}

std::vector<uint16_t> KeysOf(const CAttributeBlob& blob) {
    std::vector<uint16_t> keys;
    blob.ForEachEntry(
        [&](const FH_ATTRIBUTE_ENTRY& header, std::span<const uint8_t>) { keys.push_back(uint16_t{header.key}); });
    return keys;
}

TEST(AttributeBlob, AKeyIsAddedOnceAndItsDataPaddedToTheDeclaredLength) {
    CAttributeBlob blob;
    const std::array<uint8_t, 3> data{1, 2, 3};
    EXPECT_TRUE(blob.Add(AttributeEntry{7, 1, 70, 5, data}));
    // The second entry with key 7 is refused as a whole: the value read back below is still 70,
    // not 99.
    EXPECT_FALSE(blob.Add(AttributeEntry{7, 1, 99, 1, data}));
    EXPECT_EQ(blob.Count(), 1u);
    EXPECT_EQ(blob.ByteSize(), sizeof(FH_ATTRIBUTE_ENTRY) + 5);
    blob.ForEachEntry([](const FH_ATTRIBUTE_ENTRY& header, std::span<const uint8_t> bytes) {
        EXPECT_EQ(uint32_t{header.value}, 70u);
        EXPECT_EQ(uint32_t{header.dataLength}, 5u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), (std::vector<uint8_t>{1, 2, 3, 0, 0}));
    });
    // Data longer than declared is cut to the declared length.
    EXPECT_TRUE(blob.Add(AttributeEntry{8, 1, 0, 2, data}));
    // Two headers and 5 + 2 data bytes, the declared lengths, not the 3 bytes handed over each
    // time.
    EXPECT_EQ(blob.ByteSize(), 2 * sizeof(FH_ATTRIBUTE_ENTRY) + 7);
}

TEST(AttributeBlob, RemovingKeepsTheOrderOfTheRestThroughManyGaps) {
    CAttributeBlob blob;
    for (uint16_t key = 1; key <= 100; ++key) blob.Add(Entry(key, 1));
    for (uint16_t key = 1; key <= 100; ++key) {
        // 67 of the 100 keys go; 3, 6 and so on up to 99 stay.
        if (key % 3 != 0) {
            EXPECT_TRUE(blob.RemoveKey(key));
        }
    }
    EXPECT_FALSE(blob.RemoveKey(1));
    EXPECT_EQ(blob.Count(), 33u);
    EXPECT_EQ(blob.ByteSize(), 33 * sizeof(FH_ATTRIBUTE_ENTRY));
    const std::vector<uint16_t> keys = KeysOf(blob);
    ASSERT_EQ(keys.size(), 33u);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], 3 * (i + 1));
    // A removed key may be added again, behind the others.
    EXPECT_TRUE(blob.Add(Entry(1, 1)));
    EXPECT_EQ(KeysOf(blob).back(), 1);
}

TEST(AttributeBlob, OrderAndRekey) {
    CAttributeBlob blob;
    for (uint16_t key : {uint16_t{5}, uint16_t{6}, uint16_t{7}}) blob.Add(Entry(key, 1));
    const std::array<uint16_t, 3> order{7, 9, 5};
    // Key 9 is in the order but has no entry, so it adds nothing.
    blob.OrderByKeys(order);  // 6 is carried by no run: it goes
    EXPECT_EQ(KeysOf(blob), (std::vector<uint16_t>{7, 5}));
    blob.Rekey([](uint16_t key) { return static_cast<uint16_t>(key + 100); });
    EXPECT_TRUE(blob.HasKey(105));
    EXPECT_FALSE(blob.HasKey(5));
    auto toOne = [](uint16_t) { return uint16_t{1}; };
    // Keys 7 and 5 have become 107 and 105 by now; mapping both to 1 would make two entries share
    // a key, which is refused.
    EXPECT_THROW(blob.Rekey(toOne), err::CError);
}

}  // namespace
}  // namespace flt
