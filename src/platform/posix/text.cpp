// Code pages, locale identifiers and upper-casing through ICU.
#include "platform/text.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uloc.h>

#include <array>
#include <climits>
#include <cstdio>
#include <memory>

namespace flt::platform {
namespace {

constexpr CodePage WINDOWS_ANSI_CODE_PAGE = 1252;
// Longest locale name Windows accepts, and room for ICU's forms of it.
constexpr size_t LOCALE_NAME_LIMIT = 85;
constexpr size_t ICU_LOCALE_CAPACITY = 160;
// The sublanguage bits of an identifier; 0 marks a language-neutral one.
constexpr Lcid SUBLANGUAGE_MASK = 0xFC00;
constexpr char16_t LAST_ASCII = 0x7F;
constexpr UChar32 LAST_BMP = 0xFFFF;

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterHandle = std::unique_ptr<UConverter, ConverterCloser>;

// ICU names each Windows code page "windows-N"; a code page ICU does not carry is unknown here.
ConverterHandle OpenConverter(CodePage codePage) {
    if (codePage == CODE_PAGE_ANSI) codePage = WINDOWS_ANSI_CODE_PAGE;
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), "windows-%u", static_cast<unsigned>(codePage));
    UErrorCode status = U_ZERO_ERROR;
    ConverterHandle converter(ucnv_open(name.data(), &status));
    if (U_FAILURE(status)) return nullptr;
    // Exact mappings only: a unit without one stops the conversion instead of becoming '?'.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFallback(converter.get(), false);
    return U_FAILURE(status) ? nullptr : std::move(converter);
}

// Converters are not shared between threads; each thread keeps the one it used last, because
// fonts ask about many units of the same code page in a row.
UConverter* ConverterFor(CodePage codePage) {
    struct Cache {
        CodePage codePage = 0;
        ConverterHandle converter;
    };
    thread_local Cache cache;
    if (!cache.converter || cache.codePage != codePage) {
        cache.converter = OpenConverter(codePage);
        cache.codePage = codePage;
    }
    if (cache.converter) ucnv_reset(cache.converter.get());
    return cache.converter.get();
}

int32_t ClampedCapacity(size_t size) {
    return size > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(size);
}

bool ToAscii(std::u16string_view text, std::array<char, ICU_LOCALE_CAPACITY>& out) {
    if (text.empty() || text.size() > LOCALE_NAME_LIMIT) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == 0 || text[i] > LAST_ASCII) return false;
        out[i] = static_cast<char>(text[i]);
    }
    out[text.size()] = '\0';
    return true;
}

using IcuPart = int32_t (*)(const char*, char*, int32_t, UErrorCode*);

