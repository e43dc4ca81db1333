/*
 * Turns the children and attributes of one w:sectPr into the fields of an FI_SECTION. Open
 * installs a pair of handlers on the SAX engine: the child handler sends each element to its Read
 * method, and the end handler normalises the section and hands control back to the caller. Columns
 * and page borders install further handlers, since part of their values sits in child elements.
 * The methods share m_section, a pointer to the caller's section, which has to stay in place until
 * the end handler has run.
 */
#include "import/sections/section_reader.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/values/integers.h"
#include "core/values/measures.h"
#include "core/values/narrow.h"
#include "core/values/on_off.h"
#include "import/formatting/group_values.h"
#include "import/formatting/host_values.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::RelationshipType;

// The measure is parsed unsigned and clamped to int32_t, so 3000000000 becomes 2147483647 instead
// of wrapping to a negative number. Callers can therefore cast the result back to uint32_t.
std::optional<int32_t> Twips(std::u16string_view text) {
    const std::optional<uint32_t> twips = ParseTwipsMeasure(text);
    return twips ? std::optional(NarrowClamped<int32_t>(*twips)) : std::nullopt;
}

template <class T>
void SetIfParsed(T& field, const std::optional<int32_t>& value) {
    // Text that does not parse leaves the field with the value it had, usually the section's
    // default.
    if (value) field = static_cast<T>(*value);
}

// The story kind a reference names; nothing for a type outside the list, and for an even one
// while the settings keep one header for all pages.
std::optional<StoryKind> ReferenceKind(vocab::HdrFtr type, bool footer, bool evenAndOdd) {
    // A first-page reference is accepted whatever titlePage says, as w:titlePg may not have been
    // read yet.
    switch (type) {
    case vocab::HdrFtr::default_: return footer ? StoryKind::defaultFooter : StoryKind::defaultHeader;
    case vocab::HdrFtr::first: return footer ? StoryKind::firstFooter : StoryKind::firstHeader;
    case vocab::HdrFtr::even:
        if (!evenAndOdd) return std::nullopt;
        return footer ? StoryKind::evenFooter : StoryKind::evenHeader;
    default: return std::nullopt;
    }
}

// A header reference has to lead to a header relationship and a footer reference to a footer one,
// in either vocabulary.
bool IsReferenceType(RelationshipType type, bool footer) {
    return footer ? type == RelationshipType::footer || type == RelationshipType::s_footer
                  : type == RelationshipType::header || type == RelationshipType::s_header;
}

bool IsRelationshipNamespace(vocab::Namespace ns) { return ns == vocab::Namespace::r || ns == vocab::Namespace::s_r; }

}  // namespace

void CSectionReader::Open(FI_SECTION& section, xml::CHandler end) {
    // There is one m_section and one m_end, so a second Open before the first section has ended
    // would send the rest of the first one's children into the second.
    m_section = &section;
    m_end = end;
    m_xml.PushHandler(xml::MakeHandler<&CSectionReader::OnSectPrChild>(this),
                      xml::MakeHandler<&CSectionReader::OnSectPrEnd>(this));
}

void CSectionReader::OnSectPrEnd() {
    // Normalised first, so that `end` already sees the settled section.
    m_section->Normalize();
    if (m_end) m_end();
}

void CSectionReader::OnSectPrChild() {
    switch (m_xml.WordElement()) {
    case Element::pgSz: ReadPageSize(); break;
    case Element::pgMar: ReadMargins(); break;
    case Element::cols: ReadColumns(); break;
    case Element::pgNumType: ReadPageNumbering(); break;
    case Element::pgBorders: ReadPageBorders(); break;
    case Element::titlePg: m_section->titlePage = m_xml.ReadValOnOff(); break;
    case Element::type: ReadType(); break;
    case Element::headerReference: ReadReference(false); break;
    case Element::footerReference: ReadReference(true); break;
    default: break;
    }
}

// A size of 0 would make a page without room: such a size is passed over.
void CSectionReader::ReadPageSize() {
    while (m_xml.NextAttribute()) {
        const std::u16string_view text = m_xml.AttributeValue();
        switch (m_xml.WordAttribute()) {
        case Attribute::w:
            if (const std::optional<uint32_t> width = ParseTwipsMeasure(text); width && *width != 0) {
                m_section->pageWidth = *width;
            }
            break;
        case Attribute::h:
            if (const std::optional<uint32_t> height = ParseTwipsMeasure(text); height && *height != 0) {
                m_section->pageHeight = *height;
            }
            break;
        // Only the orientation is stored: width and height are not swapped to match it.
        case Attribute::orient: {
            const auto orientation = vocab::FindValue<vocab::PageOrientation>(text);
            if (orientation != vocab::PageOrientation::unknown) m_section->orientation = orientation;
            break;
        }
        default: break;
        }
    }
}

