// Reading a document-data record that a host wrote: the checks that decide whether it is used,
// its parts, the style sheet and the string list. CDocData (doc_data.h) is the writing side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hostdoc/document/host_string_list.h"
#include "hostdoc/format/host_records.h"

namespace flt {

// The parts of a record, each lying inside it.
struct DocDataLayout {
    FH_DOC_DATA header{};
    std::span<const uint8_t> title;       // titleSize bytes
    std::span<const uint8_t> location;    // locationSize bytes
    std::span<const uint8_t> styleSheet;  // the styleCount entries
    std::span<const uint8_t> strings;     // stringBytes bytes
    std::span<const uint8_t> bookmarks;   // the entries that lie wholly inside the record
    uint16_t bookmarkCount = 0;
};

// The record's parts, or nullopt when it is not to be used: shorter than its head, a head size
// below the head, or title, location, style sheet and string list not fitting the record one
// after the other (each style entry with room for its size word and fitting what is left).
std::optional<DocDataLayout> LayOutDocData(std::span<const uint8_t> record);
inline bool IsValidDocDataBlock(std::span<const uint8_t> record) { return LayOutDocData(record).has_value(); }

// One entry of the style sheet, copied out; the name is bounded by its field.
struct HostStyleEntry {
    size_t offset = 0;  // from the start of the record
    FH_STYLE_ENTRY entry{};
    std::u16string name;
};

// An entry smaller than its fixed part and name raises ERR_GENERIC.
std::vector<HostStyleEntry> ReadStyleSheet(std::span<const uint8_t> record, const DocDataLayout& layout);

// The string list into the list; a list that runs past its byte size raises ERR_GENERIC. An
// unusable record, or one without strings, leaves the list empty; false for an unusable record.
bool ReadDocDataStrings(std::span<const uint8_t> record, CHostStringList& strings);

std::vector<FH_BOOKMARK> ReadDocDataBookmarks(const DocDataLayout& layout);

}  // namespace flt
