#include "core/text/location.h"

#include <algorithm>
#include <iterator>

#include "core/text/ascii.h"
#include "core/values/wide_string.h"

namespace flt {
namespace {

constexpr std::u16string_view SCHEMES[] = {u"file", u"http", u"https"};
constexpr std::u16string_view LOCALHOST = u"localhost";
constexpr size_t DRIVE_PATH_START = 3;  // after "C:/"
constexpr size_t UNC_SERVER_START = 2;  // after the two backslashes
// The slashes a file URI has before a drive letter (file:///C:) and before a server name
// (file://///server): the second form keeps the UNC path's own two slashes.
constexpr size_t FILE_URI_DRIVE_SLASHES = 3;
constexpr size_t FILE_URI_UNC_SLASHES = 5;
constexpr size_t ESCAPE_LENGTH = 3;  // "%XX"
constexpr uint32_t MAX_PORT = 65535;
constexpr char16_t LAST_CONTROL_OR_SPACE = u' ';
constexpr char16_t LAST_PRINTABLE_ASCII = u'~';

constexpr bool IsSlash(char16_t unit) { return unit == u'/' || unit == u'\\'; }
// In file URIs a drive letter may be followed by '|' instead of ':'.
constexpr bool IsDriveMark(char16_t unit) { return unit == u':' || unit == u'|'; }
constexpr bool IsSchemeUnit(char16_t unit) {
    return IsAsciiAlnum(unit) || unit == u'+' || unit == u'-' || unit == u'.';
}

// One call of SplitLocation: each step of the classification is a method, in the order they run.
class CLocationSplitter {
public:
    CLocationSplitter(std::u16string& text, LOCATION_INFO& info, SplitMode mode)
        : m_text(text), m_info(info), m_mode(mode) {}

    void Run() {
        m_info = LOCATION_INFO{};
        m_info.totalLength = m_info.lengthBeforeQuery = m_text.size();
        if (m_text.empty()) return;
        m_info.linkedFile = m_mode == SplitMode::linkedFile;
        if (!TakeFragment()) return;
        if (TakeDrivePath() || TakeUncPath()) {
            SlashBackslashes(m_info.lengthBeforeQuery);
        } else if (!IsBareUncPrefix()) {
            ClassifyUri();
        }
        DropQueryAndFragment();
        TrimLastSegment();
        ScanUnits();
    }

private:
    // Base locations must be absolute: a text without drive, UNC prefix or scheme is refused.
    bool TakesBase() const { return m_mode == SplitMode::fileBase || m_mode == SplitMode::folderBase; }
    size_t Before() const { return m_info.lengthBeforeQuery; }
    bool At(size_t position, char16_t unit) const { return position < Before() && m_text[position] == unit; }

    bool TakeFragment() {
        const size_t hash = m_text.find(u'#');
        if (hash == std::u16string::npos) return true;
        if (hash + 1 == m_text.size()) {
            Erase(hash, 1);
            return !m_text.empty();
        }
        m_info.lengthBeforeQuery = hash;
        m_info.fragmentStart = hash + 1;
        m_info.fragmentLength = m_text.size() - hash - 1;
        return true;
    }

    bool TakeDrivePath() {
        if (Before() < 2 || m_text[1] != u':' || !IsAsciiLetter(m_text[0])) return false;
        m_info.kind = LocationKind::drivePath;
        m_info.hasScheme = true;
        m_info.schemeLength = 1;
        if (Before() <= 2 || !IsSlash(m_text[2])) Insert(2, 1, u'\\');  // C:foo is C:\foo
        m_info.pathStart = DRIVE_PATH_START;
        m_info.pathLength = Before() - DRIVE_PATH_START;
        return true;
    }

    bool IsBareUncPrefix() const { return Before() >= UNC_SERVER_START && m_text[0] == u'\\' && m_text[1] == u'\\'; }

