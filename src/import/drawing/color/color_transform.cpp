#include "import/drawing/color/color_transform.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/values/integers.h"
#include "core/values/percent.h"

namespace flt::ooxml {
namespace {

using vocab::Element;
using C = ColorComponent;
using O = TransformOperation;
using V = TransformValue;

constexpr int64_t FULL = FIXED_PERCENT_MAX;  // 100 %, and the scale of every percentage
constexpr int64_t NO_LIMIT = std::numeric_limits<int32_t>::max();
constexpr int64_t NO_FLOOR = std::numeric_limits<int32_t>::min();
constexpr int64_t LAST_ANGLE = FIXED_ANGLE_MAX - 1;
constexpr int64_t CHANNEL_MAX = 255;
constexpr uint32_t CHANNEL_COUNT = 3;
constexpr double WHOLE = static_cast<double>(FULL);
constexpr double TURN = static_cast<double>(FIXED_ANGLE_MAX);  // a hue angle of 360 degrees

// One row per transform, sorted by element.
constexpr auto RULES = std::to_array<CColorTransformRule>({
    {Element::alpha, V::positiveFixedPercentage, 0, FULL, C::alpha, O::set},
    {Element::alphaMod, V::positivePercentage, 0, NO_LIMIT, C::alpha, O::modulate},
    {Element::alphaOff, V::fixedPercentage, -FULL, FULL, C::alpha, O::offset},
    {Element::blue, V::percentage, 0, FULL, C::blue, O::set},
    {Element::blueMod, V::percentage, 0, NO_LIMIT, C::blue, O::modulate},
    {Element::blueOff, V::percentage, NO_FLOOR, NO_LIMIT, C::blue, O::offset},
    {Element::comp, V::none, 0, 0, C::wholeColor, O::complement},
    {Element::gray, V::none, 0, 0, C::wholeColor, O::grayscale},
    {Element::green, V::percentage, 0, FULL, C::green, O::set},
    {Element::greenMod, V::percentage, 0, NO_LIMIT, C::green, O::modulate},
    {Element::greenOff, V::percentage, NO_FLOOR, NO_LIMIT, C::green, O::offset},
    {Element::hue, V::positiveFixedAngle, 0, LAST_ANGLE, C::hue, O::set},
    {Element::hueMod, V::positivePercentage, 0, NO_LIMIT, C::hue, O::modulate},
    {Element::hueOff, V::integer, NO_FLOOR, NO_LIMIT, C::hue, O::offset},
    {Element::inv, V::none, 0, 0, C::wholeColor, O::invert},
    {Element::lum, V::percentage, 0, FULL, C::luminance, O::set},
    {Element::lumMod, V::percentage, NO_FLOOR, NO_LIMIT, C::luminance, O::modulate},
    {Element::lumOff, V::percentage, NO_FLOOR, NO_LIMIT, C::luminance, O::offset},
    {Element::red, V::percentage, 0, FULL, C::red, O::set},
    {Element::redMod, V::percentage, 0, NO_LIMIT, C::red, O::modulate},
    {Element::redOff, V::percentage, NO_FLOOR, NO_LIMIT, C::red, O::offset},
    {Element::sat, V::percentage, 0, FULL, C::saturation, O::set},
    {Element::satMod, V::percentage, NO_FLOOR, NO_LIMIT, C::saturation, O::modulate},
    {Element::satOff, V::percentage, NO_FLOOR, NO_LIMIT, C::saturation, O::offset},
    {Element::shade, V::positiveFixedPercentage, 0, FULL, C::luminance, O::shade},
    {Element::tint, V::positiveFixedPercentage, 0, FULL, C::luminance, O::tint},
});

constexpr bool ByElement(const CColorTransformRule& a, const CColorTransformRule& b) { return a.element < b.element; }
static_assert(std::ranges::is_sorted(RULES, ByElement));

std::optional<int32_t> ParseValue(TransformValue kind, std::u16string_view text) {
    constexpr PercentForm FORM = PercentForm::numberOrPercent;
    switch (kind) {
    case V::none: return 0;
    case V::percentage: return ParsePercentage(text, FORM);
    case V::positivePercentage: return ParsePositivePercentage(text, FORM);
    case V::positiveFixedPercentage: return ParsePositiveFixedPercentage(text, FORM);
    case V::fixedPercentage: return ParseFixedPercentage(text, FORM);
    case V::positiveFixedAngle: return ParsePositiveFixedAngle(text);
    case V::integer: return ParseInt32(text);
    }
    return std::nullopt;
}

// Unset alpha counts as opaque.
int64_t BaseAlpha(const CSolidColorFillProperties& record) {
    return std::min<int64_t>(record.Alpha().value_or(ALPHA_OPAQUE), FULL);
}

void ApplyToAlpha(CSolidColorFillProperties& record, TransformOperation operation, int64_t v) {
    int64_t alpha = v;
    if (operation == O::modulate) alpha = MulDiv64(BaseAlpha(record), v, FULL);
    if (operation == O::offset) alpha = BaseAlpha(record) + v;
    record.SetAlpha(static_cast<int32_t>(std::clamp<int64_t>(alpha, 0, FULL)));
}

void ApplyToChannel(CSolidColorFillProperties& record, RgbChannel channel, TransformOperation operation, int64_t v) {
    switch (operation) {
    case O::set:
        record.SetRgb(channel, static_cast<uint32_t>(std::min(MulDiv64(CHANNEL_MAX, v, FULL), CHANNEL_MAX)));
        break;
    case O::modulate: {
        const int64_t scaled = MulDiv64(record.RgbValue(channel), v, FULL);
        record.SetRgb(channel, static_cast<uint32_t>(std::clamp<int64_t>(scaled, 0, CHANNEL_MAX)));
        break;
    }
    case O::offset: record.AddRgb(channel, MulDiv64(CHANNEL_MAX, v, FULL)); break;
    default: return;
    }
    record.SyncHslFromRgb();
}

void ApplyToHsl(CSolidColorFillProperties& record, HslPart part, TransformOperation operation, int64_t v) {
    const double scale = part == HslPart::hue ? TURN : WHOLE;
    const double fraction = static_cast<double>(v) / WHOLE;
    switch (operation) {
    case O::set: record.SetHsl(part, static_cast<double>(v) / scale); break;
    case O::modulate:
    case O::shade: record.ScaleHsl(part, fraction); break;
    case O::offset: record.AddHsl(part, static_cast<double>(v) / scale); break;
    case O::tint: record.SetHsl(part, record.HslValue(part) * fraction + (1 - fraction)); break;
    default: return;
    }
    record.SyncRgbFromHsl();
}

constexpr std::array<RgbChannel, CHANNEL_COUNT> ALL_CHANNELS = {RgbChannel::red, RgbChannel::green, RgbChannel::blue};

bool IsGrey(const CSolidColorFillProperties& record) {
    const uint32_t red = record.RgbValue(RgbChannel::red);
    return record.RgbValue(RgbChannel::green) == red && record.RgbValue(RgbChannel::blue) == red;
}

void ApplyToWholeColor(CSolidColorFillProperties& record, TransformOperation operation) {
    if (!record.HasColor()) return;
    if (operation != O::invert && IsGrey(record)) return;
    uint32_t largest = 0;
    uint32_t sum = 0;
    for (RgbChannel channel : ALL_CHANNELS) {
        largest = std::max(largest, record.RgbValue(channel));
        sum += record.RgbValue(channel);
    }
    for (RgbChannel channel : ALL_CHANNELS) {
        const uint32_t c = record.RgbValue(channel);
        if (operation == O::complement) record.SetRgb(channel, largest - c);
        if (operation == O::grayscale) record.SetRgb(channel, sum / CHANNEL_COUNT);
        if (operation == O::invert) record.SetRgb(channel, static_cast<uint32_t>(CHANNEL_MAX) - c);
    }
    record.SyncHslFromRgb();
}

}  // namespace

const CColorTransformRule* FindColorTransformRule(Element element) {
    const auto found = std::ranges::lower_bound(RULES, element, {}, &CColorTransformRule::element);
    return found != RULES.end() && found->element == element ? &*found : nullptr;
}

std::optional<int32_t> ParseColorTransformValue(const CColorTransformRule& rule, std::u16string_view text) {
    const std::optional<int32_t> value = ParseValue(rule.value, text);
    if (!value || *value < rule.min || *value > rule.max) return std::nullopt;
    return value;
}

void ApplyColorTransform(CSolidColorFillProperties& record, const CColorTransform& transform) {
    const CColorTransformRule* rule = FindColorTransformRule(transform.element);
    if (rule == nullptr) return;
    const int64_t v = transform.value;
    switch (rule->component) {
    case C::alpha: ApplyToAlpha(record, rule->operation, v); break;
    case C::red: ApplyToChannel(record, RgbChannel::red, rule->operation, v); break;
    case C::green: ApplyToChannel(record, RgbChannel::green, rule->operation, v); break;
    case C::blue: ApplyToChannel(record, RgbChannel::blue, rule->operation, v); break;
    case C::hue: ApplyToHsl(record, HslPart::hue, rule->operation, v); break;
    case C::saturation: ApplyToHsl(record, HslPart::saturation, rule->operation, v); break;
    case C::luminance: ApplyToHsl(record, HslPart::luminance, rule->operation, v); break;
    case C::wholeColor: ApplyToWholeColor(record, rule->operation); break;
    }
}

void ApplyColorTransforms(CSolidColorFillProperties& record, std::span<const CColorTransform> transforms) {
    for (const CColorTransform& transform : transforms) ApplyColorTransform(record, transform);
}

void ResolvePlaceholderColor(const CSolidColorFillProperties& reference, CSolidColorFillProperties& target,
                             std::vector<CColorTransform> transforms) {
    if (target.kind == Element::schemeClr && target.written.scheme == vocab::SchemeColor::phClr) {
        target = reference;
        ApplyColorTransforms(target, transforms);
    }
    target.transforms.clear();
}

}  // namespace flt::ooxml
