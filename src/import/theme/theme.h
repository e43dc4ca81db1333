// The document's theme: its colour scheme, the fonts of its font scheme as font table entries,
// and the fill and line styles of its format scheme.
//
// The seventeen colour slots are numbered as the DrawingML scheme colour names (accent1 .. tx2),
// and WordprocessingML theme colours (accent1 .. text2) name the same slots. Without a theme
// part every slot stays without colour, so every theme colour resolves to COLOR_AUTO and the
// callers use their explicit colours.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/vocab/value_lists.h"
#include "import/drawing/color/color_record.h"
#include "import/drawing/model/fill.h"
#include "import/drawing/model/line.h"

namespace flt::imp {

using vocab::Colorref;

inline constexpr size_t THEME_FONT_SLOT_COUNT = vocab::ValueList<vocab::Theme>::COUNT;

// A theme colour as WordprocessingML writes it: w:themeColor with w:themeShade and
// w:themeTint, each two hexadecimal digits.
struct CThemeColorRef {
    vocab::ThemeColor color = vocab::ThemeColor::unknown;
    std::optional<uint8_t> shade;
    std::optional<uint8_t> tint;
};

// The slot of a WordprocessingML theme colour (none is the placeholder slot, never filled).
vocab::SchemeColor SchemeColorOf(vocab::ThemeColor color);
// The slot that a colour mapping value (w:clrSchemeMapping) takes its colour from.
vocab::SchemeColor SchemeColorOf(vocab::ColorSchemeIndex index);

struct CTheme {
    ooxml::CSchemeColors colors;
    std::array<int32_t, THEME_FONT_SLOT_COUNT> fonts{};  // font table indexes, by vocab::Theme
    // The format scheme's styles; a shape's style index n (from 1) is element n - 1.
    std::vector<std::shared_ptr<ooxml::CFillProperties>> fillStyles;
    std::vector<std::shared_ptr<ooxml::CFillProperties>> backgroundFillStyles;
    std::vector<std::shared_ptr<ooxml::CLineProperties>> lineStyles;
    // Given to shape colours that are left unset: the theme's bg1 once a theme has one, else
    // the system's window-text colour.
    Colorref defaultShapeColor = SystemWindowTextColor();

    ooxml::CSolidColorFillProperties& Color(vocab::SchemeColor slot);
    const ooxml::CSolidColorFillProperties& Color(vocab::SchemeColor slot) const;
    // The whole record of one slot over another (the settings' colour mapping).
    void CopyColorSlot(vocab::SchemeColor target, vocab::SchemeColor source);

    // The RGB of a theme colour with its shade or tint applied to the luminance (the tint wins
    // when both are given); COLOR_AUTO for none and for a slot without colour.
    Colorref ResolveThemeColor(const CThemeColorRef& ref) const;

    int32_t FontIndex(vocab::Theme slot) const;
    void SetFontIndex(vocab::Theme slot, int32_t index);

    static Colorref SystemWindowTextColor();
};

}  // namespace flt::imp
