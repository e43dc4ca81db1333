// CFTXTB: one packaged piece of a story, the bytes of one host text block with the floating
// shapes anchored in it, until the result block is assembled or objects are placed into it.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "core/memory/byte_buffer.h"
#include "hostdoc/story/story_anchors.h"

namespace flt {

class CFTXTB {
public:
    using ShapeList = std::vector<std::shared_ptr<IAnchoredShape>>;

    // start: characters of the same story packaged before this piece; end: start + n.
    CFTXTB(CByteBuffer bytes, ShapeList shapes, size_t start, size_t end) noexcept
        : m_bytes(std::move(bytes)), m_shapes(std::move(shapes)), m_start(start), m_end(end) {}

    // Exactly one FH_TEXT_BLOCK; objects placed later edit it in place.
    CByteBuffer& Bytes() noexcept { return m_bytes; }
    const CByteBuffer& Bytes() const noexcept { return m_bytes; }
    ShapeList& Shapes() noexcept { return m_shapes; }
    const ShapeList& Shapes() const noexcept { return m_shapes; }
    size_t Start() const noexcept { return m_start; }
    size_t End() const noexcept { return m_end; }

    // Once objects placed into the blocks before it have lengthened its story, the piece starts
    // at `start`; its floating shapes, which hold story positions, move with it.
    void MoveTo(size_t start) {
        if (start == m_start) return;
        for (const auto& shape : m_shapes) {
            if (shape) shape->SetStoryPosition(shape->StoryPosition() - m_start + start);
        }
        m_end = m_end - m_start + start;
        m_start = start;
    }
    // An object character placed into the block.
    void AddCharacter() noexcept { ++m_end; }

private:
    CByteBuffer m_bytes;
    ShapeList m_shapes;
    size_t m_start;
    size_t m_end;
};

using TextBlockList = std::vector<std::shared_ptr<CFTXTB>>;

}  // namespace flt
