// Which of a run's four faces each character is set in, and with which charset, code page and
// language: the host keeps one face and one charset per run, so a run of the document is
// split where these change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/vocab/value_lists.h"
#include "import/fonts/code_page_state.h"
#include "import/fonts/font_list.h"
#include "import/fonts/font_slot.h"

namespace flt::imp {

// The font list's entries of the theme's fonts, by vocab::Theme.
using ThemeFontSlots = std::span<const int32_t, vocab::ValueList<vocab::Theme>::COUNT>;

// Which of a run's three languages applies.
enum class LanguageKind : uint8_t { text, eastAsia, bidi };
inline constexpr size_t LANGUAGE_KIND_COUNT = 3;

// A charset that stands for none, so that the next character is classified afresh.
inline constexpr uint8_t CHARSET_UNCLASSIFIED = 255;
// A Hebrew or Arabic face set for a character that is not right-to-left: the host is given
// the ANSI charset for it.
inline constexpr uint8_t CHARSET_LATIN_IN_RTL_FACE = 254;

struct FI_FONT_SLOT_STATE {
    FontSlot slot = FontSlot::ascii;
    LanguageKind languageKind = LanguageKind::text;
    int32_t font = 0;  // 0-based into the font list
    CodePage codePage = 0;
    CodePage effectiveCodePage = 0;
    uint32_t signatureBit = 0;
    uint16_t language = 0;  // language identifier, 0 = none
    uint8_t charset = CHARSET_UNCLASSIFIED;
    uint8_t fontCharset = 0;  // the charset of the font entry itself

    // The charset the host is given for the run.
    uint8_t HostCharset() const { return charset == CHARSET_LATIN_IN_RTL_FACE ? 0 : charset; }
    // The language the host is given for the run: 0 when the state's names none.
    uint16_t HostLanguage() const;
};

// Whether an identifier names a language: none, the user's default and "not proofed" do not.
bool NamesLanguage(uint16_t language);

// The properties of a run that choose a character's face.
struct FI_RUN_FONTS {
    std::array<int32_t, FONT_SLOT_COUNT> fonts{};  // by FontSlot, into the font list
    // By FontSlot: the theme font that replaces the slot's face; unknown for none.
    std::array<vocab::Theme, FONT_SLOT_COUNT> themeFonts{vocab::Theme::unknown, vocab::Theme::unknown,
                                                         vocab::Theme::unknown, vocab::Theme::unknown};
    std::array<uint16_t, LANGUAGE_KIND_COUNT> languages{};  // by LanguageKind, 0 = none
    bool eastAsiaHint = false;                              // w:hint eastAsia
    bool complexScript = false;                             // w:cs
    bool rightToLeft = false;                               // w:rtl

    friend bool operator==(const FI_RUN_FONTS&, const FI_RUN_FONTS&) = default;
};

// What the classification needs of the story around it.
struct FI_SLOT_CONTEXT {
    bool readingStyles = false;             // a style's own runs keep the charset of their face
    std::optional<uint8_t> lastRunCharset;  // of the story's last run so far

    friend bool operator==(const FI_SLOT_CONTEXT&, const FI_SLOT_CONTEXT&) = default;
};

class CFontSlotClassifier {
public:
    // The theme's slots are read at each character, so they may be filled after construction.
    CFontSlotClassifier(const CFontList& fonts, ThemeFontSlots themeFonts, CCodePageState& codePages)
        : m_fonts(fonts), m_themeFonts(themeFonts), m_codePages(codePages) {}

    // Before each story: no state, so that the first character sets one.
    void ResetStoryState() {
        m_current = FI_FONT_SLOT_STATE{};
        m_asciiSettled.reset();
    }
    const FI_FONT_SLOT_STATE& Current() const { return m_current; }

    // Classifies one unit and makes its state current. When the face, charset or language
    // differs from the state before, answers that state: the text so far is a run set in it.
    std::optional<FI_FONT_SLOT_STATE> ClassifyFontSlot(char16_t unit, const FI_RUN_FONTS& run,
                                                       const FI_SLOT_CONTEXT& context);

private:
    void ChooseCodePage(char16_t unit, const FI_FONT& entry, FI_FONT_SLOT_STATE& candidate);
    void CharsetCoversChar(char16_t unit, uint32_t mask, FI_FONT_SLOT_STATE& candidate) const;
    void AdjustRightToLeft(uint8_t rtlCharset, const FI_RUN_FONTS& run, const FI_SLOT_CONTEXT& context,
                           FI_FONT_SLOT_STATE& candidate);
    bool IsHebrewForNeutral(uint16_t language, const FI_SLOT_CONTEXT& context);

    const CFontList& m_fonts;
    ThemeFontSlots m_themeFonts;
    CCodePageState& m_codePages;
    FI_FONT_SLOT_STATE m_current;
    // What the last character was classified under when it was ASCII: another ASCII character
    // under the same lands in the same state, which is most of a document's text.
    struct CAsciiKey {
        FI_RUN_FONTS run;
        FI_SLOT_CONTEXT context;
    };
    std::optional<CAsciiKey> m_asciiSettled;
    // The last language asked of the system and its code page: a right-to-left run asks for
    // every neutral character.
    std::optional<std::pair<uint16_t, CodePage>> m_lastLanguage;
};

// The entry a character is set in under a run's fonts, as ClassifyFontSlot chooses it, without
// classifying anything: a list label's bullet is set in it.
int32_t FontOfChar(char16_t unit, const FI_RUN_FONTS& run, const CFontList& fonts, ThemeFontSlots themeFonts);

}  // namespace flt::imp
