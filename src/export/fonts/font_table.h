// The export's font table: one entry for every face that run properties, styles and list levels
// name, written at the end as the font table part.
//
// Entries start from what the host format says of a face (name, charset, pitch and family) and
// are completed from what the system reports for that very face. A face the system lacks keeps
// the host's values: no substitute's name, signature or classification is written for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hostdoc/format/host_records.h"

namespace flt::exp {

inline constexpr uint8_t FONT_CHARSET_ANSI = 0;
inline constexpr uint8_t FONT_CHARSET_DEFAULT = 1;
inline constexpr uint8_t FONT_CHARSET_SYMBOL = 2;
inline constexpr uint8_t FONT_PITCH_MASK = 0x03;
inline constexpr uint8_t FONT_FAMILY_MASK = 0xF0;

// The Unicode ranges and code pages a face claims: usb0 to usb3, then csb0 and csb1.
using FontSignatureWords = std::array<uint32_t, 6>;
using FontPanose = std::array<uint8_t, 10>;

// What the system reports for a face it has.
struct SystemFont {
    std::u16string face;  // the name it knows the face by
    uint8_t charset = FONT_CHARSET_ANSI;
    uint8_t pitchAndFamily = 0;
    FontSignatureWords signature{};
    std::optional<FontPanose> panose;
    std::optional<std::u16string> altName;  // a family name in another language
    std::vector<std::u16string> aliases;    // other names the system knows the face by
};

// Asks the system about faces; tests give their own answers.
class IFontSource {
public:
    virtual ~IFontSource() = default;
    // The face when the system has it; none when it lacks it or cannot be asked. The charset
    // asked for is FONT_CHARSET_SYMBOL or FONT_CHARSET_DEFAULT.
    virtual std::optional<SystemFont> Find(std::u16string_view face, uint8_t charset, uint8_t pitchAndFamily) const = 0;
};

// A source that knows no face: every entry keeps what the host says.
class CHostFontsOnly final : public IFontSource {
public:
    std::optional<SystemFont> Find(std::u16string_view, uint8_t, uint8_t) const override { return std::nullopt; }
};

struct FontEntry {
    std::u16string face;
    std::optional<std::u16string> altName;
    uint8_t charset = FONT_CHARSET_ANSI;
    uint8_t pitchAndFamily = 0;
    FontSignatureWords signature{};
    std::optional<FontPanose> panose;
};

class CFontTable {
public:
    // Registers "Arial", "Times New Roman" and "Symbol" first, as every export has them.
    explicit CFontTable(const IFontSource& source);

    // The 1-based index of the face of a host character format; 0 when it names none. Unless
    // `keepPitch`, an entry without pitch or family takes them from the format.
    uint32_t AddHostFont(const FH_CHAR_FORMAT& format, bool keepPitch = false);
    uint32_t AddFont(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset, bool keepPitch = false);
    // A face known by its name alone, as a bullet font is.
    uint32_t AddFontByName(std::u16string_view face) { return AddFont(face, 0, FONT_CHARSET_ANSI, true); }

    uint32_t SymbolFont() const { return m_symbol; }
    // Empty and none for 0 and for an index past the table.
    std::u16string_view GetFontName(uint32_t index) const;
    std::optional<uint8_t> GetFontCharset(uint32_t index) const;

    const std::vector<FontEntry>& Entries() const { return m_entries; }

private:
    // The raw face fields of a format, to find a format seen a moment ago without decoding it.
    struct RecentFormat {
        std::array<uint8_t, sizeof(FH_CHAR_FORMAT::faceName) + sizeof(FH_CHAR_FORMAT::faceNameAnsi) + 2> key{};
        uint32_t index = 0;
    };

    uint32_t FindOrBuild(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset);
    uint32_t BuildFontEntry(std::u16string_view face, uint8_t pitchAndFamily, uint8_t charset);
    void MapFontName(std::u16string_view face, uint32_t index);
    std::optional<uint32_t> FindFontByName(std::u16string_view face) const;
    void TakePitch(uint32_t index, uint8_t pitchAndFamily);

    const IFontSource& m_source;
    std::vector<FontEntry> m_entries;
    std::unordered_map<std::u16string, uint32_t> m_byFoldedName;  // several names may map to one entry
    std::array<RecentFormat, 8> m_recent{};
    size_t m_nextRecent = 0;
    uint32_t m_symbol = 0;
};

}  // namespace flt::exp
