// Placement of a shape (a:xfrm) and of a group with its child coordinate space, in EMU.
#pragma once

#include <cstdint>
#include <optional>

namespace flt::ooxml {

struct CTransform2D {
    int64_t offX = 0;
    int64_t offY = 0;
    int64_t extCx = 0;
    int64_t extCy = 0;
    std::optional<int32_t> rotation;  // 60000ths of a degree
    bool flipH = false;
    bool flipV = false;
};

struct CGroupTransform2D {
    int64_t offX = 0;
    int64_t offY = 0;
    int64_t extCx = 0;
    int64_t extCy = 0;
    int64_t chOffX = 0;
    int64_t chOffY = 0;
    int64_t chExtCx = 0;
    int64_t chExtCy = 0;
    int32_t rotation = 0;
    bool flipH = false;
    bool flipV = false;
};

}  // namespace flt::ooxml
