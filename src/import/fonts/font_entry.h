// One entry of the import's font table: the host character format that a run in that face
// starts from, and what the import knows of the face besides.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"
#include "hostdoc/format/host_records.h"
#include "platform/fonts.h"

namespace flt::imp {

// A face name keeps at most this many units, so that the host's 32-unit field keeps its NUL.
inline constexpr size_t FONT_FACE_UNITS = std::size(FH_CHAR_FORMAT{}.faceName) - 1;

inline constexpr int16_t NEW_FONT_HEIGHT = -200;  // 10 pt, in negative twips
inline constexpr uint8_t FONT_QUALITY_DEFAULT = 2;
inline constexpr uint8_t VARIABLE_ROMAN = platform::PITCH_VARIABLE | platform::FAMILY_ROMAN;  // 18

inline constexpr std::u16string_view DEFAULT_FONT_FACE = u"Times New Roman";

using ScriptTag = std::array<char, 4>;
inline constexpr ScriptTag UNKNOWN_SCRIPT = {'Z', 'z', 'z', 'z'};

struct FI_FONT {
    // Height, weight, charset, quality, pitch and family and the UTF-16 face; the rest stays 0
    // until a run's format is made from the entry.
    FH_CHAR_FORMAT host{};
    platform::FontSignature signature;
    bool signatureValid = false;
    // The element of the theme's font scheme (a:latin, a:ea, a:cs) the entry was made from.
    std::optional<vocab::Element> themeElement;
    ScriptTag script = UNKNOWN_SCRIPT;

    // The creation values: 10 pt, normal weight, default quality, no face.
    static FI_FONT Make(std::u16string_view face);

    std::u16string_view Face() const;
    // Clears the face, then keeps the first FONT_FACE_UNITS units of `face`.
    void SetFace(std::u16string_view face);
    void UpdateSignatureValid() { signatureValid = signature.IsValid(); }
};

// The family bits that a w:family value gives; nullopt for auto and unknown values, which
// change nothing.
std::optional<uint8_t> FamilyBitsOf(vocab::FontFamily family);
// The pitch bits that a w:pitch value gives; nullopt for an unknown value.
std::optional<uint8_t> PitchBitsOf(vocab::Pitch pitch);

// Puts an entry in the form the host expects for its face: charsets the host knows, weights
// it accepts, and the charset, pitch and spelling of the faces that need them (symbol fonts,
// Courier, the Mincho faces...). `keepEastAsianCharset` leaves a Mincho face its charset.
void NormalizeFont(FI_FONT& entry, bool keepEastAsianCharset);

}  // namespace flt::imp
