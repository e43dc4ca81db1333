/*
 * Turns one SectionSetup into a w:sectPr and appends it to the container the caller gives.
 * WriteSectionProperties calls the other writers in the order the schema wants the children:
 * references, type, page size and margins, borders, numbering, columns, title page. Those writers
 * are static and depend on the setup alone. Only the border settings outlive a call: they build up
 * from section to section, so BorderSettings() is final once the last section has been written.
 */
#include "export/sections/section_properties.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/package/package_writer.h"
#include "core/values/mappers.h"
#include "core/vocab/value_lists.h"
#include "export/formatting/xml_values.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::Element;

namespace {

constexpr uint16_t MAX_COLUMNS = 45;  // the most w:cols may carry

// Indexes the width, spacing and color arrays of FH_PAGE_BORDER, so the values follow the host's
// order. The package takes its sides in another order, which BORDER_ORDER holds.
enum Side : size_t { SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM };

struct ReferenceKind {
    Element element;
    vocab::HdrFtr type;
};
// Indexed by StoryKind, like SectionSetup::partNumbers. The two first-page kinds stand at the end,
// so a change to the enum's order has to be made here too.
constexpr std::array<ReferenceKind, STORY_KIND_COUNT> REFERENCES = {{
    {Element::headerReference, vocab::HdrFtr::even},
    {Element::headerReference, vocab::HdrFtr::default_},
    {Element::footerReference, vocab::HdrFtr::even},
    {Element::footerReference, vocab::HdrFtr::default_},
    {Element::headerReference, vocab::HdrFtr::first},
    {Element::footerReference, vocab::HdrFtr::first},
}};

struct BorderSide {
    Element element;
    Side side;
};
// The order w:pgBorders takes its children in.
constexpr std::array<BorderSide, 4> BORDER_ORDER = {{
    {Element::top, SIDE_TOP},
    {Element::left, SIDE_LEFT},
    {Element::bottom, SIDE_BOTTOM},
    {Element::right, SIDE_RIGHT},
}};

// Left, right, header, footer and gutter are unsigned in the package.
int32_t Unsigned(int32_t twips) { return std::max(twips, 0); }

// Caps a value that a plain cast would turn negative: 4294967295 is written as 2147483647.
int32_t AsInt(uint32_t value) { return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX)); }

bool HasFlag(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

// The page-number format of a section; Arabic numbers are the default and need no w:fmt.
std::optional<vocab::NumberFormat> PageNumberFormat(uint16_t format) {
    // Numbers above 4 end in the default like 0 does, so an unknown format is written as Arabic
    // and doesn't fail.
    switch (format) {
    case 1: return vocab::NumberFormat::upperRoman;
    case 2: return vocab::NumberFormat::lowerRoman;
    case 3: return vocab::NumberFormat::upperLetter;
    case 4: return vocab::NumberFormat::lowerLetter;
    default: return std::nullopt;
    }
}

}  // namespace

void CSectionPropertiesWriter::WriteSectionProperties(CXmlNode& container, const SectionSetup& section) {
    CXmlNode* sectPr = container.AddChild(Element::sectPr);
    WriteReferences(*sectPr, section);
    // Without w:type a section begins on a new page, so only the continuous kind has to be named.
    if (HasFlag(section.formatFlags, SECTION_SAME_PAGE)) {
        AddValElement(*sectPr, Element::type, vocab::NameOf(vocab::SectionMark::continuous)).Close();
    }
    WritePage(*sectPr, section);
    if (section.pageBorder.has_value()) {
        // Comes before the writing because a border counts for the settings even when
        // WritePageBorders finds nothing to write for it.
        DecideBorderSettings(*section.pageBorder);
        WritePageBorders(*sectPr, *section.pageBorder);
    }
    // Format and start value are written together, and only where the count starts anew; a section
    // that goes on counting gets no w:pgNumType.
    if (section.restartNumbering) {
        CXmlNode* numbering = sectPr->AddChild(Element::pgNumType);
        if (const std::optional<vocab::NumberFormat> format = PageNumberFormat(section.pageNumberFormat)) {
            SetW(*numbering, Attribute::fmt, vocab::NameOf(*format));
        }
        SetW(*numbering, Attribute::start, AsInt(section.firstPageNumber));
        numbering->Close();
    }
    WriteColumns(*sectPr, section);
    // The references of type first take effect only with this element.
    if (section.titlePage) sectPr->AddChild(Element::titlePg)->Close();
    sectPr->Close();
}

