// Part names of the package and the names derived from them.
#pragma once

#include <string>
#include <string_view>

namespace flt::imp {

// The name up to and including its last '/'; empty for a name without one.
std::u16string_view FolderOf(std::u16string_view partName);

// The text after the last '.', when no '/', ':' or '\' stands between that dot and the end;
// nothing (an empty view) for a name without such an extension.
std::u16string_view ExtensionOf(std::u16string_view partName);

// The relationships part of a part: /word/document.xml with suffix ".rels" has
// /word/_rels/document.xml.rels.
std::u16string RelationshipsPartName(std::u16string_view partName, std::u16string_view suffix);

// A relationship target of a part in `folder`, made absolute in place: an empty target and one
// that begins with '/' stay as they are; any other is put after the folder and its "." and ".."
// segments are resolved.
void MakeAbsolutePartName(std::u16string_view folder, std::u16string& target);

}  // namespace flt::imp
