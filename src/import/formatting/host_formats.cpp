/*
 * Turns the import's run and paragraph records into the host's own formats. A run starts from its
 * face's host entry and has size, weight, underline, baseline and colours laid over it. A
 * paragraph has its fixed part cleared and rebuilt: alignment and flags, indents, spacing, borders
 * and finally tab stops. The tab stops are worked out from the host indents already written, so
 * they must come last. Lengths are computed in 64-bit twips and brought into range before they
 * enter the narrower host fields.
 */
#include "import/formatting/host_formats.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/text/charset.h"
#include "core/values/narrow.h"
#include "core/values/units.h"
#include "import/formatting/host_values.h"

namespace flt::imp {
namespace {

using vocab::Underline;

constexpr int64_t BASELINE_LIMIT = 960;  // twips the host raises or lowers text at most
constexpr int64_t QUARTER = 4;

// Luma weights 0.299, 0.587 and 0.114 scaled by 0x01010101: the top byte of the sum is the
// luma, and a background whose luma is at most 60 is dark.
constexpr uint64_t LUMA_RED = 5036060;
constexpr uint64_t LUMA_GREEN = 9886846;
constexpr uint64_t LUMA_BLUE = 1920103;
constexpr uint64_t LUMA_MASK = 0xFF000000;
constexpr uint64_t DARK_LUMA_LIMIT = 0x3C000000;
constexpr uint32_t HIGH_BYTE = 0xFF000000;
constexpr uint32_t WHITE = 0xFFFFFF;

// Thick falls back to a single line, and a style not listed here gives no underline.
uint8_t HostUnderline(Underline underline) {
    switch (underline) {
    case Underline::double_: return UNDERLINE_DOUBLE;
    case Underline::single:
    case Underline::thick: return UNDERLINE_SINGLE;
    case Underline::words: return UNDERLINE_SINGLE | UNDERLINE_WORDS_ONLY;
    default: return UNDERLINE_NONE;
    }
}

// Red is the lowest byte. The grey 0x3C3C3C sums to 0x3C3C3C3C, which the mask cuts to 0x3C000000,
// so it still counts as dark; 0x3D3D3D does not. Without the mask, a luma of 60 with any fraction
// would miss the limit.
bool IsDark(uint32_t color) {
    constexpr unsigned GREEN_SHIFT = 8;
    constexpr unsigned BLUE_SHIFT = 16;
    constexpr uint32_t CHANNEL = 0xFF;
    const uint64_t luma = (color & CHANNEL) * LUMA_RED + (color >> GREEN_SHIFT & CHANNEL) * LUMA_GREEN +
                          (color >> BLUE_SHIFT & CHANNEL) * LUMA_BLUE;
    return (luma & LUMA_MASK) <= DARK_LUMA_LIMIT;
}

// Positive raises the text. At 12 pt (240 twips) superscript adds 60 twips; with a position of 6
// half-points on top, the offset is 120.
int16_t Baseline(const FI_CHAR_FORMAT& format, int64_t sizeTwips) {
    int64_t offset = int64_t{format.position} * TWIPS_PER_HALF_POINT;
    if (format.verticalAlign == vocab::VerticalAlignRun::superscript) offset += sizeTwips / QUARTER;
    if (format.verticalAlign == vocab::VerticalAlignRun::subscript) offset -= sizeTwips / QUARTER;
    return static_cast<int16_t>(std::clamp(offset, -BASELINE_LIMIT, BASELINE_LIMIT));
}

}  // namespace

CHostRunFormat ConvertRunFormat(const FI_CHAR_FORMAT& format, const FH_CHAR_FORMAT& face, const CRunConversion& how) {
    CHostRunFormat run;
    FH_CHAR_FORMAT& host = run.charFormat;
    // The face goes in first, so that whatever is not set below, such as its name, keeps the
    // face's value.
    host = face;
    if (host.charset == CHARSET_MAC) host.charset = CHARSET_ANSI;  // the host knows no Macintosh charset
    // Complex script or right-to-left text takes its size, bold and italic from the Cs fields; the
    // baseline shift below follows the same size.
    const bool complex = format.complexScript || format.rtl;
    const int64_t sizeTwips = int64_t{complex ? format.sizeCs : format.size} * TWIPS_PER_HALF_POINT;
    // Heights are negative, as in the font table: 24 half-points give -240.
    host.height = NarrowClamped<int16_t>(-sizeTwips);
    host.weight = (complex ? format.boldCs : format.bold) ? FONT_WEIGHT_BOLD : FONT_WEIGHT_NORMAL;
    host.italic = (complex ? format.italicCs : format.italic) ? 1 : 0;
    host.underline = HostUnderline(format.underline);
    host.strikeOut = format.strike || format.doubleStrike ? 1 : 0;

    run.baseline = Baseline(format, sizeTwips);
    // An explicit text colour wins over the theme's; the shading's theme colours win over its own.
    const Colorref color =
        format.color != COLOR_AUTO ? format.color : ThemeColorOr(how.theme, format.themeColor, COLOR_AUTO);
    run.color = color != COLOR_AUTO ? color : HOST_COLOR_AUTOMATIC;
    // A highlight hides the shading altogether; only without one are the shading's pattern and
    // colours resolved.
    run.background = format.highlight != COLOR_AUTO ? format.highlight
                                                    : ResolveShadingColor(WithThemeColors(format.shading, how.theme),
                                                                          HOST_COLOR_NO_BACKGROUND, how.windowText);
    // A value with its top byte set is not a plain RGB colour, so its low bytes say nothing about
    // darkness.
    const bool plainBackground = (run.background & HIGH_BYTE) == 0;
    if (run.color == HOST_COLOR_AUTOMATIC && !how.keepAutomaticText && plainBackground && IsDark(run.background)) {
        run.color = WHITE;  // automatic text stays readable on a dark shading
    }
    return run;
}

// --- Paragraph formats.

namespace {

using vocab::Jc;
using vocab::TabJc;

// Fills unused slots; a stop at this position ends the list.
constexpr FH_TAB_STOP NO_TAB_STOP{TAB_LEFT, TAB_POSITION_NONE};
constexpr int16_t TAB_POSITION_MAX = TAB_POSITION_NONE - 1;  // a stop there would end the list
constexpr int32_t TAB_EDGE_TOLERANCE = 4;                    // twips: a right stop this close to the edge is at it
constexpr int32_t HANGING_TAB_MINIMUM = 28;                  // twips of hanging indent before stops are made
constexpr int32_t DEFAULT_LINE_TWIPS = 240;                  // w:line of single spacing under the auto rule
constexpr int64_t PERCENT = 100;
constexpr int64_t LINE_SPACING_MAX = LINE_SPACING_TWIPS - 1;
constexpr int64_t BORDER_TWIPS_PER_SIZE = 20;
constexpr int64_t THICK_BORDER_TWIPS_PER_SIZE = 40;
constexpr unsigned EIGHTHS_SHIFT = 3;
constexpr int64_t EIGHTHS_ROUNDING = 4;

int16_t Twips16(int64_t value) { return NarrowClamped<int16_t>(value); }
// A stop left of the margin moves to 0, and one too far right stays just short of the end marker.
int16_t TabPosition(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, 0, TAB_POSITION_MAX)); }

