// The colour transforms of DrawingML (a:lumMod, a:tint, a:alpha, ...): how each one's value is
// read and what it does to a colour record.
//
// Alpha transforms change the alpha; channel transforms work on RGB; hue, saturation,
// luminance, shade and tint on HSL. The other space is synced after each transform, so a list
// applies in document order with each step seeing the one before.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "import/drawing/color/color_record.h"

namespace flt::ooxml {

// How a transform's val is read.
enum class TransformValue : uint8_t {
    none,  // comp, gray, inv take no value
    percentage,
    positivePercentage,
    positiveFixedPercentage,
    fixedPercentage,
    positiveFixedAngle,
    integer,
};

// What a transform changes.
enum class ColorComponent : uint8_t { alpha, red, green, blue, hue, saturation, luminance, wholeColor };

enum class TransformOperation : uint8_t { set, modulate, offset, shade, tint, complement, grayscale, invert };

struct CColorTransformRule {
    vocab::Element element;
    TransformValue value;
    int64_t min;  // the accepted range of the value
    int64_t max;
    ColorComponent component;
    TransformOperation operation;
};

// The rule of a transform element; null for a child that is no transform (a:gamma and the
// like are not applied either).
const CColorTransformRule* FindColorTransformRule(vocab::Element element);

// The value of a transform's val: nullopt when it does not parse or lies out of range.
std::optional<int32_t> ParseColorTransformValue(const CColorTransformRule& rule, std::u16string_view text);

// Applies one transform; an element that FindColorTransformRule does not know changes nothing.
void ApplyColorTransform(CSolidColorFillProperties& record, const CColorTransform& transform);
void ApplyColorTransforms(CSolidColorFillProperties& record, std::span<const CColorTransform> transforms);

// A colour of a theme style that names the placeholder colour (a:schemeClr phClr) becomes the
// reference colour given where the style is used, with the transforms the theme had for it.
// Whatever the target was, its transform list is emptied.
void ResolvePlaceholderColor(const CSolidColorFillProperties& reference, CSolidColorFillProperties& target,
                             std::vector<CColorTransform> transforms);

}  // namespace flt::ooxml
