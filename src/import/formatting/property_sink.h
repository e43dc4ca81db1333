// What the property readers hand on.
//
// A property element is read once, into words: a simple property is its element and one value;
// a group (w:ind, w:color, a border side) is its element, then (attribute, value) pairs, then its
// end; a nested group (w:pBdr, w:tabs) holds groups. These are the words of a recorded property
// list. A sink either applies them to a record at once, as a story's direct properties are, or
// keeps them for a style and applies them later, so one reader serves both.
#pragma once

#include <cstdint>

#include "core/vocab/vocabulary.h"

namespace flt::imp {

class IPropertySink {
public:
    virtual void SetProperty(vocab::Element property, int32_t value) = 0;
    virtual void BeginGroup(vocab::Element group) = 0;
    virtual void SetGroupValue(vocab::Attribute name, int32_t value) = 0;
    virtual void EndGroup() = 0;

protected:
    ~IPropertySink() = default;
};

// The value of an on/off property, as the sinks receive it.
inline constexpr int32_t PROPERTY_ON = 1;
inline constexpr int32_t PROPERTY_OFF = 0;
// The value of an enumeration whose name is outside its list.
inline constexpr int32_t PROPERTY_UNKNOWN = -1;

}  // namespace flt::imp
