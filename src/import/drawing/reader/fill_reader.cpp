/*
 * Turns the fill element the engine stands on into a fill record. The two choice methods first
 * decide whether the record can hold such a fill, then BeginChoice or BeginBlipFill reads it into
 * a newly created part. Handlers pushed on the engine complete that part as its children arrive,
 * and colours are handed to the colour reader. m_gradient, m_pattern and m_blipFill carry the
 * current part from the Begin step to those handlers, so each is set before its handler is pushed.
 */
#include "import/drawing/reader/fill_reader.h"

#include <memory>
#include <optional>

#include "core/values/integers.h"
#include "core/values/measures.h"
#include "core/values/narrow.h"
#include "core/values/percent.h"
#include "import/drawing/reader/drawing_xml.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

// Shared by the percentage parses in these methods, so that stops, tile scales and rectangle sides
// accept the same forms of text.
constexpr PercentForm PERCENT = PercentForm::numberOrPercent;

// These are the fills that shapes and lines have in common. BeginFillChoice adds blipFill and
// grpFill to them.
bool IsLineFill(Element element) {
    return element == Element::noFill || element == Element::solidFill || element == Element::gradFill ||
           element == Element::pattFill;
}

}  // namespace

bool CFillReader::BeginFillChoice(ooxml::CFillProperties& fill) {
    const Element element = DrawingElement(m_xml);
    // The picture fill is handled here and not in BeginChoice, because BeginChoice works on the
    // record type shared with lines, which has no picture.
    if (element == Element::blipFill) {
        fill.Reset();
        fill.kind = element;
        fill.blip = std::make_shared<ooxml::CBlipFillProperties>();
        BeginBlipFill(*fill.blip);
        return true;
    }
    // The test comes before Reset, so an element that is not a fill leaves the record as it was
    // and the caller can go on to try it as something else.
    if (!IsLineFill(element) && element != Element::grpFill) return false;
    fill.Reset();
    return BeginChoice(fill, element);
}

bool CFillReader::BeginLineFillChoice(ooxml::CLineFillProperties& fill) {
    const Element element = DrawingElement(m_xml);
    if (!IsLineFill(element)) return false;
    fill.Reset();
    return BeginChoice(fill, element);
}

// Relies on the caller having checked the element and reset the record: whatever element is passed
// becomes the kind, and parts left from an earlier fill are not cleared here.
bool CFillReader::BeginChoice(ooxml::CFillChoice& fill, Element element) {
    fill.kind = element;
    switch (element) {
    case Element::solidFill:
        fill.solid = std::make_shared<ooxml::CSolidColorFillProperties>();
        m_colors.ReadColorChoice(*fill.solid);
        break;
    case Element::gradFill:
        fill.gradient = std::make_shared<ooxml::CGradientFillProperties>();
        BeginGradientFill(*fill.gradient);
        break;
    case Element::pattFill:
        fill.pattern = std::make_shared<ooxml::CPatternFillProperties>();
        BeginPatternFill(*fill.pattern);
        break;
    default: break;  // noFill and grpFill are their kind alone
    }
    return true;
}

void CFillReader::BeginGradientFill(ooxml::CGradientFillProperties& gradient) {
    while (NextOwnAttribute(m_xml)) {
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::flip: ReadEnum(m_xml.AttributeValue(), gradient.flip); break;
        // Text that is not a boolean counts as true here, whereas an absent attribute leaves the
        // field alone.
        case Attribute::rotWithShape: gradient.rotWithShape = BooleanOr(m_xml.AttributeValue(), true); break;
        default: break;
        }
    }
    m_gradient = &gradient;
    PushChildren<&CFillReader::OnGradientFillChild>();
}

