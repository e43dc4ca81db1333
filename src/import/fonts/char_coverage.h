// What the import knows of single characters for choosing their face and charset.
#pragma once

#include <cstdint>
#include <optional>

namespace flt::imp {

// The Windows code pages that have the character, as signature bits (the Western European to
// Vietnamese code pages, Thai and Japanese); nullopt for a character outside the ranges the
// import tests this way (U+00A0-U+06FF, U+0E00-U+0E7F, U+2000-U+20CF, U+2116 and U+2122).
std::optional<uint32_t> CodePageCoverage(char16_t unit);

// How a Latin-1 character leans under an East-Asian hint.
enum class EastAsianLatin1 : uint8_t {
    latin,      // stays with the Latin face
    eastAsian,  // takes the East-Asian face
    chinese,    // takes it when the East-Asian language is Chinese
};
EastAsianLatin1 EastAsianLatin1Class(char16_t unit);

}  // namespace flt::imp
