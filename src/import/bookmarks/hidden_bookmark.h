// Bookmark names that the host does not show: those of links, references and tables of
// contents made by word processors, and the place of the last edit.
#pragma once

#include <string_view>

namespace flt::imp {

bool IsHiddenBookmark(std::u16string_view name);

}  // namespace flt::imp
