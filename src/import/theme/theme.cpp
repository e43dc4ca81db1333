#include "import/theme/theme.h"

#include <algorithm>

#include "core/error.h"
#include "core/values/colors.h"
#include "platform/display.h"

namespace flt::imp {
namespace {

using vocab::SchemeColor;
using vocab::ThemeColor;

constexpr double SHADE_SCALE = 255.0;  // a shade or tint of FF leaves the colour as it is
constexpr Colorref BLACK = 0;

// The two vocabularies list the seventeen slots in one order.
constexpr bool SameSlot(ThemeColor color, SchemeColor slot) {
    return static_cast<int>(color) == static_cast<int>(slot);
}
static_assert(vocab::ValueList<ThemeColor>::COUNT == ooxml::SCHEME_COLOR_COUNT);
static_assert(SameSlot(ThemeColor::accent1, SchemeColor::accent1) &&
              SameSlot(ThemeColor::accent6, SchemeColor::accent6));
static_assert(SameSlot(ThemeColor::background1, SchemeColor::bg1) &&
              SameSlot(ThemeColor::background2, SchemeColor::bg2));
static_assert(SameSlot(ThemeColor::dark1, SchemeColor::dk1) && SameSlot(ThemeColor::dark2, SchemeColor::dk2));
static_assert(SameSlot(ThemeColor::followedHyperlink, SchemeColor::folHlink));
static_assert(SameSlot(ThemeColor::hyperlink, SchemeColor::hlink));
static_assert(SameSlot(ThemeColor::light1, SchemeColor::lt1) && SameSlot(ThemeColor::light2, SchemeColor::lt2));
static_assert(SameSlot(ThemeColor::none, SchemeColor::phClr));
static_assert(SameSlot(ThemeColor::text1, SchemeColor::tx1) && SameSlot(ThemeColor::text2, SchemeColor::tx2));

// By vocab::ColorSchemeIndex.
constexpr SchemeColor MAPPING_SOURCES[] = {
    SchemeColor::accent1,  SchemeColor::accent2, SchemeColor::accent3, SchemeColor::accent4,
    SchemeColor::accent5,  SchemeColor::accent6, SchemeColor::dk1,     SchemeColor::dk2,
    SchemeColor::folHlink, SchemeColor::hlink,   SchemeColor::lt1,     SchemeColor::lt2,
};
static_assert(std::size(MAPPING_SOURCES) == vocab::ValueList<vocab::ColorSchemeIndex>::COUNT);

template <class E>
size_t IndexOf(E value, size_t count) {
    const auto index = static_cast<int>(value);
    if (index < 0 || static_cast<size_t>(index) >= count) err::ThrowError(err::ERR_GENERIC);
    return static_cast<size_t>(index);
}

double ShadedLuminance(double luminance, const CThemeColorRef& ref) {
    if (ref.tint) {
        const double tint = *ref.tint / SHADE_SCALE;
        return luminance * tint + (1 - tint);
    }
    return luminance * (*ref.shade / SHADE_SCALE);
}

}  // namespace

SchemeColor SchemeColorOf(ThemeColor color) {
    return color == ThemeColor::unknown ? SchemeColor::unknown : static_cast<SchemeColor>(color);
}

SchemeColor SchemeColorOf(vocab::ColorSchemeIndex index) {
    if (index == vocab::ColorSchemeIndex::unknown) return SchemeColor::unknown;
    return MAPPING_SOURCES[IndexOf(index, std::size(MAPPING_SOURCES))];
}

ooxml::CSolidColorFillProperties& CTheme::Color(SchemeColor slot) { return colors[IndexOf(slot, colors.size())]; }

const ooxml::CSolidColorFillProperties& CTheme::Color(SchemeColor slot) const {
    return colors[IndexOf(slot, colors.size())];
}

void CTheme::CopyColorSlot(SchemeColor target, SchemeColor source) { Color(target) = Color(source); }

Colorref CTheme::ResolveThemeColor(const CThemeColorRef& ref) const {
    const SchemeColor slot = SchemeColorOf(ref.color);
    if (slot == SchemeColor::unknown || slot == SchemeColor::phClr) return vocab::COLOR_AUTO;
    const ooxml::CSolidColorFillProperties& record = Color(slot);
    if (!record.HasColor() || (!ref.shade && !ref.tint)) return record.Color();
    HslColor hsl = record.Hsl();
    hsl.lightness = std::clamp(ShadedLuminance(hsl.lightness, ref), 0.0, 1.0);
    return HslToRgb(hsl);
}

int32_t CTheme::FontIndex(vocab::Theme slot) const { return fonts[IndexOf(slot, fonts.size())]; }

void CTheme::SetFontIndex(vocab::Theme slot, int32_t index) { fonts[IndexOf(slot, fonts.size())] = index; }

Colorref CTheme::SystemWindowTextColor() {
    return platform::SystemColor(SystemColorIndex(vocab::SystemColor::windowText)).value_or(BLACK);
}

}  // namespace flt::imp
