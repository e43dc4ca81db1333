// The document sections of the main story: which story positions belong to which section
// format. The section import fills the list while the main story is read; packaging hands
// each block the ranges that fall into it (FH_SECTION_RANGE, SECTION_SECTION_RANGES).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace flt {

struct DocumentSectionRange {
    uint32_t sectionFormat = 0;  // 1-based into the section-format records
    size_t first = 0;            // story positions
    std::optional<size_t> last;  // none while the section is still open
};

// In story order; packaging the main story uses the list up.
using DocumentSectionRanges = std::vector<DocumentSectionRange>;

}  // namespace flt
