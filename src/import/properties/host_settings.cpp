#include "import/properties/host_settings.h"

#include <cstring>
#include <span>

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

// Strings back to back in one movable, zero-filled block, each with its terminator; the block
// is zero-filled, so the terminators are already there.
void CopyStringsToGlobal(std::span<const std::u16string_view> strings, size_t extraUnits, CGlobalMem& block) {
    size_t units = extraUnits;
    for (const std::u16string_view text : strings) units += text.size() + 1;
    auto* out = static_cast<char16_t*>(block.AllocateAndGetPointer(units * sizeof(char16_t)));
    for (const std::u16string_view text : strings) {
        if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
        out += text.size() + 1;
    }
    block.Unlock();
}

}  // namespace

void CHostSettingsIn::Read(const FH_HOST_SETTINGS* record) {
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
    m_locations.first = CopyHostString(record->location);
    m_locations.second = CopyHostString(record->base_location);
    m_locations.third = CopyHostString(record->third_location);
}

void CHostSettingsOut::MakeTitleBlock(std::u16string_view title) {
    m_title.Release();
    if (title.empty()) return;
    CopyStringsToGlobal({&title, 1}, 0, m_title);
}

void CHostSettingsOut::MakePropertyBlock(const HostPropertyStrings& strings) {
    CopyStringsToGlobal(strings, 1, m_properties);
}

void CHostSettingsOut::Commit(FH_HOST_SETTINGS& record, uint32_t options, const HOST_PAGE_VALUES& page) noexcept {
    record.page_width = page.width;
    record.page_height = page.height;
    record.margin_left = page.marginLeft;
    record.margin_top = page.marginTop;
    record.margin_right = page.marginRight;
    record.margin_bottom = page.marginBottom;
    record.page_color = page.pageColor;
    record.reserved_36 = 0;
    if ((options & QV_OPT_TITLE_BLOCK) != 0) record.title = m_title.Detach();
    if ((options & QV_OPT_PROPERTY_BLOCK) != 0) record.properties = m_properties.Detach();
}

}  // namespace flt::imp
