// Code pages, locale identifiers and upper-casing: the system's own answers.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601  // Windows 7, the oldest system the filter runs on
#endif
#include "platform/text.h"

#include <windows.h>

#include <climits>

namespace flt::platform {
namespace {

// Exact mappings only: a best-fit substitute ('A' for U+0100) or the default character would
// claim that a unit can be written in the code page when it cannot.
constexpr DWORD EXACT_ENCODE_FLAGS = WC_NO_BEST_FIT_CHARS | WC_COMPOSITECHECK | WC_DEFAULTCHAR;
constexpr int ISO_CODE_CAPACITY = 9;  // the longest two- or three-letter code with its NUL

int ClampedCapacity(size_t size) { return size > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size); }

const wchar_t* AsWide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
wchar_t* AsWide(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }

bool QueryLocaleText(LCID lcid, LCTYPE item, std::u16string& out) {
    wchar_t buffer[ISO_CODE_CAPACITY] = {};
    const int length = GetLocaleInfoW(lcid, item, buffer, ISO_CODE_CAPACITY);
    if (length <= 1) return false;  // the count includes the NUL
    out.assign(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length - 1));
    return true;
}

}  // namespace

CodePage AnsiCodePage() { return GetACP(); }

bool IsValidCodePage(CodePage codePage) { return ::IsValidCodePage(codePage) != FALSE; }

size_t EncodeExact(CodePage codePage, std::u16string_view text, std::span<char> out) {
    if (text.empty() || text.size() > static_cast<size_t>(INT_MAX) || out.empty()) return 0;
    // UTF-8 refuses the flags above and has no default character: only unpaired surrogates fail.
    const bool utf8 = codePage == CP_UTF8;
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(codePage, utf8 ? WC_ERR_INVALID_CHARS : EXACT_ENCODE_FLAGS,
                                           AsWide(text.data()), static_cast<int>(text.size()), out.data(),
                                           ClampedCapacity(out.size()), nullptr, utf8 ? nullptr : &usedDefault);
    return length <= 0 || usedDefault ? 0 : static_cast<size_t>(length);
}

size_t Decode(CodePage codePage, std::span<const char> bytes, std::span<char16_t> out) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX) || out.empty()) return 0;
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                                           AsWide(out.data()), ClampedCapacity(out.size()));
    return length <= 0 ? 0 : static_cast<size_t>(length);
}

Lcid LocaleNameToLcid(std::u16string_view name) {
    if (name.empty() || name.size() >= LOCALE_NAME_MAX_LENGTH) return 0;
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH] = {};
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == 0) return 0;
        buffer[i] = static_cast<wchar_t>(name[i]);
    }
    const LCID lcid = LocaleNameToLCID(buffer, 0);
    // Newer systems answer a well-formed but unknown name with the "custom" identifier, which
    // names no language the host knows.
    return lcid == LOCALE_CUSTOM_UNSPECIFIED ? 0 : lcid;
}

bool LcidToLocaleName(Lcid lcid, std::u16string& name) {
    name.clear();
    wchar_t buffer[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = LCIDToLocaleName(lcid, buffer, LOCALE_NAME_MAX_LENGTH, 0);
    if (length <= 1) return false;  // the count includes the NUL
    name.assign(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(length - 1));
    return true;
}

bool LcidToIsoCodes(Lcid lcid, std::u16string& language, std::u16string& country) {
    country.clear();
    if (!QueryLocaleText(lcid, LOCALE_SISO639LANGNAME, language)) {
        language.clear();
        return false;
    }
    QueryLocaleText(lcid, LOCALE_SISO3166CTRYNAME, country);
    return true;
}

char16_t ToUpperUnit(char16_t unit) {
    wchar_t buffer[1] = {static_cast<wchar_t>(unit)};
    CharUpperBuffW(buffer, 1);
    return static_cast<char16_t>(buffer[0]);
}

}  // namespace flt::platform
