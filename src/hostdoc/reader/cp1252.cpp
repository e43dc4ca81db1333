/*
 * Widens one-byte text to UTF-16 through a fixed 32-entry table for the range where the code page
 * departs from Latin-1; the other bytes are their own code unit.
 */
#include "hostdoc/reader/cp1252.h"

#include <array>

#include "core/error.h"

namespace flt {
namespace {

constexpr uint8_t HIGH_CONTROLS_FIRST = 0x80;
constexpr uint8_t HIGH_CONTROLS_LAST = 0x9F;

// 0x80 to 0x9F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character and stay as they are.
constexpr std::array<char16_t, HIGH_CONTROLS_LAST - HIGH_CONTROLS_FIRST + 1> HIGH_CONTROLS{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char16_t Cp1252Unit(uint8_t byte) {
    // The offset makes 0x80 entry 0, the euro sign, and 0x9F entry 31, U+0178.
    if (byte >= HIGH_CONTROLS_FIRST && byte <= HIGH_CONTROLS_LAST) return HIGH_CONTROLS[byte - HIGH_CONTROLS_FIRST];
    return byte;
}

}  // namespace

void Cp1252ToUtf16(std::span<const uint8_t> bytes, std::span<char16_t> out) {
    // Checked before the loop, so output that is too short is left untouched.
    if (out.size() < bytes.size()) err::ThrowError(err::ERR_GENERIC);
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = Cp1252Unit(bytes[i]);
}

}  // namespace flt
