/*
 * Checks which payloads are accepted as embedded OLE items and that the storage returned is a view
 * into the payload itself. Item builds a well-formed item, and the tests then patch single fields
 * or cut its end. An empty span is the answer both for a refused item and for one without storage.
 * The check must also give the same answers whatever it was asked before.
 */
#include "hostdoc/reader/embedded_object_item.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "support/host_block_builder.h"

namespace flt {
namespace {

// The head is 4 + 2 + 2 + 2 bytes, a signature of 10 and 22 more bytes; a signature of another
// length would move the storage.
constexpr size_t STORAGE_OFFSET = 42;
constexpr size_t TRAILER = 16;  // two zeros and the size in pixels

// An OLE item as the import writes it around `storage` bytes.
test::Bytes Item(size_t storage, std::string_view signature = "CQvobjItem") {
    test::CByteWriter out;
    // The item length covers head and storage but not the trailer, so 8 storage bytes give 50 in a
    // payload of 66.
    out.U32(static_cast<uint32_t>(storage + STORAGE_OFFSET)).U16(0xFFFF).U16(0);
    out.U16(static_cast<uint16_t>(signature.size()));
    out.Append(std::span(reinterpret_cast<const uint8_t*>(signature.data()), signature.size()));
    out.U16(0x0100).U16(0).U32(1).U32(1).U16(0).U32(1).U32(static_cast<uint32_t>(storage));
    // The bytes count up from 1, so the last one equals the storage size and shows that the span
    // ends in the right place.
    for (size_t i = 0; i < storage; ++i) out.U8(static_cast<uint8_t>(i + 1));
    out.Zeros(TRAILER);
    return out.Take();
}

TEST(EmbeddedObjectItems, TheStorageLiesInsideTheItem) {
    struct Case {
        const char* what;
        test::Bytes payload;
        size_t storage;  // 0: no item
    };
    test::Bytes storageBeyondItem = Item(8);
    // Nine storage bytes need an item length of 51, but the item still says 50.
    test::PutAt<uint32_t>(storageBeyondItem, 38, 9);
    test::Bytes itemBeyondPayload = Item(8);
    // An item length of 66 takes in the trailer too and leaves nothing behind the item.
    test::PutAt<uint32_t>(itemBeyondPayload, 0, static_cast<uint32_t>(itemBeyondPayload.size()));
    test::Bytes hugeStorage = Item(8);
    // Added to 42 in 32 bits this wraps to 26, which is less than the item length, so a careless
    // sum would let it through.
    test::PutAt<uint32_t>(hugeStorage, 38, 0xFFFFFFF0);
    const Case cases[] = {
        {"as written", Item(8), 8},
        {"no storage", Item(0), 0},
        {"no more than the head", test::Bytes(STORAGE_OFFSET, 0), 0},
        {"storage beyond the item", storageBeyondItem, 0},
        {"item beyond the payload", itemBeyondPayload, 0},
        {"storage beyond everything", hugeStorage, 0},
    };
    for (const Case& c : cases) {
        const test::CExactBytes payload(c.payload);
        const std::span<const uint8_t> storage = CheckEmbeddedObjectItem(payload.Span());
        EXPECT_EQ(storage.size(), c.storage) << c.what;
        if (!storage.empty()) {
            // Comparing addresses proves that the storage was not copied.
            EXPECT_EQ(storage.data(), payload.Span().data() + STORAGE_OFFSET) << c.what;
            EXPECT_EQ(storage.back(), c.storage) << c.what;
        }
    }
}

// Every item is judged by itself: an earlier verdict stands for no later item.
TEST(EmbeddedObjectItems, EachItemIsCheckedInFull) {
    const test::Bytes good = Item(4);
    // The replacement text has ten characters as well, so the layout stays valid and the signature
    // text alone is wrong.
    const test::Bytes unsignedItem = Item(4, "NotAnItem!");
    test::Bytes shortTrailer = Item(4);
    shortTrailer.resize(shortTrailer.size() - 12);
    test::Bytes longSignature = Item(4);
    test::PutAt<uint16_t>(longSignature, 8, 11);
    EXPECT_EQ(CheckEmbeddedObjectItem(good).size(), 4u);
    EXPECT_TRUE(CheckEmbeddedObjectItem(unsignedItem).empty());
    EXPECT_TRUE(CheckEmbeddedObjectItem(longSignature).empty());
    EXPECT_EQ(CheckEmbeddedObjectItem(shortTrailer).size(), 4u);  // a host's own item
    // Asked again after accepted items, and followed by a good item, so a remembered verdict would
    // show in either direction.
    EXPECT_TRUE(CheckEmbeddedObjectItem(unsignedItem).empty());
    EXPECT_EQ(CheckEmbeddedObjectItem(good).size(), 4u);
}

}  // namespace
}  // namespace flt
