// Names the filter gives bookmarks and objects, shared by import and export so that what one
// generated the other recognises and strips again.
//
//   _qv_ignore...        marks content to drop (the export names its page frame so)
//   _qv_id_<n>_<name>    a unique identifier made from <name>
//   qvbm_<n>_<name>      a unique bookmark name made from <name>
//
// The numbers come from a counter of the caller's, one per document; each generated name takes
// the counter's next value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/string_pool.h"

namespace flt {

inline constexpr std::u16string_view IGNORE_BOOKMARK_PREFIX = u"_qv_ignore";
inline constexpr std::u16string_view ID_BOOKMARK_PREFIX = u"_qv_id_";
inline constexpr std::u16string_view BM_BOOKMARK_PREFIX = u"qvbm_";

// When the name is the prefix, at least one decimal digit and '_', the position after the '_';
// otherwise 0.
size_t HasBookmarkPrefix(std::u16string_view name, std::u16string_view prefix);

// The name begins with "_qv_ignore" (the bare prefix included).
bool IsIgnoreBookmark(std::u16string_view name);
// An ignore name or a generated identifier name.
bool IsGeneratedBookmark(std::u16string_view name);

// Remove "_qv_id_<n>_" or "qvbm_<n>_" from the front of the name; false when it has none.
bool StripIdBookmarkPrefix(std::u16string& name);
bool StripBmBookmarkPrefix(std::u16string& name);

// The index of a name new to the pool: the name itself when it is neither empty, generated nor
// pooled already, else "_qv_id_<n>_" and the name for the first counter value that gives a new one.
uint32_t MakeUniqueIdBookmarkName(std::u16string_view name, CStringPool& pool, uint32_t& counter);
// As above with "qvbm_<n>_".
uint32_t MakeUniqueBmBookmarkName(std::u16string_view name, CStringPool& pool, uint32_t& counter);

// The upper case of one unit, as the host compares names: ASCII by rule, the rest by the system.
char16_t ToUpperChar(char16_t unit);

}  // namespace flt
