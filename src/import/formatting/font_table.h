// The faces that runs are set in.
//
// Each entry is the host character format that a run in that face starts from; runs and the
// w:rFonts slots refer to entries by 0-based index. The table always holds the default face,
// which a run without w:rFonts takes. Faces are compared without the case of ASCII letters.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "hostdoc/format/host_records.h"

namespace flt::imp {

inline constexpr std::u16string_view DEFAULT_FONT_FACE = u"Times New Roman";

class CFontTable {
public:
    CFontTable();

    // The entry of a face, added when the table has none; the face is cut to the 31 units the
    // host format holds, so a longer name adds an entry each time.
    int32_t FindOrAddFace(std::u16string_view face);
    // The entry of an index; an index outside the table fails the call (code 9).
    const FH_CHAR_FORMAT& Entry(int32_t index) const;
    int32_t DefaultFont() const { return m_defaultFont; }
    size_t Count() const { return m_entries.size(); }

private:
    std::vector<FH_CHAR_FORMAT> m_entries;
    int32_t m_defaultFont = 0;
};

}  // namespace flt::imp
