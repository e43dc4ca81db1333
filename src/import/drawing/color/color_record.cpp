#include "import/drawing/color/color_record.h"

#include <algorithm>
#include <cmath>

namespace flt::ooxml {
namespace {

constexpr uint32_t CHANNEL_MAX = 255;
constexpr unsigned BITS_PER_CHANNEL = 8;
constexpr uint32_t CHANNEL_MASK = 0xFF;
constexpr uint32_t RGB_MASK = 0x00FFFFFF;  // without the byte that marks no colour

unsigned ShiftOf(RgbChannel channel) { return static_cast<unsigned>(channel) * BITS_PER_CHANNEL; }

// HslColor or const HslColor.
template <class Hsl>
auto& PartOf(Hsl& hsl, HslPart part) {
    switch (part) {
    case HslPart::hue: return hsl.hue;
    case HslPart::saturation: return hsl.saturation;
    case HslPart::luminance: break;
    }
    return hsl.lightness;
}

}  // namespace

void CSolidColorFillProperties::SetColor(Colorref color) {
    m_color = color;
    SyncHslFromRgb();
}

void CSolidColorFillProperties::SetHslColor(const HslColor& hsl) {
    m_hsl = hsl;
    m_color = HslToRgb(m_hsl);
}

void CSolidColorFillProperties::SyncHslFromRgb() { m_hsl = HasColor() ? RgbToHsl(m_color) : HslColor{}; }

void CSolidColorFillProperties::SyncRgbFromHsl() {
    if (HasColor()) m_color = HslToRgb(m_hsl);
}

uint32_t CSolidColorFillProperties::RgbValue(RgbChannel channel) const {
    return m_color >> ShiftOf(channel) & CHANNEL_MASK;
}

void CSolidColorFillProperties::SetRgb(RgbChannel channel, uint32_t value) {
    const unsigned shift = ShiftOf(channel);
    const uint32_t others = m_color & RGB_MASK & ~(CHANNEL_MASK << shift);
    m_color = others | std::min(value, CHANNEL_MAX) << shift;
}

void CSolidColorFillProperties::AddRgb(RgbChannel channel, int64_t delta) {
    const int64_t sum = static_cast<int64_t>(RgbValue(channel)) + delta;
    SetRgb(channel, static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, CHANNEL_MAX)));
}

double CSolidColorFillProperties::HslValue(HslPart part) const { return PartOf(m_hsl, part); }

void CSolidColorFillProperties::SetHsl(HslPart part, double x) {
    // A hue is an angle: an offset past 360 degrees comes round again.
    PartOf(m_hsl, part) = part == HslPart::hue ? x - std::floor(x) : std::clamp(x, 0.0, 1.0);
}

void CSolidColorFillProperties::SetDefaults(Colorref color, std::optional<int32_t> alpha) {
    if (!HasColor()) SetColor(color);
    if (!m_alpha) m_alpha = alpha;
}

}  // namespace flt::ooxml
