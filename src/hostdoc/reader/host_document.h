// The host document that the export receives: a global block that stays the host's, locked for
// as long as the export reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/memory/global_mem.h"
#include "hostdoc/format/host_records.h"
#include "qv_dox/filter.h"

namespace flt {

class CHostDocument {
public:
    // Locks the block and checks its head: a block of no more than the head, no text block or
    // an offset outside the block raise ERR_BAD_PARAMETER, another version ERR_INTERFACE_VERSION.
    void OpenHostDocument(platform::GlobalHandle block);

    std::span<const uint8_t> Bytes() const noexcept { return m_bytes; }
    const FH_RESULT_HEADER& Header() const noexcept { return m_header; }

private:
    CGlobalMem m_block;
    std::span<const uint8_t> m_bytes;
    FH_RESULT_HEADER m_header{};
};

enum class ExportOutput : uint8_t { file, memory };

// Where the package goes: into the file when one is given, else into a block handed out through
// `outPackage`, which must then be writable (ERR_WRITE).
ExportOutput CheckExportOutput(QV_FILE file, QV_HGLOBAL* outPackage);

}  // namespace flt
