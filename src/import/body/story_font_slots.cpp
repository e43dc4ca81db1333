/*
 * Gives the classifier the charset that EndRunIn last kept, as context for each unit.
 */
#include "import/body/story_font_slots.h"

namespace flt::imp {

std::optional<FI_FONT_SLOT_STATE> CStoryFontSlots::ClassifyUnit(char16_t unit, const FI_RUN_FONTS& fonts) {
    FI_SLOT_CONTEXT context;
    context.lastRunCharset = m_lastRunCharset;
    return m_classifier.ClassifyFontSlot(unit, fonts, context);
}

}  // namespace flt::imp
