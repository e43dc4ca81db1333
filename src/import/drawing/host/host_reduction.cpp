/*
 * Rewrites fill and line models so that they hold only what the host can show, and returns the
 * matching host values. Both entry points change the model they are given: a missing fill kind
 * becomes no fill, and any other fill ends as a solid colour through ReduceToSolid. Gradients are
 * averaged there, while the remaining kinds take the caller's default colour. Lines also get
 * defaults for dash, join, ends and width.
 */
#include "import/drawing/host/host_reduction.h"

#include <algorithm>
#include <memory>

#include "core/values/integers.h"
#include "core/values/measures.h"
#include "import/drawing/host/gradient_reduction.h"

namespace flt::imp {
namespace {

using ooxml::ALPHA_OPAQUE;
using ooxml::CSolidColorFillProperties;
using vocab::Element;

constexpr int32_t DEFAULT_MITER_LIMIT = 800000;  // per 100000 of the line width
constexpr int32_t DEFAULT_LINE_WIDTH = 9525;     // EMU, three quarters of a point

// The fill's colour replaced by the solid colour that stands for it on the host.
void MakeSolid(ooxml::CFillChoice& fill, std::shared_ptr<CSolidColorFillProperties> color) {
    fill.kind = Element::solidFill;
    fill.gradient.reset();
    fill.pattern.reset();
    fill.solid = std::move(color);
}

std::shared_ptr<CSolidColorFillProperties> ReducedGradient(ooxml::CGradientFillProperties& gradient) {
    ooxml::NormalizeGradientFill(gradient);
    auto color = std::make_shared<CSolidColorFillProperties>();
    // Normalising leaves at least two stops, so a mean always comes back here.
    if (const std::optional<CSolidColorFillProperties> mean = ooxml::ReduceFillToColor(gradient)) *color = *mean;
    return color;
}

// A fill of kind solid, gradient or other, left as a solid colour with its defaults.
CSolidColorFillProperties& ReduceToSolid(ooxml::CFillChoice& fill, vocab::Colorref defaultColor) {
    if (fill.kind == Element::gradFill && fill.gradient) {
        // The mean is computed before MakeSolid runs, which matters because MakeSolid releases the
        // gradient it is read from.
        MakeSolid(fill, ReducedGradient(*fill.gradient));
    } else if (fill.kind != Element::solidFill || !fill.solid) {
        // Pattern fills and the like, as well as a gradient or solid kind without its data, start
        // from an empty colour that SetDefaults completes.
        MakeSolid(fill, std::make_shared<CSolidColorFillProperties>());
    }
    fill.solid->SetDefaults(defaultColor, ALPHA_OPAQUE);
    return *fill.solid;
}

// Scales alpha linearly to the host's range: half of ALPHA_OPAQUE gives about half of
// HOST_OPACITY_OPAQUE. Values outside the range are clamped, negative ones to 0.
uint32_t HostOpacity(int32_t alpha) {
    if (alpha >= ALPHA_OPAQUE) return HOST_OPACITY_OPAQUE;
    return static_cast<uint32_t>(MulDiv64(HOST_OPACITY_OPAQUE, std::max(alpha, 0), ALPHA_OPAQUE));
}

void NormalizeLineEnd(ooxml::CLineEndProperties& end) {
    if (end.type == vocab::LineEndType::unknown) end.type = vocab::LineEndType::none;
    if (end.width == vocab::LineEndWidth::unknown) end.width = vocab::LineEndWidth::med;
    if (end.length == vocab::LineEndLength::unknown) end.length = vocab::LineEndLength::med;
}

// A custom dash is left alone; any other kind becomes a preset, solid if none was named. A join
// that is neither miter, round nor bevel becomes round without a miter limit.
void NormalizeDashAndJoin(ooxml::CLineProperties& line) {
    if (line.dash.kind != Element::custDash) {
        line.dash.kind = Element::prstDash;
        if (line.dash.preset == vocab::PresetLineDash::unknown) line.dash.preset = vocab::PresetLineDash::solid;
    }
    if (line.join.kind == Element::miter) {
        if (!line.join.miterLimit) line.join.miterLimit = DEFAULT_MITER_LIMIT;
    } else if (line.join.kind != Element::round && line.join.kind != Element::bevel) {
        line.join = {Element::round, std::nullopt};
    }
}

}  // namespace

CHostFill ReduceFillForHost(ooxml::CFillProperties& fill, vocab::Colorref defaultColor) {
    if (fill.kind == Element::unknown) fill.kind = Element::noFill;
    if (fill.kind == Element::noFill) return {};
    // Has to precede ReduceToSolid, which sets the kind to solidFill and so erases what this test
    // looks at.
    if (fill.kind != Element::solidFill && fill.kind != Element::gradFill) fill.blip.reset();
    const CSolidColorFillProperties& color = ReduceToSolid(fill, defaultColor);
    return {true, color.Color(), HostOpacity(color.Alpha().value_or(ALPHA_OPAQUE))};
}

CHostLine NormalizeLineForHost(ooxml::CLineProperties& line, vocab::Colorref defaultColor) {
    CHostLine host;
    if (line.fill.kind == Element::unknown) line.fill.kind = Element::noFill;
    host.stroked = line.fill.kind != Element::noFill;
    // The reduced colour stays in line.fill.solid; the returned reference isn't needed.
    if (host.stroked) ReduceToSolid(line.fill, defaultColor);
    NormalizeDashAndJoin(line);
    NormalizeLineEnd(line.headEnd);
    NormalizeLineEnd(line.tailEnd);
    // Set even for an unstroked line, because the conversion below dereferences the width. The
    // default of 9525 EMU is 15 twips at 635 EMU each.
    if (!line.width) line.width = DEFAULT_LINE_WIDTH;
    host.widthTwips = static_cast<int32_t>(EmuToTwips(*line.width));
    // Without a stroke, cap, compound and alignment may stay unknown, unlike dash, join, ends and
    // width, which are completed either way.
    if (host.stroked) {
        if (line.cap == vocab::LineCap::unknown) line.cap = vocab::LineCap::flat;
        if (line.compound == vocab::CompoundLine::unknown) line.compound = vocab::CompoundLine::sng;
        if (line.alignment == vocab::PenAlignment::unknown) line.alignment = vocab::PenAlignment::ctr;
    }
    return host;
}

}  // namespace flt::imp
