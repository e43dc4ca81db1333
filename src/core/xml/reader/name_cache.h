// Local names into the vocabulary, fast for the names a part repeats.
//
// A story uses a few dozen element and attribute names over and over. Each one found is kept
// in a slot chosen by its length and its first and last units, so a repeated name costs one
// comparison with its row instead of a binary search over the whole table. A slot only ever
// answers for the name of its own row, so the answer is always the table's.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/vocab/vocabulary.h"

namespace flt::xml {

template <class Name, Name (*FIND)(std::u16string_view)>
class CNameCache {
public:
    CNameCache() { m_slots.fill(Name::unknown); }

    // Name::unknown for a name outside the table, as the table's own search says.
    Name Find(std::u16string_view local) {
        if (local.empty()) return FIND(local);
        Name& slot = m_slots[SlotOf(local)];
        if (slot != Name::unknown && vocab::NameOf(slot) == local) return slot;
        const Name name = FIND(local);
        if (name != Name::unknown) slot = name;
        return name;
    }

private:
    static constexpr size_t SLOTS = 128;  // a power of two: the slot is the low bits
    static constexpr size_t FIRST_WEIGHT = 7;
    static constexpr size_t LENGTH_WEIGHT = 31;

    static size_t SlotOf(std::u16string_view local) {
        return (local.size() * LENGTH_WEIGHT + size_t{local.front()} * FIRST_WEIGHT + local.back()) & (SLOTS - 1);
    }

    std::array<Name, SLOTS> m_slots;
};

using CElementNameCache = CNameCache<vocab::Element, &vocab::FindElement>;
using CAttributeNameCache = CNameCache<vocab::Attribute, &vocab::FindAttribute>;

}  // namespace flt::xml
