/*
 * Reads a line element into a CLineProperties: attributes at once, children through a pushed
 * handler that finds the record in m_line. Each child is first offered to the fill reader, and
 * what that does not take is treated as a dash, a join or a line end. Custom dashes need one more
 * level of handler, which appends to the stop list created just before it is pushed.
 */
#include "import/drawing/reader/line_reader.h"

#include <memory>
#include <optional>

#include "core/values/measures.h"
#include "core/values/percent.h"
#include "import/drawing/reader/drawing_xml.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

// Used for the miter limit and for dash lengths, so both accept a plain number or a percent form.
std::optional<int32_t> ParseLinePercentage(std::u16string_view text) {
    return ParsePositivePercentage(text, PercentForm::numberOrPercent);
}

}  // namespace

void CLineReader::BeginLineProperties(ooxml::CLineProperties& line, xml::CHandler endCallback) {
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::w: AssignParsed(line.width, ParseLineWidth(value)); break;
        case Attribute::cap: ReadEnum(value, line.cap); break;
        case Attribute::cmpd: ReadEnum(value, line.compound); break;
        case Attribute::algn: ReadEnum(value, line.alignment); break;
        default: break;
        }
    }
    m_line = &line;
    // The end callback is registered together with the child handler, so the caller can finish its
    // own work once the line has been read completely.
    m_xml.PushHandler(xml::MakeHandler<&CLineReader::OnLinePropertiesChild>(this), endCallback);
}

void CLineReader::OnLinePropertiesChild() {
    ooxml::CLineProperties& line = *m_line;
    // A true result means the fill reader has taken the element and may have pushed handlers for
    // its children, so nothing else may be done with it here.
    if (m_fills.BeginLineFillChoice(line.fill)) return;
    const Element element = DrawingElement(m_xml);
    switch (element) {
    case Element::prstDash:
        line.dash.kind = element;
        // ReadEnum keeps its target when the name is not in the list. Clearing first means a
        // missing or unlisted val gives unknown and not the preset of an earlier dash.
        line.dash.preset = vocab::PresetLineDash::unknown;
        while (NextOwnAttribute(m_xml)) {
            if (m_xml.Attributes().AttributeName() == Attribute::val)
                ReadEnum(m_xml.AttributeValue(), line.dash.preset);
        }
        break;
    case Element::custDash:
        line.dash.kind = element;
        line.dash.stops = std::make_shared<ooxml::CDashStopList>();
        m_xml.PushHandler(xml::MakeHandler<&CLineReader::OnCustomDashChild>(this));
        break;
    case Element::round:
    // Assigning the whole join also clears the limit: after a miter with a limit, a bevel leaves
    // no limit behind.
    case Element::bevel: line.join = {element, std::nullopt}; break;
    case Element::miter:
        line.join = {element, std::nullopt};
        while (NextOwnAttribute(m_xml)) {
            if (m_xml.Attributes().AttributeName() == Attribute::lim) {
                // If lim is absent or cannot be parsed, the limit stays empty, which differs from
                // a limit of 0.
                line.join.miterLimit = ParseLinePercentage(m_xml.AttributeValue());
            }
        }
        break;
    case Element::headEnd: ReadLineEnd(line.headEnd); break;
    case Element::tailEnd: ReadLineEnd(line.tailEnd); break;
    default: break;
    }
}

void CLineReader::OnCustomDashChild() {
    if (DrawingElement(m_xml) != Element::ds) return;
    ooxml::CDashStop stop;
    while (NextOwnAttribute(m_xml)) {
        const std::optional<int32_t> value = ParseLinePercentage(m_xml.AttributeValue());
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::d: AssignParsed(stop.dash, value); break;
        case Attribute::sp: AssignParsed(stop.space, value); break;
        default: break;
        }
    }
    // Each ds adds a stop, even one without attributes. With d alone, the space keeps the default
    // of a new CDashStop.
    m_line->dash.stops->stops.push_back(stop);
}

void CLineReader::ReadLineEnd(ooxml::CLineEndProperties& end) {
    while (NextOwnAttribute(m_xml)) {
        const std::u16string_view value = m_xml.AttributeValue();
        switch (m_xml.Attributes().AttributeName()) {
        case Attribute::type: ReadEnum(value, end.type); break;
        case Attribute::w: ReadEnum(value, end.width); break;
        case Attribute::len: ReadEnum(value, end.length); break;
        default: break;
        }
    }
}

}  // namespace flt::imp