    bool TakeUncPath() {
        if (!IsBareUncPrefix() || Before() <= UNC_SERVER_START) return false;
        const char16_t third = m_text[UNC_SERVER_START];
        if (third == u'\\' || third == u'?') return false;  // \\?\ and \\\ are no server names
        m_info.kind = LocationKind::uncPath;
        m_info.authorityStart = 1;
        const size_t slash = m_text.find(u'\\', UNC_SERVER_START);
        if (slash == std::u16string::npos || slash >= Before()) {
            m_info.authorityLength = Before() - UNC_SERVER_START;
            return true;
        }
        m_info.authorityLength = slash - UNC_SERVER_START;
        m_info.pathStart = slash + 1;
        m_info.pathLength = Before() - m_info.pathStart;
        return true;
    }

    void ClassifyUri() {
        TakeScheme();
        if (m_info.fileScheme) NormaliseFileSlashes();
        if (m_info.kind == LocationKind::unknown) {
            if (TakesBase()) return;
            m_info.kind = LocationKind::relative;
            SlashBackslashes(std::min(m_text.find(u'?'), Before()));
        }
        TakeAuthorityPathAndQuery();
        if (m_info.kind != LocationKind::uri) return;
        if (m_info.fileScheme) {
            TakeFilePathForm();
        } else {
            TakeHostAndPort();
        }
    }

    void TakeScheme() {
        if (!IsAsciiLetter(m_text[0])) return;
        size_t end = 1;
        while (end < Before() && IsSchemeUnit(m_text[end])) ++end;
        if (!At(end, u':')) return;
        m_info.hasScheme = true;
        m_info.schemeLength = end;
        const std::u16string_view scheme(m_text.data(), end);
        for (size_t row = 0; row < std::size(SCHEMES); ++row) {
            if (EqualNoCase(scheme, SCHEMES[row])) m_info.schemeIndex = static_cast<int>(row);
        }
        if (m_info.schemeIndex == SCHEME_FILE) {
            m_info.fileScheme = true;
            m_info.kind = LocationKind::uri;
        } else if (At(end + 1, u'/')) {
            m_info.kind = LocationKind::uri;
        } else if (!TakesBase()) {
            m_info.kind = LocationKind::uri;
            m_info.opaque = true;
        }
    }

    // After "file:" come exactly three slashes before a drive letter and five before anything
    // else; a localhost host and a stray ':' or '|' right after the slashes are dropped first.
    void NormaliseFileSlashes() {
        const size_t first = m_info.schemeLength + 1;
        bool localhostDropped = false;
        for (;;) {
            const size_t hostStart = first + DropDriveMarksAmongSlashes(first);
            size_t hostEnd = hostStart;
            while (hostEnd < Before() && IsAsciiLetter(m_text[hostEnd])) ++hostEnd;
            const bool driveMark = hostEnd < Before() && IsDriveMark(m_text[hostEnd]);
            if (!localhostDropped && IsLocalhost(hostStart, hostEnd)) {
                Erase(hostStart, hostEnd - hostStart + (driveMark ? 1 : 0));
                localhostDropped = true;
                continue;
            }
            const size_t slashes = hostStart - first;
            const bool drive = hostEnd - hostStart == 1 && driveMark;
            const size_t wanted = drive ? FILE_URI_DRIVE_SLASHES : FILE_URI_UNC_SLASHES;
            if (slashes < wanted) Insert(first, wanted - slashes, u'/');
            if (slashes > wanted) Erase(first, slashes - wanted);
            return;
        }
    }

    // Removes every ':' and '|' from the run of slashes at `first` and gives the slashes' count.
    size_t DropDriveMarksAmongSlashes(size_t first) {
        size_t read = first;
        size_t write = first;
        for (; read < Before() && (IsSlash(m_text[read]) || IsDriveMark(m_text[read])); ++read) {
            if (IsSlash(m_text[read])) m_text[write++] = m_text[read];
        }
        if (write < read) Erase(write, read - write);
        return write - first;
    }

    bool IsLocalhost(size_t start, size_t end) const {
        if (!EqualNoCase(std::u16string_view(m_text).substr(start, end - start), LOCALHOST)) return false;
        return end == Before() || IsSlash(m_text[end]) || IsDriveMark(m_text[end]);
    }

