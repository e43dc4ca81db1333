/*
 * Works out, one UTF-16 unit at a time, the font, language, code page and charset of a run's text.
 * ClassifyFontSlot has ChooseSlot pick one of the run's four faces, ChooseCodePage find a charset
 * for the unit in that face, and AdjustRightToLeft correct it for Hebrew and Arabic. The result
 * becomes m_current, which both shows where a run ends and draws the next unit towards the same
 * code page, so units must come in text order with a reset before each story. FontOfChar uses the
 * choice of face alone and touches no state.
 */
#include "import/fonts/font_slot_classifier.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/text/charset.h"
#include "import/fonts/char_coverage.h"
#include "platform/fonts.h"

namespace flt::imp {
namespace {

// Which face a range of characters takes outside complex-script runs.
enum class SlotRule : uint8_t {
    ascii,
    hAnsi,
    // Taken with or without the hint; the conditional rules below fall back to the hAnsi face when
    // their condition fails.
    eastAsian,
    eastAsianIfHint,
    // Needs both the hint and a Chinese East-Asian language on the run.
    eastAsianIfHintChinese,
    latin1,         // by the Latin-1 class under a hint
    latinExtended,  // under a hint, when the text is Chinese or the East-Asian face is
};

struct SlotRange {
    char16_t first;  // the range runs to the next row's first unit
    SlotRule rule;
};

// Ascending and without gaps from U+0080 to the end of the plane.
constexpr SlotRange SLOT_RANGES[] = {
    {0x0080, SlotRule::hAnsi},         {0x00A0, SlotRule::latin1},
    {0x0100, SlotRule::latinExtended}, {0x02B0, SlotRule::eastAsianIfHint},
    {0x0500, SlotRule::hAnsi},         {0x0590, SlotRule::ascii},
    {0x07C0, SlotRule::hAnsi},         {0x1100, SlotRule::eastAsian},
    {0x1200, SlotRule::hAnsi},         {0x1E00, SlotRule::eastAsianIfHintChinese},
    {0x1F00, SlotRule::hAnsi},         {0x2000, SlotRule::eastAsianIfHint},
    {0x27C0, SlotRule::hAnsi},         {0x2E80, SlotRule::eastAsianIfHint},
    {0x2F00, SlotRule::eastAsian},     {0x2FE0, SlotRule::hAnsi},
    {0x2FF0, SlotRule::eastAsian},     {0x31A0, SlotRule::hAnsi},
    {0x3200, SlotRule::eastAsian},     {0x4DC0, SlotRule::hAnsi},
    {0x4E00, SlotRule::eastAsian},     {0x9FB0, SlotRule::hAnsi},
    {0xA000, SlotRule::eastAsian},     {0xA4D0, SlotRule::hAnsi},
    {0xAC00, SlotRule::eastAsian},     {0xD7B0, SlotRule::hAnsi},
    {0xD800, SlotRule::eastAsian},     {0xE000, SlotRule::eastAsianIfHint},
    {0xF900, SlotRule::eastAsian},     {0xFB00, SlotRule::eastAsianIfHint},
    {0xFB1D, SlotRule::ascii},         {0xFE00, SlotRule::hAnsi},
    {0xFE30, SlotRule::eastAsian},     {0xFE70, SlotRule::ascii},
    {0xFEFF, SlotRule::hAnsi},         {0xFF00, SlotRule::eastAsian},
    {0xFFF0, SlotRule::hAnsi},
};
// RuleOf searches this table by halves, so a row out of order would give wrong faces without any
// error; this stops the build instead.
static_assert(std::ranges::is_sorted(SLOT_RANGES, {}, &SlotRange::first));

constexpr char16_t FIRST_NON_ASCII = 0x80;
constexpr char16_t FIRST_COVERED = 0xA0;  // below, every code page has the character

constexpr uint16_t LANGUAGE_TRADITIONAL_CHINESE = 1028;
constexpr uint16_t LANGUAGE_SIMPLIFIED_CHINESE = 2052;
// The low ten bits of a language identifier are its primary language, the rest the regional
// variant: 1037 is 0x040D and gives 0x0D, Hebrew.
constexpr uint16_t PRIMARY_LANGUAGE_MASK = 0x3FF;
constexpr uint16_t PRIMARY_ARABIC = 0x01;
constexpr uint16_t PRIMARY_FARSI = 0x29;
constexpr uint16_t PRIMARY_HEBREW = 0x0D;
// Identifiers that name no language: none, the user's default, and "not proofed".
constexpr uint16_t LANGUAGE_NONE = 0;
constexpr uint16_t LANGUAGE_USER_DEFAULT = 0x0400;
constexpr uint16_t LANGUAGE_NOT_PROOFED = 0xFFFF;

// Code page, its bit in the first code-page word of a font signature, and charset.
constexpr FI_CODE_PAGE WESTERN = {1252, 0x1, CHARSET_ANSI};
constexpr FI_CODE_PAGE HEBREW = {1255, 0x20, CHARSET_HEBREW};
constexpr FI_CODE_PAGE ARABIC = {1256, 0x40, CHARSET_ARABIC};

// Finds the first row that starts after the unit and steps back one: for U+0150 that is the row at
// 0x02B0, so the row at 0x0100 applies. The unit must be U+0080 or above, since below it there is
// no row to step back to; ChooseSlot returns for ASCII before it asks.
SlotRule RuleOf(char16_t unit) {
    const auto after = std::ranges::upper_bound(SLOT_RANGES, unit, {}, &SlotRange::first);
    return std::prev(after)->rule;
}

bool IsChinese(uint16_t language) {
    return language == LANGUAGE_TRADITIONAL_CHINESE || language == LANGUAGE_SIMPLIFIED_CHINESE;
}

bool IsRightToLeftCharset(uint8_t charset) { return charset == CHARSET_HEBREW || charset == CHARSET_ARABIC; }

// Sets the three values that belong together; effectiveCodePage and fontCharset are left for
// ClassifyFontSlot.
void Take(FI_FONT_SLOT_STATE& state, const FI_CODE_PAGE& code) {
    state.codePage = code.codePage;
    state.signatureBit = code.signatureBit;
    state.charset = code.charset;
}

FI_CODE_PAGE CodePageOf(const FI_FONT_SLOT_STATE& state) { return {state.codePage, state.signatureBit, state.charset}; }

// A change of slot or code page alone does not end a run: ASCII and hAnsi text in the same font,
// charset and language stays together.
bool SameRun(const FI_FONT_SLOT_STATE& a, const FI_FONT_SLOT_STATE& b) {
    return a.font == b.font && a.charset == b.charset && a.language == b.language;
}

// The slot's theme font when it names one, else its face.
int32_t FontOfSlot(const FI_RUN_FONTS& run, FontSlot slot, ThemeFontSlots themeFonts) {
    const size_t index = static_cast<size_t>(slot);
    const vocab::Theme theme = run.themeFonts[index];
    if (theme != vocab::Theme::unknown) return themeFonts[static_cast<size_t>(theme)];
    return run.fonts[index];
}

// The slot a character takes, and the language that goes with it.
void ChooseSlot(char16_t unit, const FI_RUN_FONTS& run, const CFontList& fonts, ThemeFontSlots themeFonts,
                FI_FONT_SLOT_STATE& candidate) {
    // Decided before the unit is looked at, so even Latin letters and digits of such a run take
    // the complex-script face and the bidi language.
    if (run.complexScript || run.rightToLeft) {
        candidate.slot = FontSlot::cs;
        candidate.languageKind = LanguageKind::bidi;
        return;
    }
    candidate.languageKind = LanguageKind::text;
    candidate.slot = unit < FIRST_NON_ASCII ? FontSlot::ascii : FontSlot::hAnsi;
    if (unit < FIRST_NON_ASCII) return;
    const bool hint = run.eastAsiaHint;
    // The run's East-Asian language counts here, not the language of its Latin text.
    const bool chinese = IsChinese(run.languages[static_cast<size_t>(LanguageKind::eastAsia)]);
    bool eastAsian = false;
    switch (RuleOf(unit)) {
    case SlotRule::ascii: candidate.slot = FontSlot::ascii; return;
    case SlotRule::hAnsi: return;
    case SlotRule::eastAsian: eastAsian = true; break;
    case SlotRule::eastAsianIfHint: eastAsian = hint; break;
    case SlotRule::eastAsianIfHintChinese: eastAsian = hint && chinese; break;
    case SlotRule::latin1: {
        const EastAsianLatin1 leaning = EastAsianLatin1Class(unit);
        // Characters of the Chinese class lean East-Asian only when the run's language is Chinese
        // too; without the hint, none do.
        eastAsian = hint && (leaning == EastAsianLatin1::eastAsian || (leaning == EastAsianLatin1::chinese && chinese));
        break;
    }
    case SlotRule::latinExtended: {
        // Looked up even without the hint, so the run's East-Asian font must be a valid index
        // whenever such a character occurs; Entry fails the call otherwise. With the hint, a
        // GB2312 or Big5 face is enough to take U+0101 to the East-Asian slot.
        const uint8_t faceCharset = fonts.Entry(FontOfSlot(run, FontSlot::eastAsia, themeFonts)).host.charset;
        eastAsian = hint && (chinese || faceCharset == CHARSET_GB2312 || faceCharset == CHARSET_BIG5);
        break;
    }
    }
    if (eastAsian) {
        candidate.slot = FontSlot::eastAsia;
        candidate.languageKind = LanguageKind::eastAsia;
    }
}

}  // namespace

std::optional<FI_FONT_SLOT_STATE> CFontSlotClassifier::ClassifyFontSlot(char16_t unit, const FI_RUN_FONTS& run,
                                                                        const FI_SLOT_CONTEXT& context) {
    const bool ascii = unit < FIRST_NON_ASCII;
    // The key exists only while the last unit was ASCII, so m_current is already the state this
    // unit would get and no run can end here.
    if (ascii && m_asciiSettled && m_asciiSettled->run == run && m_asciiSettled->context == context) {
        return std::nullopt;
    }
    FI_FONT_SLOT_STATE candidate;
    ChooseSlot(unit, run, m_fonts, m_themeFonts, candidate);
    // Font and language have to be set before ChooseCodePage, which compares both with the current
    // state.
    candidate.font = FontOfSlot(run, candidate.slot, m_themeFonts);
    const FI_FONT& entry = m_fonts.Entry(candidate.font);
    candidate.fontCharset = entry.host.charset;
    candidate.language = run.languages[static_cast<size_t>(candidate.languageKind)];
    ChooseCodePage(unit, entry, candidate);
    // Comes after the code page is chosen, because it corrects that choice by the script of the
    // unit and the direction of the run.
    AdjustRightToLeft(RtlCharsetOfChar(unit), run, context, candidate);
    candidate.effectiveCodePage = candidate.codePage;
    std::optional<FI_FONT_SLOT_STATE> ended;
    // Must be compared before m_current is replaced. After a reset, m_current is the unclassified
    // state, so what the first unit gets back stands for no text.
    if (!SameRun(candidate, m_current)) ended = m_current;
    m_current = candidate;
    // A non-ASCII unit leaves the key empty: in "aéb" the "b" is classified in full again, as "é"
    // may have changed the state.
    m_asciiSettled.reset();
    if (ascii) m_asciiSettled = CAsciiKey{run, context};
    return ended;
}

// Stays with the current code page where it can, else takes the one of the face's charset; an ANSI
// face starts as Western and may move to another code page its signature offers.
void CFontSlotClassifier::ChooseCodePage(char16_t unit, const FI_FONT& entry, FI_FONT_SLOT_STATE& candidate) {
    const uint8_t charset = entry.host.charset;
    // Compared with fontCharset rather than charset, since AdjustRightToLeft may have given the
    // last unit a charset other than its face's.
    const bool sameFace = m_current.charset != CHARSET_UNCLASSIFIED && candidate.font == m_current.font &&
                          candidate.language == m_current.language && charset == m_current.fontCharset;
    // In an ANSI face a unit from U+00A0 on may need another code page than its neighbour, so it
    // is checked afresh.
    if (sameFace && (charset != CHARSET_ANSI || unit < FIRST_COVERED)) {
        Take(candidate, {m_current.effectiveCodePage, m_current.signatureBit, m_current.charset});
        return;
    }
    if (charset != CHARSET_ANSI) {
        Take(candidate, m_codePages.CharsetToCodePage(charset));
        return;
    }
    Take(candidate, WESTERN);
    if (entry.signatureValid) {
        // Only code pages that are both installed and named in the face's signature can be chosen.
        CharsetCoversChar(unit, m_codePages.InstalledCodePages() & entry.signature.codePages[0], candidate);
    }
}

// For a face of the ANSI charset whose signature shows which code pages it has: the code page
// in which the face has the character.
void CFontSlotClassifier::CharsetCoversChar(char16_t unit, uint32_t mask, FI_FONT_SLOT_STATE& candidate) const {
    if (unit < FIRST_COVERED) return;
    const std::optional<uint32_t> coverage = CodePageCoverage(unit);
    if (!coverage) return;
    const uint32_t covered = *coverage & mask;
    if (covered == 0) return;
    // Staying in the code page of the text before avoids needless run breaks: with covered 0x3 and
    // a current bit of 0x2 in the same font, 0x2 is kept although Western (0x1) has the character
    // too.
    if ((covered & m_current.signatureBit) != 0 && candidate.font == m_current.font) {
        Take(candidate, CodePageOf(m_current));
        return;
    }
    // The candidate is still Western here, so Western wins over the other code pages that cover
    // the unit.
    if ((covered & candidate.signatureBit) != 0) return;
    const uint32_t ansiBit = m_codePages.AnsiSignatureBit();
    // The system's own ANSI code page is preferred among those left. When no row is found, the
    // candidate stays Western.
    const CharsetRow* row = FindCharsetByBit((covered & ansiBit) != 0 ? ansiBit : covered);
    if (row != nullptr) Take(candidate, {row->codePage, row->fontSignatureBit, row->charset});
}

void CFontSlotClassifier::AdjustRightToLeft(uint8_t rtlCharset, const FI_RUN_FONTS& run, const FI_SLOT_CONTEXT& context,
                                            FI_FONT_SLOT_STATE& candidate) {
    // A letter of a right-to-left script keeps its script's charset, also where its face already
    // gave it: only the other characters of a run not marked right-to-left become Western.
    if (IsRightToLeftCharset(rtlCharset)) {
        // The guard above leaves only Hebrew and Arabic. A Hebrew letter in an ANSI face becomes
        // code page 1255, while a charset that already matches keeps its code page.
        if (rtlCharset != candidate.charset) Take(candidate, rtlCharset == CHARSET_HEBREW ? HEBREW : ARABIC);
        return;
    }
    if (!run.rightToLeft) {
        if (!IsRightToLeftCharset(candidate.charset)) return;
        Take(candidate, WESTERN);
        // A digit in a Hebrew face gets code page 1252 and this marker, which HostCharset turns
        // into 0. Being distinct from ANSI, the marker still separates such text from plain ANSI
        // text in SameRun.
        if (IsRightToLeftCharset(candidate.fontCharset)) candidate.charset = CHARSET_LATIN_IN_RTL_FACE;
        return;
    }
    // A neutral character of a right-to-left run takes the run's script.
    if (context.readingStyles || candidate.charset == CHARSET_SYMBOL || IsRightToLeftCharset(candidate.charset)) return;
    // Reached by digits, spaces and other neutral characters of a right-to-left run whose charset
    // is not right-to-left yet.
    Take(candidate, IsHebrewForNeutral(candidate.language, context) ? HEBREW : ARABIC);
}

// Tries the primary language, then the code page the system gives for the language, then the
// charset of the story's last run. If none of them says Hebrew, the answer is Arabic, also when
// there is no last run.
bool CFontSlotClassifier::IsHebrewForNeutral(uint16_t language, const FI_SLOT_CONTEXT& context) {
    const uint16_t primary = language & PRIMARY_LANGUAGE_MASK;
    if (primary == PRIMARY_ARABIC || primary == PRIMARY_FARSI) return false;
    if (primary == PRIMARY_HEBREW) return true;
    if (NamesLanguage(language)) {
        // Holds one language only; a different one replaces it, so text in a single language asks
        // the system once.
        if (!m_lastLanguage || m_lastLanguage->first != language) {
            m_lastLanguage = std::pair(language, platform::LanguageAnsiCodePage(language));
        }
        const std::optional<uint8_t> charset = platform::CharsetOfCodePage(m_lastLanguage->second);
        if (charset == CHARSET_HEBREW) return true;
        if (charset == CHARSET_ARABIC) return false;
    }
    return context.lastRunCharset == CHARSET_HEBREW;
}

bool NamesLanguage(uint16_t language) {
    return language != LANGUAGE_NONE && language != LANGUAGE_USER_DEFAULT && language != LANGUAGE_NOT_PROOFED;
}

uint16_t FI_FONT_SLOT_STATE::HostLanguage() const { return NamesLanguage(language) ? language : LANGUAGE_NONE; }

// Goes through the same ChooseSlot as ClassifyFontSlot, so the two cannot disagree on the face.
int32_t FontOfChar(char16_t unit, const FI_RUN_FONTS& run, const CFontList& fonts, ThemeFontSlots themeFonts) {
    FI_FONT_SLOT_STATE candidate;
    ChooseSlot(unit, run, fonts, themeFonts, candidate);
    return FontOfSlot(run, candidate.slot, themeFonts);
}

}  // namespace flt::imp
