/*
 * Holds the kind of the current story; Begin resets everything, so BeginTextBox has to follow it.
 */
#include "import/body/story_place.h"

#include <algorithm>

namespace flt::imp {

void CStoryPlace::Begin(StoryType type, std::optional<StoryKind> headerFooterKind) {
    m_type = type;
    m_outerType = type;
    m_textBoxWidth = 0;
    m_headerFooterKind = headerFooterKind;
}

void CStoryPlace::BeginTextBox(StoryType outer, int32_t innerWidth) {
    m_outerType = outer;
    // A negative inner width is kept as 0.
    m_textBoxWidth = std::max(innerWidth, 0);
}

ShapeStory CStoryPlace::ShapeKind() const {
    switch (m_type) {
    case StoryType::main: return ShapeStory::main;
    case StoryType::headerFooter: return ShapeStory::headerFooter;
    case StoryType::textBox: break;
    }
    // Reached by text boxes alone: the holding story's type decides between the two kinds.
    return m_outerType == StoryType::headerFooter ? ShapeStory::nestedTextBox : ShapeStory::textBox;
}

int32_t CStoryPlace::HeaderFooterSlot() const {
    // Without a kind the slot is 0.
    return m_headerFooterKind ? static_cast<int32_t>(*m_headerFooterKind) : 0;
}

}  // namespace flt::imp
