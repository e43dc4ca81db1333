#include "export/formatting/paragraph_properties.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/values/mappers.h"
#include "core/vocab/value_lists.h"
#include "export/formatting/xml_values.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;

namespace {

// Bits of the flag word that the story loop clears: they mean nothing to the writer.
constexpr uint16_t UNWRITTEN_FLAGS = 0x4 | 0x800 | 0x1000 | 0x2000;
// The host keeps widow control in three bits; any of them counts for all.
constexpr uint16_t WIDOW_BITS = 0x20 | 0x40 | 0x80;
// The widow test as the host makes it: the low byte of the flags above 31.
constexpr uint16_t LOW_BYTE = 0xFF;
constexpr uint16_t WIDOW_THRESHOLD = 31;
constexpr uint16_t BORDER_SIDES = BORDER_LEFT | BORDER_RIGHT | BORDER_TOP | BORDER_BOTTOM;
constexpr uint16_t BORDER_IGNORED = 0x10;
constexpr uint16_t LINE_SPACING_VALUE = 0x7FFF;
constexpr int32_t AUTO_LINE_UNIT = 240;  // a single line in w:line
constexpr int32_t PERCENT = 100;

constexpr std::u16string_view ON = vocab::NameOf(vocab::OnOff::on);
constexpr std::u16string_view OFF = vocab::NameOf(vocab::OnOff::off);

bool Has(uint16_t flags, uint16_t bit) { return (flags & bit) != 0; }

bool WidowControl(const FH_PARA_FORMAT& format) { return (format.flags & LOW_BYTE) > WIDOW_THRESHOLD; }

// keepNext and its kind: set gives the element, clear "off" only against a base.
void WriteToggleDiff(CXmlNode& pPr, Element element, uint16_t bit, const FH_PARA_FORMAT& format,
                     const FH_PARA_FORMAT* base) {
    const bool on = Has(format.flags, bit);
    if (base == nullptr) {
        if (on) AddToggle(pPr, element, true);
        return;
    }
    if (on != Has(base->flags, bit)) AddToggle(pPr, element, on);
}

void WriteBorderSide(CXmlNode& pBdr, Element side, bool present, const FH_PARA_FORMAT& format) {
    CXmlNode* node = pBdr.AddChild(side);
    if (!present) {
        SetW(*node, Attribute::val, vocab::NameOf(vocab::Border::none));
        node->Close();
        return;
    }
    const bool doubled = Has(format.borderFlags, BORDER_DOUBLE_LINE);
    SetW(*node, Attribute::val, vocab::NameOf(doubled ? vocab::Border::double_ : vocab::Border::single));
    const uint32_t eighths = TwipsToEighthPoints(format.borderWidth);
    if (eighths != 0) SetW(*node, Attribute::sz, static_cast<int32_t>(eighths));
    SetW(*node, Attribute::space, static_cast<int32_t>(BorderPoints(format.borderSpacing)));
    node->Close();
}

struct TabStop {
    uint8_t kind = 0;
    int32_t position = 0;
    bool operator==(const TabStop&) const = default;
};
using TabTable = std::array<TabStop, HOST_TAB_STOPS>;

// The import placed the stop at the text width less the right indent, but in cells.
int32_t RightEdgeOf(const FH_PARA_FORMAT& format, const ParagraphSetting& setting) {
    const int64_t indent = setting.inCell ? 0 : format.rightIndent;
    const int64_t edge = int64_t{*setting.rightEdge} - indent;
    return static_cast<int32_t>(std::clamp<int64_t>(edge, 0, INT32_MAX));
}

// The stops up to the end of the list as a reader sees them: left and right exchanged in a
// right-to-left paragraph, and the stop at the right text edge a right stop there. Where no edge
// is known, that stop ends the list unwritten.
std::span<const TabStop> ReadTabs(const FH_PARA_FORMAT& format, const ParagraphSetting& setting, TabTable& table) {
    const bool rightToLeft = Has(format.flags, PARA_RIGHT_TO_LEFT);
    size_t count = 0;
    for (const FH_TAB_STOP& stop : format.tabs) {
        if (stop.kind == TAB_RIGHT_EDGE) {
            // Always the last stop; a paragraph and its style may keep it in either form.
            if (setting.rightEdge.has_value()) table[count++] = TabStop{TAB_RIGHT, RightEdgeOf(format, setting)};
            break;
        }
        if (stop.position == TAB_POSITION_NONE) break;
        TabStop tab{stop.kind, stop.position};
        if (rightToLeft && tab.kind == TAB_LEFT) {
            tab.kind = TAB_RIGHT;
        } else if (rightToLeft && tab.kind == TAB_RIGHT) {
            tab.kind = TAB_LEFT;
        }
        table[count++] = tab;
    }
    return std::span<const TabStop>(table.data(), count);
}

bool Contains(std::span<const TabStop> stops, const TabStop& stop) {
    return std::ranges::find(stops, stop) != stops.end();
}

bool HasStopAt(std::span<const TabStop> stops, int32_t position) {
    return std::ranges::find(stops, position, &TabStop::position) != stops.end();
}

std::u16string_view TabKindName(uint8_t kind) {
    switch (kind) {
    case TAB_RIGHT: return vocab::NameOf(vocab::TabJc::right);
    case TAB_CENTER: return vocab::NameOf(vocab::TabJc::center);
    case TAB_DECIMAL: return vocab::NameOf(vocab::TabJc::decimal);
    default: return vocab::NameOf(vocab::TabJc::left);
    }
}

void AddTab(CXmlNode*& tabs, CXmlNode& pPr, std::u16string_view kind, int32_t position) {
    if (tabs == nullptr) tabs = pPr.AddChild(Element::tabs);
    CXmlNode* tab = tabs->AddChild(Element::tab);
    SetW(*tab, Attribute::val, kind);
    SetW(*tab, Attribute::pos, position);
    tab->Close();
}

std::u16string_view AlignmentName(const FH_PARA_FORMAT& format) {
    uint16_t alignment = format.flags & PARA_ALIGN_MASK;
    if (Has(format.flags, PARA_RIGHT_TO_LEFT)) {
        if (alignment == PARA_ALIGN_LEFT) {
            alignment = PARA_ALIGN_RIGHT;
        } else if (alignment == PARA_ALIGN_RIGHT) {
            alignment = PARA_ALIGN_LEFT;
        }
    }
    switch (alignment) {
    case PARA_ALIGN_JUSTIFY:
        return vocab::NameOf(Has(format.flags, PARA_JUSTIFY_KASHIDA) ? vocab::Jc::mediumKashida : vocab::Jc::both);
    case PARA_ALIGN_CENTER: return vocab::NameOf(vocab::Jc::center);
    case PARA_ALIGN_RIGHT: return vocab::NameOf(vocab::Jc::right);
    default: return vocab::NameOf(vocab::Jc::left);
    }
}

}  // namespace

