// Which story is being read: its type, for a text box the story that holds it and the box's
// inner width, for a header or footer its kind.
#pragma once

#include <cstdint>
#include <optional>

#include "hostdoc/sections/story_kinds.h"
#include "import/body/story_type.h"
#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

class CStoryPlace {
public:
    void Begin(StoryType type, std::optional<StoryKind> headerFooterKind);
    // A text box found in a story of type `outer`, whose text is `innerWidth` twips wide.
    void BeginTextBox(StoryType outer, int32_t innerWidth);

    StoryType Type() const { return m_type; }
    StoryType OuterType() const { return m_outerType; }
    int32_t TextBoxWidth() const { return m_textBoxWidth; }
    const std::optional<StoryKind>& HeaderFooterKind() const { return m_headerFooterKind; }
    // The story as its shapes know it.
    ShapeStory ShapeKind() const;
    int32_t HeaderFooterSlot() const;

private:
    StoryType m_type = StoryType::main;
    StoryType m_outerType = StoryType::main;  // for a text box, the story that holds it
    int32_t m_textBoxWidth = 0;               // a text box's inner width, twips
    std::optional<StoryKind> m_headerFooterKind;
};

}  // namespace flt::imp
