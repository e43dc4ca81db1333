// The host settings record on its way back to the host (import) and the two memory blocks that
// travel in it: the title block and the property-string block, written by the import and read
// by the export.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/memory/global_mem.h"
#include "hostdoc/document/doc_data.h"
#include "qv_dox/filter.h"

namespace flt {

// The strings of the property block, in their order there.
enum class PropertyString : uint8_t { created, modified, creator, subject, application, keywords };
inline constexpr size_t PROPERTY_STRING_COUNT = 6;
using PropertyStrings = std::array<std::u16string_view, PROPERTY_STRING_COUNT>;
using ReadPropertyStrings = std::array<std::optional<std::u16string>, PROPERTY_STRING_COUNT>;

// Blocks of no more bytes than these hold nothing a reader takes: a lone terminator, and the
// terminators of six empty strings and one more.
inline constexpr size_t MIN_TITLE_BLOCK_BYTES = 2;
inline constexpr size_t MIN_PROPERTY_BLOCK_BYTES = 14;

// Six strings, each with its terminator, and a final terminator, in a movable block.
void MakePropertyStringBlock(CGlobalMem& holder, const PropertyStrings& strings);

// Import, at the end of a successful run: page size, margins (held to their signed fields) and
// page colour of the document data go back into the record; with QV_OPT_TITLE_BLOCK the title
// handle becomes the document's title block or 0, with QV_OPT_PROPERTY_BLOCK the property handle a
// new property block. Both blocks are made before either handle is stored, so a failure hands
// nothing over.
void WriteBackSettings(FH_HOST_SETTINGS& settings, uint32_t options, const CDocData& doc,
                       const PropertyStrings& properties);

// Export: the title of a title block bigger than MIN_TITLE_BLOCK_BYTES, when it is terminated
// inside the block (empty counts as given).
std::optional<std::u16string> ReadTitleBlock(platform::GlobalHandle block);

// Export: the strings of a property block bigger than MIN_PROPERTY_BLOCK_BYTES, in order, up to
// the first that is not terminated inside the block; the rest are absent.
ReadPropertyStrings ReadPropertyStringBlock(platform::GlobalHandle block);

}  // namespace flt
