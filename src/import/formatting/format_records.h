// The import's own formatting records: what the run and paragraph properties of a story say,
// before they become host formats.
//
// Styles, numbering and direct properties are layered one over the other into these records,
// so every field starts at the value that stands when the document says nothing. Enumerations
// are kept as their rows in the vocabulary's value lists; `unknown` is a name outside the list.
// The records are plain values: a paragraph or run starts by copying its defaults, which never
// allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/vocab/value_lists.h"
#include "import/fonts/font_slot.h"
#include "platform/text.h"

namespace flt::imp {

using vocab::COLOR_AUTO;
using vocab::Colorref;

// A colour of the theme with the tint and shade that lighten or darken it.
struct FI_THEME_COLOR {
    vocab::ThemeColor color = vocab::ThemeColor::none;
    std::optional<uint8_t> tint;
    std::optional<uint8_t> shade;

    bool IsSet() const { return color != vocab::ThemeColor::none && color != vocab::ThemeColor::unknown; }
    friend bool operator==(const FI_THEME_COLOR&, const FI_THEME_COLOR&) = default;
};

// A w:shd: a pattern drawn in `color` over `fill`.
struct FI_SHADING {
    vocab::Shd pattern = vocab::Shd::nil;  // unknown: a pattern name outside the list
    Colorref color = COLOR_AUTO;
    Colorref fill = COLOR_AUTO;
    FI_THEME_COLOR themeColor;
    FI_THEME_COLOR themeFill;

    // Whether a colour of its own is named: a run without one shows its paragraph's shading.
    bool HasColor() const {
        return color != COLOR_AUTO || fill != COLOR_AUTO || themeColor.IsSet() || themeFill.IsSet();
    }
    friend bool operator==(const FI_SHADING&, const FI_SHADING&) = default;
};

// One side of a paragraph's, table's or cell's border.
struct FI_BORDER {
    vocab::Border style = vocab::Border::none;
    int32_t size = 0;   // w:sz: eighths of a point, whole points for art borders
    int32_t space = 0;  // twips
    Colorref color = COLOR_AUTO;
    bool shadow = false;
    bool frame = false;
    FI_THEME_COLOR themeColor;

    // A side that draws nothing.
    bool IsNone() const { return style == vocab::Border::none || style == vocab::Border::nil; }
    friend bool operator==(const FI_BORDER&, const FI_BORDER&) = default;
};

// The sides of a border set, in the order the records keep them.
enum class BorderSide : uint8_t { top, left, bottom, right, between, bar };
inline constexpr size_t BORDER_SIDE_COUNT = 6;

struct FI_BORDER_SET {
    std::array<FI_BORDER, BORDER_SIDE_COUNT> sides{};

    FI_BORDER& operator[](BorderSide side) { return sides[static_cast<size_t>(side)]; }
    const FI_BORDER& operator[](BorderSide side) const { return sides[static_cast<size_t>(side)]; }
    friend bool operator==(const FI_BORDER_SET&, const FI_BORDER_SET&) = default;
};

// The sides one border element names; the others keep what the record held.
struct FI_BORDER_UPDATE {
    std::array<std::optional<FI_BORDER>, BORDER_SIDE_COUNT> sides{};

    void MergeInto(FI_BORDER_SET& target) const;
};

struct FI_TAB_STOP {
    vocab::TabJc alignment = vocab::TabJc::left;
    int32_t position = 0;  // twips
    friend bool operator==(const FI_TAB_STOP&, const FI_TAB_STOP&) = default;
};

// The tab stops of a paragraph, sorted by position without duplicates. Held in place so that a
// paragraph record copies without allocating; a document that names more stops than fit keeps
// the leftmost ones (the host keeps fourteen).
class FI_TAB_LIST {
public:
    static constexpr size_t CAPACITY = 64;

    // A stop at a position of 0 or less and a bar stop are ignored; a clear stop removes the stop
    // at exactly its position; any other replaces the alignment of a stop at its position or is
    // inserted in position order.
    void SetTabStop(FI_TAB_STOP stop);

    std::span<const FI_TAB_STOP> Stops() const { return std::span(m_stops).first(m_count); }
    bool IsEmpty() const { return m_count == 0; }
    friend bool operator==(const FI_TAB_LIST& a, const FI_TAB_LIST& b) {
        return std::ranges::equal(a.Stops(), b.Stops());
    }

private:
    std::array<FI_TAB_STOP, CAPACITY> m_stops{};
    size_t m_count = 0;
};

inline constexpr int32_t DEFAULT_FONT_SIZE = 20;  // half-points: 10 pt

// Run properties.
struct FI_CHAR_FORMAT {
    uint32_t characterStyle = 0;         // 1-based into the import's styles, 0 = none
    int32_t size = DEFAULT_FONT_SIZE;    // half-points
    int32_t sizeCs = DEFAULT_FONT_SIZE;  // complex script, half-points
    Colorref highlight = COLOR_AUTO;     // COLOR_AUTO: none
    Colorref color = COLOR_AUTO;
    FI_THEME_COLOR themeColor;
    std::optional<platform::Lcid> language;
    std::optional<platform::Lcid> languageEastAsia;
    std::optional<platform::Lcid> languageBidi;
    int32_t position = 0;                          // baseline shift, half-points
    std::array<int32_t, FONT_SLOT_COUNT> fonts{};  // 0-based into the font list, by FontSlot
    std::array<vocab::Theme, FONT_SLOT_COUNT> themeFonts{vocab::Theme::unknown, vocab::Theme::unknown,
                                                         vocab::Theme::unknown, vocab::Theme::unknown};
    vocab::Hint hint = vocab::Hint::default_;
    FI_SHADING shading;
    vocab::Underline underline = vocab::Underline::none;
    vocab::VerticalAlignRun verticalAlign = vocab::VerticalAlignRun::baseline;

