// The presentation stream in which an OLE object's storage caches a picture of its content, as
// the system's data cache writes it: a header naming the clipboard format, aspect and extent,
// then the picture. Our own reader and writer of compound files use it; the tests check it
// against the system's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole.h"

namespace flt::platform {

inline constexpr std::u16string_view PRESENTATION_STREAM = u"\x0002OlePres000";
inline constexpr size_t PRESENTATION_HEADER_SIZE = 40;
// How many cached pictures are looked through for a bitmap: OlePres000 to OlePres019.
inline constexpr uint32_t PRESENTATION_STREAMS_SEARCHED = 20;

// "\x0002OlePres" and three digits.
std::u16string PresentationStreamName(uint32_t index);

// The stream of a content preview.
std::vector<uint8_t> PresentationStream(const OlePreview& preview);
// The preview a stream holds; none for another format, aspect or a target device.
std::optional<OlePreview> PreviewOfStream(std::span<const uint8_t> stream);
// The packed bitmap a stream holds for the content; none for another format, aspect or a
// target device.
std::optional<std::vector<uint8_t>> BitmapOfStream(std::span<const uint8_t> stream);

}  // namespace flt::platform