// Left and right swap in a right-to-left paragraph, so there the default, left, becomes the host's
// right alignment. A value not listed is treated as leading.
uint16_t Alignment(const FI_PARA_FORMAT& format) {
    const uint16_t leading = format.bidi ? PARA_ALIGN_RIGHT : PARA_ALIGN_LEFT;
    const uint16_t trailing = format.bidi ? PARA_ALIGN_LEFT : PARA_ALIGN_RIGHT;
    switch (format.justification) {
    case Jc::both:
    case Jc::distribute:
    case Jc::thaiDistribute: return PARA_ALIGN_JUSTIFY;
    case Jc::highKashida:
    case Jc::lowKashida:
    case Jc::mediumKashida: return PARA_ALIGN_JUSTIFY | PARA_JUSTIFY_KASHIDA;
    case Jc::center: return PARA_ALIGN_CENTER;
    case Jc::end:
    case Jc::right: return trailing;
    default: return leading;
    }
}

struct CFlag {
    bool FI_PARA_FORMAT::*source;
    uint16_t bit;
};
constexpr std::array PARAGRAPH_FLAGS = {
    CFlag{&FI_PARA_FORMAT::keepLines, PARA_KEEP_LINES},
    CFlag{&FI_PARA_FORMAT::keepNext, PARA_KEEP_NEXT},
    CFlag{&FI_PARA_FORMAT::pageBreakBefore, PARA_PAGE_BREAK_BEFORE},
    CFlag{&FI_PARA_FORMAT::widowControl, PARA_WIDOW_CONTROL},
    CFlag{&FI_PARA_FORMAT::bidi, PARA_RIGHT_TO_LEFT},
};