    void TakeAuthorityPathAndQuery() {
        size_t scan = m_info.hasScheme ? m_info.schemeLength + 1 : 0;
        if (At(scan, u'/') && At(scan + 1, u'/')) {
            m_info.authorityStart = scan + 1;
            scan += 2;
        }
        const size_t scanStart = scan;
        bool slashSeen = false;
        for (; scan < Before(); ++scan) {
            if (m_text[scan] == u'/' && !slashSeen) {
                slashSeen = true;
                if (scan == scanStart || m_info.authorityStart != 0) m_info.pathStart = scan + 1;
            } else if (m_text[scan] == u'?') {
                TakeQuery(scan);
                break;
            }
        }
        SetComponentLengths();
    }

    void TakeQuery(size_t mark) {
        if (mark + 1 == Before()) {
            Erase(mark, 1);  // an empty query is no query
            return;
        }
        m_info.queryStart = mark + 1;
        m_info.queryLength = Before() - mark - 1;
        m_info.lengthBeforeQuery = mark;
    }

    void SetComponentLengths() {
        const bool hasAuthority = m_info.authorityStart != 0;
        if (m_info.pathStart != 0) {
            m_info.pathLength = Before() - m_info.pathStart;
            if (hasAuthority) m_info.authorityLength = m_info.pathStart - m_info.authorityStart - 2;
        } else if (hasAuthority) {
            m_info.authorityLength = Before() - m_info.authorityStart - 1;
        } else if (m_info.kind == LocationKind::relative) {
            m_info.pathLength = Before();
        }
    }

    void TakeFilePathForm() {
        const size_t start = m_info.pathStart;
        if (start != 0 && start + 1 < Before()) {
            if (IsSlash(m_text[start]) && IsSlash(m_text[start + 1])) {
                m_info.filePathForm = FilePathForm::unc;
            } else if (IsAsciiLetter(m_text[start]) && IsDriveMark(m_text[start + 1])) {
                m_info.filePathForm = FilePathForm::drive;
                m_text[start + 1] = u':';
                if (start + 2 >= Before() || !IsSlash(m_text[start + 2])) {
                    Insert(start + 2, 1, u'\\');
                    ++m_info.pathLength;
                }
            }
        }
        SlashBackslashes(Before());
    }

    void TakeHostAndPort() {
        if (m_info.authorityStart == 0) return;
        const size_t begin = m_info.authorityStart + 1;
        const size_t end = begin + m_info.authorityLength;
        const std::u16string_view authority = std::u16string_view(m_text).substr(begin, end - begin);
        const size_t at = authority.find(u'@');
        if (at != std::u16string_view::npos) m_info.hostStart = begin + at + 1;
        const size_t colon = authority.find(u':', at == std::u16string_view::npos ? 0 : at + 1);
        if (colon == std::u16string_view::npos) return;
        m_info.portLength = authority.size() - colon - 1;
        m_info.port = PortNumber(authority.substr(colon + 1));
    }

    // The value of the leading digits; 0 for none and for a value no port can have.
    static uint32_t PortNumber(std::u16string_view digits) {
        uint32_t value = 0;
        for (size_t i = 0; i < digits.size() && IsAsciiDigit(digits[i]); ++i) {
            value = value * DECIMAL_BASE + static_cast<uint32_t>(digits[i] - u'0');
            if (value > MAX_PORT) return 0;
        }
        return value;
    }

    void DropQueryAndFragment() {
        if (m_mode == SplitMode::plain || (m_info.queryStart == 0 && m_info.fragmentStart == 0)) return;
        m_text.resize(Before());
        m_info.totalLength = Before();
        m_info.queryStart = m_info.queryLength = 0;
        m_info.fragmentStart = m_info.fragmentLength = 0;
    }

    // A file base keeps the folder of its file, a folder base gets its final '/'.
    void TrimLastSegment() {
        if (!TakesBase()) return;
        const size_t end = m_info.pathStart + m_info.pathLength;
        if (m_info.pathLength != 0 && m_text[end - 1] != u'/') {
            if (m_mode == SplitMode::folderBase) {
                Insert(end, 1, u'/');
                ++m_info.pathLength;
            } else {
                const size_t slash = m_text.rfind(u'/', end - 1);
                const size_t cut =
                    slash == std::u16string::npos || slash + 1 < m_info.pathStart ? m_info.pathStart : slash + 1;
                Erase(cut, end - cut);
                m_info.pathLength -= end - cut;
            }
        }
        if (m_info.pathLength == 0 && m_info.authorityStart != 0) m_info.pathStart = m_info.authorityStart;
    }

