#include "import/fields/field_instruction.h"

#include <algorithm>
#include <array>

#include "core/text/ascii.h"
#include "core/values/wide_string.h"
#include "hostdoc/format/host_records.h"
#include "platform/text.h"

namespace flt::imp {
namespace {

using vocab::FieldCode;

constexpr char16_t BACKSLASH = u'\\';
constexpr char16_t QUOTE = u'"';
constexpr char16_t APOSTROPHE = u'\'';
constexpr char16_t SPACE = u' ';
constexpr char16_t TAB = u'\t';
constexpr char16_t NUL = 0;
constexpr char16_t FIRST_PRINTABLE = 0x20;
constexpr std::u16string_view FORMAT_SWITCHES = u"!#*@";
constexpr char16_t NO_ARGUMENT_SWITCH = u'!';  // the only formatting switch that stands alone
constexpr char16_t NUMBER_SWITCH_LETTER = u'*';
constexpr uint32_t HEX_BASE = 16;
constexpr int32_t HALF_POINTS_PER_POINT = 2;
constexpr int64_t MAX_FRACTION_SCALE = 10000;  // four fraction digits count
constexpr uint32_t MAX_SYMBOL_CODE = 0xFFFF;

constexpr bool IsSeparator(char16_t unit) { return unit <= SPACE; }
constexpr bool IsKept(char16_t unit) { return unit == TAB || unit >= FIRST_PRINTABLE; }

struct SWITCH_NAME {
    std::u16string_view name;
    int32_t format;
};

// Canonical names in ascending order of their units; a name's position is what the other tables
// point at.
constexpr std::array<SWITCH_NAME, 54> CANONICAL = {{
    {u"AIUEO", 20},         {u"ALPHABETIC", 3},    {u"ARABICABJAD", 48},  {u"ARABICALPHA", 46},  {u"Arabic", 0},
    {u"ArabicDash", 57},    {u"BAHTTEXT", 255},    {u"CHARFORMAT", 255},  {u"CHINESENUM1", 37},  {u"CHINESENUM2", 38},
    {u"CHINESENUM3", 39},   {u"CHOSUNG", 25},      {u"CIRCLENUM", 18},    {u"Caps", 255},        {u"CardText", 6},
    {u"DBCHAR", 14},        {u"DBNUM1", 10},       {u"DBNUM2", 11},       {u"DBNUM3", 16},       {u"DBNUM4", 17},
    {u"DollarText", 255},   {u"FirstCap", 255},    {u"GANADA", 24},       {u"GB1", 26},          {u"GB2", 27},
    {u"GB3", 28},           {u"GB4", 29},          {u"HEBREW1", 45},      {u"HEBREW2", 47},      {u"HINDIARABIC", 51},
    {u"HINDICARDTEXT", 52}, {u"HINDILETTER1", 49}, {u"HINDILETTER2", 50}, {u"Hex", 8},           {u"IROHA", 21},
    {u"KANJINUM1", 41},     {u"KANJINUM2", 42},    {u"KANJINUM3", 43},    {u"Lower", 255},       {u"MERGEFORMAT", 255},
    {u"OrdText", 7},        {u"Ordinal", 5},       {u"Roman", 1},         {u"SBCHAR", 15},       {u"THAIARABIC", 54},
    {u"THAICARDTEXT", 55},  {u"THAILETTER", 53},   {u"Upper", 255},       {u"VIETCARDTEXT", 56}, {u"ZODIAC1", 30},
    {u"ZODIAC2", 31},       {u"ZODIAC3", 32},      {u"alphabetic", 4},    {u"roman", 2},
}};
static_assert(std::ranges::is_sorted(CANONICAL, {}, &SWITCH_NAME::name));

struct ALIAS {
    std::u16string_view name;
    std::u16string_view canonical;
};

// Other spellings, taken as written. The German lower-case letter names are letter formats, not
// the case switch.
constexpr std::array<ALIAS, 11> ALTERNATIVE = {{
    {u"ALPHABETISCH", u"ALPHABETIC"},
    {u"ARABIC", u"Arabic"},
    {u"ARABISCH", u"Arabic"},
    {u"Alphabetic", u"ALPHABETIC"},
    {u"ROMAN", u"Roman"},
    {u"Roman", u"Roman"},
    {u"R\u00D6MISCH", u"Roman"},
    {u"aLPHABETISCH", u"alphabetic"},
    {u"alphabetisch", u"alphabetic"},
    {u"r\u00D6MISCH", u"roman"},
    {u"r\u00F6misch", u"roman"},
}};

// Localized names, compared after upper-casing.
constexpr std::array<ALIAS, 31> LOCALIZED = {{
    {u"ALLEINITIAL", u"Caps"},
    {u"ALPHABETISCH", u"ALPHABETIC"},
    {u"ARABE", u"Arabic"},
    {u"ARABIC", u"Arabic"},
    {u"ARABISCH", u"Arabic"},
    {u"ARABICDASH", u"ArabicDash"},
    {u"CAPS", u"Caps"},
    {u"CARDTEXT", u"CardText"},
    {u"GRUNDTEXT", u"CardText"},
    {u"COMFORMATO", u"MERGEFORMAT"},
    {u"FORMATVERBINDEN", u"MERGEFORMAT"},
    {u"FUSIONFORMAT", u"MERGEFORMAT"},
    {u"DOLLARTEXT", u"DollarText"},
    {u"W\u00C4HRUNGSTEXT", u"DollarText"},
    {u"FIRSTCAP", u"FirstCap"},
    {u"SATZANFANGGROSS", u"FirstCap"},
    {u"GROSSBUCHSTABEN", u"Upper"},
    {u"GRO\u00DFSCHRIFT", u"Upper"},
    {u"UPPER", u"Upper"},
    {u"HEX", u"Hex"},
    {u"INITIAL", u"Caps"},
    {u"KLEINBUCHSTABEN", u"Lower"},
    {u"KLEINSCHRIFT", u"Lower"},
    {u"LOWER", u"Lower"},
    {u"MIN\u00DAS", u"Lower"},
    {u"ORDINAL", u"Ordinal"},
    {u"ORDNUNGSZAHL", u"Ordinal"},
    {u"ORDTEXT", u"OrdText"},
    {u"ROMAN", u"Roman"},
    {u"R\u00D6MISCH", u"Roman"},
    {u"ZEICHENFORMAT", u"CHARFORMAT"},
}};

const SWITCH_NAME* FindCanonical(std::u16string_view name) {
    const auto* it = std::ranges::lower_bound(CANONICAL, name, {}, &SWITCH_NAME::name);
    return it != CANONICAL.end() && it->name == name ? it : nullptr;
}

const SWITCH_NAME* FindAlias(std::span<const ALIAS> table, std::u16string_view name) {
    const auto it = std::ranges::find(table, name, &ALIAS::name);
    return it == table.end() ? nullptr : FindCanonical(it->canonical);
}

std::u16string UpperCased(std::u16string_view name) {
    std::u16string upper(name);
    for (char16_t& unit : upper) unit = platform::ToUpperUnit(unit);
    return upper;
}

// A letter format written with a lower-case first letter is the lower-case format.
const SWITCH_NAME* LowerCaseVariant(const SWITCH_NAME* found, std::u16string_view written, bool romanToo) {
    if (found == nullptr || written.empty() || !IsAsciiLower(written.front())) return found;
    if (found->name == u"ALPHABETIC") return FindCanonical(u"alphabetic");
    if (romanToo && found->name == u"Roman") return FindCanonical(u"roman");
    return found;
}

// --- Reading arguments.

// How an argument may be written besides a word or a double-quoted text.
struct ArgumentSyntax {
    bool apostropheQuotes = false;  // an apostrophe quotes it too
    bool foldBackslashes = false;   // a backslash escapes a backslash and a double quote
};

constexpr ArgumentSyntax PLAIN_ARGUMENT{};
constexpr ArgumentSyntax FACE_ARGUMENT{.apostropheQuotes = true};
constexpr ArgumentSyntax LINK_ARGUMENT{.apostropheQuotes = true, .foldBackslashes = true};

class CArgumentCursor {
public:
    explicit CArgumentCursor(std::u16string_view text) : m_text(text) {}

