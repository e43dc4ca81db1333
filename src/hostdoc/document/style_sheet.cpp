/*
 * Builds the style sheet in one growing byte buffer, each entry's fixed part followed at once by
 * its terminated name, and counts the entries as it goes, so that a style's number is the count
 * just after it was added.
 */
#include "hostdoc/document/style_sheet.h"

#include <algorithm>

#include "core/values/narrow.h"
#include "hostdoc/document/sized_text.h"
#include "hostdoc/format/block_layout.h"

namespace flt {
namespace {

constexpr uint32_t MIN_GROW_STEP = 4096;

}  // namespace

int16_t CStyleSheet::Append(const FH_STYLE_ENTRY& entry, std::u16string_view name) {
    // The number is checked before the buffer is touched, so a 32,768th style raises with the
    // sheet unchanged.
    const int16_t number = NarrowChecked<int16_t>(uint32_t{m_count} + 1);
    const std::u16string_view cut = CutToSizedText(name);
    FH_STYLE_ENTRY fixed = entry;
    fixed.nameSize = SizedTextBytes(cut);
    fixed.entrySize = sizeof(FH_STYLE_ENTRY) + fixed.nameSize;

    const uint32_t start = m_bytes.Size();
    const uint32_t end = NarrowChecked<uint32_t>(uint64_t{start} + fixed.entrySize);
    m_bytes.SetGrowStep(std::max(start, MIN_GROW_STEP));  // doubling keeps the appends linear
    uint8_t* data = m_bytes.Resize(end, RESIZE_PLAIN);
    CHostWriter writer(std::span(data + start, fixed.entrySize));
    writer.Write(fixed);
    writer.WriteTerminatedText(cut);
    m_count = static_cast<uint16_t>(number);
    return number;
}

void CStyleSheet::Clear() {
    m_bytes.Clear();
    m_count = 0;
}

void CStyleSheet::CopyFrom(const CStyleSheet& other) {
    m_bytes.CopyFrom(other.m_bytes);
    m_count = other.m_count;
}

}  // namespace flt