    void ScanUnits() {
        for (size_t i = 0; i < m_text.size(); ++i) {
            const char16_t unit = m_text[i];
            if (unit <= LAST_CONTROL_OR_SPACE) m_info.hasSpaceOrControl = true;
            if (unit > LAST_PRINTABLE_ASCII) m_info.hasNonAscii = true;
            if (unit != u'%') continue;
            if (EscapedByteAt(m_text, i)) {
                m_info.hasEscape = true;
            } else {
                m_info.hasStrayPercent = true;
            }
        }
    }

    void SlashBackslashes(size_t end) {
        for (size_t i = 0; i < end; ++i) {
            if (m_text[i] == u'\\') m_text[i] = u'/';
        }
    }

    // Edits keep every position found so far on its component. They all lie before the query.
    void Insert(size_t position, size_t count, char16_t unit) {
        m_text.insert(position, count, unit);
        m_info.totalLength += count;
        m_info.lengthBeforeQuery += count;
        ShiftStart(m_info.queryStart, position, count, true);
        ShiftStart(m_info.fragmentStart, position, count, true);
    }

    void Erase(size_t position, size_t count) {
        m_text.erase(position, count);
        m_info.totalLength -= count;
        m_info.lengthBeforeQuery -= count;
        ShiftStart(m_info.queryStart, position, count, false);
        ShiftStart(m_info.fragmentStart, position, count, false);
    }

    static void ShiftStart(size_t& start, size_t position, size_t count, bool grows) {
        if (start == 0 || start < position) return;
        start = grows ? start + count : start - count;
    }

    std::u16string& m_text;
    LOCATION_INFO& m_info;
    SplitMode m_mode;
};

}  // namespace

void SplitLocation(std::u16string& text, LOCATION_INFO& info, SplitMode mode) {
    CLocationSplitter(text, info, mode).Run();
}

void RemoveDotSegments(std::u16string& path) {
    // The segments kept so far, joined by '/'. A ".." removes the segment before it unless that
    // is a ".." itself or the empty one before a leading '/'; a "." after a '/' goes away.
    std::u16string kept;
    kept.reserve(path.size());
    size_t depth = 0;
    const auto top = [&kept]() {
        const size_t slash = kept.rfind(u'/');
        return slash == std::u16string::npos ? std::u16string_view(kept) : std::u16string_view(kept).substr(slash + 1);
    };
    const auto canPop = [&]() { return depth != 0 && top() != u".." && !(depth == 1 && top().empty()); };
    const auto pop = [&]() {
        const size_t slash = kept.rfind(u'/');
        kept.resize(slash == std::u16string::npos ? 0 : slash);
        --depth;
    };
    const auto push = [&](std::u16string_view segment) {
        if (depth != 0) kept.push_back(u'/');
        kept.append(segment);
        ++depth;
    };
    const std::u16string_view source(path);
    for (size_t start = 0, index = 0;; ++index) {
        const size_t slash = source.find(u'/', start);
        const bool last = slash == std::u16string_view::npos;
        const std::u16string_view segment = source.substr(start, last ? std::u16string_view::npos : slash - start);
        if (segment == u"." && index != 0) {
            if (last) push(u"");  // "a/." is "a/"
        } else if (segment == u".." && index != 0 && canPop()) {
            pop();
            if (last && depth != 0) push(u"");  // "/a/b/.." is "/a/"
        } else {
            push(segment);
        }
        if (last) break;
        start = slash + 1;
    }
    path = std::move(kept);
}

std::optional<uint8_t> EscapedByteAt(std::u16string_view text, size_t position) {
    if (position >= text.size() || text.size() - position < ESCAPE_LENGTH || text[position] != u'%')
        return std::nullopt;
    const std::optional<uint8_t> high = HexDigitValue(text[position + 1]);
    const std::optional<uint8_t> low = HexDigitValue(text[position + 2]);
    if (!high || !low) return std::nullopt;
    constexpr unsigned HEX_DIGIT_BITS = 4;
    return static_cast<uint8_t>(*high << HEX_DIGIT_BITS | *low);
}

}  // namespace flt
