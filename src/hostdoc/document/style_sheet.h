// The host style sheet as the style conversion builds it: style entries back to back, each a
// fixed part and the style's name. A style's host number is its position, 1 for the first.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/memory/byte_buffer.h"
#include "hostdoc/format/host_records.h"

namespace flt {

class CStyleSheet {
public:
    CStyleSheet() = default;
    CStyleSheet(const CStyleSheet& other) { CopyFrom(other); }
    CStyleSheet& operator=(const CStyleSheet& other) {
        CopyFrom(other);
        return *this;
    }

    // Appends an entry; its two size fields are set here, from the name cut to what a size field
    // holds. Answers the style's host number; a style beyond the range of host numbers raises
    // ERR_GENERIC.
    int16_t Append(const FH_STYLE_ENTRY& entry, std::u16string_view name);

    uint16_t Count() const noexcept { return m_count; }
    std::span<const uint8_t> Bytes() const noexcept { return {m_bytes.Data(), m_bytes.Size()}; }
    void Clear();

private:
    void CopyFrom(const CStyleSheet& other);

    CByteBuffer m_bytes;
    uint16_t m_count = 0;
};

}  // namespace flt
