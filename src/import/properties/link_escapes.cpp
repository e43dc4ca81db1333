#include "import/properties/link_escapes.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text/location.h"
#include "core/text/utf.h"

namespace flt::imp {
namespace {

constexpr size_t ESCAPE_LENGTH = 3;  // "%XX"
constexpr uint8_t FIRST_NON_ASCII = 0x80;
constexpr uint8_t LAST_CONTROL = 0x1F;
constexpr uint8_t DELETE_CONTROL = 0x7F;
constexpr uint8_t NUL_BYTE = 0;
// Reserved characters of URIs: delimiters of their components and within them.
constexpr std::string_view URI_RESERVED = ":/?#[]@!$&'()*+,;=";

// The UTF-8 lead bytes of two-, three- and four-byte sequences.
constexpr uint8_t LEAD_TWO = 0xC0;
constexpr uint8_t LEAD_THREE = 0xE0;
constexpr uint8_t LEAD_FOUR = 0xF0;
constexpr uint8_t LEAD_BEYOND = 0xF8;
constexpr size_t MAX_SEQUENCE = 4;

size_t SequenceLength(uint8_t lead) {
    if (lead < LEAD_TWO) return 1;
    if (lead < LEAD_THREE) return 2;
    if (lead < LEAD_FOUR) return 3;
    return lead < LEAD_BEYOND ? MAX_SEQUENCE : 1;
}

bool KeepsUriEscape(uint8_t byte) {
    return byte <= LAST_CONTROL || byte == DELETE_CONTROL || byte >= FIRST_NON_ASCII || byte == '%' ||
           URI_RESERVED.find(static_cast<char>(byte)) != std::string_view::npos;
}

// Rewrites `text` in one pass; `decode` sees each escape with the text from it on and appends
// what replaces how many units of it.
template <class Decode>
void RewriteEscapes(std::u16string& text, Decode&& decode) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t read = 0; read < text.size();) {
        if (EscapedByteAt(text, read)) {
            read += decode(std::u16string_view(text).substr(read), out);
        } else {
            out.push_back(text[read++]);
        }
    }
    text = std::move(out);
}

// The bytes of the escapes that follow one another from the start of `text`, at most `limit`.
size_t CollectEscapedBytes(std::u16string_view text, uint8_t* bytes, size_t limit) {
    size_t count = 0;
    while (count < limit) {
        const std::optional<uint8_t> byte = EscapedByteAt(text, count * ESCAPE_LENGTH);
        if (!byte || *byte == NUL_BYTE) break;
        bytes[count++] = *byte;
    }
    return count;
}

// One escaped UTF-8 sequence, or one escaped byte as the unit of its value; answers the units
// of `text` consumed.
size_t DecodeFilePathEscape(std::u16string_view text, std::u16string& out) {
    uint8_t bytes[MAX_SEQUENCE] = {};
    const size_t available = CollectEscapedBytes(text, bytes, MAX_SEQUENCE);
    if (available == 0) {  // %00
        out.append(text.substr(0, ESCAPE_LENGTH));
        return ESCAPE_LENGTH;
    }
    const size_t length = SequenceLength(bytes[0]);
    if (length > 1 && length <= available) {
        const std::string_view sequence(reinterpret_cast<const char*>(bytes), length);
        if (const std::optional<std::u16string> decoded = Utf8ToUtf16(sequence)) {
            out.append(*decoded);
            return length * ESCAPE_LENGTH;
        }
    }
    out.push_back(static_cast<char16_t>(bytes[0]));
    return ESCAPE_LENGTH;
}

size_t DecodeUriEscape(std::u16string_view text, std::u16string& out) {
    const uint8_t byte = *EscapedByteAt(text, 0);
    if (KeepsUriEscape(byte)) {
        out.append(text.substr(0, ESCAPE_LENGTH));
    } else {
        out.push_back(static_cast<char16_t>(byte));
    }
    return ESCAPE_LENGTH;
}

}  // namespace

void DecodeFilePathEscapes(std::u16string& text) { RewriteEscapes(text, DecodeFilePathEscape); }

void DecodeUriEscapes(std::u16string& text) { RewriteEscapes(text, DecodeUriEscape); }

}  // namespace flt::imp
