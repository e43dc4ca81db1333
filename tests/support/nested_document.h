// The nested document that a text frame's record holds, read back: its header, its first text
// block and the document data behind its last block.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt::test {

struct NestedDocument {
    NestedDocument() = default;
    NestedDocument(const NestedDocument&) = delete;  // the block views the bytes of this one
    NestedDocument(NestedDocument&&) = default;

    std::vector<uint8_t> bytes;
    FH_RESULT_HEADER header{};
    CTextBlockView block;  // the first
    FH_DOC_DATA data{};

    std::u16string Text() const { return std::u16string(block.Text().substr(0, block.TextLength())); }
};

inline NestedDocument ReadNestedDocument(std::span<const uint8_t> payload) {
    NestedDocument nested;
    nested.bytes.assign(payload.begin(), payload.end());
    CHostReader reader(nested.bytes, err::ERR_BAD_HOST_DATA);
    nested.header = reader.Read<FH_RESULT_HEADER>();
    nested.block.Parse(nested.bytes, nested.header.firstTextBlock);
    CTextBlockView later;
    later.Parse(nested.bytes, nested.header.firstTextBlock);
    size_t offset = nested.header.firstTextBlock + later.ParsedSize();
    for (uint16_t i = 1; i < nested.header.textBlockCount; ++i) {
        later.ParseNext();
        offset += later.ParsedSize();
    }
    offset += 2 * sizeof(uint32_t);  // the reserved word and the size word
    EXPECT_LE(offset + sizeof(FH_DOC_DATA), nested.bytes.size()) << "no document data";
    if (offset + sizeof(FH_DOC_DATA) <= nested.bytes.size()) {
        std::memcpy(&nested.data, nested.bytes.data() + offset, sizeof(nested.data));
    }
    return nested;
}

}  // namespace flt::test
