/*
 * Keeps a span over the host's locked block together with a copy of its checked head, and decides
 * whether an export goes to a file or to memory.
 */
#include "hostdoc/reader/host_document.h"

#include "hostdoc/format/block_layout.h"
#include "platform/caller_memory.h"

namespace flt {

void CHostDocument::OpenHostDocument(platform::GlobalHandle block) {
    m_block.Attach(block, GlobalOwnership::borrowed);
    // The old span is dropped before the checks, so that a throw leaves no view of a block
    // attached earlier.
    m_bytes = {};
    const size_t size = m_block.Size();
    if (size <= sizeof(FH_RESULT_HEADER)) err::ThrowError(err::ERR_BAD_PARAMETER);
    const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(m_block.Lock()), size);
    m_header = ReadResultHeader(bytes);
    m_bytes = bytes;
}

ExportOutput CheckExportOutput(QV_FILE file, QV_HGLOBAL* outPackage) {
    if (file != QV_NO_FILE) return ExportOutput::file;
    if (platform::IsBadWriteRange(outPackage, sizeof *outPackage)) err::ThrowError(err::ERR_WRITE);
    return ExportOutput::memory;
}

}  // namespace flt