// Negative side indents become 0, and a first-line indent wins over a hanging one. The hanging
// part may not reach left of the margin: with a left indent of 360 and a hanging of 720, first
// becomes -360.
void ConvertIndents(const FI_PARA_FORMAT& format, FH_PARA_FORMAT& host) {
    const int64_t left = std::max<int64_t>(format.indentStart, 0);
    const int64_t right = std::max<int64_t>(format.indentEnd, 0);
    int64_t first = format.firstLine != 0 ? int64_t{format.firstLine} : -int64_t{format.hanging};
    if (first < 0 && first + left < 0) first = -left;
    host.leftIndent = Twips16(left);
    host.rightIndent = Twips16(right);
    // Checked again against the narrowed indent: if left and hanging are both 40000, left is
    // stored as 32767 and first must be -32767, or the line would start left of 0.
    host.firstIndent = Twips16(std::max<int64_t>(first, -int64_t{host.leftIndent}));
}

// Automatic spacing is written as 0 unless the conversion ignores it; then the explicit twips are
// used.
void ConvertSpacing(const FI_PARA_FORMAT& format, const CParagraphConversion& where, FH_PARA_FORMAT& host) {
    const bool autoBefore = format.beforeAutospacing && !where.ignoreHtmlAutospacing;
    const bool autoAfter = format.afterAutospacing && !where.ignoreHtmlAutospacing;
    host.spaceBefore = autoBefore ? int16_t{0} : Twips16(format.spaceBefore);
    host.spaceAfter = autoAfter ? int16_t{0} : Twips16(format.spaceAfter);
}

// The marker bit shares the field with the value, so the value is held below the marker.
uint16_t TwipsLineSpacing(int64_t twips) {
    return static_cast<uint16_t>(LINE_SPACING_TWIPS | std::clamp<int64_t>(twips, 0, LINE_SPACING_MAX));
}

void ConvertLineSpacing(const FI_PARA_FORMAT& format, FH_PARA_FORMAT& host) {
    using vocab::LineSpacingRule;
    const int64_t line = format.line;
    bool exact = false;
    uint16_t spacing = LINE_SPACING_SINGLE;
    // A negative line is an exact height whatever the rule says: -300 gives exactly 300 twips.
    if (line < 0) {
        spacing = TwipsLineSpacing(-line);
        exact = true;
    } else if (format.lineRule == LineSpacingRule::atLeast) {
        // A minimum of 0 would say nothing, so single spacing stands in for it.
        spacing = line >= 1 ? TwipsLineSpacing(line) : LINE_SPACING_SINGLE;
    } else if (format.lineRule == LineSpacingRule::auto_) {
        // Rounded to the nearest percent: 360 gives (36000 + 120) / 240 = 150, and 240 gives 100.
        const int64_t percent = (line * PERCENT + DEFAULT_LINE_TWIPS / 2) / DEFAULT_LINE_TWIPS;
        spacing = static_cast<uint16_t>(std::clamp<int64_t>(percent, 0, LINE_SPACING_MAX));
    } else if (format.lineRule == LineSpacingRule::exact) {
        spacing = TwipsLineSpacing(line);
        exact = true;
    }
    host.lineSpacing = spacing;
    // Only this bit changes, as the alignment and paragraph flags are already in the field.
    host.flags = exact ? host.flags | PARA_LINE_SPACING_EXACT : host.flags & ~PARA_LINE_SPACING_EXACT;
}

struct CBorderBit {
    BorderSide side;
    uint16_t bit;
};
// The order in which the sides are looked at: the first one drawn gives width and spacing.
constexpr std::array BORDER_BITS = {
    CBorderBit{BorderSide::top, BORDER_TOP},
    CBorderBit{BorderSide::bottom, BORDER_BOTTOM},
    CBorderBit{BorderSide::left, BORDER_LEFT},
    CBorderBit{BorderSide::right, BORDER_RIGHT},
};

