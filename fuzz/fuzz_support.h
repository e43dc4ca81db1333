// What the fuzz targets share: running the two calls on bytes in memory, and the checks that turn
// a wrong but quiet result into a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qv_dox/filter.h"

namespace flt::fuzz {

// The option bits whose paths differ most; a target picks a combination of them from its input.
inline constexpr uint32_t VARIED_OPTIONS[] = {QV_OPT_HOST_HYPERLINKS, QV_OPT_SKIP_OLE_OBJECTS, QV_OPT_HOST_FIELDS,
                                              QV_OPT_BOOKMARK_RANGES};

// The options that the low bits of `selector` choose, with the title and property blocks always
// handed out so that their writers run too.
uint32_t OptionsFrom(uint8_t selector);

// Imports the package; a block that the import produced must export, and what that export wrote
// must read again as a package whose XML parts are well-formed. Anything else stops the run.
void ImportThenExport(std::span<const uint8_t> package, uint32_t options);

// Exports the bytes as a host document; a package that comes out must be sound as above.
void ExportBlock(std::span<const uint8_t> document, uint32_t options);

}  // namespace flt::fuzz
