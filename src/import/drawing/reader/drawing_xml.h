// What every DrawingML reader asks of the engine: the current element when it is one of
// DrawingML's main vocabulary, and the element's own attributes, in either form of the namespace.
#pragma once

#include <optional>
#include <string_view>

#include "core/values/on_off.h"
#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"
#include "core/xml/reader/sax_engine.h"
#include "import/drawing/model/drawing_namespace.h"

namespace flt::imp {

// The current element when it is in DrawingML main, Strict or Transitional; else unknown.
inline vocab::Element DrawingElement(const xml::CSaxEngine& xml) {
    return ooxml::IsDrawingMainNamespace(xml.CurrentNamespace()) ? xml.CurrentElement() : vocab::Element::unknown;
}

// Advances to the next attribute in the element's own namespace (unprefixed ones included);
// attributes of other namespaces belong to other readers.
inline bool NextOwnAttribute(xml::CSaxEngine& xml) {
    while (xml.NextAttribute()) {
        if (xml.Attributes().AttributeNamespace() == xml.CurrentNamespace()) return true;
    }
    return false;
}

// xsd:boolean where a value that does not parse counts as `unparsable`.
inline bool BooleanOr(std::u16string_view text, bool unparsable) { return ParseXsdBoolean(text).value_or(unparsable); }

// Assigns a parsed value when there is one; keeps the target otherwise.
template <class T, class U>
void AssignParsed(T& target, const std::optional<U>& parsed) {
    if (parsed) target = *parsed;
}

// A value of list E; a text outside the list keeps the target.
template <vocab::ValueEnum E>
void ReadEnum(std::u16string_view text, E& target) {
    const E value = vocab::FindValue<E>(text);
    if (value != E::unknown) target = value;
}

}  // namespace flt::imp