// The host has one width, spacing and line kind for all sides, so the first drawn side decides
// them and the others only add their bits. Expects borderFlags to hold BORDER_SINGLE_LINE on
// entry.
void ConvertBorders(const FI_BORDER_SET& borders, FH_PARA_FORMAT& host) {
    const FI_BORDER* first = nullptr;
    for (const CBorderBit& side : BORDER_BITS) {
        const FI_BORDER& border = borders[side.side];
        if (border.IsNone()) continue;
        host.borderFlags |= side.bit;
        if (first == nullptr) first = &border;
    }
    if (first != nullptr) {
        const int64_t perSize =
            first->style == vocab::Border::thick ? THICK_BORDER_TWIPS_PER_SIZE : BORDER_TWIPS_PER_SIZE;
        // Size is in eighths of a point: 4 gives (80 + 4) >> 3 = 10 twips, and a thick line of 4
        // gives 20. Adding 4 before the shift rounds to the nearest twip.
        const int64_t width = (std::max<int64_t>(first->size, 0) * perSize + EIGHTHS_ROUNDING) >> EIGHTHS_SHIFT;
        host.borderWidth = NarrowClamped<uint16_t>(width);
        host.borderSpacing = NarrowClamped<uint16_t>(first->space);
        if (first->style == vocab::Border::double_ || first->style == vocab::Border::triple) {
            host.borderFlags = static_cast<uint16_t>((host.borderFlags & ~BORDER_SINGLE_LINE) | BORDER_DOUBLE_LINE);
        }
    }
    // Bordered paragraphs of a group share one frame unless a border between them is drawn.
    if (first != nullptr && borders[BorderSide::between].IsNone()) host.borderFlags |= BORDER_NONE_BETWEEN;
}

// The tab stop list of the host paragraph format, built in the steps the host expects.
class CTabBuilder {
public:
    CTabBuilder(const FI_PARA_FORMAT& format, const CParagraphConversion& where, const CDefaultTabStops& defaults,
                const FH_PARA_FORMAT& host)
        : m_format(format), m_where(where), m_defaults(defaults), m_host(host) {}

    // The order matters. Hanging stops are made only if neither the document nor the left indent
    // gave a stop, and FillRest comes last because it sets the position of an edge stop to 0,
    // which would upset the steps that compare positions.
    void Build(std::span<FH_TAB_STOP, HOST_TAB_STOPS> out) {
        TakeDocumentStops();
        MarkRightEdgeStop();
        PullBackOverhangingStop();
        InsertLeftIndentStop();
        if (m_count == 0) MakeHangingStops();
        FillRest();
        std::ranges::copy(m_stops, out.begin());
    }

private:
    uint8_t LeadingKind() const { return m_format.bidi ? TAB_RIGHT : TAB_LEFT; }
    uint8_t TrailingKind() const { return m_format.bidi ? TAB_LEFT : TAB_RIGHT; }

    // A kind without a host counterpart gives nothing, and its stop is left out without using a
    // slot.
    std::optional<uint8_t> KindOf(TabJc alignment) const {
        switch (alignment) {
        case TabJc::center: return TAB_CENTER;
        case TabJc::decimal: return TAB_DECIMAL;
        case TabJc::end:
        case TabJc::right: return TrailingKind();
        case TabJc::left:
        case TabJc::start:
        case TabJc::num: return LeadingKind();
        default: return std::nullopt;
        }
    }

    // Uses the host's right indent, so the indents must already be converted.
    int64_t RightEdge() const {
        const int64_t width = m_where.inTextBox ? m_where.textBoxWidth : m_where.availableWidth;
        return width - m_host.rightIndent;
    }

    void TakeDocumentStops() {
        // In a paragraph with a list label, stops left of the text indent are dropped; one exactly
        // at the indent stays.
        const bool skipBelowIndent = m_where.listLabel && m_host.leftIndent != 0;
        for (const FI_TAB_STOP& stop : m_format.tabs.Stops()) {
            if (m_count == HOST_TAB_STOPS) break;
            if (skipBelowIndent && stop.position < m_host.leftIndent) continue;
            if (const std::optional<uint8_t> kind = KindOf(stop.alignment)) {
                m_stops[m_count++] = FH_TAB_STOP{*kind, TabPosition(stop.position)};
            }
        }
    }

