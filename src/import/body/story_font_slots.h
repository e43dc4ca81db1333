// The face, charset and language that each unit of a story's text is set in, as the run's fonts
// and the text before it choose them: the host keeps one of each per run, so a run ends where
// they change.
#pragma once

#include <cstdint>
#include <optional>

#include "import/fonts/code_page_state.h"
#include "import/fonts/font_list.h"
#include "import/fonts/font_slot_classifier.h"
#include "import/theme/theme.h"

namespace flt::imp {

class CStoryFontSlots {
public:
    CStoryFontSlots(const CFontList& fonts, const CTheme& theme) : m_classifier(fonts, theme.fonts, m_codePages) {}

    void ResetStoryState() {
        m_classifier.ResetStoryState();
        m_lastRunCharset.reset();
    }
    // The state the text since the last run is set in.
    const FI_FONT_SLOT_STATE& Current() const { return m_classifier.Current(); }
    // Classifies a unit about to be appended; when its face, charset or language differ from
    // the text before, the state that text was set in.
    std::optional<FI_FONT_SLOT_STATE> ClassifyUnit(char16_t unit, const FI_RUN_FONTS& fonts);
    // A run was made of text set in `state`.
    void EndRunIn(const FI_FONT_SLOT_STATE& state) {
        if (state.charset != CHARSET_UNCLASSIFIED) m_lastRunCharset = state.charset;
    }

private:
    CCodePageState m_codePages;
    CFontSlotClassifier m_classifier;
    std::optional<uint8_t> m_lastRunCharset;  // of the story's last run so far
};

}  // namespace flt::imp
