// The size a text box takes when it fits its text: for a box written without height (height:auto,
// as a box that grows with its text is written) or without width. The host measures a frame when it
// can; this is the size the frame starts from, and the one it keeps where the host cannot.
#pragma once

#include <cstdint>
#include <string_view>

#include "import/drawing/shapes/import_shape.h"

namespace flt::imp {

// The twips the recorded w:txbxContent needs at `innerWidth` twips of line: each paragraph as
// many lines as its characters fill at its largest font size (a character half that size wide,
// a line 1.25 times it tall), one more for each break, and its explicit spacing before and after.
int32_t TextContentHeight(std::u16string_view contentXml, int32_t innerWidth);

// The twips the widest paragraph of the recorded w:txbxContent takes on one line.
int32_t TextContentWidth(std::u16string_view contentXml);

// Gives a shape with recorded text content the frame width that holds its widest paragraph on
// one line, with the insets beside it and `border` twips for its border.
void FitFrameWidthToText(CFIShape& shape, int32_t border);

// The width a frame's lines of text have: its width less the side insets and `border` twips of
// border, never below 0.
int32_t TextLineWidth(const CFIShape& shape, int32_t border);

// Gives a shape with recorded text content the frame height that shows it: the text at its line
// width, the insets above and below it, and `border` twips for its border.
void FitFrameHeightToText(CFIShape& shape, int32_t border);

}  // namespace flt::imp