    // With the edge at 9360, a right stop from 9356 to 9364 is taken as the edge stop. Only the
    // first match is marked, and nothing is marked in tables, in styles or in body text with
    // several columns.
    void MarkRightEdgeStop() {
        if (m_where.inTable || m_where.convertingStyles) return;
        const bool hasEdge = m_where.inTextBox || m_where.headerFooter || !m_where.multipleColumns;
        if (!hasEdge) return;
        const int64_t edge = RightEdge();
        for (size_t i = 0; i < m_count; ++i) {
            if (m_stops[i].kind == TAB_RIGHT && std::llabs(m_stops[i].position - edge) <= TAB_EDGE_TOLERANCE) {
                m_stops[i].kind = TAB_RIGHT_EDGE;
                return;
            }
        }
    }

    void PullBackOverhangingStop() {
        if (!(m_where.headerFooter || m_where.tocFieldOpen) || m_where.inTextBox || m_where.availableWidth <= 0) return;
        // An open contents field measures to the full available width, without taking off the
        // right indent.
        const int64_t edge = m_where.tocFieldOpen ? m_where.availableWidth : RightEdge();
        for (size_t i = 0; i < m_count; ++i) {
            FH_TAB_STOP& stop = m_stops[i];
            // Looks for the first stop that is right of the indent and at or past the edge: with
            // an edge of 9360, a stop at 9400 moves to 9359.
            if (stop.position <= m_host.leftIndent || stop.position < edge) continue;
            // A stop already just inside the edge serves the text there: pulling this one back
            // too would only put a second stop on it, one more on every round trip.
            if (i > 0 && m_stops[i - 1].position >= edge - 1) return;
            stop.position = TabPosition(edge - 1);
            return;
        }
    }

    void InsertLeftIndentStop() {
        if (m_where.convertingStyles || !m_where.leftIndentTab || m_host.leftIndent <= 0) return;
        // A lone decimal stop in a table cell must stay the only one, so no indent stop is put
        // beside it.
        const bool singleDecimalInTable = m_where.inTable && m_count == 1 && m_stops[0].kind == TAB_DECIMAL;
        if (singleDecimalInTable) return;
        const int16_t position = m_host.leftIndent;
        size_t at = 0;
        while (at < m_count && m_stops[at].position < position) ++at;
        if (at < m_count && m_stops[at].position == position) return;
        // Every slot is taken by a stop left of the indent, so there is no place for this one.
        if (at == HOST_TAB_STOPS) return;
        // In a full list the shift stops one short, so the rightmost stop drops out and the array
        // is not overrun.
        const size_t last = std::min(m_count, HOST_TAB_STOPS - 1);
        std::move_backward(m_stops.begin() + static_cast<ptrdiff_t>(at), m_stops.begin() + static_cast<ptrdiff_t>(last),
                           m_stops.begin() + static_cast<ptrdiff_t>(last + 1));
        m_stops[at] = FH_TAB_STOP{LeadingKind(), position};
        m_count = std::min(m_count + 1, HOST_TAB_STOPS);
    }

    // A hanging indent without stops gets default stops from the text start on.
    void MakeHangingStops() {
        const int64_t interval = m_defaults.Interval();
        const int64_t textStart = int64_t{m_host.leftIndent} + m_host.firstIndent;
        if (m_host.firstIndent >= -HANGING_TAB_MINIMUM || textStart < 0 || m_where.listLabel || interval == 0) return;
        // The first default stop more than 28 twips past the start of the first line. With an
        // interval of 720, a start at 720 gives 1440, and so does a start at 700, since the stop
        // at 720 is too near to be useful.
        const int64_t first = interval * ((textStart + HANGING_TAB_MINIMUM) / interval + 1);
        // The stops would begin at the first default anyway, so the ready-made table serves.
        if (first == interval) {
            CopyDefaults();
            return;
        }
        AppendDefaultsFrom(first);
    }