void CSectionPropertiesWriter::WriteReferences(CXmlNode& sectPr, const SectionSetup& section) {
    for (size_t kind = 0; kind < STORY_KIND_COUNT; ++kind) {
        const uint32_t number = section.partNumbers[kind];
        // A missing reference doesn't mean an empty header: the section then takes over the one of
        // the same type from the section before it.
        if (number == 0) continue;
        CXmlNode* reference = sectPr.AddChild(REFERENCES[kind].element);
        SetW(*reference, Attribute::type, vocab::NameOf(REFERENCES[kind].type));
        reference->SetAttributeNs(Attribute::id, vocab::Namespace::r, MakeRelationshipId(number));
        reference->Close();
    }
}

void CSectionPropertiesWriter::WritePage(CXmlNode& sectPr, const SectionSetup& section) {
    CXmlNode* size = sectPr.AddChild(Element::pgSz);
    SetW(*size, Attribute::w, AsInt(section.page.width));
    SetW(*size, Attribute::h, AsInt(section.page.height));
    // The orientation is only a mark beside the size. Width and height are written as the page box
    // has them and are not swapped here.
    if (HasFlag(section.formatFlags, SECTION_LANDSCAPE)) {
        SetW(*size, Attribute::orient, vocab::NameOf(vocab::PageOrientation::landscape));
    }
    size->Close();

    CXmlNode* margins = sectPr.AddChild(Element::pgMar);
    // Top and bottom may be negative in the package and keep their sign: -720 stays -720 here,
    // while a left margin of -720 becomes 0.
    SetW(*margins, Attribute::top, section.page.marginTop);
    SetW(*margins, Attribute::right, Unsigned(section.page.marginRight));
    SetW(*margins, Attribute::bottom, section.page.marginBottom);
    SetW(*margins, Attribute::left, Unsigned(section.page.marginLeft));
    SetW(*margins, Attribute::header, Unsigned(section.headerDistance));
    SetW(*margins, Attribute::footer, Unsigned(section.footerDistance));
    SetW(*margins, Attribute::gutter, 0);  // required; the host has no gutter
    margins->Close();
}

// The first border measured from the text decides; until one comes, the first measured from
// the page does.
void CSectionPropertiesWriter::DecideBorderSettings(const FH_PAGE_BORDER& border) {
    // For borders measured from page, text, page and text in turn, the first sets the values, the
    // second replaces them, and the other two change nothing.
    if (m_seenFromText) return;
    const bool fromText = HasFlag(border.flags, PAGE_BORDER_FROM_TEXT);
    if (!fromText && m_seenFromPage) return;
    (fromText ? m_seenFromText : m_seenFromPage) = true;
    // The host's flags say that the border goes around the header or footer, the settings that it
    // doesn't, hence the negation. With no page border in the document both settings stay false.
    m_settings.doNotSurroundHeader = !HasFlag(border.flags, PAGE_BORDER_AROUND_HEADER);
    m_settings.doNotSurroundFooter = !HasFlag(border.flags, PAGE_BORDER_AROUND_FOOTER);
}

