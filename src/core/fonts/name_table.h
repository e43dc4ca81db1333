// The family names in a font's naming table, best suited first.
//
// A font lists its family name once per language (and may list it under Macintosh and Unicode
// platform records too). The export names a font by the name a word processor will look for:
// the one in the user's language, else the US English one, else one of the East-Asian names
// that word processors know fonts by. The table comes from the font file and is read through
// one bounded reader; a damaged table gives no names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/text.h"

namespace flt {

using platform::Lcid;

// How well a family name suits, higher is better.
enum class FamilyNameRank : uint8_t {
    other = 1,
    eastAsian = 2,  // Traditional and Simplified Chinese, Japanese, Korean
    usEnglish = 3,
    requested = 4,  // the language asked for
};

struct FontFamilyName {
    std::u16string name;
    Lcid language = 0;  // 0 when the record names a language tag that is unknown here
    FamilyNameRank rank = FamilyNameRank::other;
};

// Distinct names (compared without ASCII case), best rank first, and in table order within a
// rank. Adding a name already there with a rank as good or better changes nothing; with a
// worse rank, the name moves up to the new rank.
class CFamilyNameList {
public:
    void Add(FontFamilyName name);
    const std::vector<FontFamilyName>& Names() const { return m_names; }
    bool IsEmpty() const { return m_names.empty(); }

private:
    std::vector<FontFamilyName> m_names;
};

// Adds the Windows-platform family names of a naming table to `names`, ranked for the language
// `requested`. False when the table is malformed, too short or of an unknown format; then the
// list stays as it was.
bool ReadFontFamilyNames(std::span<const uint8_t> table, Lcid requested, CFamilyNameList& names);

}  // namespace flt
