// The block string list of a packaged text block (SECTION_STRING_LIST), read into and rewritten
// from a string pool.
#include <cstring>

#include "core/values/narrow.h"
#include "hostdoc/edit/block_bytes.h"
#include "hostdoc/edit/text_block_edit.h"

namespace flt {
namespace {

constexpr size_t COUNT_WORD = sizeof(uint16_t);

void WriteStrings(const CBlockBytes& block, size_t at, const CStringPool& pool) {
    const std::span<uint8_t> bytes = block.Span(at, static_cast<size_t>(pool.ByteSize()));
    CHostWriter writer(bytes);
    for (uint32_t i = 1; i <= pool.Count(); ++i) writer.WriteTerminatedText(pool.At(i));
}

}  // namespace

uint32_t ReadTextBlockStringList(const CByteBuffer& bytes, CStringPool& pool) {
    CHostReader cursor({bytes.Data(), bytes.Size()}, err::ERR_BAD_HOST_DATA);
    const TextBlockLayout layout = LayOutTextBlock(cursor);
    const HostArea& list = layout.Section(SECTION_STRING_LIST);
    CHostReader strings(cursor.Bytes().subspan(list.records, list.RecordBytes()), err::ERR_BAD_HOST_DATA);
    for (uint16_t i = 0; i < list.count; ++i) pool.FindOrAdd(strings.ReadTerminatedText());
    return pool.Count();
}

void RewriteTextBlockStringList(CByteBuffer& bytes, const CStringPool& pool) {
    CBlockBytes block(bytes);
    const TextBlockLayout layout = block.LayOut();
    const HostArea& list = layout.Section(SECTION_STRING_LIST);
    const bool exists = layout.Has(SECTION_STRING_LIST);
    const uint64_t newSize = pool.Count() == 0 ? 0 : pool.ByteSize() + COUNT_WORD;
    const uint64_t oldSize = exists ? list.end - list.start : 0;
    FH_COUNT_HEADER counts = layout.counts;
    if (newSize > oldSize) {
        block.Reserve(newSize - oldSize);
        if (counts.endOffset + (newSize - oldSize) > UINT32_MAX) throw std::bad_alloc();
        block.OpenGap(list.end, static_cast<size_t>(newSize - oldSize));
    } else if (newSize < oldSize) {
        block.CloseGap(list.start + static_cast<size_t>(newSize), static_cast<size_t>(oldSize - newSize));
    }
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

bool MapNameIntoTextBlock(CByteBuffer& block, const CStringPool& documentNames, uint32_t& nameIndex) {
    const std::u16string_view name = documentNames.At(nameIndex);
    if (name.empty()) {
        nameIndex = 0;
        return false;
    }
    CStringPool list;
    ReadTextBlockStringList(block, list);
    if (const uint32_t found = list.Find(name); found != 0) {
        nameIndex = found;
        return false;
    }
    nameIndex = list.FindOrAdd(name);
    RewriteTextBlockStringList(block, list);
    return true;
}

}  // namespace flt
