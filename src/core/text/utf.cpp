#include "core/text/utf.h"

#include <cstdint>
#include <iterator>

namespace flt {
namespace {

constexpr char32_t SURROGATE_PAYLOAD_MASK = 0x3FF;
constexpr unsigned SURROGATE_PAYLOAD_BITS = 10;
constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;
constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

// Each continuation byte carries six bits under the marker 10xxxxxx.
constexpr unsigned CONTINUATION_BITS = 6;
constexpr uint8_t CONTINUATION_MARKER = 0x80;
constexpr uint8_t CONTINUATION_PAYLOAD = 0x3F;
constexpr uint8_t CONTINUATION_TAG_MASK = 0xC0;

// One row per UTF-8 sequence length: the lead byte's marker and payload mask, and the smallest
// code point that needs this many bytes (anything smaller is an overlong form).
struct Utf8Form {
    uint8_t leadMarker;
    uint8_t leadMask;  // bits of the lead byte that must equal leadMarker
    char32_t firstCodePoint;
};
constexpr Utf8Form UTF8_FORMS[] = {
    {0x00, 0x80, 0x0},
    {0xC0, 0xE0, 0x80},
    {0xE0, 0xF0, 0x800},
    {0xF0, 0xF8, 0x10000},
};

constexpr bool IsContinuation(uint8_t byte) { return (byte & CONTINUATION_TAG_MASK) == CONTINUATION_MARKER; }

size_t Utf8Length(char32_t cp) {
    size_t length = 1;
    while (length < std::size(UTF8_FORMS) && cp >= UTF8_FORMS[length].firstCodePoint) ++length;
    return length;
}

void AppendUtf8(std::string& out, char32_t cp) {
    const size_t length = Utf8Length(cp);
    const Utf8Form& form = UTF8_FORMS[length - 1];
    const unsigned tailBits = static_cast<unsigned>(length - 1) * CONTINUATION_BITS;
    out.push_back(static_cast<char>(form.leadMarker | (cp >> tailBits)));
    for (unsigned shift = tailBits; shift > 0;) {
        shift -= CONTINUATION_BITS;
        out.push_back(static_cast<char>(CONTINUATION_MARKER | ((cp >> shift) & CONTINUATION_PAYLOAD)));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < FIRST_SUPPLEMENTARY) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    const char32_t offset = cp - FIRST_SUPPLEMENTARY;
    out.push_back(static_cast<char16_t>(HIGH_SURROGATE_FIRST + (offset >> SURROGATE_PAYLOAD_BITS)));
    out.push_back(static_cast<char16_t>(LOW_SURROGATE_FIRST + (offset & SURROGATE_PAYLOAD_MASK)));
}

// The sequence length that a lead byte announces, 0 for a byte that cannot lead.
size_t LeadLength(uint8_t lead) {
    for (size_t i = 0; i < std::size(UTF8_FORMS); ++i) {
        if ((lead & UTF8_FORMS[i].leadMask) == UTF8_FORMS[i].leadMarker) return i + 1;
    }
    return 0;
}

// Decodes the sequence at text[at]; advances `at` past it. No value when it is not well-formed.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at) {
    const uint8_t lead = static_cast<uint8_t>(text[at]);
    const size_t length = LeadLength(lead);
    if (length == 0 || length > text.size() - at) return std::nullopt;
    const Utf8Form& form = UTF8_FORMS[length - 1];
    char32_t cp = lead & static_cast<uint8_t>(~form.leadMask);
    for (size_t i = 1; i < length; ++i) {
        const uint8_t byte = static_cast<uint8_t>(text[at + i]);
        if (!IsContinuation(byte)) return std::nullopt;
        cp = (cp << CONTINUATION_BITS) | (byte & CONTINUATION_PAYLOAD);
    }
    if (cp < form.firstCodePoint || cp > LAST_CODE_POINT || IsHighSurrogate(cp) || IsLowSurrogate(cp)) {
        return std::nullopt;
    }
    at += length;
    return cp;
}

}  // namespace

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (IsLowSurrogate(cp)) return std::nullopt;
        if (IsHighSurrogate(cp)) {
            if (i + 1 == text.size() || !IsLowSurrogate(text[i + 1])) return std::nullopt;
            cp = FIRST_SUPPLEMENTARY + ((cp - HIGH_SURROGATE_FIRST) << SURROGATE_PAYLOAD_BITS) +
                 (text[++i] - LOW_SURROGATE_FIRST);
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const std::optional<char32_t> cp = DecodeUtf8(text, at);
        if (!cp) return std::nullopt;
        AppendUtf16(out, *cp);
    }
    return out;
}

}  // namespace flt
