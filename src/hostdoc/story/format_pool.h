// The pools that keep a story's paragraph, character and cell formats unique.
//
// Runs, paragraph entries and cells refer to their format by a 1-based index into the pool of its
// kind. Formats are compared byte for byte, so every record a caller hands in must have been
// started zero-filled. A flush looks its format up once per run, so the lookup is keyed by a hash
// of the record's bytes rather than a walk over the pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/error.h"
#include "hostdoc/format/host_records.h"

namespace flt {

enum class PoolLookup : uint8_t {
    findOrAdd,
    findOnly,  // while styles are converted: a format that is not pooled yet stays out
};

template <typename Record>
class CFormatPool {
    static_assert(std::is_trivially_copyable_v<Record> && std::has_unique_object_representations_v<Record>,
                  "pooled records are compared by their bytes");

public:
    uint32_t Count() const noexcept { return static_cast<uint32_t>(m_records.size()); }
    bool IsEmpty() const noexcept { return m_records.empty(); }
    std::span<const Record> Records() const noexcept { return m_records; }

    // The record of a 1-based index; an index that names no record is an internal failure.
    const Record& At(uint32_t index) const {
        if (index == 0 || index > m_records.size()) err::ThrowError(err::ERR_GENERIC);
        return m_records[index - 1];
    }

    // The index of the equal record; when there is none, 0 in find-only mode, else the index of
    // the record just appended.
    uint32_t FindOrAdd(const Record& record, PoolLookup lookup) {
        const uint64_t hash = HashOf(record);
        auto [first, last] = m_byHash.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if (std::memcmp(&m_records[it->second], &record, sizeof(Record)) == 0) return it->second + 1;
        }
        if (lookup == PoolLookup::findOnly) return 0;
        m_byHash.emplace(hash, Count());
        m_records.push_back(record);
        return Count();
    }

    // Keeps the records whose slot in `renumber` (indexed by the old 1-based index) is not 0, in
    // pool order, and writes each kept record's new index into its slot.
    void Compact(std::vector<uint32_t>& renumber) {
        renumber.resize(m_records.size() + 1, 0);
        uint32_t kept = 0;
        for (uint32_t old = 1; old <= Count(); ++old) {
            if (renumber[old] == 0) continue;
            m_records[kept] = m_records[old - 1];
            renumber[old] = ++kept;
        }
        m_records.resize(kept);
        Rehash();
    }

    void Reserve(size_t count) {
        m_records.reserve(count);
        m_byHash.reserve(count);
    }

    void Clear() noexcept {
        m_records.clear();
        m_byHash.clear();
    }

private:
    static uint64_t HashOf(const Record& record) noexcept {
        constexpr uint64_t FNV_OFFSET = 0xCBF29CE484222325ULL;
        constexpr uint64_t FNV_PRIME = 0x100000001B3ULL;
        uint64_t hash = FNV_OFFSET;
        for (std::byte byte : std::as_bytes(std::span(&record, 1))) {
            hash = (hash ^ std::to_integer<uint64_t>(byte)) * FNV_PRIME;
        }
        return hash;
    }

    void Rehash() {
        m_byHash.clear();
        for (uint32_t i = 0; i < Count(); ++i) m_byHash.emplace(HashOf(m_records[i]), i);
    }

    std::vector<Record> m_records;
    std::unordered_multimap<uint64_t, uint32_t> m_byHash;  // hash -> 0-based position
};

using CParaFormatPool = CFormatPool<FH_PARA_FORMAT>;
using CCharFormatPool = CFormatPool<FH_CHAR_FORMAT>;
using CCellFormatPool = CFormatPool<FH_CELL_FORMAT>;

inline uint32_t FindOrAddParaFormat(CParaFormatPool& pool, const FH_PARA_FORMAT& format, PoolLookup lookup) {
    return pool.FindOrAdd(format, lookup);
}
inline uint32_t FindOrAddCharFormat(CCharFormatPool& pool, const FH_CHAR_FORMAT& format, PoolLookup lookup) {
    return pool.FindOrAdd(format, lookup);
}
inline uint32_t FindOrAddCellFormat(CCellFormatPool& pool, const FH_CELL_FORMAT& format, PoolLookup lookup) {
    return pool.FindOrAdd(format, lookup);
}

// Marks the formats a list of records uses, compacts the pool and renumbers the records.
template <typename Pool, typename Records, typename IndexOf>
void CompactPool(Pool& pool, Records& records, IndexOf indexOf) {
    std::vector<uint32_t> renumber(pool.Count() + 1, 0);
    for (auto& record : records) {
        const uint32_t index = indexOf(record);
        if (index == 0 || index > pool.Count()) err::ThrowError(err::ERR_GENERIC);
        renumber[index] = 1;
    }
    pool.Compact(renumber);
    for (auto& record : records) indexOf(record) = renumber[indexOf(record)];
}

}  // namespace flt