void CFillReader::OnGradientFillChild() {
    ooxml::CGradientFillProperties& gradient = *m_gradient;
    switch (DrawingElement(m_xml)) {
    case Element::gsLst:
        gradient.stops = std::make_shared<ooxml::CGradientStopList>();
        PushChildren<&CFillReader::OnGradientStopListChild>();
        break;
    case Element::lin:
        // a:lin and a:path both write to the one shade, so each creates a new object. If both
        // occur, the later one wins and nothing of the earlier one shows through.
        gradient.shade = std::make_shared<ooxml::CShadeProperties>();
        ReadLinearShade(*gradient.shade);
        break;
    case Element::path:
        gradient.shade = std::make_shared<ooxml::CShadeProperties>();
        BeginPathShade(*gradient.shade);
        break;
    case Element::tileRect:
        // Once the element is present, a side it does not give is 0. A tileRect with only l ends
        // up with that l and zeros for t, r and b, even if an earlier tileRect had set them.
        gradient.tileRect = {0, 0, 0, 0};
        ReadRelativeRect(gradient.tileRect);
        break;
    default: break;
    }
}

void CFillReader::OnGradientStopListChild() {
    if (DrawingElement(m_xml) != Element::gs) return;
    // The stop is created on the heap and the list holds the pointer to it, so the address of the
    // colour passed on below stays the same while the list grows.
    auto stop = std::make_shared<ooxml::CGradientStop>();
    while (NextOwnAttribute(m_xml)) {
        if (m_xml.Attributes().AttributeName() == Attribute::pos) {
            stop->position = ParsePositiveFixedPercentage(m_xml.AttributeValue(), PERCENT);
        }
    }
    m_colors.ReadColorChoice(stop->color);
    // The stop is added even when it has no pos, and stops stay in document order; nothing is
    // sorted by position here.
    m_gradient->stops->stops.push_back(std::move(stop));
}

void CFillReader::ReadLinearShade(ooxml::CShadeProperties& shade) {
    shade.kind = Element::lin;
    while (NextOwnAttribute(m_xml)) {
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::ang: shade.linearAngle = ParsePositiveFixedAngle(m_xml.AttributeValue()); break;
        case Attribute::scaled: shade.scaled = BooleanOr(m_xml.AttributeValue(), true); break;
        default: break;
        }
    }
}

void CFillReader::BeginPathShade(ooxml::CShadeProperties& shade) {
    shade.kind = Element::path;
    while (NextOwnAttribute(m_xml)) {
        if (m_xml.Attributes().AttributeName() == Attribute::path) ReadEnum(m_xml.AttributeValue(), shade.pathType);
    }
    PushChildren<&CFillReader::OnPathShadeChild>();
}

void CFillReader::OnPathShadeChild() {
    if (DrawingElement(m_xml) != Element::fillToRect || !m_gradient->shade) return;
    // Follows the same rule as tileRect: sides that are not given become 0 when the element is
    // present.
    m_gradient->shade->fillTo = {0, 0, 0, 0};
    ReadRelativeRect(m_gradient->shade->fillTo);
}

void CFillReader::BeginPatternFill(ooxml::CPatternFillProperties& pattern) {
    while (NextOwnAttribute(m_xml)) {
        if (m_xml.Attributes().AttributeName() == Attribute::prst) ReadEnum(m_xml.AttributeValue(), pattern.preset);
    }
    m_pattern = &pattern;
    PushChildren<&CFillReader::OnPatternFillChild>();
}

void CFillReader::OnPatternFillChild() {
    switch (DrawingElement(m_xml)) {
    case Element::fgClr: m_colors.ReadColorChoice(m_pattern->foreground); break;
    case Element::bgClr: m_colors.ReadColorChoice(m_pattern->background); break;
    default: break;
    }
}

