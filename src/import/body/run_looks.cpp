/*
 * Turns a run's record and classified font state into a pooled host look, through a small cache.
 * LookIn searches the cache first; on a miss RunFace picks the face, the conversion makes the host
 * values and the builder pools the character format. Clear must run when the pools start anew, or
 * a cached look would carry an entry of the old pool.
 */
#include "import/body/run_looks.h"

namespace flt::imp {

CRunLooks::CRunLooks(CStoryBuilder& builder, const CFontList& fonts, const CTheme& theme, Colorref windowText)
    : m_builder(builder), m_fonts(fonts), m_theme(theme) {
    m_runConversion.windowText = windowText;
    m_runConversion.theme = &m_theme;
}

// Before any character was classified (a story's empty final run) the face is the Latin
// slot's, with its own charset.
FH_CHAR_FORMAT CRunLooks::RunFace(const FI_CHAR_FORMAT& run, const FI_FONT_SLOT_STATE& state) const {
    if (state.charset != CHARSET_UNCLASSIFIED) {
        FH_CHAR_FORMAT face = m_fonts.Entry(state.font).host;
        face.charset = state.HostCharset();
        return face;
    }
    const auto slot = static_cast<size_t>(FontSlot::ascii);
    // A theme font takes precedence over the font named in the same slot.
    const vocab::Theme theme = run.themeFonts[slot];
    return m_fonts.Entry(theme != vocab::Theme::unknown ? m_theme.FontIndex(theme) : run.fonts[slot]).host;
}

const RunLook& CRunLooks::LookIn(const FI_CHAR_FORMAT& run, const FI_FONT_SLOT_STATE& state, uint16_t style) {
    for (const std::optional<CCachedLook>& cached : m_looks) {
        // Font and charset are compared besides the record, since one record can yield different
        // faces for different text.
        if (cached && cached->font == state.font && cached->charset == state.charset && cached->style == style &&
            cached->language == state.language && cached->record == run) {
            return cached->look;
        }
    }
    const CHostRunFormat host = ConvertRunFormat(run, RunFace(run, state), m_runConversion);
    RunLook look;
    look.tail.style = style;
    look.tail.language = state.HostLanguage();
    // Set in fields or not: the export writes w:noProof back from this byte alone.
    look.tail.noProof = run.noProof ? 1 : 0;
    look.charFormat = m_builder.FindOrAddCharFormat(host.charFormat, PoolLookup::findOrAdd);
    look.baseline = host.baseline;
    look.color = host.color;
    look.background = host.background;
    std::optional<CCachedLook>& slot = m_looks[m_nextLook];
    // The slots are refilled in turn, 0, 1, 2, 3, then 0 again, so a fifth look replaces the one
    // stored first, however recently it was used.
    m_nextLook = (m_nextLook + 1) % CACHED_LOOKS;
    slot = CCachedLook{run, state.font, state.charset, style, state.language, look};
    return slot->look;
}

}  // namespace flt::imp
