/*
 * Joins the strings into one text and notes where each ends, so that At can cut any of them out
 * again.
 */
#include "hostdoc/document/host_string_list.h"

#include "core/values/narrow.h"
#include "hostdoc/format/block_layout.h"

namespace flt {

void CHostStringList::Read(std::span<const uint8_t> bytes, uint32_t count, int32_t code) {
    Clear();
    m_ends.reserve(count);
    CHostReader reader(bytes, code);
    for (uint32_t i = 0; i < count; ++i) {
        m_units += reader.ReadTerminatedText();
        m_ends.push_back(NarrowChecked<uint32_t>(m_units.size()));
    }
}

void CHostStringList::Clear() noexcept {
    m_units.clear();
    m_ends.clear();
}

std::u16string_view CHostStringList::At(uint32_t index) const noexcept {
    if (index == 0 || index > m_ends.size()) return {};
    // Each string begins where the one before it ends: for "ab", "" and "c" the ends are 2, 2 and
    // 3.
    const uint32_t begin = index == 1 ? 0 : m_ends[index - 2];
    return std::u16string_view(m_units).substr(begin, m_ends[index - 1] - begin);
}

}  // namespace flt
