// The CompObj stream of an OLE object's storage, which names the object's class: read the same
// way on every platform, since the system offers no call that gives the programmatic name it
// holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace flt::platform {

inline constexpr std::u16string_view COMP_OBJ_STREAM =
    u"\x0001"
    u"CompObj";

namespace comp_obj {

// The CompObj stream: a fixed header, then length-prefixed ANSI strings: user type, clipboard
// format (a marker with a format number, or a string) and the class's programmatic name.
constexpr size_t COMP_OBJ_HEADER = 28;
constexpr uint32_t CLIPBOARD_NONE = 0;
constexpr uint32_t CLIPBOARD_FORMAT_MARKER_LOW = 0xFFFFFFFE;  // -2 and -1 carry a format number
constexpr uint32_t MAX_PROG_ID = 40;                          // units, terminator included
constexpr unsigned char ASCII_LAST = 0x7F;

class CStreamCursor {
public:
    explicit CStreamCursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    bool Skip(size_t count) {
        if (count > m_bytes.size() - m_at) return false;
        m_at += count;
        return true;
    }
    std::optional<uint32_t> U32() {
        uint32_t value = 0;
        if (sizeof(value) > m_bytes.size() - m_at) return std::nullopt;
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(value));
        m_at += sizeof(value);
        return value;
    }
    // A length-prefixed string, its terminator included in the length.
    std::optional<std::string_view> AnsiString() {
        const std::optional<uint32_t> length = U32();
        if (!length || *length > m_bytes.size() - m_at) return std::nullopt;
        std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_at), *length);
        m_at += *length;
        if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
        return text;
    }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

inline bool SkipClipboardFormat(CStreamCursor& cursor) {
    const std::optional<uint32_t> marker = cursor.U32();
    if (!marker) return false;
    if (*marker == CLIPBOARD_NONE) return true;
    if (*marker >= CLIPBOARD_FORMAT_MARKER_LOW) return cursor.Skip(sizeof(uint32_t));
    return cursor.Skip(*marker);
}

// Names are ASCII; anything else is not a name we trust.
inline std::optional<std::u16string> AsciiName(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::u16string name;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > ASCII_LAST || c == '\0') return std::nullopt;
        name.push_back(static_cast<char16_t>(c));
    }
    return name;
}

}  // namespace comp_obj

// The programmatic name, else the user type; none when the stream names neither in ASCII.
inline std::optional<std::u16string> ClassNameOfCompObj(std::span<const uint8_t> stream) {
    using namespace comp_obj;
    CStreamCursor cursor(stream);
    if (!cursor.Skip(COMP_OBJ_HEADER)) return std::nullopt;
    const std::optional<std::string_view> userType = cursor.AnsiString();
    if (!userType || !SkipClipboardFormat(cursor)) return std::nullopt;
    const std::optional<std::string_view> progId = cursor.AnsiString();
    if (progId && progId->size() < MAX_PROG_ID) {
        if (std::optional<std::u16string> name = AsciiName(*progId)) return name;
    }
    return AsciiName(*userType);
}

}  // namespace flt::platform
