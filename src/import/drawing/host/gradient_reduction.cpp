/*
 * Completes a gradient's stop list in place and averages it into one solid colour.
 * NormalizeGradientFill drops null stops, sorts, removes repeated positions and fills gaps, so
 * that at least two stops remain. ReduceFillToColor relies on that order: it walks the stops once,
 * adds up the area under each channel's curve and divides by the gradient's length. It changes
 * nothing in the gradient, so normalising has to come first.
 */
#include "import/drawing/host/gradient_reduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/vocab/vocabulary.h"

namespace flt::ooxml {
namespace {

constexpr int32_t GRADIENT_END = 100000;  // positions per 100000 of the gradient's length
constexpr size_t MINIMUM_STOPS = 2;
constexpr Colorref BLACK = vocab::Rgb(0x000000);
constexpr Colorref WHITE = vocab::Rgb(0xFFFFFF);

using StopPointer = std::shared_ptr<CGradientStop>;

// Stops without position sort last; of stops at one position the first stays.
void SortAndDeduplicate(std::vector<StopPointer>& stops) {
    // Two stops without position compare as equal, which keeps this a valid strict weak ordering
    // for the sort.
    const auto before = [](const StopPointer& a, const StopPointer& b) {
        if (!a->position || !b->position) return a->position.has_value() && !b->position.has_value();
        return *a->position < *b->position;
    };
    // The sort must be stable: for A at 50000, B at 0 and C at 50000 it yields B, A, C, and the
    // removal below then keeps A, the earlier of the pair.
    std::stable_sort(stops.begin(), stops.end(), before);
    const auto samePosition = [](const StopPointer& a, const StopPointer& b) {
        return a->position && b->position && *a->position == *b->position;
    };
    // std::unique compares neighbours only, so it depends on the sort above. Stops without
    // position never count as equal and all stay.
    stops.erase(std::unique(stops.begin(), stops.end(), samePosition), stops.end());
}

void CompleteAlpha(CGradientStop& stop) {
    if (!stop.color.Alpha()) stop.color.SetAlpha(ALPHA_OPAQUE);
}

void CompleteFirstStop(CGradientStop& stop) {
    if (!stop.color.HasColor()) stop.color.SetColor(BLACK);
    CompleteAlpha(stop);
    // A valid position above 0 is kept; the reduction then extends the first colour back to 0.
    if (!stop.position || *stop.position > GRADIENT_END) stop.position = 0;
}

// True when the list ends after this stop.
bool CompleteSecondStop(CGradientStop& stop) {
    if (!stop.color.HasColor()) stop.color.SetColor(WHITE);
    CompleteAlpha(stop);
    if (stop.position && *stop.position <= GRADIENT_END) return false;
    stop.position = GRADIENT_END;
    return true;
}

// The order must match the initialiser in ChannelsOf, since the values serve as array indexes;
// CHANNEL_COUNT gives the array its size.
enum Channel : size_t { RED, GREEN, BLUE, ALPHA, CHANNEL_COUNT };
using Channels = std::array<int64_t, CHANNEL_COUNT>;

Channels ChannelsOf(const CGradientStop& stop) {
    const CSolidColorFillProperties& color = stop.color;
    return {color.RgbValue(RgbChannel::red), color.RgbValue(RgbChannel::green), color.RgbValue(RgbChannel::blue),
            color.Alpha().value_or(ALPHA_OPAQUE)};
}

}  // namespace

void NormalizeGradientFill(CGradientFillProperties& gradient) {
    if (!gradient.stops) gradient.stops = std::make_shared<CGradientStopList>();
    std::vector<StopPointer>& stops = gradient.stops->stops;
    // Null entries go first because the sort and all later steps dereference each stop.
    std::erase(stops, nullptr);
    if (stops.size() >= MINIMUM_STOPS) SortAndDeduplicate(stops);
    while (stops.size() < MINIMUM_STOPS) stops.push_back(std::make_shared<CGradientStop>());
    CompleteFirstStop(*stops[0]);
    if (CompleteSecondStop(*stops[1])) {
        // The second stop had no position or one past the end. After sorting, the same holds for
        // every stop behind it, so none can add to the gradient.
        stops.resize(MINIMUM_STOPS);
    } else {
        // A missing colour also cuts off complete stops behind it: with 0, 30000, 60000 without
        // colour and 100000, only 0 and 30000 remain.
        for (size_t i = MINIMUM_STOPS; i < stops.size(); ++i) {
            if (!stops[i]->color.HasColor() || !stops[i]->position) {
                stops.resize(i);
                break;
            }
            CompleteAlpha(*stops[i]);
        }
    }
    if (gradient.flip == vocab::TileFlipMode::unknown) gradient.flip = vocab::TileFlipMode::none;
    if (!gradient.rotWithShape) gradient.rotWithShape = true;
}

std::optional<CSolidColorFillProperties> ReduceFillToColor(const CGradientFillProperties& gradient) {
    if (!gradient.stops || gradient.stops->stops.size() < MINIMUM_STOPS) return std::nullopt;
    const std::vector<StopPointer>& stops = gradient.stops->stops;
    Channels integral{};
    Channels previous = ChannelsOf(*stops[0]);
    int64_t previousPosition = stops[0]->position.value_or(0);
    // The stretch before the first stop counts with that stop's colour. Sums are 64-bit because a
    // length of 100000 times a channel sum above 21474 exceeds 32 bits.
    for (size_t c = 0; c < CHANNEL_COUNT; ++c) integral[c] = previousPosition * previous[c];
    for (size_t i = 1; i < stops.size(); ++i) {
        const int64_t position = stops[i]->position.value_or(GRADIENT_END);
        // A stop that doesn't advance spans no length; skipping it keeps the widths below
        // positive.
        if (position <= previousPosition) continue;
        const Channels current = ChannelsOf(*stops[i]);
        for (size_t c = 0; c < CHANNEL_COUNT; ++c) {
            // Trapezoid rule: a channel going from 0 to 255 over the full length adds 100000 * 255
            // / 2 = 12750000, which the final division truncates to 127.
            integral[c] += (position - previousPosition) * (previous[c] + current[c]) / 2;
        }
        previous = current;
        previousPosition = position;
    }
    // The last colour holds up to the end, so the widths total 100000, the divisor used below.
    if (previousPosition < GRADIENT_END) {
        for (size_t c = 0; c < CHANNEL_COUNT; ++c) integral[c] += (GRADIENT_END - previousPosition) * previous[c];
    }
    CSolidColorFillProperties color;
    color.kind = vocab::Element::srgbClr;
    color.SetRgb(RgbChannel::red, static_cast<uint32_t>(integral[RED] / GRADIENT_END));
    color.SetRgb(RgbChannel::green, static_cast<uint32_t>(integral[GREEN] / GRADIENT_END));
    color.SetRgb(RgbChannel::blue, static_cast<uint32_t>(integral[BLUE] / GRADIENT_END));
    color.SyncHslFromRgb();
    color.SetAlpha(static_cast<int32_t>(integral[ALPHA] / GRADIENT_END));
    return color;
}

}  // namespace flt::ooxml
