// The character that a symbol (w:sym, the SYMBOL field) inserts.
#pragma once

#include <cstdint>

namespace flt::imp {

// Symbol fonts are addressed by byte: a character of U+F020-U+F0FF stands for its low byte, and
// in a face of the symbol charset so does any character below U+0100. That byte becomes the
// character the Western code page gives it; every other character stays as it is.
enum class FaceCharset : uint8_t { other, symbol };
char16_t MapSymbolChar(char16_t unit, FaceCharset charset);

}  // namespace flt::imp
