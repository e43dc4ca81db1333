#include "import/drawing/shapes/import_shape.h"

#include <utility>

namespace flt::imp {

namespace {

// Shape types whose text shows even when their text-box story is empty.
bool ShowsOwnText(VmlShapeType type) {
    return type == VmlShapeType::rectangle || type == VmlShapeType::textPlain || type == VmlShapeType::textBox;
}

inline constexpr size_t MIN_ATTACHED_STORY_LENGTH = 2;  // more than the terminator

}  // namespace

// Depth is bounded by MAX_SHAPE_DEPTH, so the recursion is too.
void CFIShape::SetStoryPosition(size_t position) {
    placement.anchorPosition = position;
    for (const auto& childShape : children) {
        if (childShape) childShape->SetStoryPosition(position);
    }
}

void CFIShape::ClearCapturedXml() {
    capturedXml.clear();
    state.capturedXml = false;
    state.capturedText = false;
}

void CFIShape::ClearCollectedList() {
    if (!state.staleTextContent) return;
    state.staleTextContent = false;
    textContent.clear();
}

bool CFIShape::IsEmptyTextContent(size_t storyLength) const {
    return storyLength < MIN_ATTACHED_STORY_LENGTH && textContent.empty() && !ShowsOwnText(shapeType);
}

bool CFIShape::FitsHeaderFooter(int32_t limit) {
    const int32_t height = frame.Height();
    if (height > limit) {
        state.dropped = true;
        return false;
    }
    // The host places a header's or footer's object from its paragraph only, so one that
    // reaches lower stands at the top of its paragraph rather than being lost with its text.
    if (frame.bottom > limit) {
        frame.top = 0;
        frame.bottom = height;
    }
    return true;
}

void CFIShape::CopyFromShapetype(const CFIShape& shapetype) {
    if (&shapetype == this) return;
    kind = shapetype.kind;
    shapeType = shapetype.shapeType;
    queuedIndex = shapetype.queuedIndex;
    placement.wrapDistances = shapetype.placement.wrapDistances;
    fillColor = shapetype.fillColor;
    templateColors = shapetype.templateColors;
    fillType = shapetype.fillType;
    lineWidth = shapetype.lineWidth;
    capturedXml = shapetype.capturedXml;
    placement.anchorFlags = shapetype.placement.anchorFlags;
    placement.absolutePosition = shapetype.placement.absolutePosition;
    state.capturedXml = state.capturedXml || shapetype.state.capturedXml;
    state.explicitWrap = state.explicitWrap || shapetype.state.explicitWrap;
}

}  // namespace flt::imp
