// What the filter asks of the system about text: code pages, locale identifiers and the
// upper-casing of one UTF-16 unit.
//
// On Windows these are the system's own answers. Elsewhere ICU gives them, with 1252 standing in
// for the ANSI code page, so that a document converts the same way on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace flt::platform {

using CodePage = uint32_t;
// A Windows locale identifier: language in the low 16 bits, sort order above.
using Lcid = uint32_t;

// Stands for the system's ANSI code page wherever a code page is asked for.
inline constexpr CodePage CODE_PAGE_ANSI = 0;

CodePage AnsiCodePage();
bool IsValidCodePage(CodePage codePage);

// Writes `text` in the code page and gives the number of bytes written: 0 when a unit has no
// exact mapping (no best-fit substitute, no default character), when the code page is unknown,
// or when `out` is too small.
size_t EncodeExact(CodePage codePage, std::u16string_view text, std::span<char> out);

// Reads `bytes` in the code page into `out` and gives the number of units written; 0 when the
// code page is unknown or `out` is too small. Bytes without a mapping give a substitute.
size_t Decode(CodePage codePage, std::span<const char> bytes, std::span<char16_t> out);

// The identifier of a locale name such as en-US (case does not matter); 0 when unknown. A name
// without a region gives the identifier of its most likely region, as Windows does.
Lcid LocaleNameToLcid(std::u16string_view name);

// The locale name of an identifier such as 0x0409 (en-US); false when there is none.
bool LcidToLocaleName(Lcid lcid, std::u16string& name);

// The two-letter language and country codes of an identifier; false without a language. The
// country is empty for an identifier that names none.
bool LcidToIsoCodes(Lcid lcid, std::u16string& language, std::u16string& country);

// The upper case of one unit, unchanged when it has none (surrogates are never changed).
char16_t ToUpperUnit(char16_t unit);

}  // namespace flt::platform
