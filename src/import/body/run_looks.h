// The host looks of a story's runs: a run's record, in the face and charset its text was
// classified in, becomes the host's character format, baseline and colours. Runs of a paragraph
// take turns between a few formats, so the looks of the last few records are kept and each is
// converted and pooled once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "hostdoc/story/story_builder.h"
#include "import/fonts/font_list.h"
#include "import/fonts/font_slot_classifier.h"
#include "import/formatting/format_records.h"
#include "import/formatting/host_formats.h"
#include "import/theme/theme.h"

namespace flt::imp {

class CRunLooks {
public:
    // `windowText` shows an automatic shading foreground.
    CRunLooks(CStoryBuilder& builder, const CFontList& fonts, const CTheme& theme, Colorref windowText);

    // The builder's pools start anew with each story.
    void Clear() { m_looks.fill(std::nullopt); }
    // The look of `run` set in `state`, carrying the host style number `style`.
    const RunLook& LookIn(const FI_CHAR_FORMAT& run, const FI_FONT_SLOT_STATE& state, uint16_t style);

private:
    struct CCachedLook {
        FI_CHAR_FORMAT record;
        int32_t font = 0;
        uint8_t charset = 0;
        uint16_t style = 0;  // the host style number, which follows the paragraph's style too
        uint16_t language = 0;
        RunLook look;
    };
    static constexpr size_t CACHED_LOOKS = 4;

    FH_CHAR_FORMAT RunFace(const FI_CHAR_FORMAT& run, const FI_FONT_SLOT_STATE& state) const;

    CStoryBuilder& m_builder;
    const CFontList& m_fonts;
    const CTheme& m_theme;
    CRunConversion m_runConversion;
    std::array<std::optional<CCachedLook>, CACHED_LOOKS> m_looks;
    size_t m_nextLook = 0;
};

}  // namespace flt::imp
