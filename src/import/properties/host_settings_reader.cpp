#include "import/properties/host_settings_reader.h"

#include "core/error.h"
#include "platform/caller_memory.h"

namespace flt::imp {
namespace {

// A string of the host, copied when it can be read and is not empty.
std::u16string CopyHostString(const uint16_t* text) {
    const auto* units = reinterpret_cast<const char16_t*>(text);
    const int length = platform::SafeWcslen(units);
    if (length <= 0) return {};
    return std::u16string(units, static_cast<size_t>(length));
}

}  // namespace

std::vector<std::u16string> ReadHostStringList(const char16_t* first) {
    std::vector<std::u16string> strings;
    for (const char16_t* at = first; at != nullptr;) {
        const int length = platform::SafeWcslen(at);
        if (length <= 0) break;
        strings.emplace_back(at, static_cast<size_t>(length));
        at += static_cast<size_t>(length) + 1;
    }
    return strings;
}

void CHostSettingsReader::ReadHostSettings(const FH_HOST_SETTINGS* record) {
    if (record == nullptr) return;
    // The record is written back at the end; one that cannot take it is refused now.
    auto* writable = const_cast<FH_HOST_SETTINGS*>(record);
    if (platform::IsBadReadRange(record, sizeof(*record)) || platform::IsBadWriteRange(writable, sizeof(*record))) {
        err::ThrowError(err::ERR_BAD_PARAMETER);
    }
    // The record is packed: its fields are copied out, never bound to references.
    const uint16_t version = record->version;
    const uint32_t memoryLength = record->memory_length;
    if (version != 0) m_version = version;
    if (memoryLength != 0) m_memoryLength = memoryLength;
    m_options = record->options;
    m_window = record->window;
    // The host keeps this bit for itself; once it hands over its fields the import holds it clear.
    if ((m_options & QV_OPT_HOST_FIELDS) != 0) m_options &= ~QV_OPT_RESERVED_100000;
    m_locations.first = CopyHostString(record->location);
    m_locations.second = CopyHostString(record->base_location);
    m_locations.third = CopyHostString(record->third_location);
    // Without host fields the list means nothing; without a list the host takes its defaults.
    const uint16_t* keywords = record->field_instructions;
    if ((m_options & QV_OPT_HOST_FIELDS) != 0 && keywords != nullptr) {
        m_fieldKeywords = ReadHostStringList(reinterpret_cast<const char16_t*>(keywords));
    }
}

}  // namespace flt::imp
