// The kind of a keyed run: the second key byte of its runs and the type byte of the text
// block's attribute entry that holds the field's data. Import writes these and export reads
// them, so they are listed once, here.
#pragma once

#include <cstdint>

#include "hostdoc/format/host_records.h"

namespace flt {

enum class HostFieldKind : uint8_t {
    hyperlinkTarget = 1,    // data: the target address
    hyperlinkLocation = 2,  // data: a bookmark in the document
    pageNumber = ATTRIBUTE_PAGE_NUMBER,
    bookmark = ATTRIBUTE_NAME,
    codedField = 7,         // data: the field coded for the host
    storedInstruction = 8,  // data: the field's instruction as written
    pageCount = 9,
};
// A bookmark's empty run may go with its key, which is what the droppable kind says.
static_assert(static_cast<uint8_t>(HostFieldKind::bookmark) == KEY_KIND_DROPPABLE);

}  // namespace flt