void CSectionReader::ReadMargins() {
    while (m_xml.NextAttribute()) {
        const std::u16string_view text = m_xml.AttributeValue();
        switch (m_xml.WordAttribute()) {
        // The four page margins may be negative, so they use the signed parser; the header and
        // footer distances below go through Twips and cannot be.
        case Attribute::left: SetIfParsed(m_section->marginLeft, ParseSignedTwipsMeasure(text)); break;
        case Attribute::right: SetIfParsed(m_section->marginRight, ParseSignedTwipsMeasure(text)); break;
        case Attribute::top: SetIfParsed(m_section->marginTop, ParseSignedTwipsMeasure(text)); break;
        case Attribute::bottom: SetIfParsed(m_section->marginBottom, ParseSignedTwipsMeasure(text)); break;
        case Attribute::header: SetIfParsed(m_section->headerDistance, Twips(text)); break;
        case Attribute::footer: SetIfParsed(m_section->footerDistance, Twips(text)); break;
        default: break;
        }
    }
}

void CSectionReader::ReadColumns() {
    while (m_xml.NextAttribute()) {
        const std::u16string_view text = m_xml.AttributeValue();
        switch (m_xml.WordAttribute()) {
        case Attribute::num:
            if (const std::optional<int32_t> count = ParseInt32(text)) {
                // A count of 0 or less becomes 1 and one above MAX_COLUMNS becomes MAX_COLUMNS.
                m_section->columnCount = static_cast<uint32_t>(std::clamp<int32_t>(*count, 1, MAX_COLUMNS));
            }
            break;
        case Attribute::space:
            // Columns of equal width have a single gap, kept in the first element. With unequal
            // ones the first accepted w:col overwrites it.
            if (const std::optional<int32_t> space = Twips(text))
                m_section->columnSpaces[0] = static_cast<uint32_t>(*space);
            break;
        case Attribute::equalWidth: m_section->equalColumns = ParseOnOff(text).value_or(true); break;
        case Attribute::sep: m_section->separatorLine = ParseOnOff(text).value_or(true); break;
        default: break;
        }
    }
    // Decided only after all attributes are read, since equalWidth may stand behind num. Equal
    // columns need no w:col, so no handler is installed for them.
    if (m_section->equalColumns) return;
    // With num 3, equalWidth off and two usable w:col children, the count ends as 2.
    m_section->columnCount = 0;  // the w:col children count them
    m_xml.PushHandler(xml::MakeHandler<&CSectionReader::OnColChild>(this));
}

void CSectionReader::OnColChild() {
    if (m_xml.WordElement() == Element::col) ReadColumn();
}

// A column without width is passed over; the record holds no more than MAX_COLUMNS.
void CSectionReader::ReadColumn() {
    // This test keeps the two array writes below in bounds, because columnCount is also the index
    // of the next free element.
    if (m_section->columnCount == MAX_COLUMNS) return;
    std::optional<int32_t> width;
    std::optional<int32_t> space;
    while (m_xml.NextAttribute()) {
        if (m_xml.WordAttribute() == Attribute::w) width = Twips(m_xml.AttributeValue());
        if (m_xml.WordAttribute() == Attribute::space) space = Twips(m_xml.AttributeValue());
    }
    // Tested before the count goes up, so a skipped column leaves no gap: widths 3000, 0 and 4000
    // fill elements 0 and 1.
    if (!width || *width == 0) return;
    const size_t column = m_section->columnCount++;
    m_section->columnWidths[column] = static_cast<uint32_t>(*width);
    // Always written, so that the first column does not keep the gap read from w:cols.
    m_section->columnSpaces[column] = static_cast<uint32_t>(space.value_or(0));
}

// Bullets, no numbers and formats the host cannot show count pages in decimal.
void CSectionReader::ReadPageNumbering() {
    while (m_xml.NextAttribute()) {
        const std::u16string_view text = m_xml.AttributeValue();
        if (m_xml.WordAttribute() == Attribute::fmt) {
            const auto format = vocab::FindValue<vocab::NumberFormat>(text);
            const bool shown = format != vocab::NumberFormat::unknown && format != vocab::NumberFormat::bullet &&
                               format != vocab::NumberFormat::none;
            // Reached only when the attribute is there; without it the section keeps the format it
            // had.
            m_section->pageNumberFormat = shown ? format : vocab::NumberFormat::decimal;
        } else if (m_xml.WordAttribute() == Attribute::start) {
            // A start that does not parse counts as 1 and still restarts the numbering. The value
            // replaces the one BeginSection took over from the section before.
            m_section->pageNumberStart = ParseInt32(text).value_or(1);
            m_section->restartNumbering = true;
        }
    }
}

