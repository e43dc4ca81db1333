// Language names of host language identifiers, asked of the system once per identifier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flt::exp {

class CCultureNames {
public:
    // The w:lang name of an identifier; 0 gives "x-none". False when the system knows none.
    bool GetCultureName(uint16_t language, std::u16string& name);

private:
    struct Entry {
        uint16_t language = 0;
        std::u16string name;
    };
    // Documents use few languages and mostly the last one again.
    std::vector<Entry> m_entries;
    size_t m_lastHit = 0;
};

}  // namespace flt::exp
