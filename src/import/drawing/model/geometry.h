// The geometry of DrawingML shapes: adjustable values, guides, handles, connection sites, the
// text rectangle and paths of a custom geometry, and the preset geometry.
//
// Coordinates are EMU, angles 60000ths of a degree. An adjustable value is either a number or
// the name of a guide that gives it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/values/measures.h"
#include "core/vocab/value_lists.h"
#include "core/vocab/vocabulary.h"

namespace flt::ooxml {

struct CAdjCoordinate {
    std::u16string guide;  // empty: a number, when one is set
    std::optional<int64_t> value;

    void SetFrom(const CoordinateOrText& parsed);
};

struct CAdjAngle {
    std::u16string guide;
    std::optional<int32_t> value;

    // The keep-text parser's "no number" and the model's own unset value are both unset here.
    void SetFrom(const IntOrText& parsed);
};

struct CAdjPoint2D {
    CAdjCoordinate x;
    CAdjCoordinate y;
};

struct CGeomGuide {
    std::u16string name;
    std::u16string formula;
};

// a:avLst and a:gdLst.
struct CGeomGuideList {
    std::vector<CGeomGuide> guides;
};

struct CXYAdjustHandle {
    CAdjPoint2D position;
    std::u16string gdRefX;
    CAdjCoordinate minX;
    CAdjCoordinate maxX;
    std::u16string gdRefY;
    CAdjCoordinate minY;
    CAdjCoordinate maxY;
};

struct CPolarAdjustHandle {
    CAdjPoint2D position;
    std::u16string gdRefR;
    CAdjCoordinate minR;
    CAdjCoordinate maxR;
    std::u16string gdRefAng;
    CAdjAngle minAng;
    CAdjAngle maxAng;
};

struct CAdjustHandle {
    vocab::Element kind = vocab::Element::unknown;  // ahXY or ahPolar
    std::shared_ptr<CXYAdjustHandle> xy;
    std::shared_ptr<CPolarAdjustHandle> polar;
};

struct CAdjustHandleList {
    std::vector<CAdjustHandle> handles;
};

struct CConnectionSite {
    CAdjPoint2D position;
    CAdjAngle angle;
};

struct CConnectionSiteList {
    std::vector<CConnectionSite> sites;
};

struct CGeomRect {
    CAdjCoordinate l;
    CAdjCoordinate t;
    CAdjCoordinate r;
    CAdjCoordinate b;
};

struct CArcTo {
    CAdjCoordinate wR;
    CAdjCoordinate hR;
    CAdjAngle stAng;
    CAdjAngle swAng;
};

// One child of a:path.
struct CPath2DCommand {
    vocab::Element kind = vocab::Element::unknown;  // moveTo, lnTo, arcTo, quadBezTo, cubicBezTo, close
    // One point for moveTo and lnTo, two for quadBezTo, three for cubicBezTo.
    std::vector<CAdjPoint2D> points;
    CArcTo arc;  // arcTo only
};

struct CPath2D {
    std::vector<CPath2DCommand> commands;
    int64_t w = 0;
    int64_t h = 0;
    vocab::PathFillMode fill = vocab::PathFillMode::norm;
    bool stroke = true;
    bool extrusionOk = true;
};

struct CCustomGeometry2D {
    std::shared_ptr<CGeomGuideList> avLst;
    std::shared_ptr<CGeomGuideList> gdLst;
    std::shared_ptr<CAdjustHandleList> ahLst;
    std::shared_ptr<CConnectionSiteList> cxnLst;
    std::shared_ptr<CGeomRect> rect;
    std::vector<CPath2D> paths;
};

struct CPresetGeometry2D {
    std::shared_ptr<CGeomGuideList> avLst;
    vocab::ShapeType preset = vocab::ShapeType::unknown;
};

}  // namespace flt::ooxml
