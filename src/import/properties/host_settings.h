// The host settings record as the import uses it: what it takes in at the start (version,
// options, the memory length, three location strings) and what it hands back at the end (page
// values, the title block and the property block).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/memory/global_mem.h"
#include "qv_dox/filter.h"

namespace flt::imp {

// The locations the host passes: the first and second document locations and a third one.
struct HOST_LOCATIONS {
    std::u16string first;
    std::u16string second;
    std::u16string third;
};

class CHostSettingsIn {
public:
    // Takes the record's values; nothing without a record. Code 1 when the record cannot be
    // read and written whole. Strings that cannot be read, or are empty, count as absent.
    void Read(const FH_HOST_SETTINGS* record);

    // The version the record asks for, replacing the one of the result cell; 0 asks for none.
    std::optional<uint16_t> Version() const { return m_version; }
    uint32_t Options() const { return m_options; }
    bool HasOption(uint32_t option) const { return (m_options & option) != 0; }
    std::optional<uint32_t> MemoryLength() const { return m_memoryLength; }
    const HOST_LOCATIONS& Locations() const { return m_locations; }

private:
    std::optional<uint16_t> m_version;
    uint32_t m_options = 0;
    std::optional<uint32_t> m_memoryLength;
    HOST_LOCATIONS m_locations;
};

// The page values that the import writes back.
struct HOST_PAGE_VALUES {
    uint32_t width = 0;   // twips
    uint32_t height = 0;
    int16_t marginLeft = 0;
    int16_t marginTop = 0;
    int16_t marginRight = 0;
    int16_t marginBottom = 0;
    uint32_t pageColor = 0;
};

// The document properties of the property block, in the order the host reads them.
enum class HostProperty : uint8_t { created, modified, creator, subject, application, keywords };
inline constexpr size_t HOST_PROPERTY_COUNT = 6;
using HostPropertyStrings = std::array<std::u16string_view, HOST_PROPERTY_COUNT>;

// The write-back in two steps, so that a failure hands nothing over: the blocks are made first
// (std::bad_alloc, code 3, when one cannot be had), then everything is written in one step that
// cannot fail.
class CHostSettingsOut {
public:
    // The title block: the title as UTF-16 with its terminator; no block for an empty title.
    void MakeTitleBlock(std::u16string_view title);
    // The property block: each string followed by a NUL, then one more NUL.
    void MakePropertyBlock(const HostPropertyStrings& strings);

    // Writes the page values and, for the options given, the block handles (0 where there is no
    // block); the record owns the blocks from then on.
    void Commit(FH_HOST_SETTINGS& record, uint32_t options, const HOST_PAGE_VALUES& page) noexcept;

private:
    CGlobalMem m_title;
    CGlobalMem m_properties;
};

}  // namespace flt::imp
