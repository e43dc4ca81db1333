// Gradients made whole and reduced to the one colour the host frame can show.
#pragma once

#include <optional>

#include "import/drawing/color/color_record.h"
#include "import/drawing/model/fill.h"

namespace flt::ooxml {

// At least two stops, sorted by position without repeated positions; the first stop black and
// at 0, the second white and at 100000 where they lack colour or position; every alpha set; a
// later stop without colour or position ends the list; flip and rotation with the shape set.
void NormalizeGradientFill(CGradientFillProperties& gradient);

// The mean colour and alpha over the gradient's length, each stop holding its colour from the
// stop before; nullopt for fewer than two stops. Expects a normalised gradient.
std::optional<CSolidColorFillProperties> ReduceFillToColor(const CGradientFillProperties& gradient);

}  // namespace flt::ooxml