void CSectionReader::ReadPageBorders() {
    // A second w:pgBorders replaces the sides of the first instead of mixing with them; display
    // and offset keep their values unless named again.
    m_section->pageBorders = FI_BORDER_SET{};
    while (m_xml.NextAttribute()) {
        const std::u16string_view text = m_xml.AttributeValue();
        if (m_xml.WordAttribute() == Attribute::display) {
            const auto display = vocab::FindValue<vocab::PageBorderDisplay>(text);
            if (display != vocab::PageBorderDisplay::unknown) m_section->borderDisplay = display;
        } else if (m_xml.WordAttribute() == Attribute::offsetFrom) {
            const auto offset = vocab::FindValue<vocab::PageBorderOffset>(text);
            if (offset != vocab::PageBorderOffset::unknown) m_section->borderOffset = offset;
        }
    }
    // The sink writes straight into the section's border set, so it needs its target before the
    // first side arrives.
    m_borders.Attach(m_section->pageBorders);
    m_xml.PushHandler(xml::MakeHandler<&CSectionReader::OnBorderChild>(this),
                      xml::MakeHandler<&CSectionReader::OnPageBordersEnd>(this));
}

void CSectionReader::OnBorderChild() {
    // Children that name no border side are passed over.
    if (BorderSideOf(m_xml.WordElement())) ReadBorder(m_xml, m_borders);
}

// A side's theme colour stands for the RGB written beside it, which is only what the writer last
// saw of the theme.
void CSectionReader::OnPageBordersEnd() {
    // Done once at the end, when the colour and theme colour of every side are both known,
    // whatever order they came in.
    for (FI_BORDER& side : m_section->pageBorders.sides)
        side.color = ThemeColorOr(m_theme, side.themeColor, side.color);
}

void CSectionReader::ReadType() {
    const auto type = m_xml.EnumVal<vocab::SectionMark>();
    if (type != vocab::SectionMark::unknown) m_section->type = type;
}

void CSectionReader::ReadReference(bool footer) {
    std::optional<vocab::HdrFtr> type;
    std::u16string_view id;
    while (m_xml.NextAttribute()) {
        if (m_xml.WordAttribute() == Attribute::type) type = vocab::FindValue<vocab::HdrFtr>(m_xml.AttributeValue());
        // An id counts only in a relationship namespace, so name and namespace are compared
        // separately here.
        if (m_xml.Attributes().AttributeName() == Attribute::id &&
            IsRelationshipNamespace(m_xml.Attributes().AttributeNamespace())) {
            id = m_xml.AttributeValue();
        }
    }
    // A missing type is treated like an unknown one: it gives no kind, and the reference is
    // dropped.
    const std::optional<StoryKind> kind =
        ReferenceKind(type.value_or(vocab::HdrFtr::unknown), footer, m_settings.evenAndOddHeaders);
    if (!kind) return;
    const FI_RELATIONSHIP* relationship = m_package.FindRelationship(id);
    // The null test comes first because the other two read the relationship.
    if (relationship == nullptr || !relationship->IsInternal() || !IsReferenceType(relationship->type, footer)) return;
    std::u16string path;
    if (relationship->GetTarget(path) == 0) return;
    m_package.MakeAbsolutePartName(path);
    // When a section names the same kind twice, the later usable reference wins.
    m_section->partPaths[static_cast<size_t>(*kind)] = std::move(path);
}

// --- Page border sides.

void CSectionReader::CBorderSink::BeginGroup(vocab::Element side) {
    const std::optional<BorderSide> which = BorderSideOf(side);
    // For an element that is no side the pointer becomes null, and SetGroupValue then ignores the
    // values of that group.
    m_side = which ? &(*m_target)[*which] : nullptr;
    // A side given twice starts afresh and keeps nothing of its first description.
    if (m_side != nullptr) *m_side = FI_BORDER{};
}

void CSectionReader::CBorderSink::SetGroupValue(vocab::Attribute name, int32_t value) {
    // EndGroup clears m_side, so a value arriving outside a group changes no border.
    if (m_side != nullptr) ApplyBorderValue(*m_side, name, value);
}

}  // namespace flt::imp
