// The ZIP container of a package: opened in place over the caller's bytes on import, filled with
// deflated parts and written out on export. It never raises; it answers bool or ZipResult.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ranges>
#include <span>
#include <string>
#include <string_view>

#include "core/package/zip_part.h"
#include "core/package/zip_result.h"

namespace flt {

class ZipPackage {
public:
    // Finds the end record (a trailing comment of any length is allowed) and indexes every
    // readable entry by name, the first of equal names winning; false when no end record and
    // central directory hold together. The bytes are not copied and must outlive the package.
    bool Open(std::span<const uint8_t> archive);

    // The entry of that name, compared byte for byte as UTF-8 after one leading '/' is removed;
    // null when there is none.
    const Part* FindPart(std::u16string_view name) const;
    const Part* FindPartUtf8(std::string_view name) const;

    // Every entry, in the byte order of the names.
    auto Parts() const { return std::views::values(m_parts); }

    // Adds a named part; false when its name is empty or already present (the first stays).
    bool AddPart(Part part);

    // The bytes Write produces: headers, names and compressed data; 0 for an empty package.
    uint64_t ComputeSize() const;

    // Writes the archive, entries in the byte order of their names, into the first ComputeSize
    // bytes of `destination`. ZIP_NO_DATA for an empty package or a part whose data is missing;
    // ZIP_TOO_LARGE beyond 65,535 parts, 4 GB or the destination's size.
    ZipResult Write(std::span<uint8_t> destination) const;

private:
    // Tries the end-record candidates; the first whose directory holds together fills the map.
    bool FindEndRecord(std::span<const uint8_t> archive);
    // Walks the directory once, checking each entry and indexing those that can be read. Each
    // entry spends one unit of `budget`, which all candidates share.
    bool ReadDirectory(std::span<const uint8_t> archive, const ZIP_END_RECORD& end, size_t endOffset, uint64_t& budget);

    std::map<std::string, Part, std::less<>> m_parts;
};

}  // namespace flt
