/*
 * Checks how CFontSlotClassifier picks the slot, face, charset, language and code page for one
 * UTF-16 unit at a time, and when a new unit ends the run before it. The fixture joins the
 * classifier to a font list, an array of theme faces and a code page state; tests change these or
 * m_run and look at the next Classify. The classifier's state carries over from unit to unit until
 * ResetStoryState, so several tables reset it before each row. The last two tests take the charset
 * translation and the code page coverage of characters on their own.
 */
#include "import/fonts/font_slot_classifier.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "import/fonts/char_coverage.h"
#include "import/fonts/fake_font_system.h"

namespace flt::imp {
namespace {

using test::CFakeFontSystem;

constexpr uint16_t US_ENGLISH = 1033;
constexpr uint16_t ARABIC_SAUDI = 0x0401;
constexpr uint16_t HEBREW = 0x040D;
constexpr uint16_t JAPANESE = 1041;
constexpr uint16_t CHINESE = 2052;
constexpr size_t THEME_FONTS = vocab::ValueList<vocab::Theme>::COUNT;

// A table of five faces: Times New Roman, MS Mincho, a Hebrew face, a face whose signature
// shows Western and Cyrillic, and one of the Greek charset.
class FontSlotTest : public ::testing::Test {
protected:
    // These values are the indexes the entries get in the constructor, so both orders must change
    // together. TIMES is 0 because AddDefaultFont runs first, on an empty list.
    enum Face : int32_t { TIMES, MINCHO, HEBREW_FACE, LATIN_CYRILLIC, GREEK };

    FontSlotTest() {
        m_fonts.AddDefaultFont();
        m_fonts.FindOrAddFontByName(u"MS Mincho");
        Add(u"Hebrew Face", 177, {});
        Add(u"Latin Cyrillic", 0, test::Signature(0x1, 0x5));
        Add(u"Greek Face", 161, {});
        // The second place belongs to East Asian text in both arrays. Only there do Mincho and
        // Japanese stand, so face and language reveal that slot, while moving between the other
        // three does not change the face.
        m_run.fonts = {TIMES, MINCHO, TIMES, TIMES};
        m_run.languages = {US_ENGLISH, JAPANESE, ARABIC_SAUDI};
        m_themeFonts.fill(TIMES);
        m_classifier.ResetStoryState();
    }

    void Add(std::u16string_view face, uint8_t charset, platform::FontSignature signature) {
        FI_FONT entry = FI_FONT::Make(face);
        entry.host.charset = charset;
        entry.signature = signature;
        m_fonts.AddCurrentFontEntry(entry);
    }

    void SetAllFonts(Face face) { m_run.fonts = {face, face, face, face}; }

    // Classifies the unit and answers its state; `split` tells whether a run ended before it.
    const FI_FONT_SLOT_STATE& Classify(char16_t unit, bool* split = nullptr) {
        const bool ended = m_classifier.ClassifyFontSlot(unit, m_run, m_context).has_value();
        if (split != nullptr) *split = ended;
        // This refers to the classifier's current state, which the next unit may change. A test
        // that needs an earlier state copies it, as `before` and `latin` do below.
        return m_classifier.Current();
    }

