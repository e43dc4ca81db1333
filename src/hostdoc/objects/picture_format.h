// The picture formats a host picture part names by a three-letter extension. A format is the
// content type of the picture's part; content types the host folds together share a row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/vocab/value_lists.h"

namespace flt {

using vocab::ContentType;

// The extension of a picture part of that format; none for a format the host does not name.
std::optional<std::string_view> PictureExtension(ContentType format);

// The format of picture bytes read from a package: PNG and BMP are known by their signature,
// which overrides what the relationship said; anything else keeps `declared`.
ContentType PictureFormatOfBytes(std::span<const uint8_t> bytes, ContentType declared);

}  // namespace flt
