/*
 * Decides by name alone whether a bookmark is hidden, ignoring case: the last-edit name must match
 * whole, the others only by their first four characters.
 */
#include "import/bookmarks/hidden_bookmark.h"

#include <array>

#include "core/text/bookmark_names.h"

namespace flt::imp {
namespace {

constexpr size_t HIDDEN_PREFIX_LENGTH = 4;
constexpr std::array<std::u16string_view, 4> HIDDEN_PREFIXES = {u"_HLK", u"_HLT", u"_REF", u"_TOC"};
constexpr std::u16string_view LAST_EDIT = u"_GOBACK";

// `upper` must already be in capitals, since only `text` is converted.
bool EqualsUpperCased(std::u16string_view text, std::u16string_view upper) {
    if (text.size() != upper.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (ToUpperChar(text[i]) != upper[i]) return false;
    }
    return true;
}

}  // namespace

bool IsHiddenBookmark(std::u16string_view name) {
    if (EqualsUpperCased(name, LAST_EDIT)) return true;
    // Something must follow the prefix: "_Toc1" is hidden, a bare "_Toc" is not.
    if (name.size() <= HIDDEN_PREFIX_LENGTH || name.front() != u'_') return false;
    const std::u16string_view head = name.substr(0, HIDDEN_PREFIX_LENGTH);
    for (std::u16string_view prefix : HIDDEN_PREFIXES) {
        if (EqualsUpperCased(head, prefix)) return true;
    }
    return false;
}

}  // namespace flt::imp