// Also called directly for a picture fill that stands outside a fill choice. It does not reset the
// record, so attributes and children that are absent leave the values it came with.
void CFillReader::BeginBlipFill(ooxml::CBlipFillProperties& blipFill) {
    while (NextOwnAttribute(m_xml)) {
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::dpi:
            if (const std::optional<uint32_t> dpi = ParseUInt32(m_xml.AttributeValue())) {
                // The text is parsed as unsigned but the field is signed. A plain conversion would
                // turn 4294967295 into -1, so the value is narrowed with a clamp.
                blipFill.dpi = NarrowClamped<int32_t>(*dpi);
            }
            break;
        case Attribute::rotWithShape: blipFill.rotWithShape = BooleanOr(m_xml.AttributeValue(), true); break;
        default: break;
        }
    }
    m_blipFill = &blipFill;
    PushChildren<&CFillReader::OnBlipFillChild>();
}

void CFillReader::OnBlipFillChild() {
    ooxml::CBlipFillProperties& blipFill = *m_blipFill;
    switch (DrawingElement(m_xml)) {
    case Element::blip:
        blipFill.blip = std::make_shared<ooxml::CBlip>();
        ReadBlipAttributes(*blipFill.blip);
        break;
    // Unlike tileRect, this rectangle is not set to zero first, so a side that is not given stays
    // as it was in the record.
    case Element::srcRect: ReadRelativeRect(blipFill.sourceRect); break;
    case Element::stretch:
        // The mode is what tells stretch from tile, since both keep their data in the same record.
        // It is set even if a:stretch has no fillRect child.
        blipFill.fillMode = Element::stretch;
        PushChildren<&CFillReader::OnStretchChild>();
        break;
    case Element::tile:
        blipFill.fillMode = Element::tile;
        ReadTile(blipFill.tile);
        break;
    default: break;
    }
}

void CFillReader::OnStretchChild() {
    if (DrawingElement(m_xml) == Element::fillRect) ReadRelativeRect(m_blipFill->stretchFillRect);
}

// Only the relationship ids: the picture behind them is the picture reader's.
void CFillReader::ReadBlipAttributes(ooxml::CBlip& blip) {
    // Goes through all attributes and not just the element's own, because embed and link are in
    // the relationships namespace and NextOwnAttribute would skip them.
    while (m_xml.NextAttribute()) {
        const vocab::Namespace ns = m_xml.Attributes().AttributeNamespace();
        // The relationships namespace has two forms in the vocabulary, and both are accepted. An
        // unprefixed embed or link is passed over.
        if (ns != vocab::Namespace::r && ns != vocab::Namespace::s_r) continue;
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::embed: blip.embed = m_xml.AttributeValue(); break;
        case Attribute::link: blip.link = m_xml.AttributeValue(); break;
        default: break;
        }
    }
}

void CFillReader::ReadTile(ooxml::CBlipTile& tile) {
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::tx: tile.tx = ParseCoordinate(value); break;
        case Attribute::ty: tile.ty = ParseCoordinate(value); break;
        // The parsed result is assigned as it is, so an unreadable scale leaves the field empty.
        // The flip and algn cases below keep their former value instead.
        case Attribute::sx: tile.sx = ParsePercentage(value, PERCENT); break;
        case Attribute::sy: tile.sy = ParsePercentage(value, PERCENT); break;
        case Attribute::flip: ReadEnum(value, tile.flip); break;
        case Attribute::algn: ReadEnum(value, tile.alignment); break;
        default: break;
        }
    }
}

void CFillReader::ReadRelativeRect(ooxml::CRelativeRect& rect) {
    while (NextOwnAttribute(m_xml)) {
        const std::optional<int32_t> value = ParsePercentage(m_xml.AttributeValue(), PERCENT);
        // Skipping here is what keeps a side at its earlier value, such as the 0 set for tileRect,
        // when its text cannot be parsed.
        if (!value) continue;
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::l: rect.l = value; break;
        case Attribute::t: rect.t = value; break;
        case Attribute::r: rect.r = value; break;
        case Attribute::b: rect.b = value; break;
        default: break;
        }
    }
}

}  // namespace flt::imp