void CSectionPropertiesWriter::WritePageBorders(CXmlNode& sectPr, const FH_PAGE_BORDER& border) {
    const bool anyWidth =
        std::any_of(std::begin(border.width), std::end(border.width), [](uint16_t w) { return w > 0; });
    const bool fromText = HasFlag(border.flags, PAGE_BORDER_FROM_TEXT);
    const bool firstOnly = HasFlag(border.flags, PAGE_BORDER_FIRST_PAGE);
    const bool notFirst = HasFlag(border.flags, PAGE_BORDER_NOT_FIRST_PAGE);
    // A border without lines is dropped only if its flags say nothing special either. Measured
    // from the page or limited to certain pages, it still yields a w:pgBorders, with its
    // attributes and no sides.
    if (!anyWidth && fromText && !firstOnly && !notFirst) return;
    CXmlNode* borders = sectPr.AddChild(Element::pgBorders);
    // If both page flags are set, the first page only wins.
    const vocab::PageBorderDisplay display = firstOnly  ? vocab::PageBorderDisplay::firstPage
                                             : notFirst ? vocab::PageBorderDisplay::notFirstPage
                                                        : vocab::PageBorderDisplay::allPages;
    SetW(*borders, Attribute::display, vocab::NameOf(display));
    SetW(*borders, Attribute::offsetFrom,
         vocab::NameOf(fromText ? vocab::PageBorderOffset::text : vocab::PageBorderOffset::page));
    for (const BorderSide& side : BORDER_ORDER) {
        if (border.width[side.side] == 0) continue;
        CXmlNode* line = borders->AddChild(side.element);
        SetW(*line, Attribute::val, vocab::NameOf(vocab::Border::single));
        // Widths go out in eighths of a point, the spacing below in whole points.
        SetW(*line, Attribute::sz, static_cast<int32_t>(TwipsToEighthPoints(border.width[side.side])));
        SetW(*line, Attribute::space, static_cast<int32_t>(BorderPoints(border.spacing[side.side])));
        SetW(*line, Attribute::color, FormatColor(border.color[side.side]));
        line->Close();
    }
    borders->Close();
}

void CSectionPropertiesWriter::WriteColumns(CXmlNode& sectPr, const SectionSetup& section) {
    const uint16_t count = section.columns.count;
    // One column is the default, so 0 and 1 need no w:cols. From here on at least two columns are
    // written, which the last-column index below relies on.
    if (count <= 1) return;
    const uint16_t written = std::min(count, MAX_COLUMNS);
    CXmlNode* cols = sectPr.AddChild(Element::cols);
    // Without their widths unequal columns are written as equal ones.
    const bool equal = HasFlag(section.formatFlags, SECTION_EQUAL_COLUMNS) || section.columnWidths.size() < count;
    if (equal) {
        // Equal columns need just the common gap and the number; their widths follow from the
        // page, so no w:col is written.
        SetW(*cols, Attribute::space, AsInt(section.columns.space));
    } else {
        SetW(*cols, Attribute::equalWidth, vocab::NameOf(vocab::OnOff::zero));
    }
    SetW(*cols, Attribute::num, written);
    if (section.columns.separator != 0) SetW(*cols, Attribute::sep, vocab::NameOf(vocab::OnOff::one));
    if (!equal) {
        // The gaps may be absent although the widths are there; a missing gap is written as 0.
        auto spaceAfter = [&](size_t i) { return i < section.columnSpaces.size() ? section.columnSpaces[i] : 0U; };
        // Writes all columns but the last. Reading the widths stays in range because unequal
        // columns get here only with at least `count` widths.
        for (size_t i = 0; i + 1 < written; ++i) {
            CXmlNode* col = cols->AddChild(Element::col);
            SetW(*col, Attribute::w, AsInt(section.columnWidths[i]));
            SetW(*col, Attribute::space, AsInt(spaceAfter(i)));
            col->Close();
        }
        // The columns that do not fit go into the last one.
        uint64_t lastWidth = 0;
        // With 50 columns, 45 are written: the loop above wrote 44, and the last one gets the
        // widths of columns 45 to 50 added up, without the gaps between them. The sum is 64 bits
        // wide so that it can't wrap before it is capped.
        for (size_t i = written - 1U; i < count; ++i) lastWidth += section.columnWidths[i];
        CXmlNode* last = cols->AddChild(Element::col);
        SetW(*last, Attribute::w, AsInt(static_cast<uint32_t>(std::min<uint64_t>(lastWidth, INT32_MAX))));
        SetW(*last, Attribute::space, 0);
        last->Close();
    }
    cols->Close();
}

}  // namespace flt::exp
