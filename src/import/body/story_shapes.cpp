// What the shapes of a story ask of it: where and in which story they stand, and the object
// character of an object placed inline.
#include "import/body/story_reader.h"

#include "core/values/narrow.h"

namespace flt::imp {

int32_t CStoryReader::Section() const { return NarrowClamped<int32_t>(m_sections.CurrentIndex()); }

int32_t CStoryReader::HeaderFooterLimit() const {
    if (m_sections.IsEmpty()) return NarrowClamped<int32_t>(DEFAULT_SECTION_PAGE_HEIGHT / 2);
    return NarrowClamped<int32_t>(m_sections.Current().pageHeight / 2);
}

// The object character is a run of its own, so that the text before it keeps its look.
size_t CStoryReader::AppendObjectCharacter() {
    InsertPendingBidiMarks();
    FlushCharacterFormat(false);
    m_builder.AppendChar(HOST_OBJECT_CHARACTER);
    FlushCharacterFormat(false);
    return m_builder.TextLength();
}

void CStoryReader::AddFloatingShape(std::shared_ptr<CFIShape> shape) { m_builder.AddAnchoredShape(std::move(shape)); }

}  // namespace flt::imp
