#include "import/fonts/font_entry.h"

#include <algorithm>
#include <compare>
#include <iterator>

#include "core/text/ascii.h"
#include "core/text/charset.h"
#include "core/vocab/name_table.h"

namespace flt::imp {
namespace {

constexpr uint8_t CHARSET_MAC_JAPANESE = 78;  // read as Shift-JIS

// The charsets an entry may keep; any other becomes the ANSI charset.
constexpr uint8_t KNOWN_CHARSETS[] = {
    CHARSET_ANSI,   CHARSET_DEFAULT, CHARSET_SYMBOL, CHARSET_MAC,     CHARSET_SHIFTJIS, CHARSET_HANGUL,
    CHARSET_JOHAB,  CHARSET_GB2312,  CHARSET_BIG5,   CHARSET_GREEK,   CHARSET_TURKISH,  CHARSET_VIETNAMESE,
    CHARSET_HEBREW, CHARSET_ARABIC,  CHARSET_BALTIC, CHARSET_RUSSIAN, CHARSET_THAI,     CHARSET_EASTEUROPE,
};

// The faces that need more than their name: what NormalizeFont does for each.
enum class SpecialFace : uint8_t {
    symbol,             // a symbol font: symbol charset, variable pitch unless set
    lineDraw,           // a symbol font of fixed pitch
    courier,            // modern family, default pitch
    courierNew,         // never the Shift-JIS charset
    cyrillicOnly,       // a Cyrillic face that says ANSI
    mincho,             // the Japanese charset
    timesNewRoman,      // variable pitch, roman family
    wingdingsNumbered,  // "Wingdings 2": spelt "Wingdings", a symbol font
    wingdingsRegular,   // the face is "Wingdings", a symbol font
    zapfDingbats,       // spelt "ZapfDingbats", a symbol font
};

enum class FaceMatch : uint8_t {
    whole,         // the whole name
    prefix,        // the name begins with the row's text
    prefixNumber,  // as prefix, when what follows is nothing, a digit 1-9, or a blank and one
};

struct SpecialFaceRow {
    std::u16string_view name;
    FaceMatch match;
    SpecialFace face;
};

// Sorted with A-Z read as a-z, as they are searched.
constexpr SpecialFaceRow SPECIAL_FACES[] = {
    {u"Bookshelf Symbol ", FaceMatch::prefix, SpecialFace::symbol},
    {u"Courier", FaceMatch::whole, SpecialFace::courier},
    {u"Courier New", FaceMatch::whole, SpecialFace::courierNew},
    {u"ER Kurier 1251", FaceMatch::whole, SpecialFace::cyrillicOnly},
    {u"Marlett", FaceMatch::whole, SpecialFace::symbol},
    {u"Monotype Sorts", FaceMatch::whole, SpecialFace::symbol},
    {u"MS LineDraw", FaceMatch::whole, SpecialFace::lineDraw},
    {u"MS Mincho", FaceMatch::whole, SpecialFace::mincho},
    {u"MT Extra", FaceMatch::whole, SpecialFace::symbol},
    {u"QvFntB", FaceMatch::prefix, SpecialFace::symbol},
    {u"QvFntN", FaceMatch::prefix, SpecialFace::symbol},
    {u"Russian Baltica", FaceMatch::whole, SpecialFace::cyrillicOnly},
    {u"StarBats", FaceMatch::whole, SpecialFace::symbol},
    {u"StarMath", FaceMatch::whole, SpecialFace::symbol},
    {u"Symbol", FaceMatch::whole, SpecialFace::symbol},
    {u"Times New Roman", FaceMatch::whole, SpecialFace::timesNewRoman},
    {u"Webdings", FaceMatch::whole, SpecialFace::symbol},
    {u"Wingdings", FaceMatch::prefixNumber, SpecialFace::wingdingsNumbered},
    {u"Wingdings-Regular", FaceMatch::whole, SpecialFace::wingdingsRegular},
    {u"Zapf Dingbats", FaceMatch::whole, SpecialFace::zapfDingbats},
    {u"ZapfDingbats", FaceMatch::whole, SpecialFace::symbol},
    {u"\uFF2D\uFF33 \u660E\u671D", FaceMatch::whole, SpecialFace::mincho},  // MS Mincho in Japanese
};
static_assert(vocab::IsSortedTable<vocab::Match::foldCase>(SPECIAL_FACES));

constexpr std::u16string_view WINGDINGS = u"Wingdings";
constexpr std::u16string_view ZAPF_DINGBATS = u"ZapfDingbats";

constexpr uint8_t FAMILY_BITS[] = {
    platform::FAMILY_DONT_CARE, platform::FAMILY_DECORATIVE, platform::FAMILY_MODERN,
    platform::FAMILY_ROMAN,     platform::FAMILY_SCRIPT,     platform::FAMILY_SWISS,
};
static_assert(std::size(FAMILY_BITS) == vocab::ValueList<vocab::FontFamily>::COUNT);

constexpr uint8_t PITCH_BITS[] = {platform::PITCH_DEFAULT, platform::PITCH_FIXED, platform::PITCH_VARIABLE};
static_assert(std::size(PITCH_BITS) == vocab::ValueList<vocab::Pitch>::COUNT);

constexpr bool IsDigitOneToNine(char16_t unit) { return unit >= u'1' && unit <= u'9'; }

// What may follow "Wingdings" in a numbered face.
bool IsNumberSuffix(std::u16string_view rest) {
    if (rest.empty()) return true;
    if (IsDigitOneToNine(rest[0])) return true;
    return rest.size() > 1 && rest[0] == u' ' && IsDigitOneToNine(rest[1]);
}

// Where the face lies against the row: equal means the row matches.
std::strong_ordering CompareFaceToRow(std::u16string_view face, const SpecialFaceRow& row) {
    if (row.match == FaceMatch::whole) return vocab::CompareNames<vocab::Match::foldCase>(face, row.name);
    const std::u16string_view head = face.substr(0, row.name.size());
    const std::strong_ordering order = vocab::CompareNames<vocab::Match::foldCase>(head, row.name);
    if (order != 0) return order;
    if (row.match == FaceMatch::prefixNumber && !IsNumberSuffix(face.substr(row.name.size()))) {
        return std::strong_ordering::greater;
    }
    return std::strong_ordering::equal;
}

const SpecialFaceRow* FindSpecialFace(std::u16string_view face) {
    size_t lo = 0;
    size_t hi = std::size(SPECIAL_FACES);
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        const std::strong_ordering order = CompareFaceToRow(face, SPECIAL_FACES[mid]);
        if (order == 0) return &SPECIAL_FACES[mid];
        if (order > 0) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return nullptr;
}

// The charset the host knows for the entry's charset.
uint8_t KnownCharset(uint8_t charset) {
    if (charset == CHARSET_MAC_JAPANESE) return CHARSET_SHIFTJIS;
    return std::ranges::find(KNOWN_CHARSETS, charset) != std::end(KNOWN_CHARSETS) ? charset : CHARSET_ANSI;
}

void MakeSymbolFont(FI_FONT& entry, uint8_t knownCharset, uint8_t pitch) {
    if ((entry.host.pitchAndFamily & platform::PITCH_MASK) == 0) entry.host.pitchAndFamily |= pitch;
    if (knownCharset == CHARSET_ANSI || knownCharset == CHARSET_DEFAULT) entry.host.charset = CHARSET_SYMBOL;
}

void RespellWingdings(FI_FONT& entry) {
    std::ranges::copy(WINGDINGS, entry.host.faceName);  // the same length: only the case changes
}

void ApplySpecialFace(FI_FONT& entry, SpecialFace face, uint8_t knownCharset, bool keepEastAsianCharset) {
    switch (face) {
    case SpecialFace::courier: entry.host.pitchAndFamily = platform::FAMILY_MODERN; return;
    case SpecialFace::courierNew:
        if (entry.host.charset == CHARSET_SHIFTJIS) entry.host.charset = CHARSET_ANSI;
        return;
    case SpecialFace::cyrillicOnly:
        if (knownCharset == CHARSET_ANSI) entry.host.charset = CHARSET_RUSSIAN;
        return;
    case SpecialFace::mincho:
        if (!keepEastAsianCharset) entry.host.charset = CHARSET_SHIFTJIS;
        return;
    case SpecialFace::timesNewRoman: entry.host.pitchAndFamily = VARIABLE_ROMAN; return;
    case SpecialFace::lineDraw: MakeSymbolFont(entry, knownCharset, platform::PITCH_FIXED); return;
    case SpecialFace::wingdingsRegular: entry.SetFace(WINGDINGS); break;
    case SpecialFace::wingdingsNumbered: RespellWingdings(entry); break;
    case SpecialFace::zapfDingbats: entry.SetFace(ZAPF_DINGBATS); break;
    case SpecialFace::symbol: break;
    }
    MakeSymbolFont(entry, knownCharset, platform::PITCH_VARIABLE);
}

}  // namespace

FI_FONT FI_FONT::Make(std::u16string_view face) {
    FI_FONT entry;
    entry.host.height = NEW_FONT_HEIGHT;
    entry.host.weight = FONT_WEIGHT_NORMAL;
    entry.host.quality = FONT_QUALITY_DEFAULT;
    entry.SetFace(face);
    return entry;
}

std::u16string_view FI_FONT::Face() const {
    const std::u16string_view face(host.faceName, std::size(host.faceName));
    return face.substr(0, face.find(u'\0'));
}

void FI_FONT::SetFace(std::u16string_view face) {
    std::ranges::fill(host.faceName, u'\0');
    const std::u16string_view kept = face.substr(0, FONT_FACE_UNITS);
    std::ranges::copy(kept, host.faceName);
}

std::optional<uint8_t> FamilyBitsOf(vocab::FontFamily family) {
    if (family == vocab::FontFamily::unknown || family == vocab::FontFamily::auto_) return std::nullopt;
    return FAMILY_BITS[static_cast<size_t>(family)];
}

std::optional<uint8_t> PitchBitsOf(vocab::Pitch pitch) {
    if (pitch == vocab::Pitch::unknown) return std::nullopt;
    return PITCH_BITS[static_cast<size_t>(pitch)];
}

void NormalizeFont(FI_FONT& entry, bool keepEastAsianCharset) {
    const uint8_t knownCharset = KnownCharset(entry.host.charset);
    entry.host.charset = knownCharset;
    if (entry.host.weight < 0 || entry.host.weight > FONT_WEIGHT_MAX) entry.host.weight = 0;
    const std::u16string_view face = entry.Face();
    if (face.empty()) return;
    const SpecialFaceRow* row = FindSpecialFace(face);
    if (row != nullptr) ApplySpecialFace(entry, row->face, knownCharset, keepEastAsianCharset);
}

}  // namespace flt::imp
