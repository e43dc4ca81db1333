#include "export/fonts/system_fonts.h"

#include <algorithm>
#include <utility>

#include "core/fonts/name_table.h"
#include "core/text/charset.h"

namespace flt::exp {

namespace {

// The first code-page word of a signature: a symbol encoding.
constexpr uint32_t SYMBOL_CODE_PAGES = 0x80000000U;

// East-Asian scripts, in the order in which one is chosen for a face that claims several.
struct EastAsianScript {
    platform::Lcid language;  // the language of a family name written in that script
    uint32_t codePageBit;
    uint8_t charset;
};
constexpr platform::Lcid LANGUAGE_JAPANESE = 1041;
constexpr platform::Lcid LANGUAGE_KOREAN = 1042;
constexpr platform::Lcid LANGUAGE_SIMPLIFIED_CHINESE = 2052;
constexpr platform::Lcid LANGUAGE_TRADITIONAL_CHINESE = 1028;
constexpr EastAsianScript EAST_ASIAN_SCRIPTS[] = {
    {LANGUAGE_JAPANESE, 0x20000U, CHARSET_SHIFTJIS},
    {LANGUAGE_KOREAN, 0x80000U, CHARSET_HANGUL},
    {LANGUAGE_SIMPLIFIED_CHINESE, 0x40000U, CHARSET_GB2312},
    {LANGUAGE_TRADITIONAL_CHINESE, 0x100000U, CHARSET_BIG5},
};

uint32_t EastAsianBits() {
    uint32_t bits = 0;
    for (const EastAsianScript& script : EAST_ASIAN_SCRIPTS) bits |= script.codePageBit;
    return bits;
}

// The East-Asian scripts that the family names are written in.
uint32_t ScriptsOfNames(const CFamilyNameList& names) {
    uint32_t bits = 0;
    for (const FontFamilyName& name : names.Names()) {
        for (const EastAsianScript& script : EAST_ASIAN_SCRIPTS) {
            if (name.language == script.language) bits |= script.codePageBit;
        }
    }
    return bits;
}

// The charset that the code pages a face claims point to; `reported` when they point to none.
// A face claiming several East-Asian scripts takes the one its names are written in.
uint8_t CharsetOfCodePages(uint32_t codePages, uint32_t namedScripts, uint8_t reported) {
    if ((codePages & SYMBOL_CODE_PAGES) != 0) return CHARSET_SYMBOL;
    uint32_t eastAsian = codePages & EastAsianBits();
    if (eastAsian != 0) {
        if ((eastAsian & namedScripts) != 0) eastAsian &= namedScripts;
        for (const EastAsianScript& script : EAST_ASIAN_SCRIPTS) {
            if ((eastAsian & script.codePageBit) != 0) return script.charset;
        }
    }
    const CharsetRow* row = FindCharsetByBit(codePages);
    return row != nullptr ? row->charset : reported;
}

FontSignatureWords SignatureWords(const platform::FontSignature& signature) {
    FontSignatureWords words{};
    const auto next = std::copy(signature.unicodeSubsets.begin(), signature.unicodeSubsets.end(), words.begin());
    std::copy(signature.codePages.begin(), signature.codePages.end(), next);
    return words;
}

bool HasName(const CFamilyNameList& names, std::u16string_view face) {
    return std::any_of(names.Names().begin(), names.Names().end(),
                       [face](const FontFamilyName& name) { return platform::IsSameFace(name.name, face); });
}

}  // namespace

CSystemFontSource::CSystemFontSource() : CSystemFontSource(platform::FindFont, platform::PreferredFaceLanguage()) {}

CSystemFontSource::CSystemFontSource(FindSystemFont find, platform::Lcid language)
    : m_find(std::move(find)), m_language(language) {}

std::optional<platform::FontFace> CSystemFontSource::Ask(std::u16string_view face, uint8_t charset,
                                                         uint8_t pitchAndFamily) const {
    platform::FontRequest request;
    request.face = face;
    request.charset = charset;
    request.pitchAndFamily = pitchAndFamily;
    return m_find(request);
}

std::optional<SystemFont> CSystemFontSource::Find(std::u16string_view face, uint8_t charset,
                                                  uint8_t pitchAndFamily) const {
    const std::optional<platform::FontFace> found = Ask(face, charset, pitchAndFamily);
    if (!found.has_value()) return std::nullopt;  // a missing face keeps the host's values

    CFamilyNameList names;
    if (found->nameTable != nullptr) ReadFontFamilyNames(*found->nameTable, m_language, names);
    // Names of another font than the one asked for say nothing of this face.
    const bool ownNames = HasName(names, face) || HasName(names, found->face);
    if (!ownNames) names = CFamilyNameList();

    SystemFont font;
    font.face = HasName(names, face) ? names.Names().front().name : found->face;
    font.pitchAndFamily = found->pitchAndFamily;
    font.signature = SignatureWords(found->signature);
    font.panose = found->panose;
    const uint8_t derived =
        found->charset == CHARSET_SYMBOL
            ? CHARSET_SYMBOL
            : CharsetOfCodePages(found->signature.codePages[0], ScriptsOfNames(names), found->charset);
    font.charset = ConfirmedCharset(face, *found, derived, pitchAndFamily);

    const std::vector<FontFamilyName>& ranked = names.Names();
    if (ranked.size() > 1 && ranked[1].language != ranked[0].language &&
        !platform::IsSameFace(ranked[1].name, font.face)) {
        font.altName = ranked[1].name;
    }
    // Other names of the face find it again when the system knows the face by them too.
    for (const FontFamilyName& name : ranked) {
        if (platform::IsSameFace(name.name, font.face) || platform::IsSameFace(name.name, face)) continue;
        const std::optional<platform::FontFace> again = Ask(name.name, charset, pitchAndFamily);
        if (again.has_value() && platform::IsSameFace(again->face, found->face)) font.aliases.push_back(name.name);
    }
    return font;
}

// The charset the code pages point to stays when the system makes the same face with it;
// otherwise the charset the system made the face with.
uint8_t CSystemFontSource::ConfirmedCharset(std::u16string_view face, const platform::FontFace& found, uint8_t derived,
                                            uint8_t pitchAndFamily) const {
    if (derived == found.charset) return derived;
    const std::optional<platform::FontFace> again = Ask(face, derived, pitchAndFamily);
    return again.has_value() && platform::IsSameFace(again->face, found.face) ? derived : found.charset;
}

}  // namespace flt::exp
