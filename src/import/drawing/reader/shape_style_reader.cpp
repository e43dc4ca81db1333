/*
 * Turns a shape's style references into a concrete fill and line and merges them into the shape's
 * properties. BeginShapeStyle opens a temporary style, and each accepted reference stores its
 * index and starts a colour read. The handler passed with that read then copies the theme entry
 * and puts the reference colour in. EndShapeStyle merges the result and discards the temporary
 * style, so m_style holds a value only between these two calls.
 */
#include "import/drawing/reader/shape_style_reader.h"

#include <memory>
#include <optional>

#include "core/values/integers.h"
#include "import/drawing/color/color_transform.h"
#include "import/drawing/reader/drawing_xml.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;

// Fill reference indexes from here on name the background fill styles.
constexpr uint32_t BACKGROUND_FILL_BASE = 1000;

// An idx that does not parse gives the same empty result as a missing one, and both callers then
// ignore the reference.
std::optional<uint32_t> ReadIndex(xml::CSaxEngine& xml) {
    while (NextOwnAttribute(xml)) {
        if (xml.Attributes().AttributeName() == Attribute::idx) return ParseUInt32(xml.AttributeValue());
    }
    return std::nullopt;
}

// The placeholder colour of a copied theme fill becomes the reference colour: in a solid fill,
// or in every stop of a gradient.
void ResolvePlaceholders(const ooxml::CSolidColorFillProperties& reference, ooxml::CFillChoice& fill) {
    if (fill.kind == Element::solidFill && fill.solid) {
        ooxml::ResolvePlaceholderColor(reference, *fill.solid, fill.solid->transforms);
    } else if (fill.kind == Element::gradFill && fill.gradient && fill.gradient->stops) {
        for (const auto& stop : fill.gradient->stops->stops) {
            if (stop) ooxml::ResolvePlaceholderColor(reference, stop->color, stop->color.transforms);
        }
    }
}

}  // namespace

void CShapeStyleReader::BeginShapeStyle(ooxml::CShapeProperties& properties) {
    m_style.emplace();
    m_target = &properties;
    m_xml.PushHandler(xml::MakeHandler<&CShapeStyleReader::OnShapeStyleChild>(this),
                      xml::MakeHandler<&CShapeStyleReader::EndShapeStyle>(this));
}

void CShapeStyleReader::OnShapeStyleChild() {
    switch (DrawingElement(m_xml)) {
    case Element::lnRef: BeginLineReference(); break;
    case Element::fillRef: BeginFillReference(); break;
    default: break;  // effect and font references are not carried
    }
}

void CShapeStyleReader::BeginLineReference() {
    const std::optional<uint32_t> idx = ReadIndex(m_xml);
    // Line indexes count from 1 and 0 means no line: with three theme lines, 1 to 3 pass. A
    // rejected reference leaves the style's line unset.
    if (!idx || *idx == 0 || *idx > m_theme.lineStyles.size()) return;
    m_style->lnRef.idx = static_cast<int32_t>(*idx);
    // The theme line is copied only in the handler, because replacing the placeholders needs the
    // colour read here.
    m_colors.BeginColorChoice(m_style->lnRef.color, xml::MakeHandler<&CShapeStyleReader::ResolveLineReference>(this));
}

void CShapeStyleReader::BeginFillReference() {
    const std::optional<uint32_t> idx = ReadIndex(m_xml);
    if (!idx || FindFillStyle(*idx) == nullptr) return;
    m_style->fillRef.idx = static_cast<int32_t>(*idx);
    m_colors.BeginColorChoice(m_style->fillRef.color, xml::MakeHandler<&CShapeStyleReader::ResolveFillReference>(this));
}

const ooxml::CFillProperties* CShapeStyleReader::FindFillStyle(uint32_t idx) const {
    if (idx == 0 || idx == BACKGROUND_FILL_BASE) return nullptr;
    const bool background = idx > BACKGROUND_FILL_BASE;
    const auto& styles = background ? m_theme.backgroundFillStyles : m_theme.fillStyles;
    // Both lists count from 1: index 3 is position 2 of the fill styles, and 1002 is position 1 of
    // the background ones. Indexes 0 and 1000 were turned away above, so the subtraction cannot
    // wrap.
    const uint32_t position = (background ? idx - BACKGROUND_FILL_BASE : idx) - 1;
    return position < styles.size() ? styles[position].get() : nullptr;
}

void CShapeStyleReader::ResolveLineReference() {
    // BeginLineReference let through only 1 to the list's size, so the index less 1 is a valid
    // position. The entry itself may still be null.
    const auto& themeLine = m_theme.lineStyles[static_cast<size_t>(*m_style->lnRef.idx) - 1];
    if (!themeLine) return;
    // The theme serves other shapes too, so the placeholder colours are replaced in a copy.
    m_style->line.DeepCopy(*themeLine);
    if (m_style->lnRef.color.kind != Element::unknown) ResolvePlaceholders(m_style->lnRef.color, m_style->line.fill);
}

void CShapeStyleReader::ResolveFillReference() {
    const ooxml::CFillProperties* themeFill = FindFillStyle(static_cast<uint32_t>(*m_style->fillRef.idx));
    if (themeFill == nullptr) return;
    m_style->fill.DeepCopy(*themeFill);
    if (m_style->fillRef.color.kind != Element::unknown) ResolvePlaceholders(m_style->fillRef.color, m_style->fill);
}

void CShapeStyleReader::EndShapeStyle() {
    ApplyStyleLineProperties();
    // The shape's own fill takes precedence; the style only completes it.
    m_target->fill.InheritUnset(m_style->fill);
    m_style.reset();
}

void CShapeStyleReader::ApplyStyleLineProperties() {
    if (m_target->line) {
        m_target->line->InheritUnset(m_style->line);
    } else {
        // A shape without a line of its own gets a new record, even when no line reference was
        // resolved and the style's line is still at its defaults.
        m_target->line = std::make_shared<ooxml::CLineProperties>(m_style->line);
    }
}

}  // namespace flt::imp