    bool AtEnd() const { return m_at >= m_text.size(); }
    char16_t Peek(size_t ahead = 0) const { return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : NUL; }
    void Skip(size_t count = 1) { m_at = std::min(m_text.size(), m_at + count); }
    void SkipSeparators() {
        while (!AtEnd() && IsSeparator(Peek())) Skip();
    }
    // A quoted argument (with the quote given) or a word; nullopt for an unterminated quote.
    std::optional<std::u16string> ReadArgument(ArgumentSyntax syntax);

private:
    std::u16string_view m_text;
    size_t m_at = 0;
};

std::optional<std::u16string> CArgumentCursor::ReadArgument(ArgumentSyntax syntax) {
    std::u16string out;
    const char16_t first = Peek();
    const bool quoted = first == QUOTE || (syntax.apostropheQuotes && first == APOSTROPHE);
    if (quoted) Skip();
    while (!AtEnd()) {
        char16_t unit = Peek();
        if (quoted ? unit == first : IsSeparator(unit)) break;
        // A backslash escapes a backslash, and a double quote that would end the argument.
        if (syntax.foldBackslashes && unit == BACKSLASH && (Peek(1) == BACKSLASH || Peek(1) == QUOTE)) {
            Skip();
            unit = Peek();
        }
        out.push_back(unit);
        Skip();
    }
    if (quoted) {
        if (AtEnd()) return std::nullopt;
        Skip();
    }
    return out;
}

// --- Host field tokens.

class CHostFieldWriter {
public:
    explicit CHostFieldWriter(std::u16string& out) : m_out(out) {}
    void Write(std::u16string_view arguments);

private:
    void ReadQuoted(CArgumentCursor& cursor);
    void ReadPlain(CArgumentCursor& cursor);
    void StartSwitch(CArgumentCursor& cursor);
    void AppendFieldToken(std::u16string token);
    void EndSwitch();