FH_PARA_FORMAT CParagraphPropertiesWriter::Normalize(const FH_PARA_FORMAT& format) {
    FH_PARA_FORMAT normalized = format;
    normalized.flags = static_cast<uint16_t>(normalized.flags & ~UNWRITTEN_FLAGS);
    if (Has(normalized.flags, WIDOW_BITS)) normalized.flags |= WIDOW_BITS;
    return normalized;
}

void CParagraphPropertiesWriter::Write(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base,
                                       const ParagraphSetting& setting) {
    WriteFlagToggles(pPr, format, base);
    WriteNumbering(pPr, base, setting);
    WriteBorders(pPr, format, base);
    WriteTabs(pPr, format, base, setting);
    WriteToggleDiff(pPr, Element::bidi, PARA_RIGHT_TO_LEFT, format, base);
    WriteSpacing(pPr, format, base);
    WriteIndents(pPr, format, base);
    WriteAlignment(pPr, format, base);
}

void CParagraphPropertiesWriter::WriteFlagToggles(CXmlNode& pPr, const FH_PARA_FORMAT& format,
                                                  const FH_PARA_FORMAT* base) {
    WriteToggleDiff(pPr, Element::keepNext, PARA_KEEP_NEXT, format, base);
    WriteToggleDiff(pPr, Element::keepLines, PARA_KEEP_LINES, format, base);
    WriteToggleDiff(pPr, Element::pageBreakBefore, PARA_PAGE_BREAK_BEFORE, format, base);
    if (base == nullptr || WidowControl(format) != WidowControl(*base)) {
        AddValElement(pPr, Element::widowControl, WidowControl(format) ? ON : OFF).Close();
    }
}

// A paragraph that leaves its style's list says so with list 0.
void CParagraphPropertiesWriter::WriteNumbering(CXmlNode& pPr, const FH_PARA_FORMAT* base,
                                                const ParagraphSetting& setting) {
    const bool baseIsList = base != nullptr && base->listKind > LIST_NONE;
    if (!setting.list.has_value() && !baseIsList) return;
    const ListNumber number = setting.list.value_or(ListNumber{});
    CXmlNode* numPr = pPr.AddChild(Element::numPr);
    AddValElement(*numPr, Element::ilvl, number.level).Close();
    AddValElement(*numPr, Element::numId, static_cast<int32_t>(number.numId)).Close();
    numPr->Close();
}

void CParagraphPropertiesWriter::WriteBorders(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base) {
    const uint16_t sides = format.borderFlags & BORDER_SIDES;
    const uint16_t baseSides = base != nullptr ? base->borderFlags & BORDER_SIDES : 0;
    bool write = sides != 0;
    if (base != nullptr) {
        const uint16_t relevant = static_cast<uint16_t>(~BORDER_IGNORED);
        const bool differs = (format.borderFlags & relevant) != (base->borderFlags & relevant) ||
                             format.borderWidth != base->borderWidth || format.borderSpacing != base->borderSpacing;
        write = (sides != 0 || baseSides != 0) && differs;
    }
    if (!write) return;
    CXmlNode* pBdr = pPr.AddChild(Element::pBdr);
    WriteBorderSide(*pBdr, Element::top, Has(sides, BORDER_TOP), format);
    WriteBorderSide(*pBdr, Element::left, Has(sides, BORDER_LEFT), format);
    WriteBorderSide(*pBdr, Element::bottom, Has(sides, BORDER_BOTTOM), format);
    WriteBorderSide(*pBdr, Element::right, Has(sides, BORDER_RIGHT), format);
    // The host draws a line between the paragraphs of a bordered group only without its
    // no-border-between flag; with it they share one frame, whatever sides they have.
    const bool topOrBottom = Has(sides, BORDER_TOP | BORDER_BOTTOM);
    if (sides != 0 && topOrBottom && !Has(format.borderFlags, BORDER_NONE_BETWEEN)) {
        WriteBorderSide(*pBdr, Element::between, true, format);
    } else if (baseSides != 0 && !Has(base->borderFlags, BORDER_NONE_BETWEEN)) {
        AddValElement(*pBdr, Element::between, vocab::NameOf(vocab::Border::nil)).Close();
    }
    pBdr->Close();
}

