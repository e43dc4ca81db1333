// Picture formats as the host keeps them: the content type of the picture's part, the file
// extension it is written with, and the signatures the import checks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/vocab/value_lists.h"

namespace flt {

// Only the image content types count as pictures.
bool IsPictureFormat(vocab::ContentType type);
// The extension a picture of that format is written with; empty when it has none.
std::u16string_view PictureExtension(vocab::ContentType type);
// The format of a file extension (any case), with the extension preferred for it; nullopt for
// an extension that names no picture format.
struct IMAGE_EXTENSION {
    std::u16string_view extension;
    std::u16string_view preferred;  // empty: the extension itself
    vocab::ContentType format;
};
std::optional<IMAGE_EXTENSION> FindImageExtension(std::u16string_view extension);

// An enhanced metafile: more than its header's 88 bytes, the header record first, its signature.
bool IsEmfData(std::span<const uint8_t> data);

}  // namespace flt
