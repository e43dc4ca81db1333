// List labels: the host's list data of each paragraph that belongs to a list.
//
// The host numbers the paragraphs itself from a short tail of data on the paragraph format: the
// kind of label, level, the texts around the number, a start value with a restart or continue
// flag, and for bullets the character and its face. This class advances the counters of the
// definitions with the document's restart and override rules and compresses them into that form.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/string_pool.h"
#include "hostdoc/format/host_records.h"
#include "import/fonts/font_list.h"
#include "import/fonts/font_slot_classifier.h"
#include "import/formatting/format_records.h"
#include "import/formatting/property_sink.h"
#include "import/numbering/list_definitions.h"

namespace flt::imp {

// The list data of a paragraph format, as the host stores it after the fixed part.
struct CListTail {
    uint16_t kind = LIST_NONE;  // ListKind
    uint16_t level = 0;         // w:ilvl + 1
    char16_t follower = 0;      // the character after the label
    uint16_t flags = 0;         // ListFlag bits
    uint16_t startValue = 0;
    char16_t prefixChar = 0;
    char16_t suffixChar = 0;
    uint8_t bulletCode = 0;
    int16_t bulletSize = 0;  // twips; BULLET_SIZE_OF_PARAGRAPH
    uint16_t prefixName = 0;
    uint16_t suffixName = 0;
    char16_t bulletChar = 0;
    uint16_t bulletFontName = 0;

    // Writes the list data of `host`.
    void WriteTo(FH_PARA_FORMAT& host) const;
};

inline constexpr int16_t BULLET_SIZE_OF_PARAGRAPH = -1;

// What a paragraph's list gives it.
struct CListLabel {
    CListTail tail;
    // A level that shows words instead of a number (format none) puts them into the paragraph
    // as text, set in `wordsRun`, and its follower after them in the paragraph's own run.
    std::u16string words;
    FI_CHAR_FORMAT wordsRun;
    char16_t textFollower = 0;  // 0 none

    bool HasList() const { return tail.kind != LIST_NONE; }
};

class CListLabels {
public:
    // The theme's slots are read at each label, so they may be filled after construction.
    CListLabels(CNumberingDefinitions& definitions, CStringPool& names, const CFontList& fonts,
                ThemeFontSlots themeFonts)
        : m_definitions(definitions), m_names(names), m_fonts(fonts), m_themeFonts(themeFonts) {}

    // The paragraph properties of the level that labels `list`, handed to `paragraph`; the
    // paragraph's own properties read after them override them.
    void ApplyLevelParagraphProperties(const FI_NUMBERING& list, IPropertySink& paragraph);

    // The label of the next paragraph of `list`, whose text runs start from `run`. Once per
    // paragraph: each call counts.
    CListLabel ComputeListLabel(const FI_NUMBERING& list, const FI_CHAR_FORMAT& run);
    // The label of a paragraph style's list, as the style sheet carries it. It counts nothing:
    // the counters go back to their start values after it, and the paragraphs' own labels do not
    // depend on it.
    CListTail ComputeStyleListLabel(const FI_NUMBERING& list, const FI_CHAR_FORMAT& run);

    // Counters back to the lists' start values, as each header and footer begins.
    void ResetStoryState();

private:
    struct CLabel;
    struct CContinuity {
        int64_t key = 0;  // 0 none
        uint16_t first = 0;
        uint16_t last = 0;
    };
    struct CDepthEntry {
        int64_t key = 0;  // 0 none
        const FI_LIST_LEVEL* level = nullptr;
    };
    static constexpr size_t HOST_LIST_KINDS = LIST_LOWER_ROMAN + 1;

    void MakeLabel(const FI_NUMBERING& list, CLabel& label);
    bool FindList(const FI_NUMBERING& list, CLabel& label);
    void AdvanceDepth(CLabel& label);
    void ApplyLevelOverride(CLabel& label);
    void TakeLevelTexts(CLabel& label);
    void RelateToParentLabel(CLabel& label, const FI_LIST_LEVEL& parent);
    void CountOnLevel(CLabel& label);
    void WalkLevelText(CLabel& label);
    void NumberOwnLevel(CLabel& label);
    void SetBulletLevel(CLabel& label, char16_t character);
    void FinishLabel(CLabel& label);
    void ApplyLeadingDotRule(CListTail& tail);
    void KeepContinuity(CLabel& label);
    void ContinueStyleLabel(CLabel& label);
    uint16_t NameIndex(std::u16string_view text);

    CNumberingDefinitions& m_definitions;
    CStringPool& m_names;
    const CFontList& m_fonts;
    ThemeFontSlots m_themeFonts;
    std::array<std::array<CContinuity, HOST_LIST_KINDS>, LIST_LEVELS> m_continuity{};
    std::array<CDepthEntry, LIST_LEVELS> m_depth{};
};

// The host kind and start value of a counter in a number format; nothing for formats that show
// no number. The host knows decimals, letters and Roman numerals; other formats show decimals.
struct CHostNumber {
    uint16_t kind = LIST_DECIMAL;
    uint16_t value = 1;
};
std::optional<CHostNumber> NumberFormatToHost(int32_t value, vocab::NumberFormat format);

}  // namespace flt::imp