std::u16string LocalePart(const char* locale, IcuPart part) {
    std::array<char, ICU_LOCALE_CAPACITY> buffer{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = part(locale, buffer.data(), ClampedCapacity(buffer.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length <= 0) return {};
    return std::u16string(buffer.data(), buffer.data() + length);
}

bool IcuLocaleOfLcid(Lcid lcid, std::array<char, ICU_LOCALE_CAPACITY>& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getLocaleForLCID(lcid, locale.data(), ClampedCapacity(locale.size()), &status);
    return U_SUCCESS(status) && status != U_STRING_NOT_TERMINATED_WARNING && length > 0;
}

// Windows has no neutral answer for a bare language: "en" is en-US. The likely region stands
// in, with the script where the language needs one (sr gives sr-Cyrl-RS).
Lcid LcidOfLikelyRegion(const char* locale) {
    std::array<char, ICU_LOCALE_CAPACITY> maximal{};
    UErrorCode status = U_ZERO_ERROR;
    uloc_addLikelySubtags(locale, maximal.data(), ClampedCapacity(maximal.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return 0;
    const Lcid withScript = uloc_getLCID(maximal.data());
    if ((withScript & SUBLANGUAGE_MASK) != 0) return withScript;
    std::array<char, ICU_LOCALE_CAPACITY> languageRegion{};
    char language[ULOC_LANG_CAPACITY] = {};
    char country[ULOC_COUNTRY_CAPACITY] = {};
    uloc_getLanguage(maximal.data(), language, ULOC_LANG_CAPACITY, &status);
    uloc_getCountry(maximal.data(), country, ULOC_COUNTRY_CAPACITY, &status);
    if (U_FAILURE(status)) return 0;
    std::snprintf(languageRegion.data(), languageRegion.size(), "%s_%s", language, country);
    return uloc_getLCID(languageRegion.data());
}

}  // namespace

CodePage AnsiCodePage() { return WINDOWS_ANSI_CODE_PAGE; }

bool IsValidCodePage(CodePage codePage) { return codePage != CODE_PAGE_ANSI && ConverterFor(codePage) != nullptr; }

size_t EncodeExact(CodePage codePage, std::u16string_view text, std::span<char> out) {
    if (text.size() > static_cast<size_t>(INT32_MAX)) return 0;
    UConverter* converter = ConverterFor(codePage);
    if (converter == nullptr) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter, out.data(), ClampedCapacity(out.size()), text.data(),
                                           static_cast<int32_t>(text.size()), &status);
    return U_FAILURE(status) || length < 0 ? 0 : static_cast<size_t>(length);
}

size_t Decode(CodePage codePage, std::span<const char> bytes, std::span<char16_t> out) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return 0;
    UConverter* converter = ConverterFor(codePage);
    if (converter == nullptr) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter, out.data(), ClampedCapacity(out.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    return U_FAILURE(status) || length < 0 ? 0 : static_cast<size_t>(length);
}

Lcid LocaleNameToLcid(std::u16string_view name) {
    std::array<char, ICU_LOCALE_CAPACITY> tag{};
    if (!ToAscii(name, tag)) return 0;
    std::array<char, ICU_LOCALE_CAPACITY> locale{};
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(tag.data(), locale.data(), ClampedCapacity(locale.size()), &parsed, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return 0;
    if (parsed != static_cast<int32_t>(name.size())) return 0;  // only a whole tag names a locale
    if (LocalePart(locale.data(), uloc_getLanguage).empty()) return 0;
    if (LocalePart(locale.data(), uloc_getCountry).empty()) {
        const Lcid likely = LcidOfLikelyRegion(locale.data());
        if (likely != 0) return likely;
    }
    return uloc_getLCID(locale.data());
}

bool LcidToLocaleName(Lcid lcid, std::u16string& name) {
    name.clear();
    std::array<char, ICU_LOCALE_CAPACITY> locale{};
    if (!IcuLocaleOfLcid(lcid, locale)) return false;
    const std::u16string language = LocalePart(locale.data(), uloc_getLanguage);
    if (language.empty()) return false;
    const std::u16string script = LocalePart(locale.data(), uloc_getScript);
    const std::u16string country = LocalePart(locale.data(), uloc_getCountry);
    name = language;
    // Windows names Chinese locales by region alone (zh-TW, not zh-Hant-TW); a sort order
    // (ICU's keywords) is no part of a locale name.
    if (!script.empty() && !(language == u"zh" && !country.empty())) name.append(u"-").append(script);
    if (!country.empty()) name.append(u"-").append(country);
    return true;
}

bool LcidToIsoCodes(Lcid lcid, std::u16string& language, std::u16string& country) {
    language.clear();
    country.clear();
    std::array<char, ICU_LOCALE_CAPACITY> locale{};
    if (!IcuLocaleOfLcid(lcid, locale)) return false;
    language = LocalePart(locale.data(), uloc_getLanguage);
    if (language.empty()) return false;
    country = LocalePart(locale.data(), uloc_getCountry);
    return true;
}

char16_t ToUpperUnit(char16_t unit) {
    if (U16_IS_SURROGATE(unit)) return unit;
    const UChar32 upper = u_toupper(unit);
    return upper > LAST_BMP ? unit : static_cast<char16_t>(upper);
}

}  // namespace flt::platform
