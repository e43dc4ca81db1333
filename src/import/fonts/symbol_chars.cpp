/*
 * Turns a character aimed at a byte-addressed symbol font into ordinary text with a one-byte code
 * page lookup, and passes other characters through.
 */
#include "import/fonts/symbol_chars.h"

#include <cstdint>

#include "hostdoc/reader/cp1252.h"

namespace flt::imp {
namespace {

constexpr char16_t PRIVATE_SYMBOL_FIRST = 0xF020;
constexpr char16_t PRIVATE_SYMBOL_LAST = 0xF0FF;
constexpr char16_t FIRST_BEYOND_BYTE = 0x0100;
constexpr char16_t LOW_BYTE = 0xFF;

}  // namespace

char16_t MapSymbolChar(char16_t unit, FaceCharset charset) {
    const bool privateSymbol = unit >= PRIVATE_SYMBOL_FIRST && unit <= PRIVATE_SYMBOL_LAST;
    // U+F0B7 is looked up as byte 0xB7 in any face, U+00B7 only in a symbol face.
    if (!privateSymbol && !(charset == FaceCharset::symbol && unit < FIRST_BEYOND_BYTE)) return unit;
    const uint8_t byte = static_cast<uint8_t>(unit & LOW_BYTE);
    char16_t mapped = 0;
    Cp1252ToUtf16({&byte, 1}, {&mapped, 1});
    return mapped;
}

}  // namespace flt::imp
