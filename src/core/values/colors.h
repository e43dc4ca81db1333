// Colours of attribute values: hexadecimal, named (highlight, preset, system) and VML, and the
// hue-saturation-lightness model that DrawingML's colour transforms work in.
//
// Colours are the host's: 0x00BBGGRR, with COLOR_AUTO for automatic or not set.
#pragma once

#include <optional>
#include <string_view>

#include "core/vocab/value_lists.h"

namespace flt {

using vocab::COLOR_AUTO;
using vocab::Colorref;

// ST_HexColorRGB: an optional '#', then RRGGBB, or the short form RGB when fewer than six
// units remain; units after the colour are ignored.
std::optional<Colorref> ParseHexColor(std::u16string_view text);
// ST_HexColor: "auto" is COLOR_AUTO, else as ParseHexColor.
std::optional<Colorref> ParseHexColorOrAuto(std::u16string_view text);
// ST_HighlightColor; "none" is COLOR_AUTO.
std::optional<Colorref> ParseHighlightColor(std::u16string_view text);
// ST_PresetColorVal.
std::optional<Colorref> ParsePresetColor(std::u16string_view text);
// The preset colour of a name only when it is one of the sixteen basic colours that VML knows
// (aqua, black, blue, ..., yellow); PresetColor::unknown otherwise.
vocab::PresetColor FindBasicColorName(std::u16string_view text);
// The system colour index that a system colour name reads; -1 for PresetColor::unknown.
int SystemColorIndex(vocab::SystemColor color);
// ST_SystemColorVal: the colour the system gives that name.
std::optional<Colorref> ParseSystemColor(std::u16string_view text);
// A VML colour: "#RRGGBB" or "#RGB", a basic colour name or a system colour name; a "[n]"
// suffix (a palette hint) is dropped.
std::optional<Colorref> ParseVmlColor(std::u16string_view text);

// Each part from 0 to 1; hue in turns.
struct HslColor {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

HslColor RgbToHsl(Colorref color);
// One channel from the two levels p and q of a lightness at hue position t (in turns).
double HueToChannel(double p, double q, double t);
// Channels are truncated, so RgbToHsl and back gives each channel at most 1 lower; parts
// outside 0..1 are held to the channel range.
Colorref HslToRgb(const HslColor& color);

}  // namespace flt
