// The list a paragraph belongs to: its w:numPr, the level's paragraph properties beneath the
// paragraph's own, and the label's data on the paragraph's host format.
#include "core/values/integers.h"
#include "import/body/story_reader.h"

namespace flt::imp {

// At the end of w:numPr (read with the other paragraph properties): w:numPr stands before the
// paragraph's indents, which thus override the level's.
void CStoryReader::EndNumPr() {
    if (m_lists != nullptr) m_lists->ApplyLevelParagraphProperties(m_paragraphFormat.numbering, m_paragraphApplier);
}

// A paragraph that ends a section without content of its own shows no label: the label would
// be all there is of it.
std::optional<CListLabel> CStoryReader::MakeListLabel() {
    if (m_lists == nullptr || m_paragraphFormat.numbering.numId == 0) return std::nullopt;
    if (m_paragraph.sectionBreak && !m_sections.Current().breakParagraphHasContent) return std::nullopt;
    return m_lists->ComputeListLabel(m_paragraphFormat.numbering, m_run);
}

// A label the host draws goes into the list data; a level that shows words has them, and its
// follower, put into the text.
void CStoryReader::ApplyListTail(const CListLabel& label) {
    if (label.HasList()) {
        label.tail.WriteTo(m_hostParagraph);
        return;
    }
    if (!label.words.empty()) {
        const FI_CHAR_FORMAT saved = m_run;
        m_run = label.wordsRun;
        InsertText(label.words);
        m_run = saved;
    }
    if (label.textFollower != 0) InsertChar(label.textFollower);
}

}  // namespace flt::imp
