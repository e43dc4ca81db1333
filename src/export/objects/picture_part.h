// The picture part of a host picture record, and of the preview behind a chart, barcode or
// drawing: what the export makes of it. Every length in it is checked against the bytes that
// hold it; a part that does not add up becomes the framed placeholder, never a failure.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/vocab/value_lists.h"

namespace flt::exp {

// Picture bytes that lie in the host block, with the type their extension gives.
struct EmbeddedPicture {
    std::span<const uint8_t> bytes;
    vocab::ContentType type = vocab::ContentType::imageXWmf;
    std::u16string_view extension;  // as the part name ends: "png", "jpg"
};

// A picture that lives in a file of its own.
struct LinkedPicture {
    std::u16string target;
};

// No usable picture: the export draws a frame of the record's size.
struct PicturePlaceholder {};

using PictureSource = std::variant<PicturePlaceholder, EmbeddedPicture, LinkedPicture>;

// The content type and part-name extension of a stored extension (ASCII, any case); the type is
// unknown for an extension the export does not carry.
struct ImageExtension {
    vocab::ContentType type = vocab::ContentType::unknown;
    std::u16string_view extension;
};
ImageExtension ImageExtensionToContentType(std::string_view extension);

// What the picture part at the start of `bytes` holds. An empty span is no part.
PictureSource ReadPicturePart(std::span<const uint8_t> bytes);

}  // namespace flt::exp
