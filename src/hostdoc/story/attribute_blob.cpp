/*
 * Entry headers and their data bytes lie in two growing arrays, and the key index points only at
 * live entries. Append alone adds to the arrays, the index and the live totals, so they stay in
 * step. Closing gaps and reordering copy the wanted entries into a new blob through Append and
 * move it over this one, which makes earlier entry references and data offsets stale.
 */
#include "hostdoc/story/attribute_blob.h"

#include <algorithm>
#include <utility>

#include "core/error.h"

namespace flt {

namespace {

// Gaps are closed once they outnumber the entries, so that adding and removing stays linear.
constexpr uint32_t MIN_GAPS_TO_CLOSE = 16;

}  // namespace

bool CAttributeBlob::Add(const AttributeEntry& entry) {
    if (HasKey(entry.key)) return false;
    FH_ATTRIBUTE_ENTRY header{};
    header.key = entry.key;
    header.type = entry.type;
    header.value = entry.value;
    header.dataLength = entry.dataLength;
    Append(header, entry.data.first(std::min<size_t>(entry.data.size(), entry.dataLength)));
    return true;
}

void CAttributeBlob::Append(const FH_ATTRIBUTE_ENTRY& header, std::span<const uint8_t> data) {
    const size_t offset = m_data.size();
    m_data.insert(m_data.end(), data.begin(), data.end());
    // Pads short data with zeros: 5 bytes given for a declared length of 8 get 3 more.
    m_data.resize(offset + header.dataLength, 0);
    m_byKey.emplace(uint16_t{header.key}, static_cast<uint32_t>(m_entries.size()));
    m_entries.push_back({header, offset, true});
    ++m_liveCount;
    m_liveBytes += sizeof(FH_ATTRIBUTE_ENTRY) + header.dataLength;
}

bool CAttributeBlob::RemoveKey(uint16_t key) {
    auto found = m_byKey.find(key);
    if (found == m_byKey.end()) return false;
    Entry& entry = m_entries[found->second];
    entry.live = false;
    --m_liveCount;
    m_liveBytes -= sizeof(FH_ATTRIBUTE_ENTRY) + entry.header.dataLength;
    m_byKey.erase(found);
    // Must come last, since it may replace m_entries and leave `entry` dangling.
    CloseGapsWhenSparse();
    return true;
}

void CAttributeBlob::CloseGapsWhenSparse() {
    const size_t gaps = m_entries.size() - m_liveCount;
    // With 5 live entries the copy waits for 16 gaps, with 40 for 40.
    if (gaps < MIN_GAPS_TO_CLOSE || gaps < m_liveCount) return;
    CAttributeBlob closed;
    ForEachEntry([&](const FH_ATTRIBUTE_ENTRY& header, std::span<const uint8_t> data) { closed.Append(header, data); });
    *this = std::move(closed);
}

void CAttributeBlob::AppendFrom(const CAttributeBlob& source, uint16_t key) {
    auto found = source.m_byKey.find(key);
    if (found == source.m_byKey.end() || HasKey(key)) return;
    const Entry& entry = source.m_entries[found->second];
    Append(entry.header, source.DataOf(entry));
}

void CAttributeBlob::OrderByKeys(std::span<const uint16_t> keys) {
    CAttributeBlob ordered;
    // A repeated key adds nothing the second time, so 7, 3, 7 gives 7, 3.
    for (uint16_t key : keys) ordered.AppendFrom(*this, key);
    *this = std::move(ordered);
}

void CAttributeBlob::RebuildIndex() {
    m_byKey.clear();
    for (uint32_t i = 0; i < m_entries.size(); ++i) {
        // A removed entry keeps its old key, which a live one may now carry.
        if (!m_entries[i].live) continue;
        if (!m_byKey.emplace(uint16_t{m_entries[i].header.key}, i).second) err::ThrowError(err::ERR_GENERIC);
    }
}

void CAttributeBlob::Clear() noexcept {
    m_entries.clear();
    m_data.clear();
    m_byKey.clear();
    m_liveCount = 0;
    m_liveBytes = 0;
}

}  // namespace flt
