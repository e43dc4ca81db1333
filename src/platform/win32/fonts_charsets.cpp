// Charsets, code pages, the code page of a language and the user's language: the system's answers.
#include <windows.h>

#include <cstdint>

#include "platform/fonts.h"

namespace flt::platform {
namespace {

constexpr int CODE_PAGE_DIGITS = 16;  // room for the decimal code page and its NUL

// TranslateCharsetInfo takes the value to translate in place of a pointer.
DWORD* AsSource(uintptr_t value) { return reinterpret_cast<DWORD*>(value); }

}  // namespace

std::optional<CodePage> CodePageOfCharset(uint8_t charset) {
    CHARSETINFO info{};
    if (!TranslateCharsetInfo(AsSource(charset), &info, TCI_SRCCHARSET)) return std::nullopt;
    return static_cast<CodePage>(info.ciACP);
}

std::optional<uint8_t> CharsetOfCodePage(CodePage codePage) {
    CHARSETINFO info{};
    if (!TranslateCharsetInfo(AsSource(codePage), &info, TCI_SRCCODEPAGE)) return std::nullopt;
    return static_cast<uint8_t>(info.ciCharset);
}

Lcid PreferredFaceLanguage() { return GetUserDefaultLangID(); }

CodePage LanguageAnsiCodePage(Lcid lcid) {
    char digits[CODE_PAGE_DIGITS] = {};
    if (GetLocaleInfoA(lcid, LOCALE_IDEFAULTANSICODEPAGE, digits, CODE_PAGE_DIGITS) <= 0) return 0;
    CodePage codePage = 0;
    for (const char* digit = digits; *digit >= '0' && *digit <= '9'; ++digit) {
        constexpr CodePage DECIMAL = 10;
        codePage = codePage * DECIMAL + static_cast<CodePage>(*digit - '0');
    }
    return codePage;
}

}  // namespace flt::platform
