// Language tags (w:lang values such as en-US) and the Windows locale identifiers of the host.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace flt {

using platform::Lcid;

// The identifier of a tag, 0 when the tag names no known locale.
Lcid LanguageTagToLcid(std::u16string_view tag) noexcept;

// The tag of an identifier. Only its low 16 bits count, so a sort variant (0x10407) gives the
// tag of its locale (de-DE). The tag is emptied first; false when no tag can be had.
bool LcidToLanguageTag(Lcid lcid, std::u16string& tag) noexcept;

}  // namespace flt
