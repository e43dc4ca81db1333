/*
 * Cuts part names into folder, file name and extension and builds new names from them, working on
 * the text alone without looking a part up. The folder keeps its final slash, so the building
 * functions can append to it directly.
 */
#include "import/package/part_names.h"

#include "core/text/location.h"

namespace flt::imp {
namespace {

constexpr char16_t SEGMENT_SEPARATOR = u'/';
constexpr std::u16string_view RELATIONSHIPS_FOLDER = u"_rels/";
constexpr std::u16string_view EXTENSION_STOPS = u"/:\\";

}  // namespace

std::u16string_view FolderOf(std::u16string_view partName) {
    const size_t slash = partName.rfind(SEGMENT_SEPARATOR);
    return slash == std::u16string_view::npos ? std::u16string_view() : partName.substr(0, slash + 1);
}

std::u16string_view ExtensionOf(std::u16string_view partName) {
    const size_t dot = partName.rfind(u'.');
    if (dot == std::u16string_view::npos) return {};
    const std::u16string_view extension = partName.substr(dot + 1);
    // In /a.b/c the last dot belongs to the folder; "b/c" holds a slash, so there is no extension.
    return extension.find_first_of(EXTENSION_STOPS) == std::u16string_view::npos ? extension : std::u16string_view();
}

std::u16string RelationshipsPartName(std::u16string_view partName, std::u16string_view suffix) {
    const std::u16string_view folder = FolderOf(partName);
    std::u16string name;
    name.reserve(partName.size() + RELATIONSHIPS_FOLDER.size() + suffix.size());
    // An empty part name with suffix ".rels" gives _rels/.rels.
    name.append(folder).append(RELATIONSHIPS_FOLDER).append(partName.substr(folder.size())).append(suffix);
    return name;
}

void MakeAbsolutePartName(std::u16string_view folder, std::u16string& target) {
    if (target.empty() || target.front() == SEGMENT_SEPARATOR) return;
    target.insert(0, folder);
    // Folder /word/ and target ../media/a.png join as /word/../media/a.png, which becomes
    // /media/a.png.
    RemoveDotSegments(target);
}

}  // namespace flt::imp
