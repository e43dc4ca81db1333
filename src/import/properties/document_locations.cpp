#include "import/properties/document_locations.h"

#include "core/values/wide_string.h"
#include "import/properties/link_escapes.h"

namespace flt::imp {
namespace {

// What the splitting leaves before the drive letter, or before the two slashes of a UNC path,
// in a file URI.
constexpr std::u16string_view FILE_URI_PREFIX = u"file:///";
constexpr char16_t SLASH = u'/';
constexpr char16_t BACKSLASH = u'\\';
constexpr std::u16string_view AUTHORITY_MARK = u"//";

bool IsRecognised(const LOCATION_INFO& info) { return info.kind != LocationKind::unknown; }
bool IsPathKind(LocationKind kind) { return kind == LocationKind::drivePath || kind == LocationKind::uncPath; }
bool IsFileUriPath(const LOCATION_INFO& info) {
    return info.kind == LocationKind::uri && info.fileScheme && info.filePathForm != FilePathForm::none;
}

void SplitOrDrop(std::u16string& text, LOCATION_INFO& info, SplitMode mode) {
    SplitLocation(text, info, mode);
    if (!IsRecognised(info)) text.clear();
}

// The path of a split location: after the '/' that begins it, or from the first character of
// a relative reference.
std::u16string_view PathOf(std::u16string_view text, const LOCATION_INFO& info) {
    return text.substr(info.pathStart, info.pathLength);
}

std::u16string_view AuthorityOf(std::u16string_view text, const LOCATION_INFO& info) {
    return text.substr(info.authorityStart + 1, info.authorityLength);
}

// A reference whose path begins with '/': its path start lies after that slash.
bool HasAbsolutePath(const LOCATION_INFO& info) { return info.pathStart != 0; }

void SlashesToBackslashes(std::u16string& text) { ReplaceChar(text, SLASH, BACKSLASH); }

// A file URI of a drive or UNC path as that path.
void FileUriToPath(std::u16string& text) {
    text.erase(0, std::min(text.size(), FILE_URI_PREFIX.size()));
    DecodeFilePathEscapes(text);
    SlashesToBackslashes(text);
}

}  // namespace

void CDocumentLocations::Parse(const HOST_LOCATIONS& host, std::u16string_view hyperlinkBase) {
    m_first = host.first;
    SplitOrDrop(m_first, m_firstInfo, SplitMode::folderBase);
    SplitSecondLocation(host, hyperlinkBase);
    TakeDocumentPath();
}

void CDocumentLocations::SplitSecondLocation(const HOST_LOCATIONS& host, std::u16string_view hyperlinkBase) {
    m_second = host.second;
    SplitLocation(m_second, m_secondInfo, SplitMode::folderBase);
    if (IsRecognised(m_secondInfo)) return;
    m_second = hyperlinkBase;
    SplitLocation(m_second, m_secondInfo, SplitMode::folderBase);
    if (IsRecognised(m_secondInfo)) return;
    m_second = host.third;
    SplitOrDrop(m_second, m_secondInfo, SplitMode::fileBase);
}

void CDocumentLocations::TakeDocumentPath() {
    m_documentPath.clear();
    if (!IsRecognised(m_secondInfo)) return;
    std::u16string path = m_second;
    if (IsFileUriPath(m_secondInfo)) {
        FileUriToPath(path);
    } else if (IsPathKind(m_secondInfo.kind)) {
        SlashesToBackslashes(path);
    }
    m_documentPath = std::move(path);
}

size_t CDocumentLocations::ResolveLinkTarget(std::u16string& target, LinkKind kind) const {
    LOCATION_INFO info;
    SplitLocation(target, info, kind == LinkKind::hyperlink ? SplitMode::plain : SplitMode::linkedFile);
    if (!IsRecognised(info)) {
        target.clear();
        return 0;
    }
    CTargetForm form{info.kind, info.filePathForm, info.fileScheme, false};
    if (info.kind == LocationKind::relative) {
        if (IsRecognised(m_secondInfo)) {
            target = JoinWithBase(target, info);
            form = CTargetForm{m_secondInfo.kind, m_secondInfo.filePathForm, info.fileScheme, false};
        } else {
            form.backslashes = true;
        }
    } else if (!info.opaque && IsRecognised(m_firstInfo)) {
        target = MoveIntoFirstFolder(target, info);
        form = CTargetForm{m_firstInfo.kind, m_firstInfo.filePathForm, m_firstInfo.fileScheme, false};
    }
    if (form.kind == LocationKind::uri && form.fileScheme && form.filePathForm != FilePathForm::none) {
        FileUriToPath(target);
        return target.size();
    }
    const bool asPath = IsPathKind(form.kind) || form.backslashes;
    if (kind == LinkKind::hyperlink) {
        if (asPath) {
            DecodeFilePathEscapes(target);
        } else {
            DecodeUriEscapes(target);
        }
    }
    if (asPath) SlashesToBackslashes(target);
    return target.size();
}

// The second location's scheme and authority, then the target's authority and path, or the
// base's path merged with the target's; then the target's query and fragment.
std::u16string CDocumentLocations::JoinWithBase(std::u16string_view target, const LOCATION_INFO& info) const {
    const std::u16string_view base = m_second;
    std::u16string joined;
    joined.reserve(base.size() + target.size() + AUTHORITY_MARK.size() + 1);
    if (m_secondInfo.hasScheme) joined.append(base.substr(0, m_secondInfo.schemeLength)).push_back(u':');
    if (info.authorityStart != 0) {
        joined.append(AUTHORITY_MARK).append(AuthorityOf(target, info));
        if (HasAbsolutePath(info)) joined.append(1, SLASH).append(PathOf(target, info));
    } else {
        if (m_secondInfo.authorityStart != 0) joined.append(AUTHORITY_MARK).append(AuthorityOf(base, m_secondInfo));
        if (HasAbsolutePath(info)) {
            joined.append(1, SLASH).append(PathOf(target, info));
        } else {
            std::u16string merged(1, SLASH);
            merged.append(PathOf(base, m_secondInfo)).append(PathOf(target, info));
            RemoveDotSegments(merged);
            joined.append(merged);
        }
    }
    if (info.queryStart != 0) joined.append(1, u'?').append(target.substr(info.queryStart, info.queryLength));
    if (info.fragmentStart != 0) joined.append(1, u'#').append(target.substr(info.fragmentStart, info.fragmentLength));
    return joined;
}

// The target's last segment, with its query and fragment, in the first location's folder.
std::u16string CDocumentLocations::MoveIntoFirstFolder(std::u16string_view target, const LOCATION_INFO& info) const {
    std::u16string moved(std::u16string_view(m_first).substr(0, m_firstInfo.lengthBeforeQuery));
    if (info.pathLength == 0) return moved;
    const size_t pathEnd = info.lengthBeforeQuery;
    const size_t slash = target.substr(0, pathEnd).rfind(SLASH);
    const std::u16string_view rest = target.substr(slash == std::u16string_view::npos ? info.pathStart : slash + 1);
    // A folder given without its final '/' (a bare host) still takes the name as a segment.
    if (!rest.empty() && !moved.empty() && moved.back() != SLASH) moved.push_back(SLASH);
    moved.append(rest);
    return moved;
}

}  // namespace flt::imp
