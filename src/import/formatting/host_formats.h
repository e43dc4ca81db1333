// The conversion of the import's formatting records into host formats: a character format with
// the run values that go beside it, and the fixed part of a paragraph format.
//
// Host fields are 16 bits wide while document values are not: every value is computed in 64
// bits and held to its field's range, so a large measure saturates instead of wrapping.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "hostdoc/format/host_records.h"
#include "hostdoc/reader/default_tab_stops.h"
#include "import/formatting/format_records.h"

namespace flt::imp {

// What a run's format becomes: the pooled character format and the run's own values.
struct CHostRunFormat {
    FH_CHAR_FORMAT charFormat{};
    int16_t baseline = 0;  // twips
    uint32_t color = HOST_COLOR_AUTOMATIC;
    uint32_t background = HOST_COLOR_NO_BACKGROUND;
};

struct CTheme;

struct CRunConversion {
    Colorref windowText = 0;         // shows an automatic shading foreground
    bool keepAutomaticText = false;  // automatic text stays automatic on a dark background
    const CTheme* theme = nullptr;   // gives theme colours their RGB; without it they count as unset
};

// `face` is the font entry's host format that the run is set in; the run's own values go over it.
CHostRunFormat ConvertRunFormat(const FI_CHAR_FORMAT& format, const FH_CHAR_FORMAT& face, const CRunConversion& how);

// Where the paragraph stands, as far as its host format depends on it.
struct CParagraphConversion {
    int32_t availableWidth = 0;    // twips; the text width of the section or the frame
    bool multipleColumns = false;  // a main story set in columns has no right text edge
    bool headerFooter = false;
    bool inTextBox = false;
    int32_t textBoxWidth = 0;  // the box's inner width
    bool inTable = false;
    bool listLabel = false;  // the paragraph got a list label
    bool tocFieldOpen = false;
    bool ignoreHtmlAutospacing = false;
    bool leftIndentTab = true;  // a positive left indent adds a tab stop
    bool convertingStyles = false;
};

// Writes the fixed part of `host` (bytes before the list data) from the paragraph record.
void ConvertParagraphFormat(const FI_PARA_FORMAT& format, const CParagraphConversion& where,
                            const CDefaultTabStops& defaults, FH_PARA_FORMAT& host);

// The alignment a frame's horizontal placement gives a paragraph that holds a page number, as the
// host places page numbers by their paragraph; none when the frame leaves it as it is.
std::optional<uint16_t> PageNumberFrameAlignment(const FI_FRAME& frame);

// The host paragraph format that a paragraph starts from: no list, single spacing, a single
// line border flag.
FH_PARA_FORMAT DefaultHostParagraphFormat();

}  // namespace flt::imp
