// Locations as they reach the filter: relationship targets, document paths and hyperlink bases
// from the host, file names of linked objects. SplitLocation tells drive paths, UNC paths, URIs
// and relative references apart, normalises the text in place and finds its components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flt {

enum class LocationKind : uint8_t { unknown, drivePath, uncPath, uri, relative };

// How the path of a file URI begins: file:///C:/... or file://///server/...
enum class FilePathForm : uint8_t { none, drive, unc };

// What the caller splits.
enum class SplitMode : uint8_t {
    plain,       // any location, kept whole
    fileBase,    // the location of a file: absolute only, its last path segment removed
    folderBase,  // the location of a folder: absolute only, its path ending in '/'
    linkedFile,  // the file of a linked object
};

// Positions are indexes into the normalised text. A start of 0 means the component is absent:
// index 0 holds the scheme, the drive or the first character of a relative reference, which
// begins its path (so its path start is 0 and its path length tells).
struct LOCATION_INFO {
    LocationKind kind = LocationKind::unknown;
    FilePathForm filePathForm = FilePathForm::none;
    bool opaque = false;             // a scheme other than file whose ':' has no '/' after it
    bool linkedFile = false;         // split in the linked-file mode
    bool fileScheme = false;         // the scheme is file
    bool hasSpaceOrControl = false;  // a unit at or below U+0020
    bool hasNonAscii = false;        // a unit above U+007E
    bool hasStrayPercent = false;    // a '%' without two hexadecimal digits after it
    bool hasEscape = false;          // a %XX escape
    size_t totalLength = 0;
    size_t lengthBeforeQuery = 0;  // the text before its query and fragment
    int schemeIndex = -1;          // among "file", "http", "https"; -1 for any other or none
    bool hasScheme = false;        // a drive letter counts, with length 1
    size_t schemeLength = 0;
    size_t authorityStart = 0;  // the second '/' of "//"; the authority follows it
    size_t authorityLength = 0;
    size_t pathStart = 0;  // after the '/' that begins the path
    size_t pathLength = 0;
    size_t queryStart = 0;  // after the '?'
    size_t queryLength = 0;
    size_t fragmentStart = 0;  // after the '#'
    size_t fragmentLength = 0;
    size_t hostStart = 0;   // after user information and its '@'; 0 without
    size_t portLength = 0;  // the text after the port's ':'
    uint32_t port = 0;
};

inline constexpr int SCHEME_FILE = 0;
inline constexpr int SCHEME_HTTP = 1;
inline constexpr int SCHEME_HTTPS = 2;

// Classifies `text` and normalises it in place: slashes of drive and UNC paths, the slashes of a
// file URI, the '\' missing after a drive letter. Modes other than plain drop query and fragment.
void SplitLocation(std::u16string& text, LOCATION_INFO& info, SplitMode mode);

// Resolves "." and ".." segments of a part path in place, in one pass.
void RemoveDotSegments(std::u16string& path);

// The byte that a %XX escape at `position` stands for; nothing when there is none there.
std::optional<uint8_t> EscapedByteAt(std::u16string_view text, size_t position);

}  // namespace flt