    std::u16string& m_out;
    std::u16string m_switch;  // the open switch with its arguments
    char16_t m_switchLetter = NUL;
    bool m_switchOpen = false;
    bool m_switchHasArgument = false;
};

void CHostFieldWriter::Write(std::u16string_view arguments) {
    CArgumentCursor cursor(arguments);
    for (cursor.SkipSeparators(); !cursor.AtEnd(); cursor.SkipSeparators()) {
        const char16_t unit = cursor.Peek();
        const char16_t next = cursor.Peek(1);
        if (unit == QUOTE) {
            ReadQuoted(cursor);
        } else if (unit == BACKSLASH &&
                   (IsAsciiLetter(next) || FORMAT_SWITCHES.find(next) != std::u16string_view::npos)) {
            StartSwitch(cursor);
        } else {
            ReadPlain(cursor);
        }
    }
    EndSwitch();
}

void CHostFieldWriter::ReadQuoted(CArgumentCursor& cursor) {
    std::u16string token(1, QUOTE);
    for (cursor.Skip(); !cursor.AtEnd() && cursor.Peek() != QUOTE; cursor.Skip()) {
        // An escaped double quote stays inside the argument, escaped as it came.
        if (cursor.Peek() == BACKSLASH && cursor.Peek(1) == QUOTE) {
            token.push_back(BACKSLASH);
            cursor.Skip();
        }
        if (IsKept(cursor.Peek())) token.push_back(cursor.Peek());
    }
    cursor.Skip();
    token.push_back(QUOTE);
    AppendFieldToken(std::move(token));
}

void CHostFieldWriter::ReadPlain(CArgumentCursor& cursor) {
    std::u16string token;
    bool first = true;
    while (!cursor.AtEnd() && cursor.Peek() != SPACE) {
        const char16_t unit = cursor.Peek();
        if (unit == BACKSLASH && !first) {
            const char16_t next = cursor.Peek(1);
            if (next != BACKSLASH && next != QUOTE) break;  // a switch follows
            token.push_back(unit);
            token.push_back(next);
            cursor.Skip(2);
            continue;
        }
        if (IsKept(unit)) token.push_back(unit);
        cursor.Skip();
        first = false;
    }
    if (first) cursor.Skip();  // nothing taken: step over the unit that stopped it
    if (!token.empty()) AppendFieldToken(std::move(token));
}

void CHostFieldWriter::StartSwitch(CArgumentCursor& cursor) {
    EndSwitch();
    m_switchLetter = cursor.Peek(1);
    m_switch.assign(1, BACKSLASH);
    m_switch.push_back(m_switchLetter);
    cursor.Skip(2);
    if (IsAsciiLetter(m_switchLetter) && IsAsciiLetter(cursor.Peek())) {
        m_switch.push_back(cursor.Peek());
        cursor.Skip();
    }
    m_switchOpen = true;
    m_switchHasArgument = false;
}

void CHostFieldWriter::AppendFieldToken(std::u16string token) {
    if (!m_switchOpen) {
        m_out.append(token);
        m_out.push_back(NUL);
        return;
    }
    if (m_switchLetter == NUMBER_SWITCH_LETTER) {
        if (const std::optional<NUMBER_SWITCH> known = NumberFormatFromSwitchName(token, false)) {
            token.assign(known->canonical);
        }
    }
    m_switch.push_back(SPACE);
    m_switch.append(token);
    m_switchHasArgument = true;
}

// A formatting switch without its argument says nothing and is left out.
void CHostFieldWriter::EndSwitch() {
    if (!m_switchOpen) return;
    m_switchOpen = false;
    const bool formatting = FORMAT_SWITCHES.find(m_switchLetter) != std::u16string_view::npos;
    if (formatting && m_switchLetter != NO_ARGUMENT_SWITCH && !m_switchHasArgument) return;
    m_out.append(m_switch);
    m_out.push_back(NUL);
}

// Decimal digits with an optional fraction after "." or ",", as half-points rounded like a
// scaled integer division.
std::optional<int32_t> ReadHalfPoints(CArgumentCursor& cursor) {
    int64_t scaled = 0;
    int64_t scale = 1;
    bool digits = false;
    bool fraction = false;
    while (!cursor.AtEnd()) {
        const char16_t unit = cursor.Peek();
        if (IsAsciiDigit(unit)) {
            if (fraction && scale >= MAX_FRACTION_SCALE) {
                cursor.Skip();
                continue;
            }
            if (scaled > INT32_MAX) return std::nullopt;
            scaled = scaled * DECIMAL_BASE + (unit - u'0');
            if (fraction) scale *= DECIMAL_BASE;
            digits = true;
        } else if ((unit == u'.' || unit == u',') && !fraction) {
            fraction = true;
        } else {
            break;
        }
        cursor.Skip();
    }
    if (!digits) return std::nullopt;
    const int64_t halfPoints = (scaled * HALF_POINTS_PER_POINT + scale / 2) / scale;
    if (halfPoints > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(halfPoints);
}

std::optional<uint32_t> ReadSymbolCode(CArgumentCursor& cursor) {
    uint32_t base = DECIMAL_BASE;
    if (cursor.Peek() == u'0' && (cursor.Peek(1) == u'x' || cursor.Peek(1) == u'X')) {
        base = HEX_BASE;
        cursor.Skip(2);
    } else if (!IsAsciiDigit(cursor.Peek()) || cursor.Peek() == u'0') {
        return std::nullopt;
    }
    uint32_t code = 0;
    bool digits = false;
    while (!cursor.AtEnd()) {
        const char16_t unit = cursor.Peek();
        const bool valid = base == HEX_BASE ? IsHexDigit(unit) : IsAsciiDigit(unit);
        if (!valid) break;
        code = code * base + HexDigitValue(unit).value_or(0);
        if (code > MAX_SYMBOL_CODE) return std::nullopt;
        digits = true;
        cursor.Skip();
    }
    if (!digits || code == 0) return std::nullopt;
    return code;
}

}  // namespace

std::optional<FIELD_INSTRUCTION> ParseFieldInstruction(std::u16string_view instruction, bool unknownAsRef) {
    std::u16string_view text = TrimSpaces(instruction);
    if (!text.empty() && text.front() == BACKSLASH) text = TrimSpaces(text.substr(1));
    if (text.empty()) return std::nullopt;
    if (text.front() == u'=') return FIELD_INSTRUCTION{FieldCode::FORMULA, TrimSpaces(text.substr(1))};
    const size_t nameEnd = std::min(text.find_first_of(u" \\\""), text.size());
    const std::u16string_view name = text.substr(0, nameEnd);
    if (name.empty()) return std::nullopt;
    const FieldCode type = vocab::FieldTypeFromName(name);
    if (type == FieldCode::unknown && unknownAsRef) return FIELD_INSTRUCTION{FieldCode::REF, text};
    return FIELD_INSTRUCTION{type, TrimSpaces(text.substr(nameEnd))};
}

std::u16string HostFieldDataHead(FieldCode type) {
    std::u16string out(vocab::NameOf(type));
    out.push_back(NUL);
    return out;
}

std::u16string WriteHostFieldData(FieldCode type, std::u16string_view arguments) {
    std::u16string out = HostFieldDataHead(type);
    CHostFieldWriter(out).Write(arguments);
    out.push_back(NUL);
    return out;
}

std::optional<NUMBER_SWITCH> NumberFormatFromSwitchName(std::u16string_view name, bool initialFlag) {
    const SWITCH_NAME* found = FindCanonical(name);
    if (found == nullptr) found = FindAlias(ALTERNATIVE, name);
    const std::u16string upper = UpperCased(name);
    if (found == nullptr) found = LowerCaseVariant(FindCanonical(upper), name, false);
    if (found == nullptr) {
        found = LowerCaseVariant(FindAlias(LOCALIZED, upper), name, true);
        if (found != nullptr && initialFlag && upper == u"INITIAL") found = FindCanonical(u"FirstCap");
    }
    if (found == nullptr) return std::nullopt;
    return NUMBER_SWITCH{found->name, found->format};
}

int32_t FindNumberFormatSwitch(std::u16string_view arguments, int32_t fallback) {
    CArgumentCursor cursor(TrimSpaces(arguments));
    if (cursor.Peek() != BACKSLASH && !cursor.ReadArgument(PLAIN_ARGUMENT)) return fallback;
    int32_t result = fallback;
    while (!cursor.AtEnd()) {
        if (cursor.Peek() != BACKSLASH || cursor.Peek(1) != NUMBER_SWITCH_LETTER) {
            cursor.Skip();
            continue;
        }
        cursor.Skip(2);
        cursor.SkipSeparators();
        const std::optional<std::u16string> argument = cursor.ReadArgument(PLAIN_ARGUMENT);
        if (!argument) break;
        const std::optional<NUMBER_SWITCH> known = NumberFormatFromSwitchName(*argument, false);
        if (known && known->format != NO_NUMBER_FORMAT) result = known->format;
    }
    return result;
}

uint16_t HostPageNumberFormat(int32_t format) {
    // In the order of the number-format ids, from NUMBER_FORMAT_ARABIC to NUMBER_FORMAT_LOWER_LETTER.
    constexpr std::array<uint16_t, 5> BY_FORMAT = {PAGE_STYLE_ARABIC, PAGE_STYLE_UPPER_ROMAN, PAGE_STYLE_LOWER_ROMAN,
                                                   PAGE_STYLE_UPPER_LETTER, PAGE_STYLE_LOWER_LETTER};
    static_assert(NUMBER_FORMAT_ARABIC == 0 && NUMBER_FORMAT_LOWER_LETTER + 1 == BY_FORMAT.size());
    if (format < 0 || static_cast<size_t>(format) >= BY_FORMAT.size()) return PAGE_STYLE_ARABIC;
    return BY_FORMAT[static_cast<size_t>(format)];
}

std::optional<SYMBOL_INSTRUCTION> ParseSymbolInstruction(std::u16string_view arguments) {
    CArgumentCursor cursor(arguments);
    cursor.SkipSeparators();
    SYMBOL_INSTRUCTION symbol;
    const std::optional<uint32_t> code = ReadSymbolCode(cursor);
    if (!code) return std::nullopt;
    symbol.code = *code;
    while (!cursor.AtEnd()) {
        if (cursor.Peek() != BACKSLASH) {
            cursor.Skip();
            continue;
        }
        const char16_t letter = cursor.Peek(1);
        cursor.Skip(2);
        cursor.SkipSeparators();
        if (letter == u'f' || letter == u'F') {
            const std::optional<std::u16string> face = cursor.ReadArgument(FACE_ARGUMENT);
            if (face && !face->empty()) symbol.face = *face;
        } else if (letter == u's' || letter == u'S') {
            if (const std::optional<int32_t> size = ReadHalfPoints(cursor)) symbol.halfPoints = size;
        }
    }
    return symbol;
}

HYPERLINK_INSTRUCTION ParseHyperlinkInstruction(std::u16string_view arguments) {
    HYPERLINK_INSTRUCTION link;
    CArgumentCursor cursor(arguments);
    cursor.SkipSeparators();
    if (cursor.Peek() != BACKSLASH) {
        link.target = cursor.ReadArgument(LINK_ARGUMENT).value_or(std::u16string());
        cursor.SkipSeparators();
    }
    if (cursor.Peek() == BACKSLASH && (cursor.Peek(1) == u'l' || cursor.Peek(1) == u'L')) {
        cursor.Skip(2);
        cursor.SkipSeparators();
        link.anchor = cursor.ReadArgument(LINK_ARGUMENT).value_or(std::u16string());
    }
    return link;
}

}  // namespace flt::imp
