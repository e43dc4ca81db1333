// What every writer of the export shares: WordprocessingML attributes, host
// colours as text, and the shading element.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/vocab/vocabulary.h"
#include "core/xml/writer/xml_node.h"

namespace flt::exp {

// A w:-prefixed attribute.
inline void SetW(CXmlNode& node, vocab::Attribute attribute, std::u16string_view value) {
    node.SetAttributeNs(attribute, vocab::Namespace::w, value);
}
inline void SetW(CXmlNode& node, vocab::Attribute attribute, int32_t value) {
    node.SetAttributeNsInt(attribute, vocab::Namespace::w, value);
}

// A child element with one w:val.
CXmlNode& AddValElement(CXmlNode& parent, vocab::Element element, std::u16string_view value);
CXmlNode& AddValElement(CXmlNode& parent, vocab::Element element, int32_t value);
// An on/off element: bare when on, w:val "off" when off.
void AddToggle(CXmlNode& parent, vocab::Element element, bool on);

// True for the four values by which the host means "automatic" or "none".
bool IsAutomaticColor(uint32_t color);

// "auto" for an automatic colour, else six upper-case hexadecimal digits red, green, blue of a
// colour stored 0x00BBGGRR.
std::u16string FormatColor(uint32_t color);

// A border spacing in points from twips, rounded, at most 31.
uint32_t BorderPoints(uint32_t twips);

// w:shd with pattern "clear" and the colour as fill.
void WriteShading(CXmlNode& parent, uint32_t color);

}  // namespace flt::exp
