/*
 * Checks how gradients, fills and lines are reduced to the single colour, opacity and width that
 * the host takes. Stop and Gradient build the input. The gradient tests first normalise, which
 * completes and sorts the stops in place, and then average the colour over the length; a gradient
 * with a lone stop that was not normalised has no average. ReduceFillForHost and
 * NormalizeLineForHost return the host's values and also rewrite the model they are given, so
 * those tests look at both the result and the changed input.
 */
#include "import/drawing/host/host_reduction.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "import/drawing/drawing_test_support.h"
#include "import/drawing/host/gradient_reduction.h"

namespace flt::imp {
namespace {

using flt::test::Hex;
using ooxml::CGradientFillProperties;
using ooxml::CGradientStop;
using ooxml::CSolidColorFillProperties;
using vocab::Element;

// Differs from every colour the cases set, so a result with this value can only be the fallback.
constexpr vocab::Colorref DEFAULT_COLOR = Hex(0x4472C4);

// A missing colour leaves the stop without one, which is not the same as black: normalising ends
// the list at such a stop. A missing alpha stays unset as well.
std::shared_ptr<CGradientStop> Stop(std::optional<int32_t> position, std::optional<uint32_t> rrggbb,
                                    std::optional<int32_t> alpha = std::nullopt) {
    auto stop = std::make_shared<CGradientStop>();
    stop->position = position;
    if (rrggbb) stop->color.SetColor(Hex(*rrggbb));
    stop->color.SetAlpha(alpha);
    return stop;
}

// Keeps the stops in the order given, unsorted and unchecked, so that the tests can pass in lists
// that need normalising.
CGradientFillProperties Gradient(std::vector<std::shared_ptr<CGradientStop>> stops) {
    CGradientFillProperties gradient;
    gradient.stops = std::make_shared<ooxml::CGradientStopList>();
    gradient.stops->stops = std::move(stops);
    return gradient;
}

TEST(GradientReduction, NormalisingCompletesSortsAndCutsTheStops) {
    // Nothing is set here, so the stop list, the two stops from black to white, their alpha and
    // the flip and rotation values all have to come from normalising.
    CGradientFillProperties empty;
    ooxml::NormalizeGradientFill(empty);
    ASSERT_EQ(empty.stops->stops.size(), 2u);
    EXPECT_EQ(empty.stops->stops[0]->color.Color(), Hex(0x000000));
    EXPECT_EQ(empty.stops->stops[0]->position, 0);
    EXPECT_EQ(empty.stops->stops[1]->color.Color(), Hex(0xFFFFFF));
    EXPECT_EQ(empty.stops->stops[1]->position, 100000);
    EXPECT_EQ(empty.stops->stops[1]->color.Alpha(), 100000);
    EXPECT_EQ(empty.flip, vocab::TileFlipMode::none);
    EXPECT_EQ(empty.rotWithShape, true);

    CGradientFillProperties one = Gradient({Stop(30000, 0xFF0000)});
    ooxml::NormalizeGradientFill(one);
    EXPECT_EQ(one.stops->stops.size(), 2u) << "one stop is stored as two";

    // The stop at 95000 has no colour, so it and the one at 99000 are dropped. Sorting the other
    // four gives 10000, 10000, 80000, 90000, and of the two at 10000 red stays because it came
    // first in the input. That leaves three, and the sort must keep the order of equal positions.
    CGradientFillProperties mixed = Gradient({Stop(80000, 0x00FF00), Stop(10000, 0xFF0000), Stop(10000, 0x0000FF),
                                              Stop(90000, 0x111111), Stop(95000, std::nullopt), Stop(99000, 0x222222)});
    ooxml::NormalizeGradientFill(mixed);
    const auto& stops = mixed.stops->stops;
    ASSERT_EQ(stops.size(), 3u) << "the stop without colour ends the list";
    EXPECT_EQ(stops[0]->color.Color(), Hex(0xFF0000));  // the first of two at one position stays
    EXPECT_EQ(stops[1]->position, 80000);
    EXPECT_EQ(stops[2]->position, 90000);
    EXPECT_EQ(stops[2]->color.Alpha(), 100000);
}

TEST(GradientReduction, MeanColourOverTheLength) {
    CGradientFillProperties redToBlue = Gradient({Stop(0, 0xFF0000), Stop(100000, 0x0000FF)});
    ooxml::NormalizeGradientFill(redToBlue);
    const std::optional<CSolidColorFillProperties> mean = ooxml::ReduceFillToColor(redToBlue);
    ASSERT_TRUE(mean);
    // Halfway between 255 and 0 is 127.5, which is cut to 127, or 0x7F, for both red and blue.
    EXPECT_EQ(mean->Color(), Hex(0x7F007F));
    EXPECT_EQ(mean->Alpha(), 100000);

    // Held colour before the first and after the last stop; alpha averaged too.
    CGradientFillProperties inner = Gradient({Stop(50000, 0xFF0000, 0), Stop(75000, 0xFF0000, 100000)});
    ooxml::NormalizeGradientFill(inner);
    const std::optional<CSolidColorFillProperties> held = ooxml::ReduceFillToColor(inner);
    EXPECT_EQ(held->Color(), Hex(0xFF0000));
    // The two quarters add 12500 and 25000.
    EXPECT_EQ(held->Alpha(), 37500);  // 0 for half, 50000 over a quarter, 100000 for a quarter

    // Called without normalising: a single stop yields no colour, which is why callers normalise
    // first and get two.
    EXPECT_FALSE(ooxml::ReduceFillToColor(Gradient({Stop(0, 0xFF0000)})));
}

TEST(HostReduction, FillsReduceToOneColourAndOpacity) {
    struct CCase {
        const char* name = "";
        Element kind = Element::unknown;
        std::optional<int32_t> alpha;
        bool filled = false;
        vocab::Colorref color = vocab::COLOR_AUTO;
        uint32_t opacity = 0;
    };
    // 0x6666 is 26214, which is 40 % of 65535 or, rounded down, of 65536. Pattern, picture and
    // group fill have no colour to offer here and take the default; the gradient takes its mean.
    // The opacity in the first two rows is not compared, since the loop moves on for unfilled
    // cases.
    const CCase cases[] = {
        {"unset fill", Element::unknown, std::nullopt, false, vocab::COLOR_AUTO, HOST_OPACITY_OPAQUE},
        {"no fill", Element::noFill, std::nullopt, false, vocab::COLOR_AUTO, HOST_OPACITY_OPAQUE},
        {"solid at 40 %", Element::solidFill, 40000, true, Hex(0x00FF00), 0x6666},
        {"solid without alpha is opaque", Element::solidFill, std::nullopt, true, Hex(0x00FF00), HOST_OPACITY_OPAQUE},
        {"pattern", Element::pattFill, std::nullopt, true, DEFAULT_COLOR, HOST_OPACITY_OPAQUE},
        {"picture", Element::blipFill, std::nullopt, true, DEFAULT_COLOR, HOST_OPACITY_OPAQUE},
        {"group fill", Element::grpFill, std::nullopt, true, DEFAULT_COLOR, HOST_OPACITY_OPAQUE},
        {"gradient", Element::gradFill, std::nullopt, true, Hex(0x7F007F), HOST_OPACITY_OPAQUE},
    };
    for (const CCase& c : cases) {
        // Only the part that belongs to the kind is created. A group fill has none, so the
        // reduction must cope with a kind that has no part behind it.
        ooxml::CFillProperties fill;
        fill.kind = c.kind;
        if (c.kind == Element::solidFill) {
            fill.solid = std::make_shared<CSolidColorFillProperties>();
            fill.solid->SetColor(Hex(0x00FF00));
            fill.solid->SetAlpha(c.alpha);
        } else if (c.kind == Element::gradFill) {
            fill.gradient =
                std::make_shared<CGradientFillProperties>(Gradient({Stop(0, 0xFF0000), Stop(100000, 0x0000FF)}));
        } else if (c.kind == Element::blipFill) {
            fill.blip = std::make_shared<ooxml::CBlipFillProperties>();
        } else if (c.kind == Element::pattFill) {
            fill.pattern = std::make_shared<ooxml::CPatternFillProperties>();
        }
        const CHostFill host = ReduceFillForHost(fill, DEFAULT_COLOR);
        EXPECT_EQ(host.filled, c.filled) << c.name;
        if (!c.filled) {
            // An unset fill becomes an explicit noFill, so later readers of the model need not
            // treat unknown as a third case.
            EXPECT_EQ(fill.kind, Element::noFill) << c.name;
            continue;
        }
        EXPECT_EQ(host.color, c.color) << c.name;
        EXPECT_EQ(host.opacity, c.opacity) << c.name;
        // Asserted because the next line reads through the solid part, which is null for other
        // kinds.
        ASSERT_EQ(fill.kind, Element::solidFill) << c.name << ": the model shows the host's colour too";
        EXPECT_EQ(fill.solid->Color(), c.color) << c.name;
        // The parts of the former kind must be gone, or the model would hold a solid kind beside a
        // leftover gradient, pattern or picture.
        EXPECT_FALSE(fill.gradient || fill.pattern || fill.blip) << c.name;
    }
}

TEST(HostReduction, LinesGetTheirStandardValues) {
    // Width 0 and no fill: nothing is stroked, so the remaining attributes are not completed.
    ooxml::CLineProperties unfilled;
    unfilled.width = 0;
    unfilled.fill.kind = Element::noFill;
    const CHostLine none = NormalizeLineForHost(unfilled, DEFAULT_COLOR);
    EXPECT_FALSE(none.stroked);
    EXPECT_EQ(none.widthTwips, 0);
    EXPECT_EQ(unfilled.cap, vocab::LineCap::unknown) << "an unstroked line keeps its cap unset";

    ooxml::CLineProperties bare;
    // A pattern without its part and without a width: the line is still stroked, in the default
    // colour and at the standard width.
    bare.fill.kind = Element::pattFill;
    bare.join.kind = Element::miter;
    const CHostLine stroked = NormalizeLineForHost(bare, DEFAULT_COLOR);
    EXPECT_TRUE(stroked.stroked);
    // At 635 EMU to a twip, 9525 / 635 is 15.
    EXPECT_EQ(stroked.widthTwips, 15);  // 9525 EMU
    EXPECT_EQ(bare.fill.kind, Element::solidFill);
    EXPECT_EQ(bare.fill.solid->Color(), DEFAULT_COLOR);
    EXPECT_EQ(bare.dash.kind, Element::prstDash);
    EXPECT_EQ(bare.dash.preset, vocab::PresetLineDash::solid);
    // 800000 is 800 % in thousandths of a percent. It is filled in because the miter join was
    // given without a limit.
    EXPECT_EQ(bare.join.miterLimit, 800000);
    EXPECT_EQ(bare.headEnd.type, vocab::LineEndType::none);
    EXPECT_EQ(bare.tailEnd.width, vocab::LineEndWidth::med);
    EXPECT_EQ(bare.cap, vocab::LineCap::flat);
    EXPECT_EQ(bare.compound, vocab::CompoundLine::sng);
    EXPECT_EQ(bare.alignment, vocab::PenAlignment::ctr);

    ooxml::CLineProperties unsetJoin;
    unsetJoin.fill.kind = Element::solidFill;
    unsetJoin.fill.solid = std::make_shared<CSolidColorFillProperties>();
    unsetJoin.width = 12700;
    // 12700 EMU is one point, and 12700 / 635 is 20 twips.
    EXPECT_EQ(NormalizeLineForHost(unsetJoin, DEFAULT_COLOR).widthTwips, 20);
    // Only a join of unknown kind becomes round; the miter join above kept its kind.
    EXPECT_EQ(unsetJoin.join.kind, Element::round);
}

}  // namespace
}  // namespace flt::imp
