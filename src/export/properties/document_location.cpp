#include "export/properties/document_location.h"

#include <algorithm>
#include <span>

#include "core/values/wide_string.h"

namespace flt::exp {
namespace {

constexpr char16_t SLASH = u'/';
constexpr char16_t BACKSLASH = u'\\';
constexpr std::u16string_view FOLDER_UP = u"../";

bool IsPathKind(LocationKind kind) { return kind == LocationKind::drivePath || kind == LocationKind::uncPath; }

bool IsFileUriOfPath(const LOCATION_INFO& info) {
    return info.kind == LocationKind::uri && info.fileScheme && info.filePathForm != FilePathForm::none;
}

// Splits a location; a file URI of a drive or a share is taken as that path, as the host names
// files by their paths.
void SplitAsPath(std::u16string& text, LOCATION_INFO& info) {
    SplitLocation(text, info, SplitMode::plain);
    if (!IsFileUriOfPath(info)) return;
    // The path of file:///C:/a is C:/a, that of file://///server/share is //server/share.
    text.erase(0, info.pathStart);
    ReplaceChar(std::span(text.data(), info.lengthBeforeQuery - info.pathStart), SLASH, BACKSLASH);
    SplitLocation(text, info, SplitMode::plain);
}

std::u16string_view PathOf(std::u16string_view text, const LOCATION_INFO& info) {
    return text.substr(info.pathStart, info.pathLength);
}

std::u16string_view AuthorityOf(std::u16string_view text, const LOCATION_INFO& info) {
    return text.substr(info.authorityStart + 1, info.authorityLength);
}

std::u16string_view FirstSegment(std::u16string_view path) { return path.substr(0, path.find(SLASH)); }

bool SameSegment(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    return ignoreCase ? EqualNoCase(a, b) : a == b;
}

// A folder's path names a folder in each segment, bar the empty one after a final '/'.
size_t FolderCount(std::u16string_view folder) {
    if (folder.empty()) return 0;
    const auto slashes = static_cast<size_t>(std::count(folder.begin(), folder.end(), SLASH));
    return folder.back() == SLASH ? slashes : slashes + 1;
}

// How far the target's path runs along the folder's: the folders shared, and where in the
// target's path the rest begins. The target's last segment names what it links to, never a
// folder in common.
struct SharedFolders {
    size_t count = 0;
    size_t rest = 0;
};

SharedFolders ShareFolders(std::u16string_view folder, std::u16string_view path, bool ignoreCase) {
    SharedFolders shared;
    size_t next = 0;
    while (next < folder.size()) {
        const size_t folderEnd = std::min(folder.find(SLASH, next), folder.size());
        const size_t pathEnd = path.find(SLASH, shared.rest);
        if (pathEnd == std::u16string_view::npos) break;
        const std::u16string_view segment = path.substr(shared.rest, pathEnd - shared.rest);
        if (!SameSegment(folder.substr(next, folderEnd - next), segment, ignoreCase)) break;
        ++shared.count;
        shared.rest = pathEnd + 1;
        next = folderEnd + 1;
    }
    return shared;
}

}  // namespace

CDocumentLocation::CDocumentLocation(const std::optional<HyperlinkBase>& base) {
    if (!base) return;
    m_text = base->text;
    SplitAsPath(m_text, m_info);
}

bool CDocumentLocation::MakeRelativeTarget(std::u16string& target) const {
    LOCATION_INFO info;
    SplitAsPath(target, info);
    if (info.kind == LocationKind::unknown) {
        target.clear();
        return false;
    }
    size_t end = info.lengthBeforeQuery;  // the query and the "#" part follow unchanged
    if (info.kind != LocationKind::relative && SharesRoot(target, info)) {
        if (const std::optional<std::u16string> relative = PathFromFolder(target, info)) {
            target.replace(0, end, *relative);
            end = relative->size();
        }
    }
    // A target made relative has the kind of the document's location.
    const bool backslashes = info.kind == LocationKind::relative ? WritesBackslashes() : IsPathKind(info.kind);
    if (backslashes) ReplaceChar(std::span(target.data(), end), SLASH, BACKSLASH);
    return !target.empty();
}

// The same drive, the same server and share, or the same scheme and authority of a URI.
bool CDocumentLocation::SharesRoot(std::u16string_view target, const LOCATION_INFO& info) const {
    if (info.kind != m_info.kind) return false;
    switch (info.kind) {
    case LocationKind::drivePath: return EqualNoCase(target.substr(0, 1), std::u16string_view(m_text).substr(0, 1));
    case LocationKind::uncPath: {
        const std::u16string_view share = FirstSegment(PathOf(target, info));
        return !share.empty() && EqualNoCase(AuthorityOf(target, info), AuthorityOf(m_text, m_info)) &&
               EqualNoCase(share, FirstSegment(PathOf(m_text, m_info)));
    }
    case LocationKind::uri:
        if (info.opaque || m_info.opaque || info.authorityStart == 0 || m_info.authorityStart == 0) return false;
        return EqualNoCase(target.substr(0, info.schemeLength),
                           std::u16string_view(m_text).substr(0, m_info.schemeLength)) &&
               EqualNoCase(AuthorityOf(target, info), AuthorityOf(m_text, m_info));
    default: return false;
    }
}

// "../" for each folder of the document's location that the target leaves, then the rest of the
// target's path. Nothing when nothing would remain (a link to the folder itself), and for a share
// whose root the relative path would climb above.
std::optional<std::u16string> CDocumentLocation::PathFromFolder(std::u16string_view target,
                                                                const LOCATION_INFO& info) const {
    const std::u16string_view folder = PathOf(m_text, m_info);
    const std::u16string_view path = PathOf(target, info);
    const SharedFolders shared = ShareFolders(folder, path, info.kind != LocationKind::uri);
    if (info.kind == LocationKind::uncPath && shared.count == 0) return std::nullopt;
    const size_t ups = FolderCount(folder) - shared.count;
    const std::u16string_view rest = path.substr(shared.rest);
    if (ups == 0 && rest.empty()) return std::nullopt;
    std::u16string relative;
    relative.reserve(ups * FOLDER_UP.size() + rest.size());
    for (size_t i = 0; i < ups; ++i) relative.append(FOLDER_UP);
    relative.append(rest);
    return relative;
}

bool CDocumentLocation::WritesBackslashes() const {
    return m_info.kind == LocationKind::unknown || IsPathKind(m_info.kind);
}

}  // namespace flt::exp
