// The document's own location, and hyperlink targets written relative to it.
//
// The location is the hyperlink base that the host gives, or the one the document data carries;
// like a hyperlink base it names a folder, so every segment of its path is a folder. A target on
// the same drive, share or site as that folder is written relative to it, so that the link still
// works when the document moves with the files it links to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/location.h"
#include "hostdoc/reader/export_settings.h"

namespace flt::exp {

class CDocumentLocation {
public:
    CDocumentLocation() = default;  // no location: relative targets are taken as paths
    explicit CDocumentLocation(const std::optional<HyperlinkBase>& base);

    // Rewrites `target` in place: relative to the document's folder when both share a root,
    // else absolute with the separators of its kind; a query or a "#" part stays as it was.
    // False, with `target` emptied, when the text is no location of any kind.
    bool MakeRelativeTarget(std::u16string& target) const;

private:
    bool SharesRoot(std::u16string_view target, const LOCATION_INFO& info) const;
    std::optional<std::u16string> PathFromFolder(std::u16string_view target, const LOCATION_INFO& info) const;
    // Separators as the document's location takes them: '\' unless it is a URI.
    bool WritesBackslashes() const;

    std::u16string m_text;  // normalised: '/' separators, file URIs as paths
    LOCATION_INFO m_info;
};

}  // namespace flt::exp