    bool bold = false;
    bool italic = false;
    bool complexScript = false;  // w:cs
    bool boldCs = false;
    bool italicCs = false;
    bool rtl = false;
    bool caps = false;  // the run's text is upper-cased as it enters the story
    bool strike = false;
    bool doubleStrike = false;
    bool vanish = false;  // hidden: its text never enters the story
    bool specVanish = false;
    bool noProof = false;

    friend bool operator==(const FI_CHAR_FORMAT&, const FI_CHAR_FORMAT&) = default;
};

// A w:framePr: the paragraph stands in a frame of its own, placed as these say.
struct FI_FRAME {
    bool present = false;
    vocab::DropCap dropCap = vocab::DropCap::none;
    int32_t lines = 1;
    int32_t width = 0;  // twips
    int32_t height = 0;
    int32_t vSpace = 0;
    int32_t hSpace = 0;
    vocab::Wrap wrap = vocab::Wrap::around;
    vocab::HAnchor hAnchor = vocab::HAnchor::text;
    vocab::VAnchor vAnchor = vocab::VAnchor::text;
    int32_t x = 0;  // twips, signed
    std::optional<vocab::XAlign> xAlign;
    int32_t y = 0;
    std::optional<vocab::YAlign> yAlign;
    vocab::HeightRule heightRule = vocab::HeightRule::atLeast;
    bool anchorLock = false;

    friend bool operator==(const FI_FRAME&, const FI_FRAME&) = default;
};

inline constexpr int32_t DEFAULT_LINE = 240;  // w:line under the auto rule: single spacing
inline constexpr int32_t NO_OUTLINE_LEVEL = 9;

// The list a paragraph belongs to (w:numPr): a list instance and a level in it.
struct FI_NUMBERING {
    int32_t numId = 0;  // 0 = none
    int32_t level = 0;  // w:ilvl, 0-based

    friend bool operator==(const FI_NUMBERING&, const FI_NUMBERING&) = default;
};

// Paragraph properties.
struct FI_PARA_FORMAT {
    uint32_t paragraphStyle = 0;  // 1-based into the import's styles, 0 = none
    FI_NUMBERING numbering;
    FI_FRAME frame;
    FI_BORDER_SET borders;
    FI_SHADING shading;
    FI_TAB_LIST tabs;
    int32_t spaceBefore = 0;  // twips
    int32_t spaceBeforeLines = 0;
    int32_t spaceAfter = 0;
    int32_t spaceAfterLines = 0;
    int32_t line = DEFAULT_LINE;  // twips, or 240ths of a line under the auto rule
    vocab::LineSpacingRule lineRule = vocab::LineSpacingRule::auto_;
    int32_t indentStart = 0;  // twips
    int32_t indentEnd = 0;
    int32_t hanging = 0;
    int32_t firstLine = 0;
    int32_t indentStartChars = 0;  // hundredths of a character
    int32_t indentEndChars = 0;
    int32_t hangingChars = 0;
    int32_t firstLineChars = 0;
    vocab::Jc justification = vocab::Jc::left;
    std::optional<vocab::TextDirection> textDirection;
    vocab::TextAlignment textAlignment = vocab::TextAlignment::baseline;
    vocab::TextboxTightWrap textboxTightWrap = vocab::TextboxTightWrap::none;
    int32_t outlineLevel = NO_OUTLINE_LEVEL;
    int32_t divId = 0;

    bool keepNext = false;
    bool keepLines = false;
    bool pageBreakBefore = false;
    bool widowControl = true;
    bool bidi = false;
    bool beforeAutospacing = false;
    bool afterAutospacing = false;
    bool contextualSpacing = false;
    bool suppressLineNumbers = false;
    bool suppressAutoHyphens = false;
    bool kinsoku = false;
    bool wordWrap = false;
    bool overflowPunct = false;
    bool topLinePunct = false;
    bool autoSpaceDE = false;
    bool autoSpaceDN = false;
    bool snapToGrid = false;
    bool suppressOverlap = false;
    bool adjustRightInd = false;
    bool mirrorIndents = false;

    friend bool operator==(const FI_PARA_FORMAT&, const FI_PARA_FORMAT&) = default;
};

}  // namespace flt::imp
