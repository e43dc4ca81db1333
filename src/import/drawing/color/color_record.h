// The DrawingML colour record: one colour as it was written (its element, its raw values and its
// transforms) beside the colour it gives, kept both as RGB and as hue, saturation and luminance
// so that each transform can work in the space it is defined in.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/values/colors.h"
#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"

namespace flt::ooxml {

using vocab::COLOR_AUTO;
using vocab::Colorref;

inline constexpr int32_t ALPHA_OPAQUE = 100000;  // alpha per 100000

// A transform child of a colour element, applied and kept in document order.
struct CColorTransform {
    vocab::Element element = vocab::Element::unknown;  // alpha, lumMod, tint, ...
    int32_t value = 0;                                 // 0 for comp, gray and inv
    friend bool operator==(const CColorTransform&, const CColorTransform&) = default;
};

// The values of the colour element as written; only those of its kind are meaningful.
struct CWrittenColor {
    int32_t scRgbRed = 0;  // per 100000, linear
    int32_t scRgbGreen = 0;
    int32_t scRgbBlue = 0;
    Colorref srgb = COLOR_AUTO;
    int32_t hslHue = 0;         // 60000ths of a degree
    int32_t hslSaturation = 0;  // per 100000
    int32_t hslLuminance = 0;
    Colorref system = COLOR_AUTO;  // as the platform resolved it
    vocab::SchemeColor scheme = vocab::SchemeColor::unknown;
    Colorref preset = COLOR_AUTO;
    friend bool operator==(const CWrittenColor&, const CWrittenColor&) = default;
};

enum class RgbChannel : uint8_t { red, green, blue };
enum class HslPart : uint8_t { hue, saturation, luminance };

class CSolidColorFillProperties {
public:
    // The colour element read: hslClr, prstClr, schemeClr, scrgbClr, srgbClr or sysClr;
    // unknown when none was.
    vocab::Element kind = vocab::Element::unknown;
    CWrittenColor written;
    std::vector<CColorTransform> transforms;

    // COLOR_AUTO when the record holds no colour.
    Colorref Color() const { return m_color; }
    bool HasColor() const { return m_color != COLOR_AUTO; }
    const HslColor& Hsl() const { return m_hsl; }
    // Per 100000; not given means opaque to the users of the colour.
    std::optional<int32_t> Alpha() const { return m_alpha; }
    void SetAlpha(std::optional<int32_t> alpha) { m_alpha = alpha; }

    // The colour, with its hue, saturation and luminance.
    void SetColor(Colorref color);
    // The colour that hue, saturation and luminance give, a colour also when it is black.
    void SetHslColor(const HslColor& hsl);
    void SyncHslFromRgb();
    // The colour from the current hue, saturation and luminance. A record without colour stays
    // without one, and black stays black.
    void SyncRgbFromHsl();

    // A channel of 0..255 (larger values give 255); the record then holds a colour. HSL is left
    // to the caller, which syncs once after its changes.
    uint32_t RgbValue(RgbChannel channel) const;
    void SetRgb(RgbChannel channel, uint32_t value);
    void AddRgb(RgbChannel channel, int64_t delta);  // held to 0..255

    // Parts of 0..1; a hue goes round the circle, the others are held to the range.
    double HslValue(HslPart part) const;
    void SetHsl(HslPart part, double x);
    void AddHsl(HslPart part, double x) { SetHsl(part, HslValue(part) + x); }
    void ScaleHsl(HslPart part, double x) { SetHsl(part, HslValue(part) * x); }

    // Fills what is unset: no colour takes `color`, no alpha takes `alpha`.
    void SetDefaults(Colorref color, std::optional<int32_t> alpha);

private:
    HslColor m_hsl;
    Colorref m_color = COLOR_AUTO;
    std::optional<int32_t> m_alpha;
};

// Gives the record its construction values; every colour record starts so.
inline void ResetColorRecord(CSolidColorFillProperties& record) { record = CSolidColorFillProperties{}; }

// The colour slots that a:schemeClr names, in the order of the scheme colour names (accent1 ..
// tx2); the theme fills them.
inline constexpr size_t SCHEME_COLOR_COUNT = vocab::ValueList<vocab::SchemeColor>::COUNT;
using CSchemeColors = std::array<CSolidColorFillProperties, SCHEME_COLOR_COUNT>;

}  // namespace flt::ooxml
