// What the import takes from the host settings record at the start: the version it asks for,
// the option bits, the length of a package passed as a bare pointer, three location strings and
// the host's list of field keywords.
// The write-back at the end is WriteBackSettings (hostdoc/document/host_settings.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv_dox/filter.h"

namespace flt::imp {

// The locations the host passes: the first and second document locations and a third one.
struct HOST_LOCATIONS {
    std::u16string first;
    std::u16string second;
    std::u16string third;
};

class CHostSettingsReader {
public:
    // Takes the record's values; nothing without a record. Code 1 when the record cannot be
    // read and written whole. Strings that cannot be read, or are empty, count as absent.
    void ReadHostSettings(const FH_HOST_SETTINGS* record);

    // The version the record asks for, replacing the one of the result cell; 0 asks for none.
    std::optional<uint16_t> Version() const { return m_version; }
    uint32_t Options() const { return m_options; }
    bool HasOption(uint32_t option) const { return (m_options & option) != 0; }
    std::optional<uint32_t> MemoryLength() const { return m_memoryLength; }
    const HOST_LOCATIONS& Locations() const { return m_locations; }
    // The host's control window, which lays out text frames; null when it names none.
    QV_HWND Window() const { return m_window; }
    // The keywords of the fields the host keeps as its own, when it keeps fields and lists them.
    const std::optional<std::vector<std::u16string>>& FieldKeywords() const { return m_fieldKeywords; }

private:
    std::optional<uint16_t> m_version;
    uint32_t m_options = 0;
    std::optional<uint32_t> m_memoryLength;
    HOST_LOCATIONS m_locations;
    QV_HWND m_window = nullptr;
    std::optional<std::vector<std::u16string>> m_fieldKeywords;
};

// The strings of a host list, back to back and ended by an empty one. A string that cannot be
// read ends the list as well; what was read before it stays.
std::vector<std::u16string> ReadHostStringList(const char16_t* first);

}  // namespace flt::imp