    // Members are constructed in this order: the list needs the system, and the classifier needs
    // the list, the theme faces and the code pages. Moving m_classifier up would hand it objects
    // that do not exist yet.
    CFakeFontSystem m_system;
    CFontList m_fonts{m_system};
    CCodePageState m_codePages;
    std::array<int32_t, THEME_FONTS> m_themeFonts{};
    CFontSlotClassifier m_classifier{m_fonts, m_themeFonts, m_codePages};
    FI_RUN_FONTS m_run;
    FI_SLOT_CONTEXT m_context;
};

TEST_F(FontSlotTest, ChoosesTheSlotOfEachCharacter) {
    struct Case {
        char16_t unit;
        bool hint;
        uint16_t eastAsianLanguage;
        FontSlot slot;
    };
    // Kana, ideographs, Hangul and full-width forms go to eastAsia without a hint. Others need
    // help: 0x00A7 goes there with the hint alone, but 0x00E9 needs the hint and Chinese together.
    // The Hebrew letters 0x05D0 and 0xFB1D go to ascii, the latter even with the hint.
    const Case cases[] = {
        {u'a', false, JAPANESE, FontSlot::ascii},       {0x00E9, false, CHINESE, FontSlot::hAnsi},
        {0x00E9, true, CHINESE, FontSlot::eastAsia},    {0x00E9, true, JAPANESE, FontSlot::hAnsi},
        {0x00A7, true, JAPANESE, FontSlot::eastAsia},   {0x00A7, false, JAPANESE, FontSlot::hAnsi},
        {0x0101, true, CHINESE, FontSlot::eastAsia},    {0x0101, true, JAPANESE, FontSlot::hAnsi},
        {0x0416, false, JAPANESE, FontSlot::hAnsi},     {0x0416, true, JAPANESE, FontSlot::eastAsia},
        {0x05D0, false, JAPANESE, FontSlot::ascii},     {0x1E00, true, JAPANESE, FontSlot::hAnsi},
        {0x1E00, true, CHINESE, FontSlot::eastAsia},    {0x2014, false, JAPANESE, FontSlot::hAnsi},
        {0x2014, true, JAPANESE, FontSlot::eastAsia},   {0x3042, false, JAPANESE, FontSlot::eastAsia},
        {0x4E00, false, JAPANESE, FontSlot::eastAsia},  {0xAC00, false, JAPANESE, FontSlot::eastAsia},
        {0xE000, false, JAPANESE, FontSlot::hAnsi},     {0xE000, true, JAPANESE, FontSlot::eastAsia},
        {0xFB1D, true, JAPANESE, FontSlot::ascii},      {0xFEFF, true, JAPANESE, FontSlot::hAnsi},
        {0xFF21, false, JAPANESE, FontSlot::eastAsia},  {0xFFFD, false, JAPANESE, FontSlot::hAnsi},
    };
    for (const Case& c : cases) {
        // m_run lives through the whole loop, so hint and language are both set anew for each row.
        m_run.eastAsiaHint = c.hint;
        m_run.languages[static_cast<size_t>(LanguageKind::eastAsia)] = c.eastAsianLanguage;
        const FI_FONT_SLOT_STATE& state = Classify(c.unit);
        EXPECT_EQ(state.slot, c.slot) << std::hex << int{c.unit} << " hint " << c.hint;
        const bool eastAsian = c.slot == FontSlot::eastAsia;
        EXPECT_EQ(state.font, eastAsian ? MINCHO : TIMES) << std::hex << int{c.unit};
        EXPECT_EQ(state.language, eastAsian ? c.eastAsianLanguage : US_ENGLISH) << std::hex << int{c.unit};
    }
    // This flag overrides the character: the same letter that went to ascii in the first row now
    // goes to cs and takes the language from the bidi place.
    m_run.complexScript = true;
    EXPECT_EQ(Classify(u'a').slot, FontSlot::cs);
    EXPECT_EQ(Classify(u'a').language, ARABIC_SAUDI);
}

TEST_F(FontSlotTest, SplitsRunsOnlyWhereFaceCharsetOrLanguageChange) {
    bool split = false;
    Classify(u'a', &split);
    EXPECT_TRUE(split);  // the first character after a reset always sets a state
    Classify(u'b', &split);
    EXPECT_FALSE(split);
    Classify(0x00E9, &split);  // another slot, but the same face
    EXPECT_FALSE(split);
    const FI_FONT_SLOT_STATE before = m_classifier.Current();
    // The answer describes the run that ended, while Current already describes the ideograph.
    // Mincho was added by name alone, yet its run gets charset 128 and with it code page 932.
    const std::optional<FI_FONT_SLOT_STATE> ended = m_classifier.ClassifyFontSlot(0x4E00, m_run, m_context);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->font, before.font);
    EXPECT_EQ(m_classifier.Current().font, MINCHO);
    EXPECT_EQ(m_classifier.Current().charset, 128);
    EXPECT_EQ(m_classifier.Current().effectiveCodePage, 932u);
    m_run.languages[static_cast<size_t>(LanguageKind::eastAsia)] = CHINESE;
    Classify(0x4E01, &split);
    EXPECT_TRUE(split);  // the language changed
}

TEST_F(FontSlotTest, SetsLatinTextOfAHebrewFaceInTheAnsiCharset) {
    SetAllFonts(HEBREW_FACE);
    bool split = false;
    // The marker keeps Latin text of a Hebrew face apart from its Hebrew text, so that a change
    // between them splits the run although the face stays. HostCharset turns the marker into 0.
    const FI_FONT_SLOT_STATE latin = Classify(u'a');
    EXPECT_EQ(latin.charset, CHARSET_LATIN_IN_RTL_FACE);
    EXPECT_EQ(latin.HostCharset(), 0);
    EXPECT_EQ(latin.effectiveCodePage, 1252u);
    const FI_FONT_SLOT_STATE hebrew = Classify(0x05D0, &split);
    EXPECT_TRUE(split);
    EXPECT_EQ(hebrew.charset, 177);
    EXPECT_EQ(hebrew.effectiveCodePage, 1255u);
    EXPECT_EQ(Classify(u'b', &split).HostCharset(), 0);
    EXPECT_TRUE(split);
}

// Hebrew letters in a Hebrew face stay one run of the Hebrew charset, whichever letter comes first.
TEST_F(FontSlotTest, KeepsHebrewLettersOfAHebrewFaceInOneRun) {
    SetAllFonts(HEBREW_FACE);
    bool split = false;
    EXPECT_EQ(Classify(0x05D0).charset, 177);
    // The first letter only sets the state. The three after it show that a Hebrew run goes on
    // without a split or a change of charset.
    for (const char16_t letter : {u'\u05D1', u'\u05D2', u'\u05D3'}) {
        const FI_FONT_SLOT_STATE& state = Classify(letter, &split);
        EXPECT_EQ(state.charset, 177) << static_cast<int>(letter);
        EXPECT_EQ(state.effectiveCodePage, 1255u) << static_cast<int>(letter);
        EXPECT_FALSE(split) << static_cast<int>(letter);
    }
}

TEST_F(FontSlotTest, FindsTheCodePageOfAnAnsiFaceFromItsSignature) {
    struct Case {
        Face face;
        char16_t unit;
        uint8_t charset;
        CodePage codePage;
    };
    // LATIN_CYRILLIC has charset 0 and the code page bits 0x5, Latin (0x1) and Cyrillic (0x4). The
    // Cyrillic letter 0x0416 finds its bit there and gets 204 and 1251, while 0x00E9 stays with 0
    // and 1252. GREEK states its own charset, so even a Latin letter gets 1253.
    const Case cases[] = {
        {LATIN_CYRILLIC, 0x0416, 204, 1251}, {LATIN_CYRILLIC, 0x00E9, 0, 1252}, {LATIN_CYRILLIC, u'a', 0, 1252},
        {LATIN_CYRILLIC, 0x03A9, 0, 1252},   // Greek, which the signature does not show
        {TIMES, 0x0416, 0, 1252},            // no signature: nothing to go by
        {GREEK, u'a', 161, 1253},            {GREEK, 0x03A9, 161, 1253},
    };
    for (const Case& c : cases) {
        m_classifier.ResetStoryState();
        SetAllFonts(c.face);
        const FI_FONT_SLOT_STATE& state = Classify(c.unit);
        EXPECT_EQ(state.charset, c.charset) << std::hex << int{c.unit};
        EXPECT_EQ(state.effectiveCodePage, c.codePage) << std::hex << int{c.unit};
    }
}

TEST_F(FontSlotTest, GivesNeutralCharactersOfRightToLeftRunsTheRunsScript) {
    struct Case {
        uint16_t language;
        std::optional<uint8_t> lastRunCharset;
        bool readingStyles;
        uint8_t charset;
    };
    // A language of a known script wins over the last run: Arabic gives 178 although that run had
    // 177. Without such a language the last run's charset is taken, and without either the answer
    // is 178.
    const Case cases[] = {
        {HEBREW, std::nullopt, false, 177},
        {ARABIC_SAUDI, 177, false, 178},
        {0x0429, std::nullopt, false, 178},  // Farsi
        {0x0420, 177, false, 178},           // Urdu, by its code page
        {0, 177, false, 177},                // no language: the story's last run decides
        {0, std::nullopt, false, 178},
        {0x0409, 177, false, 177},           // a language of neither script
        {HEBREW, std::nullopt, true, 0},     // a style's own runs keep their face's charset
    };
    m_run.rightToLeft = true;
    for (const Case& c : cases) {
        m_classifier.ResetStoryState();
        m_run.languages[static_cast<size_t>(LanguageKind::bidi)] = c.language;
        m_context.lastRunCharset = c.lastRunCharset;
        m_context.readingStyles = c.readingStyles;
        EXPECT_EQ(Classify(u' ').charset, c.charset) << std::hex << c.language;
        // An Arabic letter has a script of its own, so neither a Hebrew language nor readingStyles
        // changes its charset.
        EXPECT_EQ(Classify(0x0627).charset, 178) << std::hex << c.language;  // Arabic stays Arabic
    }
}

TEST_F(FontSlotTest, ThemeFontsReplaceTheNamedFace) {
    // The classifier was built before this change and still sees it, because the theme faces are
    // looked up when a unit is classified.
    m_themeFonts[static_cast<size_t>(vocab::Theme::minorHAnsi)] = GREEK;
    m_run.themeFonts[static_cast<size_t>(FontSlot::ascii)] = vocab::Theme::minorHAnsi;
    EXPECT_EQ(Classify(u'a').font, GREEK);
    EXPECT_EQ(Classify(0x00E9).font, TIMES);  // the hAnsi slot names none
}

TEST_F(FontSlotTest, RefusesAFaceOutsideTheTable) {
    const auto refused = [this](const char* what) {
        m_classifier.ResetStoryState();
        try {
            Classify(u'a');
            ADD_FAILURE() << what;
        } catch (const err::CError& error) {
            EXPECT_EQ(error.Code(), err::ERR_GENERIC) << what;
        }
    };
    // The fixture's five faces have the indexes 0 to 4.
    m_run.fonts[static_cast<size_t>(FontSlot::ascii)] = 99;
    refused("a named face outside the table");
    // The named face is made valid again, so the second refusal can come only from the theme's -1.
    m_run.fonts[static_cast<size_t>(FontSlot::ascii)] = TIMES;
    m_themeFonts[static_cast<size_t>(vocab::Theme::majorAscii)] = -1;
    m_run.themeFonts[static_cast<size_t>(FontSlot::ascii)] = vocab::Theme::majorAscii;
    refused("a theme face outside the table");
}

TEST(CodePageState, TranslatesCharsetsOncePerCall) {
    CCodePageState codePages;
    struct Case {
        uint8_t charset;
        CodePage codePage;
        uint32_t bit;
    };
    // The bit is the code page's place in a font signature: 932 has bit 17, which is 0x20000. The
    // unknown charset 99 falls back to 1252 but is still reported as 99. 204 comes again at the
    // end, to show that the charsets between leave its answer as it was.
    const Case cases[] = {
        {204, 1251, 0x4}, {2, 1252, 0x1}, {128, 932, 0x20000}, {177, 1255, 0x20}, {99, 1252, 0x1}, {204, 1251, 0x4},
    };
    for (const Case& c : cases) {
        const FI_CODE_PAGE code = codePages.CharsetToCodePage(c.charset);
        EXPECT_EQ(code.codePage, c.codePage) << int{c.charset};
        EXPECT_EQ(code.signatureBit, c.bit) << int{c.charset};
        EXPECT_EQ(code.charset, c.charset);
    }
    // Charset 77 gets all 32 bits, so it overlaps any code page mask that is not zero.
    EXPECT_EQ(codePages.CharsetToCodePage(77).signatureBit, 0xFFFFFFFF);
    EXPECT_EQ(codePages.AnsiSignatureBit(), 0x1u);
}

TEST(CharCoverage, KnowsWhichCodePagesHaveACharacter) {
    // 0x20000 for code page 932 plus 0x4 for 1251.
    EXPECT_EQ(CodePageCoverage(0x2116), 0x20004u);  // in the Cyrillic and Japanese code pages
    EXPECT_EQ(CodePageCoverage(0x2122), 0x1FFu);    // in every Western-style one
    EXPECT_EQ(CodePageCoverage(0x0E01), 0x10000u);  // Thai alone
    const std::optional<uint32_t> eAcute = CodePageCoverage(0x00E9);
    ASSERT_TRUE(eAcute.has_value());
    EXPECT_NE(*eAcute & 0x1, 0u);
    EXPECT_EQ(*eAcute & 0x4, 0u);
    // An empty answer, not a mask of 0, marks a character without coverage. 0x2117 directly
    // follows the covered 0x2116, so a range drawn one too wide would show here.
    EXPECT_FALSE(CodePageCoverage(0x009F).has_value());
    EXPECT_FALSE(CodePageCoverage(0x4E00).has_value());
    EXPECT_FALSE(CodePageCoverage(0x2117).has_value());
}

}  // namespace
}  // namespace flt::imp
