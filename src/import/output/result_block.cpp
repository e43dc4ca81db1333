#include "import/output/result_block.h"

#include <cstring>
#include <limits>
#include <new>

#include "core/error.h"
#include "core/values/narrow.h"
#include "hostdoc/format/host_records.h"

namespace flt::imp {
namespace {

constexpr uint32_t RESERVED_WORD = 0;
constexpr uint32_t TEXT_LENGTH_MASK = 0xFFFF;
constexpr unsigned TEXT_WIDTH_SHIFT = 16;
constexpr uint64_t END_OFFSET_FIELD = sizeof(uint32_t);

template <class T>
T LoadAt(std::span<const uint8_t> bytes, uint64_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The size that a text block's header word and count header give it.
bool HoldsTogether(std::span<const uint8_t> block) {
    if (block.size() < sizeof(uint32_t)) return false;
    const uint32_t word = LoadAt<uint32_t>(block, 0);
    const uint64_t width = (word >> TEXT_WIDTH_SHIFT) == HOST_TEXT_UTF16 ? sizeof(char16_t) : sizeof(char);
    const uint64_t countHeader = sizeof(uint32_t) + (uint64_t{word & TEXT_LENGTH_MASK} + 1) * width;
    if (countHeader + sizeof(FH_COUNT_HEADER) > block.size()) return false;
    const uint64_t endOffset = LoadAt<uint32_t>(block, countHeader);
    return countHeader + END_OFFSET_FIELD + endOffset == block.size();
}

uint8_t* Put(uint8_t* out, std::span<const uint8_t> bytes) {
    if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

template <class T>
uint8_t* PutValue(uint8_t* out, const T& value) {
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}

}  // namespace

void WriteResultBlock(const RESULT_BLOCK_CONTENT& content, CGlobalMem& out) {
    if (content.textBlocks.empty()) err::ThrowError(err::ERR_GENERIC);
    if ((content.sectionCount == 0) != content.sectionRecords.empty()) err::ThrowError(err::ERR_GENERIC);
    uint64_t size = sizeof(FH_RESULT_HEADER) + sizeof(RESERVED_WORD) + content.documentData.size() +
                    sizeof(content.sectionCount) + content.sectionRecords.size();
    for (const std::span<const uint8_t> block : content.textBlocks) {
        if (!HoldsTogether(block)) err::ThrowError(err::ERR_GENERIC);
        size += block.size();
    }
    if (size > std::numeric_limits<size_t>::max()) throw std::bad_alloc();

    FH_RESULT_HEADER header{};
    header.version = content.version;
    header.textBlockCount = NarrowChecked<uint16_t>(content.textBlocks.size());
    header.firstTextBlock = sizeof(FH_RESULT_HEADER);

    auto* write = static_cast<uint8_t*>(out.AllocateAndGetPointer(static_cast<size_t>(size)));
    write = PutValue(write, header);
    for (const std::span<const uint8_t> block : content.textBlocks) write = Put(write, block);
    write = PutValue(write, RESERVED_WORD);
    write = Put(write, content.documentData);
    write = PutValue(write, content.sectionCount);
    Put(write, content.sectionRecords);
    out.Unlock();
}

}  // namespace flt::imp
