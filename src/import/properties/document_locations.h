// The document's locations as the host passes them, and the resolution of link targets against
// them: the text that the host stores for a hyperlink or a linked file.
//
// The first location is a folder into which absolute targets are moved; the second (or, in its
// place, the hyperlink base or the folder of the third) is the base of relative targets and the
// document's own location.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/location.h"
#include "import/properties/host_settings_reader.h"

namespace flt::imp {

enum class LinkKind : uint8_t {
    hyperlink,   // kept whole, query and fragment included; escapes decoded
    linkedFile,  // a linked picture or object: query and fragment dropped
};

class CDocumentLocations {
public:
    // Splits the host's locations; ones that are not recognised are dropped.
    void Parse(const HOST_LOCATIONS& host, std::u16string_view hyperlinkBase);

    // The document's own location: a path with backslashes, or a URI; empty when there is none.
    const std::u16string& DocumentPath() const { return m_documentPath; }

    // Rewrites `target` into the host's text and answers its length; a target that cannot be
    // recognised becomes empty (0).
    size_t ResolveLinkTarget(std::u16string& target, LinkKind kind) const;

private:
    // What the last steps of a resolution look at: the form of the text they finish.
    struct CTargetForm {
        LocationKind kind = LocationKind::unknown;
        FilePathForm filePathForm = FilePathForm::none;
        bool fileScheme = false;
        bool backslashes = false;  // a relative target without a base is taken as a path
    };

    void SplitSecondLocation(const HOST_LOCATIONS& host, std::u16string_view hyperlinkBase);
    void TakeDocumentPath();
    std::u16string JoinWithBase(std::u16string_view target, const LOCATION_INFO& info) const;
    std::u16string MoveIntoFirstFolder(std::u16string_view target, const LOCATION_INFO& info) const;

    std::u16string m_first;
    LOCATION_INFO m_firstInfo;
    std::u16string m_second;
    LOCATION_INFO m_secondInfo;
    std::u16string m_documentPath;
};

}  // namespace flt::imp
