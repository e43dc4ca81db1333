// What the filter asks of the system about fonts: whether a face is installed, and what that
// face claims to cover (its signature), how it is classed (pitch, family, PANOSE) and what its
// naming table holds. The import completes its font entries from these answers; the export
// writes them into its font table.
//
// A face the system lacks is reported as missing. The substitute that the system would draw
// instead is never passed off as the face: its name, signature and metrics belong to another
// font. On Windows the answers are GDI's on the screen; elsewhere fontconfig finds the face and
// FreeType reads its tables, once per face for the process.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace flt::platform {

// The Unicode subsets and code pages a font claims to cover, bit by bit as its OS/2 table
// lists them.
struct FontSignature {
    std::array<uint32_t, 4> unicodeSubsets{};
    std::array<uint32_t, 2> codePages{};

    // At least one subset bit and one code-page bit: a signature that can be relied on.
    bool IsValid() const {
        const auto any = [](const auto& words) {
            for (const uint32_t word : words) {
                if (word != 0) return true;
            }
            return false;
        };
        return any(unicodeSubsets) && any(codePages);
    }
    friend bool operator==(const FontSignature&, const FontSignature&) = default;
};

inline constexpr size_t PANOSE_SIZE = 10;
using Panose = std::array<uint8_t, PANOSE_SIZE>;

// Pitch and family as a host character format packs them: pitch in the low two bits, family
// in the high four.
inline constexpr uint8_t PITCH_MASK = 0x03;
inline constexpr uint8_t PITCH_DEFAULT = 0;
inline constexpr uint8_t PITCH_FIXED = 1;
inline constexpr uint8_t PITCH_VARIABLE = 2;
inline constexpr uint8_t FAMILY_MASK = 0xF0;
inline constexpr uint8_t FAMILY_DONT_CARE = 0x00;
inline constexpr uint8_t FAMILY_ROMAN = 0x10;
inline constexpr uint8_t FAMILY_SWISS = 0x20;
inline constexpr uint8_t FAMILY_MODERN = 0x30;
inline constexpr uint8_t FAMILY_SCRIPT = 0x40;
inline constexpr uint8_t FAMILY_DECORATIVE = 0x50;

// The charsets the service itself must tell apart.
inline constexpr uint8_t FONT_CHARSET_ANSI = 0;
inline constexpr uint8_t FONT_CHARSET_DEFAULT = 1;  // let the system choose
inline constexpr uint8_t FONT_CHARSET_SYMBOL = 2;

// A font as a host character format describes it. Only the face has to be given.
struct FontRequest {
    std::u16string_view face;  // at most 31 units count
    int32_t height = 0;        // negative: the character height in logical units
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;  // 0: the face's normal weight
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charset = FONT_CHARSET_DEFAULT;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
};

// The answer for a face the system has.
struct FontFace {
    std::u16string face;                  // the name under which the system knows it, in the system's case
    uint8_t charset = FONT_CHARSET_ANSI;  // the charset the system makes it with for the request
    uint8_t pitchAndFamily = 0;           // PITCH_FIXED or PITCH_VARIABLE with a FAMILY_*
    FontSignature signature;
    std::optional<Panose> panose;  // outline fonts that carry the classification
    // The font's naming table as it lies in the file (big-endian); empty when it has none.
    std::shared_ptr<const std::vector<uint8_t>> nameTable;
};

// The face of the request when the system has it; nullopt when it lacks it (whatever it would
// draw instead) and when the font system cannot be asked. Safe on several threads at once.
std::optional<FontFace> FindFont(const FontRequest& request);

// The language whose names of a face are preferred (the user's own on Windows, US English
// elsewhere, so that a document converts the same way on every Linux machine).
Lcid PreferredFaceLanguage();

// Two face names are one face when they agree but for the case of ASCII letters, as the
// filter compares names everywhere.
constexpr bool IsSameFace(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    constexpr auto fold = [](char16_t unit) {
        return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
    };
    for (size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// --- Charsets and code pages as the system pairs them.

// The code page of a charset; nullopt for a charset the system does not pair with one (default,
// OEM and Macintosh among them).
std::optional<CodePage> CodePageOfCharset(uint8_t charset);
// The charset of a code page; nullopt for one without.
std::optional<uint8_t> CharsetOfCodePage(CodePage codePage);
// The ANSI code page that the system gives a language's text; 0 when it gives none (a language
// written in Unicode alone, or an unknown identifier).
CodePage LanguageAnsiCodePage(Lcid lcid);

}  // namespace flt::platform
