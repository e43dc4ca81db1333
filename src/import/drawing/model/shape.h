// Shape-level records: shape and group properties, the text body's frame, style references,
// and the pictures, shapes, groups and canvases that hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"
#include "import/drawing/color/color_record.h"
#include "import/drawing/model/fill.h"
#include "import/drawing/model/geometry.h"
#include "import/drawing/model/line.h"
#include "import/drawing/model/non_visual.h"
#include "import/drawing/model/transform.h"

namespace flt::ooxml {

inline constexpr int32_t DEFAULT_TEXT_SIDE_INSET = 91440;  // EMU, a tenth of an inch
inline constexpr int32_t DEFAULT_TEXT_END_INSET = 45720;   // top and bottom

// spPr of pictures and shapes.
struct CShapeProperties {
    std::shared_ptr<CTransform2D> xfrm;
    vocab::Element geometry = vocab::Element::unknown;  // custGeom or prstGeom
    std::shared_ptr<CCustomGeometry2D> custGeom;
    CPresetGeometry2D prstGeom;
    CFillProperties fill;
    std::shared_ptr<CLineProperties> line;
    vocab::BlackWhiteMode bwMode = vocab::BlackWhiteMode::unknown;
};

// grpSpPr.
struct CGroupShapeProperties {
    std::shared_ptr<CGroupTransform2D> xfrm;
    CFillProperties fill;
    vocab::BlackWhiteMode bwMode = vocab::BlackWhiteMode::unknown;
};

// wps:bodyPr: the frame the shape's text is laid out in.
struct CTextBodyProperties {
    vocab::Element autofit = vocab::Element::noAutofit;  // or normAutofit, spAutoFit
    int32_t rot = 0;
    bool spcFirstLastPara = false;
    vocab::TextVertOverflowType vertOverflow = vocab::TextVertOverflowType::overflow;
    vocab::TextHorzOverflowType horzOverflow = vocab::TextHorzOverflowType::overflow;
    vocab::TextVerticalType vert = vocab::TextVerticalType::horz;
    vocab::TextWrappingType wrap = vocab::TextWrappingType::square;
    int32_t lIns = DEFAULT_TEXT_SIDE_INSET;
    int32_t tIns = DEFAULT_TEXT_END_INSET;
    int32_t rIns = DEFAULT_TEXT_SIDE_INSET;
    int32_t bIns = DEFAULT_TEXT_END_INSET;
    int32_t numCol = 1;
    int32_t spcCol = 0;
    bool rtlCol = false;
    bool fromWordArt = false;
    vocab::TextAnchoringType anchor = vocab::TextAnchoringType::t;
    bool anchorCtr = false;
    bool forceAA = false;
    bool upright = false;
    bool compatLnSpc = false;
};

// a:lnRef and a:fillRef: a style of the theme's format scheme and the colour to use in it.
struct CStyleMatrixReference {
    CSolidColorFillProperties color;
    std::optional<int32_t> idx;  // 1-based in the theme's list; 0 is no style
};

// wps:style, with the fill and line that the references resolve to.
struct CShapeStyle {
    CStyleMatrixReference lnRef;
    CStyleMatrixReference fillRef;
    CFillProperties fill;
    CLineProperties line;
};

// pic:pic.
struct CPicture {
    CNonVisualDrawingProps cNvPr;
    bool preferRelativeResize = true;
    CPictureLocking locks;
    CBlipFillProperties blipFill;
    CShapeProperties spPr;
};

// wps:wsp.
struct CWordprocessingShape {
    std::shared_ptr<CNonVisualDrawingProps> cNvPr;
    std::shared_ptr<CNonVisualDrawingShapeProps> cNvSpPr;
    std::shared_ptr<CNonVisualConnectorProperties> cNvCnPr;
    CShapeProperties spPr;
    CTextBodyProperties bodyPr;
    bool normalEastAsianFlow = false;
};

// wpg:wgp and wpg:grpSp.
struct CWordprocessingGroup {
    std::shared_ptr<CNonVisualDrawingProps> cNvPr;
    std::shared_ptr<CGroupLocking> locks;
    CGroupShapeProperties grpSpPr;
};

// wpc:bg.
struct CBackgroundFormatting {
    CFillProperties fill;
};

// wpc:whole.
struct CWholeE2oFormatting {
    std::shared_ptr<CLineProperties> line;
};

// wpc:wpc.
struct CWordprocessingCanvas {
    std::shared_ptr<CBackgroundFormatting> bg;
    std::shared_ptr<CWholeE2oFormatting> whole;
};

}  // namespace flt::ooxml