    void FillRest() {
        if (m_where.convertingStyles) return;
        // Default stops after a leading decimal stop are left out in a table, so the unused slots
        // keep the end marker.
        if (m_where.inTable && m_count > 0 && m_stops[0].kind == TAB_DECIMAL) return;
        for (size_t i = 0; i < m_count; ++i) {
            if (m_stops[i].kind != TAB_RIGHT_EDGE) continue;
            m_stops[i].position = 0;  // the host places it at the edge itself
            // Nothing may follow the edge stop, so later stops are wiped, the document's own
            // included.
            std::fill(m_stops.begin() + static_cast<ptrdiff_t>(i + 1), m_stops.end(), NO_TAB_STOP);
            m_count = i + 1;
            return;
        }
        if (m_count == 0) {
            CopyDefaults();
            return;
        }
        const int64_t interval = m_defaults.Interval();
        if (interval <= 0) return;
        // Continues on the default grid: after a last stop at 1000 with an interval of 720 comes
        // 1440, but after one at 1420 comes 2160, as 1440 lies within 28 twips.
        AppendDefaultsFrom(interval * ((m_stops[m_count - 1].position + HANGING_TAB_MINIMUM) / interval + 1));
    }

    void CopyDefaults() {
        m_stops = m_defaults.Table(m_format.bidi);
        // Counts the list as full, so a later append adds nothing.
        m_count = HOST_TAB_STOPS;
    }

    void AppendDefaultsFrom(int64_t position) {
        const int64_t interval = m_defaults.Interval();
        // Ends before the end marker's position, which also keeps the cast within 16 bits.
        for (; m_count < HOST_TAB_STOPS && position < TAB_POSITION_NONE && interval > 0; position += interval) {
            m_stops[m_count++] = FH_TAB_STOP{LeadingKind(), static_cast<int16_t>(position)};
        }
    }

    const FI_PARA_FORMAT& m_format;
    const CParagraphConversion& m_where;
    const CDefaultTabStops& m_defaults;
    // The same record whose tabs Build fills; the stops are gathered in m_stops and copied out at
    // the end.
    const FH_PARA_FORMAT& m_host;
    std::array<FH_TAB_STOP, HOST_TAB_STOPS> m_stops = FilledStops();
    size_t m_count = 0;

    static std::array<FH_TAB_STOP, HOST_TAB_STOPS> FilledStops() {
        std::array<FH_TAB_STOP, HOST_TAB_STOPS> stops{};
        stops.fill(NO_TAB_STOP);
        return stops;
    }
};

}  // namespace

// Inside counts as left and outside as right, whatever the page. A frame whose xAlign is left
// gives nothing, just like a paragraph without a frame.
std::optional<uint16_t> PageNumberFrameAlignment(const FI_FRAME& frame) {
    if (!frame.present || !frame.xAlign) return std::nullopt;
    switch (*frame.xAlign) {
    case vocab::XAlign::center: return PARA_ALIGN_CENTER;
    case vocab::XAlign::inside: return PARA_ALIGN_LEFT;
    case vocab::XAlign::outside:
    case vocab::XAlign::right: return PARA_ALIGN_RIGHT;
    default: return std::nullopt;
    }
}

FH_PARA_FORMAT DefaultHostParagraphFormat() {
    FH_PARA_FORMAT host{};
    host.lineSpacing = LINE_SPACING_SINGLE;
    host.borderFlags = BORDER_SINGLE_LINE;
    host.listKind = LIST_NONE;
    return host;
}

void ConvertParagraphFormat(const FI_PARA_FORMAT& format, const CParagraphConversion& where,
                            const CDefaultTabStops& defaults, FH_PARA_FORMAT& host) {
    // Clears only the fixed part; whatever the record holds beyond it stays as the caller left it.
    // The fields whose neutral value is not zero are set again below.
    std::memset(&host, 0, PARA_FORMAT_FIXED_SIZE);
    host.lineSpacing = LINE_SPACING_SINGLE;
    host.borderFlags = BORDER_SINGLE_LINE;
    // Assigns the whole field, so it must come before the flags that are added to it.
    host.flags = Alignment(format);
    for (const CFlag& flag : PARAGRAPH_FLAGS) {
        if (format.*flag.source) host.flags |= flag.bit;
    }
    ConvertIndents(format, host);
    ConvertSpacing(format, where, host);
    ConvertLineSpacing(format, host);
    ConvertBorders(format.borders, host);
    CTabBuilder(format, where, defaults, host).Build(host.tabs);
}

}  // namespace flt::imp
