/*
 * Copies terminated strings into one buffer and notes where each begins, so that At finds a string
 * by position without a search through those before it.
 */
#include "hostdoc/reader/host_string_list.h"

#include <cstring>
#include <optional>

namespace flt {

void CHostStringList::Read(CHostReader& reader, uint32_t count) {
    Clear();
    m_starts.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::optional<size_t> terminator = reader.FindTerminator();
        if (!terminator) reader.Fail();
        const std::span<const uint8_t> bytes = reader.ReadBytes(*terminator - reader.Position());
        reader.Skip(sizeof(char16_t));
        const size_t start = m_units.size();
        const size_t units = bytes.size() / sizeof(char16_t);
        m_starts.push_back(start);
        // The extra unit is the zero that At looks for: "ab" and then "" give the starts 0 and 3
        // and four units in all.
        m_units.resize(start + units + 1);
        if (units != 0) std::memcpy(m_units.data() + start, bytes.data(), bytes.size());
    }
}

void CHostStringList::Clear() noexcept {
    m_units.clear();
    m_starts.clear();
}

std::u16string_view CHostStringList::At(uint32_t index) const noexcept {
    // The view answered points into m_units and lasts until the next Read or Clear.
    if (index == 0 || index > m_starts.size()) return {};
    const std::u16string_view all(m_units);
    const size_t start = m_starts[index - 1];
    return all.substr(start, all.find(u'\0', start) - start);
}

}  // namespace flt
