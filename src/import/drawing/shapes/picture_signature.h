// What the import checks of a picture before it trusts the part's content type.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/vocab/value_lists.h"

namespace flt::imp {

// Only the image content types count as pictures.
bool IsPictureFormat(vocab::ContentType type);
// An enhanced metafile: more than its header's 88 bytes, the header record first, its signature.
bool IsEmfData(std::span<const uint8_t> data);
// The picture format that the bytes' signature names: JPEG, PNG, GIF, BMP, or a placeable or
// enhanced metafile; nothing for other bytes.
std::optional<vocab::ContentType> PictureFormatOfBytes(std::span<const uint8_t> data);

}  // namespace flt::imp
