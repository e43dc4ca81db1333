// Charsets, code pages, the code page of a language and the preferred language of face names, as
// Windows answers them with its defaults, so that a document converts the same way on both.
#include <unicode/uloc.h>

#include <array>
#include <cstring>
#include <string_view>

#include "platform/fonts.h"

namespace flt::platform {
namespace {

// One table serves lookups in both directions, so each charset and each code page may stand in it
// only once; a repeated value would hide the later row.
struct CharsetPair {
    uint8_t charset;
    CodePage codePage;
};

constexpr CodePage SYMBOL_CODE_PAGE = 42;

// The pairs the system translates; the symbol charset has a code page of its own.
constexpr CharsetPair CHARSET_PAIRS[] = {
    {0, 1252},   {238, 1250}, {204, 1251}, {161, 1253},
    {162, 1254}, {177, 1255}, {178, 1256}, {186, 1257},
    {163, 1258}, {222, 874},  {128, 932},  {134, 936},
    {129, 949},  {136, 950},  {130, 1361}, {FONT_CHARSET_SYMBOL, SYMBOL_CODE_PAGE},
};

struct ScriptCodePage {
    std::string_view script;  // ISO 15924
    CodePage codePage;
};

// Consulted only for scripts other than Latin, where the script alone settles the code page
// whatever the language.
constexpr ScriptCodePage SCRIPT_CODE_PAGES[] = {
    {"Arab", 1256}, {"Cyrl", 1251}, {"Grek", 1253}, {"Hans", 936}, {"Hant", 950},
    {"Hebr", 1255}, {"Jpan", 932},  {"Kore", 949},  {"Thai", 874},
};

struct LanguageCodePage {
    std::string_view language;  // ISO 639
    CodePage codePage;
};

// Latin-script languages whose code page is not the Western one.
constexpr LanguageCodePage LATIN_CODE_PAGES[] = {
    {"az", 1254}, {"bs", 1250}, {"cs", 1250}, {"et", 1257}, {"hr", 1250}, {"hu", 1250},
    {"lt", 1257}, {"lv", 1257}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250}, {"sl", 1250},
    {"sq", 1250}, {"sr", 1250}, {"tr", 1254}, {"uz", 1254}, {"vi", 1258},
};
constexpr CodePage WESTERN_CODE_PAGE = 1252;
constexpr Lcid US_ENGLISH = 0x0409;
constexpr std::string_view LATIN_SCRIPT = "Latn";
constexpr size_t LOCALE_CAPACITY = 160;

// Returns the first row whose member `field` equals `key`, or null. The pointer refers to the
// table passed in, so that table has to outlive the result; the ones here are constants.
template <class Rows, class Key>
const auto* FindRow(const Rows& rows, Key key, auto field) {
    for (const auto& row : rows) {
        if (row.*field == key) return &row;
    }
    // The cast gives null the same type as `&row`; the deduced return type needs both returns to
    // agree.
    return static_cast<decltype(&rows[0])>(nullptr);
}

}  // namespace

std::optional<CodePage> CodePageOfCharset(uint8_t charset) {
    const CharsetPair* pair = FindRow(CHARSET_PAIRS, charset, &CharsetPair::charset);
    // A charset that has no row gives no answer rather than a default code page, so the caller
    // decides what to fall back on.
    if (pair == nullptr) return std::nullopt;
    return pair->codePage;
}

std::optional<uint8_t> CharsetOfCodePage(CodePage codePage) {
    const CharsetPair* pair = FindRow(CHARSET_PAIRS, codePage, &CharsetPair::codePage);
    if (pair == nullptr) return std::nullopt;
    return pair->charset;
}

Lcid PreferredFaceLanguage() { return US_ENGLISH; }

CodePage LanguageAnsiCodePage(Lcid lcid) {
    std::array<char, LOCALE_CAPACITY> locale{};
    std::array<char, LOCALE_CAPACITY> likely{};
    UErrorCode status = U_ZERO_ERROR;
    // The identifier becomes a locale name, and the likely subtags then supply the script it may
    // lack. 0x0419 gives ru_RU, then ru_Cyrl_RU, whose script Cyrl leads to 1251.
    uloc_getLocaleForLCID(lcid, locale.data(), static_cast<int32_t>(locale.size()), &status);
    uloc_addLikelySubtags(locale.data(), likely.data(), static_cast<int32_t>(likely.size()), &status);
    std::array<char, ULOC_SCRIPT_CAPACITY> script{};
    std::array<char, ULOC_LANG_CAPACITY> language{};
    uloc_getScript(likely.data(), script.data(), static_cast<int32_t>(script.size()), &status);
    uloc_getLanguage(likely.data(), language.data(), static_cast<int32_t>(language.size()), &status);
    // ICU functions do nothing once `status` holds a failure, so one check covers all four calls.
    // The warning is refused as well: a result that fills its buffer has no NUL, and the string
    // views below would read past the end.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return 0;
    const std::string_view scriptName(script.data());
    if (scriptName == LATIN_SCRIPT) {
        // Latin script needs the language too: Polish finds its row and gives 1250, while German
        // has none and gets 1252. The row for "sr" applies only to Serbian in Latin script; in
        // Cyrillic it takes 1251 from the script table.
        const LanguageCodePage* row =
            FindRow(LATIN_CODE_PAGES, std::string_view(language.data()), &LanguageCodePage::language);
        return row == nullptr ? WESTERN_CODE_PAGE : row->codePage;
    }
    const ScriptCodePage* row = FindRow(SCRIPT_CODE_PAGES, scriptName, &ScriptCodePage::script);
    // Zero stands for no known ANSI code page, the same answer as for a locale that ICU could not
    // resolve.
    return row == nullptr ? 0 : row->codePage;
}

}  // namespace flt::platform
