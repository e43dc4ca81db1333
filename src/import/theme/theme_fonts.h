// What the theme asks of the font table. The theme's faces become entries of the font table,
// and the runs that name a theme font refer to those entries by index.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/vocab/vocabulary.h"

namespace flt::imp {

// The face a theme font gets when its typeface is empty.
inline constexpr std::u16string_view THEME_FALLBACK_FACE = u"Times New Roman";

// A face of the theme's font scheme (a:latin, a:cs or a:ea of a:majorFont or a:minorFont).
struct CThemeFontFace {
    vocab::Element script = vocab::Element::unknown;  // latin, cs or ea
    std::u16string_view face;                         // as written, never empty; the table cuts it
    uint8_t charset = 0;                              // 0 unless the theme gives one
    uint8_t pitchFamily = 0;
};

class IThemeFontTable {
public:
    // The entry that stands for "no particular face".
    virtual int32_t DefaultFontIndex() const = 0;
    // The 0-based index of the entry with this face and charset, adding one when there is none.
    virtual int32_t FindOrAddThemeFont(const CThemeFontFace& font) = 0;

protected:
    ~IThemeFontTable() = default;
};

}  // namespace flt::imp
