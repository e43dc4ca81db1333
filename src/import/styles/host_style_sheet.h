// The host style sheet of the document data: one entry for each paragraph and character style,
// in list order, numbered from 1.
#pragma once

#include "hostdoc/document/style_sheet.h"
#include "import/fonts/font_list.h"
#include "import/formatting/host_formats.h"
#include "import/numbering/list_labels.h"
#include "import/styles/style_list.h"
#include "import/theme/theme.h"

namespace flt::imp {

struct STYLE_CONVERSION {
    const CFontList& fonts;
    const CTheme& theme;  // a style set in a theme font takes its face
    const CDefaultTabStops& defaultTabs;
    CRunConversion run;
    CListLabels* lists = nullptr;  // labels the list of a paragraph style; none without numbering
};

// Gives every style its host number (a style the sheet leaves out gets the default paragraph
// style's) and appends the entries of the converted ones to `sheet`, which is emptied first.
void BuildHostStyleSheet(CStyleList& styles, const STYLE_CONVERSION& how, CStyleSheet& sheet);

}  // namespace flt::imp