void CParagraphPropertiesWriter::WriteTabs(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base,
                                           const ParagraphSetting& setting) {
    TabTable ownTable{};
    TabTable baseTable{};
    const std::span<const TabStop> own = ReadTabs(format, setting, ownTable);
    // The base is read as its style was written: a style knows no text edge, so it shows no stop
    // there, and the paragraph writes its own.
    const std::span<const TabStop> inherited =
        base != nullptr ? ReadTabs(*base, ParagraphSetting{}, baseTable) : std::span<const TabStop>{};
    CXmlNode* tabs = nullptr;
    for (const TabStop& stop : own) {
        if (!Contains(inherited, stop)) AddTab(tabs, pPr, TabKindName(stop.kind), stop.position);
    }
    // A stop of the paragraph's own takes the place of the style's there; clearing that place
    // as well would take both away.
    for (const TabStop& stop : inherited) {
        if (!HasStopAt(own, stop.position)) AddTab(tabs, pPr, vocab::NameOf(vocab::TabJc::clear), stop.position);
    }
    if (tabs != nullptr) tabs->Close();
}

void CParagraphPropertiesWriter::WriteSpacing(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base) {
    const bool before = base == nullptr || format.spaceBefore != base->spaceBefore;
    const bool after = base == nullptr || format.spaceAfter != base->spaceAfter;
    const bool line = base == nullptr || format.lineSpacing != base->lineSpacing ||
                      Has(format.flags, PARA_LINE_SPACING_EXACT) != Has(base->flags, PARA_LINE_SPACING_EXACT);
    if (!before && !after && !line) return;
    CXmlNode* spacing = pPr.AddChild(Element::spacing);
    // Space before and after are unsigned in the package.
    if (before) SetW(*spacing, Attribute::before, std::max<int32_t>(format.spaceBefore, 0));
    if (after) SetW(*spacing, Attribute::after, std::max<int32_t>(format.spaceAfter, 0));
    if (line) {
        if (Has(format.lineSpacing, LINE_SPACING_TWIPS)) {
            SetW(*spacing, Attribute::line, format.lineSpacing & LINE_SPACING_VALUE);
            const bool exact = Has(format.flags, PARA_LINE_SPACING_EXACT);
            SetW(*spacing, Attribute::lineRule,
                 vocab::NameOf(exact ? vocab::LineSpacingRule::exact : vocab::LineSpacingRule::atLeast));
        } else {
            SetW(*spacing, Attribute::line, (format.lineSpacing * AUTO_LINE_UNIT + PERCENT / 2) / PERCENT);
            SetW(*spacing, Attribute::lineRule, vocab::NameOf(vocab::LineSpacingRule::auto_));
        }
    }
    spacing->Close();
}

void CParagraphPropertiesWriter::WriteIndents(CXmlNode& pPr, const FH_PARA_FORMAT& format, const FH_PARA_FORMAT* base) {
    const bool left = base == nullptr || format.leftIndent != base->leftIndent;
    const bool right = base == nullptr || format.rightIndent != base->rightIndent;
    const bool first = base == nullptr || format.firstIndent != base->firstIndent;
    if (!left && !right && !first) return;
    CXmlNode* ind = pPr.AddChild(Element::ind);
    if (left) SetW(*ind, Attribute::left, format.leftIndent);
    if (right) SetW(*ind, Attribute::right, format.rightIndent);
    if (first) {
        if (format.firstIndent < 0) {
            SetW(*ind, Attribute::hanging, -int32_t{format.firstIndent});
        } else {
            SetW(*ind, Attribute::firstLine, format.firstIndent);
        }
    }
    ind->Close();
}

void CParagraphPropertiesWriter::WriteAlignment(CXmlNode& pPr, const FH_PARA_FORMAT& format,
                                                const FH_PARA_FORMAT* base) {
    constexpr uint16_t ALIGNMENT_BITS = PARA_ALIGN_MASK | PARA_RIGHT_TO_LEFT | PARA_JUSTIFY_KASHIDA;
    if (base != nullptr && (format.flags & ALIGNMENT_BITS) == (base->flags & ALIGNMENT_BITS)) return;
    AddValElement(pPr, Element::jc, AlignmentName(format)).Close();
}

}  // namespace flt::exp
