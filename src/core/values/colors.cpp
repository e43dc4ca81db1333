/*
 * Reads colour texts into Colorref values and converts between these and hue, saturation and
 * lightness. Names go through the vocab tables, hexadecimal forms through ParseHexColor, and
 * ParseVmlColor tries both and then the system colours; a text that is not recognised gives an
 * empty result. In a Colorref red is the low byte and blue the third, while hue, saturation and
 * lightness are fractions of 1.
 */
#include "core/values/colors.h"

#include <algorithm>
#include <array>

#include "core/values/integers.h"
#include "core/values/wide_string.h"
#include "platform/display.h"

namespace flt {
namespace {

using vocab::PresetColor;

constexpr size_t LONG_HEX_DIGITS = 6;
constexpr size_t SHORT_HEX_DIGITS = 3;
constexpr size_t MIN_HEX_COLOR_LENGTH = 2;
constexpr std::u16string_view AUTO = u"auto";
constexpr double CHANNEL_MAX = 255.0;
constexpr double ONE_THIRD = 1.0 / 3.0;
constexpr double ONE_SIXTH = 1.0 / 6.0;
constexpr double TWO_THIRDS = 2.0 / 3.0;
constexpr double HUE_SEXTANTS = 6.0;
constexpr double GREEN_SEXTANT = 2.0;
constexpr double BLUE_SEXTANT = 4.0;
constexpr uint32_t CHANNEL_MASK = 0xFF;
constexpr unsigned GREEN_SHIFT = 8;
constexpr unsigned BLUE_SHIFT = 16;

constexpr std::array BASIC_COLORS = {
    PresetColor::aqua,   PresetColor::black, PresetColor::blue,   PresetColor::fuchsia,
    PresetColor::gray,   PresetColor::green, PresetColor::lime,   PresetColor::maroon,
    PresetColor::navy,   PresetColor::olive, PresetColor::purple, PresetColor::red,
    PresetColor::silver, PresetColor::teal,  PresetColor::white,  PresetColor::yellow,
};

template <vocab::ValueEnum E>
std::optional<Colorref> ListedColor(std::u16string_view text) {
    const E value = vocab::FindValue<E>(text);
    if (value == E::unknown) return std::nullopt;
    return vocab::RowOf(value).color;
}

struct Channels {
    double red;
    double green;
    double blue;
};

Channels ChannelsOf(Colorref color) {
    return {static_cast<double>(color & CHANNEL_MASK), static_cast<double>(color >> GREEN_SHIFT & CHANNEL_MASK),
            static_cast<double>(color >> BLUE_SHIFT & CHANNEL_MASK)};
}

Colorref FromChannels(uint32_t red, uint32_t green, uint32_t blue) {
    return blue << BLUE_SHIFT | green << GREEN_SHIFT | red;
}

// Truncates rather than rounds: 0.5 gives 127.5 and so 127. The bounds come before the cast
// because converting a double that uint32_t cannot hold is undefined.
uint32_t ChannelByte(double level) {
    const double scaled = level * CHANNEL_MAX;
    if (!(scaled > 0)) return 0;  // NaN too
    return static_cast<uint32_t>(std::min(scaled, CHANNEL_MAX));
}

// The delta is in the units of the channels and must not be zero. Reds that lean to blue come out
// negative and wrap: 255, 0, 128 gives -128 / 255 / 6 = -0.084, so 0.916.
double HueOf(const Channels& c, double largest, double delta) {
    double sextant = 0;
    if (c.red == largest) {
        sextant = (c.green - c.blue) / delta;
    } else if (c.green == largest) {
        sextant = (c.blue - c.red) / delta + GREEN_SEXTANT;
    } else {
        sextant = (c.red - c.green) / delta + BLUE_SEXTANT;
    }
    const double hue = sextant / HUE_SEXTANTS;
    return hue < 0 ? hue + 1 : hue;
}

}  // namespace

std::optional<Colorref> ParseHexColor(std::u16string_view text) {
    if (text.size() < MIN_HEX_COLOR_LENGTH) return std::nullopt;
    if (text.front() == u'#') text.remove_prefix(1);
    const std::optional<uint32_t> rgb = text.size() >= LONG_HEX_DIGITS ? ParseHexDigits(text, LONG_HEX_DIGITS)
                                                                       : ParseShortHexDigits(text, SHORT_HEX_DIGITS);
    if (!rgb) return std::nullopt;
    return vocab::Rgb(*rgb);
}

std::optional<Colorref> ParseHexColorOrAuto(std::u16string_view text) {
    if (text == AUTO) return COLOR_AUTO;
    return ParseHexColor(text);
}

std::optional<Colorref> ParseHighlightColor(std::u16string_view text) {
    return ListedColor<vocab::HighlightColor>(text);
}

std::optional<Colorref> ParsePresetColor(std::u16string_view text) { return ListedColor<PresetColor>(text); }

// A preset outside the sixteen basic names counts as unknown here, so ParseVmlColor goes on to the
// system colours with it.
PresetColor FindBasicColorName(std::u16string_view text) {
    const PresetColor color = vocab::FindValue<PresetColor>(text);
    return std::ranges::find(BASIC_COLORS, color) != BASIC_COLORS.end() ? color : PresetColor::unknown;
}

int SystemColorIndex(vocab::SystemColor color) {
    if (color == vocab::SystemColor::unknown) return vocab::NOT_FOUND;
    return vocab::RowOf(color).index;
}

std::optional<Colorref> ParseSystemColor(std::u16string_view text) {
    const int index = SystemColorIndex(vocab::FindValue<vocab::SystemColor>(text));
    if (index == vocab::NOT_FOUND) return std::nullopt;
    return platform::SystemColor(index);
}

std::optional<Colorref> ParseVmlColor(std::u16string_view text) {
    // A bracketed part is cut off with the spaces before it: "red [10]" is read as red, and a text
    // that starts with the bracket is refused.
    if (const size_t hint = text.find(u'['); hint != std::u16string_view::npos) {
        text = TrimSpaces(text.substr(0, hint));
        if (text.empty()) return std::nullopt;
    }
    if (!text.empty() && text.front() == u'#') return ParseHexColor(text);
    const PresetColor basic = FindBasicColorName(text);
    if (basic != PresetColor::unknown) return vocab::RowOf(basic).color;
    return ParseSystemColor(text);
}

HslColor RgbToHsl(Colorref color) {
    const Channels c = ChannelsOf(color);
    const double largest = std::max({c.red, c.green, c.blue});
    const double smallest = std::min({c.red, c.green, c.blue});
    const double sum = (largest + smallest) / CHANNEL_MAX;
    HslColor hsl;
    hsl.lightness = sum / 2;
    // Grey has no hue, and going on would divide by a zero difference in HueOf.
    if (largest == smallest) return hsl;
    const double delta = (largest - smallest) / CHANNEL_MAX;
    // The divisor is the widest spread that this lightness allows: 255, 128, 128 has sum 1.502 and
    // delta 0.498, and 0.498 / (2 - 1.502) is full saturation.
    hsl.saturation = delta / (hsl.lightness > 0.5 ? 2 - sum : sum);
    hsl.hue = HueOf(c, largest, largest - smallest);
    return hsl;
}

// Follows one channel round the hue circle: up from p to q in the first sixth, level until one
// half, down to p at two thirds, then level. Wrapping once is enough for a hue of 0 to 1, which
// HslToRgb shifts by a third at most.
double HueToChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < ONE_SIXTH) return p + (q - p) * HUE_SEXTANTS * t;
    if (t < 0.5) return q;
    if (t < TWO_THIRDS) return p + (q - p) * (TWO_THIRDS - t) * HUE_SEXTANTS;
    return p;
}

Colorref HslToRgb(const HslColor& color) {
    const double l = color.lightness;
    const double s = color.saturation;
    if (s == 0) {
        const uint32_t grey = ChannelByte(l);
        return FromChannels(grey, grey, grey);
    }
    // q is the highest channel level and p the lowest, with the lightness halfway. Hue 0,
    // saturation 1 and lightness 0.5 give q = 1 and p = 0: red is read at one third and gets q,
    // green at 0 and blue at two thirds get p.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return FromChannels(ChannelByte(HueToChannel(p, q, color.hue + ONE_THIRD)),
                        ChannelByte(HueToChannel(p, q, color.hue)),
                        ChannelByte(HueToChannel(p, q, color.hue - ONE_THIRD)));
}

}  // namespace flt
