// CAttributeBlob: the attribute entries of a story (field records, hyperlink targets, bookmark
// marker names), each belonging to the key that the runs of its field carry.
//
// A blob holds at most one entry per key: adding a key that is present adds nothing. Entries
// keep the order in which they were added; the text block stores them as FH_ATTRIBUTE_ENTRY
// headers, each followed by its data. Keys are looked up through an index and a removed entry
// only leaves a gap that is closed later, so releasing one key costs no walk over the blob.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "hostdoc/format/host_records.h"

namespace flt {

// An entry as a caller hands it in. dataLength is what the header declares; the data copied is
// at most that long, and bytes it leaves open are zero.
struct AttributeEntry {
    uint16_t key = 0;
    uint8_t type = ATTRIBUTE_PARAGRAPH;
    uint32_t value = 0;
    uint32_t dataLength = 0;
    std::span<const uint8_t> data;
};

class CAttributeBlob {
public:
    uint32_t Count() const noexcept { return m_liveCount; }
    bool IsEmpty() const noexcept { return m_liveCount == 0; }
    // Headers and data of every entry, as the block stores them.
    uint64_t ByteSize() const noexcept { return m_liveBytes; }

    bool HasKey(uint16_t key) const { return m_byKey.contains(key); }

    // False, changing nothing, when an entry with the key exists.
    bool Add(const AttributeEntry& entry);

    // Removes the key's entry; false when there was none.
    bool RemoveKey(uint16_t key);

    // Appends the source's entry of a key, when it has one and this blob has none.
    void AppendFrom(const CAttributeBlob& source, uint16_t key);

    // Reorders the entries into the order of the given keys and drops the entries of keys not
    // given.
    void OrderByKeys(std::span<const uint16_t> keys);

    // Gives every entry the key that `newKey` answers for its old key. Two entries may not end
    // under one key (an internal failure).
    template <typename NewKey>
    void Rekey(NewKey newKey);

    // Calls visit(header, data) for every entry in blob order.
    template <typename Visit>
    void ForEachEntry(Visit visit) const;

    void Clear() noexcept;

private:
    struct Entry {
        FH_ATTRIBUTE_ENTRY header;
        size_t dataOffset;  // into m_data, header.dataLength bytes
        bool live;
    };

    std::span<const uint8_t> DataOf(const Entry& entry) const noexcept {
        return {m_data.data() + entry.dataOffset, entry.header.dataLength};
    }
    void Append(const FH_ATTRIBUTE_ENTRY& header, std::span<const uint8_t> data);
    void CloseGapsWhenSparse();
    void RebuildIndex();

    std::vector<Entry> m_entries;  // in blob order, removed ones among them until gaps close
    std::vector<uint8_t> m_data;
    std::unordered_map<uint16_t, uint32_t> m_byKey;  // key -> its live entry in m_entries
    uint32_t m_liveCount = 0;
    uint64_t m_liveBytes = 0;
};

template <typename NewKey>
void CAttributeBlob::Rekey(NewKey newKey) {
    for (Entry& entry : m_entries) {
        if (entry.live) entry.header.key = newKey(entry.header.key);
    }
    RebuildIndex();
}

template <typename Visit>
void CAttributeBlob::ForEachEntry(Visit visit) const {
    for (const Entry& entry : m_entries) {
        if (entry.live) visit(entry.header, DataOf(entry));
    }
}

}  // namespace flt
