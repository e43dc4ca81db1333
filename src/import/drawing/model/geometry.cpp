#include "import/drawing/model/geometry.h"

#include <limits>

namespace flt::ooxml {
namespace {

// Both numbers have stood for "no angle" (the keep-text parser's and the model's own); neither
// is an angle a document means.
bool IsUnsetAngle(int32_t value) { return value == KEEP_TEXT_NO_INT || value == std::numeric_limits<int32_t>::min(); }

}  // namespace

void CAdjCoordinate::SetFrom(const CoordinateOrText& parsed) {
    value = parsed.number;
    guide.assign(parsed.number ? std::u16string_view{} : parsed.text);
}

void CAdjAngle::SetFrom(const IntOrText& parsed) {
    value = parsed.number && !IsUnsetAngle(*parsed.number) ? parsed.number : std::nullopt;
    guide.assign(parsed.number ? std::u16string_view{} : parsed.text);
}

}  // namespace flt::ooxml
