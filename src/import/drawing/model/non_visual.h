// Non-visual properties of drawings: identity, name and link, and what an editor may not change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/vocab/vocabulary.h"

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

// A lock attribute beside the flag it sets: one table serves the reader and the stored copy.
template <class Locking>
struct LockAttribute {
    vocab::Attribute attribute;
    bool Locking::*flag;
};

inline constexpr std::array<LockAttribute<CConnectorLocking>, 10> CONNECTOR_LOCKS = {{
    {vocab::Attribute::noGrp, &CConnectorLocking::noGrp},
    {vocab::Attribute::noSelect, &CConnectorLocking::noSelect},
    {vocab::Attribute::noRot, &CConnectorLocking::noRot},
    {vocab::Attribute::noChangeAspect, &CConnectorLocking::noChangeAspect},
    {vocab::Attribute::noMove, &CConnectorLocking::noMove},
    {vocab::Attribute::noResize, &CConnectorLocking::noResize},
    {vocab::Attribute::noEditPoints, &CConnectorLocking::noEditPoints},
    {vocab::Attribute::noAdjustHandles, &CConnectorLocking::noAdjustHandles},
    {vocab::Attribute::noChangeArrowheads, &CConnectorLocking::noChangeArrowheads},
    {vocab::Attribute::noChangeShapeType, &CConnectorLocking::noChangeShapeType},
}};

inline constexpr std::array<LockAttribute<CGroupLocking>, 7> GROUP_LOCKS = {{
    {vocab::Attribute::noGrp, &CGroupLocking::noGrp},
    {vocab::Attribute::noUngrp, &CGroupLocking::noUngrp},
    {vocab::Attribute::noSelect, &CGroupLocking::noSelect},
    {vocab::Attribute::noRot, &CGroupLocking::noRot},
    {vocab::Attribute::noChangeAspect, &CGroupLocking::noChangeAspect},
    {vocab::Attribute::noMove, &CGroupLocking::noMove},
    {vocab::Attribute::noResize, &CGroupLocking::noResize},
}};

// The flag of `locks` that `attribute` names in `table`, or null for an attribute of no lock there.
template <class Locking, size_t N>
bool* FindLock(Locking& locks, const std::array<LockAttribute<Locking>, N>& table, vocab::Attribute attribute) {
    for (const LockAttribute<Locking>& row : table) {
        if (row.attribute == attribute) return &(locks.*row.flag);
    }
    return nullptr;
}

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
