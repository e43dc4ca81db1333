// The block string list of a packaged text block (SECTION_STRING_LIST), read into and rewritten
// from a string pool.
#include <cstring>
#include <optional>
#include <string_view>

#include "core/values/narrow.h"
#include "hostdoc/edit/block_bytes.h"
#include "hostdoc/edit/text_block_edit.h"

namespace flt {
namespace {

// The list starts with a 16-bit count; the strings follow it, each with its terminator.
constexpr size_t COUNT_WORD = sizeof(uint16_t);
constexpr size_t CHAR_BYTES = sizeof(char16_t);

// Writes over what lies there, so the caller must have brought the section to the pool's size
// first.
void WriteStrings(const CBlockBytes& block, size_t at, const CStringPool& pool) {
    const std::span<uint8_t> bytes = block.Span(at, static_cast<size_t>(pool.ByteSize()));
    CHostWriter writer(bytes);
    for (uint32_t i = 1; i <= pool.Count(); ++i) writer.WriteTerminatedText(pool.At(i));
}

// The 1-based index of the first listed string equal to `text`; 0 when none is.
uint32_t FindListedString(const CBlockBytes& block, const HostArea& list, std::u16string_view text) {
    const std::span<const uint8_t> bytes = block.Span(list.records, list.RecordBytes());
    CHostReader strings(bytes, err::ERR_BAD_HOST_DATA);
    for (uint32_t i = 1; i <= list.count; ++i) {
        const size_t start = strings.Position();
        const std::optional<size_t> end = strings.FindTerminator();
        // A count that promises more strings than the bytes hold ends here with an error.
        if (!end) err::ThrowError(err::ERR_BAD_HOST_DATA);
        const size_t length = *end - start;
        // Lengths in bytes are compared first, so a listed string that only begins with the text
        // does not match and the comparison stays inside the listed one: "ab" must take exactly 4
        // bytes.
        if (length == text.size() * CHAR_BYTES && std::memcmp(bytes.data() + start, text.data(), length) == 0) return i;
        strings.Seek(*end + CHAR_BYTES);
    }
    return 0;
}

// Adds `text` behind the listed strings, making the list when the block has none; its index.
uint32_t AppendListedString(const CBlockBytes& block, const TextBlockLayout& layout, std::u16string_view text) {
    const HostArea& list = layout.Section(SECTION_STRING_LIST);
    const bool exists = layout.Has(SECTION_STRING_LIST);
    // A list already at 65,535 strings raises here, before the block is changed.
    const uint16_t count = NarrowChecked<uint16_t>(uint32_t{exists ? list.count : 0u} + 1);
    const uint64_t textBytes = (uint64_t{text.size()} + 1) * CHAR_BYTES;
    // For "ab" this is 6 bytes, and 8 when the list has to be made with its count.
    const uint64_t growth = textBytes + (exists ? 0 : COUNT_WORD);
    FH_COUNT_HEADER counts = layout.counts;
    block.Reserve(growth);
    if (counts.endOffset + growth > UINT32_MAX) throw std::bad_alloc();
    counts.endOffset = static_cast<uint32_t>(counts.endOffset + growth);
    counts.sections |= SECTION_STRING_LIST;
    // For an absent list the layout gives the place where it belongs, with start and end alike, so
    // the new text lies behind the new count.
    const size_t at = exists ? list.end : list.start + COUNT_WORD;
    block.OpenGap(list.end, static_cast<size_t>(growth));
    block.Store(list.start, count);
    CHostWriter writer(block.Span(at, static_cast<size_t>(textBytes)));
    writer.WriteTerminatedText(text);
    block.Store(layout.countHeader, counts);
    return count;
}

}  // namespace

uint32_t ReadTextBlockStringList(const CByteBuffer& buffer, CStringPool& pool) {
    // The reader works on the constant buffer itself, while CBlockBytes would ask for writable
    // storage.
    CHostReader cursor({buffer.Data(), buffer.Size()}, err::ERR_BAD_HOST_DATA);
    const TextBlockLayout layout = LayOutTextBlock(cursor);
    const HostArea& list = layout.Section(SECTION_STRING_LIST);
    CHostReader strings(cursor.Bytes().subspan(list.records, list.RecordBytes()), err::ERR_BAD_HOST_DATA);
    // A string that the list holds twice enters the pool once, so the pool's count need not match
    // the list's.
    for (uint16_t i = 0; i < list.count; ++i) pool.FindOrAdd(strings.ReadTerminatedText());
    return pool.Count();
}

void RewriteTextBlockStringList(CByteBuffer& buffer, const CStringPool& pool) {
    CBlockBytes block(buffer);
    const TextBlockLayout layout = block.LayOut();
    const HostArea& list = layout.Section(SECTION_STRING_LIST);
    const bool exists = layout.Has(SECTION_STRING_LIST);
    // An empty pool needs no section at all, hence no count either.
    const uint64_t newSize = pool.Count() == 0 ? 0 : pool.ByteSize() + COUNT_WORD;
    const uint64_t oldSize = exists ? list.end - list.start : 0;
    FH_COUNT_HEADER counts = layout.counts;
    // Only the size of the section matters here, as its content is rewritten below. Going from 20
    // bytes to 12 removes the last 8; going to none removes the count as well.
    if (newSize > oldSize) {
        block.Reserve(newSize - oldSize);
        if (counts.endOffset + (newSize - oldSize) > UINT32_MAX) throw std::bad_alloc();
        block.OpenGap(list.end, static_cast<size_t>(newSize - oldSize));
    } else if (newSize < oldSize) {
        block.CloseGap(list.start + static_cast<size_t>(newSize), static_cast<size_t>(oldSize - newSize));
    }
    // Adding before subtracting keeps the value from passing below zero when the list shrinks.
    counts.endOffset = static_cast<uint32_t>(counts.endOffset + newSize - oldSize);
    if (newSize == 0) {
        counts.sections = static_cast<uint16_t>(counts.sections & ~SECTION_STRING_LIST);
    } else {
        counts.sections |= SECTION_STRING_LIST;
        block.Store(list.start, NarrowChecked<uint16_t>(pool.Count()));
        WriteStrings(block, list.start + COUNT_WORD, pool);
    }
    block.Store(layout.countHeader, counts);
}

// The names are compared where they lie and a new one is appended: a block that takes
// hundreds of named pictures is not read into a pool and written out again for each.
bool MapNameIntoTextBlock(CByteBuffer& block, const CStringPool& documentNames, uint32_t& nameIndex) {
    const std::u16string_view name = documentNames.At(nameIndex);
    if (name.empty()) {
        nameIndex = 0;
        return false;
    }
    CBlockBytes bytes(block);
    const TextBlockLayout layout = bytes.LayOut();
    if (const uint32_t found = FindListedString(bytes, layout.Section(SECTION_STRING_LIST), name); found != 0) {
        // The index is replaced here too, yet the answer is false, since it speaks of the block
        // only.
        nameIndex = found;
        return false;
    }
    nameIndex = AppendListedString(bytes, layout, name);
    return true;
}

}  // namespace flt
