/*
 * Estimates how much room recorded text needs by counting characters and font sizes; no font is
 * measured. A small forward scan cuts the XML into tags and text and feeds both to a collector,
 * which gathers one paragraph at a time and adds it to a running height and a greatest width. The
 * frame functions add insets and border to these figures and move the frame's right or bottom
 * edge. Height depends on line width, so a frame that lacks both must get its width first.
 */
#include "import/drawing/shapes/text_fit.h"

#include <algorithm>
#include <optional>

#include "core/values/integers.h"
#include "core/values/narrow.h"

namespace flt::imp {
namespace {

inline constexpr int32_t DEFAULT_HALF_POINTS = 24;          // 12 pt where the runs give no size
inline constexpr int64_t LINE_TENTHS_PER_HALF_POINT = 125;  // a line 1.25 times the size: 12.5 twips each
inline constexpr int64_t CHARACTER_PER_HALF_POINT = 5;      // twips: half the font's size
inline constexpr int32_t TAB_CHARACTERS = 4;

struct PARAGRAPH {
    int64_t characters = 0;
    int64_t breaks = 0;
    int64_t spacing = 0;  // twips before and after
    int32_t halfPoints = 0;
    bool open = false;
};

struct TAG {
    std::u16string_view localName;
    std::u16string_view attributes;
    bool end = false;
    bool empty = false;  // closes itself
};

// Takes what stands between the angle brackets. Both slashes go before the name is cut, so "w:br/"
// gives "br". The views point into the caller's text and own nothing.
TAG ParseTag(std::u16string_view inside) {
    TAG tag;
    if (inside.starts_with(u'/')) {
        tag.end = true;
        inside.remove_prefix(1);
    }
    if (inside.ends_with(u'/')) {
        tag.empty = true;
        inside.remove_suffix(1);
    }
    const size_t nameEnd = std::min(inside.find_first_of(u" \t\r\n"), inside.size());
    std::u16string_view name = inside.substr(0, nameEnd);
    if (const size_t colon = name.rfind(u':'); colon != std::u16string_view::npos) name.remove_prefix(colon + 1);
    tag.localName = name;
    tag.attributes = inside.substr(nameEnd);
    return tag;
}

// The value of the attribute whose local name is `name`, as a whole number.
std::optional<int64_t> AttributeNumber(std::u16string_view attributes, std::u16string_view name) {
    // A hit counts only as a whole name: in w:beforeLines="1" w:before="120" the first "before" is
    // followed by "L", not "=", so the search goes on and returns 120.
    for (size_t at = attributes.find(name); at != std::u16string_view::npos; at = attributes.find(name, at + 1)) {
        const bool nameStarts = at > 0 && (attributes[at - 1] == u':' || attributes[at - 1] == u' ');
        const size_t equals = at + name.size();
        if (!nameStarts || equals + 1 >= attributes.size() || attributes[equals] != u'=') continue;
        const char16_t quote = attributes[equals + 1];
        const size_t close = attributes.find(quote, equals + 2);
        if (close == std::u16string_view::npos) return std::nullopt;
        if (const std::optional<uint32_t> value = ParseUInt32(attributes.substr(equals + 2, close - equals - 2))) {
            return *value;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Characters of text: an entity counts as one.
int64_t CharacterCount(std::u16string_view text) {
    int64_t count = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == u'&') {
            const size_t semicolon = text.find(u';', at);
            // Jumps to the semicolon, so "a&amp;b" counts 3; an ampersand with no semicolon after
            // it counts as itself.
            if (semicolon != std::u16string_view::npos) at = semicolon;
        }
        ++count;
    }
    return count;
}

int64_t HalfPoints(const PARAGRAPH& paragraph) {
    return paragraph.halfPoints > 0 ? paragraph.halfPoints : DEFAULT_HALF_POINTS;
}

int64_t ParagraphWidth(const PARAGRAPH& paragraph) {
    return paragraph.characters * HalfPoints(paragraph) * CHARACTER_PER_HALF_POINT;
}

// 100 characters at 24 half-points are 12000 twips wide; at an inner width of 5000 they fill 3
// lines, and 3 * 24 * 125 / 10 gives 900 twips before spacing.
int64_t ParagraphHeight(const PARAGRAPH& paragraph, int32_t innerWidth) {
    const int64_t halfPoints = HalfPoints(paragraph);
    // Room for one character also keeps the divisor above zero when the inner width is 0.
    const int64_t width = std::max<int64_t>(innerWidth, halfPoints * CHARACTER_PER_HALF_POINT);  // one at least
    // Rounds up to whole lines; an empty paragraph still takes one.
    const int64_t lines = std::max<int64_t>(1, (ParagraphWidth(paragraph) + width - 1) / width) + paragraph.breaks;
    return lines * halfPoints * LINE_TENTHS_PER_HALF_POINT / 10 + paragraph.spacing;
}

// Holds one unfinished paragraph and the totals of the finished ones, so tags and text must arrive
// in document order.
class CContentScan {
public:
    explicit CContentScan(int32_t innerWidth) : m_innerWidth(innerWidth) {}

    void Tag(const TAG& tag) {
        if (tag.end) {
            if (tag.localName == u"t") m_inText = false;
            if (tag.localName == u"p") FinishParagraph();
            return;
        }
        if (tag.localName == u"p") {
            FinishParagraph();
            m_paragraph.open = true;
            if (tag.empty) FinishParagraph();
        } else if (tag.localName == u"t") {
            m_inText = !tag.empty;
        } else if (tag.localName == u"sz") {
            const int64_t size = AttributeNumber(tag.attributes, u"val").value_or(0);
            // The largest size seen so far serves the whole paragraph; a missing or unreadable
            // value counts as 0 and changes nothing.
            m_paragraph.halfPoints = NarrowClamped<int32_t>(std::max<int64_t>(m_paragraph.halfPoints, size));
        } else if (tag.localName == u"br" || tag.localName == u"cr") {
            ++m_paragraph.breaks;
        } else if (tag.localName == u"tab") {
            m_paragraph.characters += TAB_CHARACTERS;
        } else if (tag.localName == u"spacing") {
            m_paragraph.spacing = AttributeNumber(tag.attributes, u"before").value_or(0) +
                                  AttributeNumber(tag.attributes, u"after").value_or(0);
        }
    }

    void Text(std::u16string_view text) {
        // Whitespace between other tags, such as indentation, is not counted.
        if (m_inText) m_paragraph.characters += CharacterCount(text);
    }

    int64_t Height() {
        // Counts a paragraph whose end tag never came; a repeated call adds nothing, because
        // finishing leaves no paragraph open.
        FinishParagraph();
        return m_height;
    }

    int64_t Width() {
        FinishParagraph();
        return m_width;
    }

private:
    void FinishParagraph() {
        if (m_paragraph.open) {
            m_height += ParagraphHeight(m_paragraph, m_innerWidth);
            m_width = std::max(m_width, ParagraphWidth(m_paragraph));
        }
        // Resets even when no paragraph was open, so sizes, breaks or spacing met outside one do
        // not leak into the next.
        m_paragraph = {};
        m_inText = false;
    }

    int32_t m_innerWidth;
    PARAGRAPH m_paragraph;
    int64_t m_height = 0;
    int64_t m_width = 0;
    bool m_inText = false;
};

void Scan(std::u16string_view contentXml, CContentScan& scan) {
    size_t at = 0;
    while (at < contentXml.size()) {
        const size_t open = contentXml.find(u'<', at);
        scan.Text(contentXml.substr(at, open == std::u16string_view::npos ? std::u16string_view::npos : open - at));
        if (open == std::u16string_view::npos) break;
        const size_t close = contentXml.find(u'>', open);
        // A tag that is cut off ends the scan; what was gathered before it still counts.
        if (close == std::u16string_view::npos) break;
        const std::u16string_view inside = contentXml.substr(open + 1, close - open - 1);
        if (!inside.starts_with(u'?') && !inside.starts_with(u'!')) scan.Tag(ParseTag(inside));
        at = close + 1;
    }
}

}  // namespace

int32_t TextContentHeight(std::u16string_view contentXml, int32_t innerWidth) {
    CContentScan scan(innerWidth);
    Scan(contentXml, scan);
    return NarrowClamped<int32_t>(scan.Height());
}

int32_t TextContentWidth(std::u16string_view contentXml) {
    // The inner width affects only the height, which is not read here, so 0 will do.
    CContentScan scan(0);
    Scan(contentXml, scan);
    return NarrowClamped<int32_t>(scan.Width());
}

void FitFrameWidthToText(CFIShape& shape, int32_t border) {
    const int64_t width =
        int64_t{TextContentWidth(shape.capturedXml)} + shape.textInsets.left + shape.textInsets.right + border;
    // Sums are made in 64 bits and clamped once at the end, so large values cannot wrap around.
    shape.frame.right = NarrowClamped<int32_t>(int64_t{shape.frame.left} + width);
}

int32_t TextLineWidth(const CFIShape& shape, int32_t border) {
    const int64_t inner = int64_t{shape.frame.Width()} - shape.textInsets.left - shape.textInsets.right - border;
    return NarrowClamped<int32_t>(std::max<int64_t>(inner, 0));
}

void FitFrameHeightToText(CFIShape& shape, int32_t border) {
    // Reads the frame's current width. After FitFrameWidthToText, insets and border cancel out and
    // the line is as wide as the widest paragraph, so unless a value was clamped each paragraph
    // takes one line plus its breaks.
    const int64_t height = int64_t{TextContentHeight(shape.capturedXml, TextLineWidth(shape, border))} +
                           shape.textInsets.top + shape.textInsets.bottom + border;
    shape.frame.bottom = NarrowClamped<int32_t>(int64_t{shape.frame.top} + height);
}

}  // namespace flt::imp
