// Non-visual properties of drawings: identity, name and link, and what an editor may not change.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace flt::ooxml {

// wp:docPr and the cNvPr of pictures, shapes and groups.
struct CNonVisualDrawingProps {
    std::u16string hyperlink;  // the resolved target of a:hlinkClick
    int32_t id = 0;
    std::u16string name;
    bool hidden = false;
};

// The locks that connectors, shapes and pictures share (a:cxnSpLocks).
struct CConnectorLocking {
    bool noGrp = false;
    bool noSelect = false;
    bool noRot = false;
    bool noChangeAspect = false;
    bool noMove = false;
    bool noResize = false;
    bool noEditPoints = false;
    bool noAdjustHandles = false;
    bool noChangeArrowheads = false;
    bool noChangeShapeType = false;
};

// a:spLocks.
struct CShapeLocking : CConnectorLocking {
    bool noTextEdit = false;
};

// a:picLocks.
struct CPictureLocking : CConnectorLocking {
    bool noCrop = false;
};

// a:grpSpLocks.
struct CGroupLocking {
    bool noGrp = false;
    bool noUngrp = false;
    bool noSelect = false;
    bool noRot = false;
    bool noChangeAspect = false;
    bool noMove = false;
    bool noResize = false;
};

// a:graphicFrameLocks of wp:cNvGraphicFramePr.
struct CGraphicFrameLocking {
    bool noGrp = false;
    bool noDrilldown = false;
    bool noSelect = false;
    bool noChangeAspect = false;
    bool noMove = false;
    bool noResize = false;
};

// wps:cNvSpPr.
struct CNonVisualDrawingShapeProps {
    std::shared_ptr<CShapeLocking> locks;
    bool txBox = false;
};

// a:stCxn and a:endCxn: the shape and the connection site a connector ends at.
struct CConnection {
    std::optional<uint32_t> id;
    std::optional<uint32_t> idx;
};

// wps:cNvCnPr.
struct CNonVisualConnectorProperties {
    std::shared_ptr<CConnectorLocking> locks;
    CConnection start;
    CConnection end;
};

}  // namespace flt::ooxml
