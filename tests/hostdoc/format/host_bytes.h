// Host bytes built in code for the tests: a little-endian byte sink and a text-block builder
// that sizes its count header itself, so that a test states only what it is about.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"

namespace flt::test {

using Bytes = std::vector<uint8_t>;

class ByteSink {
public:
    ByteSink& U8(uint8_t v) { return Put(v); }
    ByteSink& U16(uint16_t v) { return Put(v); }
    ByteSink& U32(uint32_t v) { return Put(v); }
    template <typename T>
    ByteSink& Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        m_bytes.insert(m_bytes.end(), p, p + sizeof(T));
        return *this;
    }
    ByteSink& Append(std::span<const uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    ByteSink& Zeros(size_t count) {
        m_bytes.insert(m_bytes.end(), count, 0);
        return *this;
    }
    // Units and a terminator.
    ByteSink& Text(std::u16string_view text) {
        for (char16_t unit : text) U16(unit);
        return U16(0);
    }
    const Bytes& Get() const { return m_bytes; }
    Bytes Take() { return std::move(m_bytes); }
    size_t Size() const { return m_bytes.size(); }

private:
    Bytes m_bytes;
};

template <typename T>
void PutAt(Bytes& bytes, size_t offset, const T& value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

template <typename T>
T GetAt(std::span<const uint8_t> bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// A text block with zero-filled records unless given. Optional sections are raw bytes by flag,
// count words included, and are flagged when given.
struct TextBlockSpec {
    std::u16string text;  // without terminator
    bool wide = true;
    uint16_t runs = 1, charFormats = 1, paraEntries = 1, paraFormats = 1;
    Bytes shortObjects;  // c5 records, counted by shortObjectCount
    uint16_t shortObjectCount = 0;
    Bytes inlineTables;
    uint16_t inlineTableCount = 0;
    uint16_t cellFormats = 0;
    Bytes attributes;
    uint16_t attributeCount = 0;
    std::map<uint16_t, Bytes> sections;

    Bytes Build() const {
        ByteSink rest;
        rest.Zeros(size_t{runs} * sizeof(FH_RUN_FIXED))
            .Zeros(size_t{charFormats} * CHAR_FORMAT_FIXED_SIZE)
            .Zeros(size_t{paraEntries} * sizeof(FH_PARA_ENTRY_FIXED))
            .Zeros(size_t{paraFormats} * PARA_FORMAT_FIXED_SIZE)
            .Append(shortObjects)
            .Append(inlineTables)
            .Zeros(size_t{cellFormats} * CELL_FORMAT_FIXED_SIZE)
            .Append(attributes);
        uint16_t flags = 0;
        for (const auto& [flag, bytes] : sections) {
            flags = static_cast<uint16_t>(flags | flag);
            rest.Append(bytes);
        }
        ByteSink block;
        block.U32(static_cast<uint32_t>(text.size()) | (wide ? HOST_TEXT_UTF16 << 16 : 0u));
        for (char16_t unit : text) wide ? block.U16(unit) : block.U8(static_cast<uint8_t>(unit));
        wide ? block.U16(0) : block.U8(0);
        FH_COUNT_HEADER counts{};
        counts.endOffset = static_cast<uint32_t>(COUNT_HEADER_REST + rest.Size());
        counts.runCount = runs;
        counts.charFormatCount = charFormats;
        counts.paraEntryCount = paraEntries;
        counts.paraFormatCount = paraFormats;
        counts.shortObjectCount = shortObjectCount;
        counts.inlineTableCount = inlineTableCount;
        counts.cellFormatCount = cellFormats;
        counts.attributeEntryCount = attributeCount;
        counts.sections = flags;
        block.Put(counts).Append(rest.Get());
        return block.Take();
    }
};

inline Bytes TextBlock(std::u16string text) {
    TextBlockSpec spec;
    spec.text = std::move(text);
    return spec.Build();
}

inline Bytes SectionRangesSection(std::initializer_list<FH_SECTION_RANGE> ranges) {
    ByteSink sink;
    sink.U16(static_cast<uint16_t>(ranges.size()));
    for (const FH_SECTION_RANGE& range : ranges) sink.Put(range);
    return sink.Take();
}

inline FH_SECTION_RANGE Range(uint16_t section, uint16_t start, uint16_t end) {
    FH_SECTION_RANGE range{};
    range.sectionFormat = section;
    range.start = start;
    range.end = end;
    return range;
}

// The code of the CError that f raises, ERR_NONE when it raises none.
template <typename F>
int32_t CodeOf(F&& f) {
    try {
        f();
    } catch (const err::CError& error) {
        return error.Code();
    }
    return err::ERR_NONE;
}

}  // namespace flt::test
