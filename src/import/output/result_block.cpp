/*
 * Checks the content, works out the exact size of the result, allocates once and then writes
 * everything in a single pass. ComputeSize and the writes in WriteResultBlock describe the same
 * layout twice, so a field added to one must be added to the other. The check after the last write
 * catches a disagreement that leaves space over.
 */
#include "import/output/result_block.h"

#include <limits>
#include <new>
#include <span>

#include "core/error.h"
#include "core/values/narrow.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"

namespace flt::imp {
namespace {

constexpr uint32_t RESERVED_WORD = 0;

std::span<const uint8_t> BytesOf(const CFTXTB& block) { return {block.Bytes().Data(), block.Bytes().Size()}; }

// The block's own headers must size it exactly: the host walks the blocks by them.
void CheckTextBlock(const CFTXTB* block) {
    // Comes before BytesOf, which dereferences the block; the later loops over the blocks rely on
    // this check too.
    if (block == nullptr) err::ThrowError(err::ERR_GENERIC);
    const std::span<const uint8_t> bytes = BytesOf(*block);
    try {
        CHostReader cursor(bytes, err::ERR_GENERIC);
        // The walk must end on the last byte: a block of 96 bytes whose headers account for only
        // 90 is refused. Headers that run past the end raise an error in the reader, which is
        // swallowed so that both cases leave through the same throw below.
        if (LayOutTextBlock(cursor).end == bytes.size()) return;
    } catch (const err::CError&) {}
    err::ThrowError(err::ERR_GENERIC);
}

uint64_t ComputeSize(const RESULT_BLOCK_CONTENT& content) {
    // Summed in 64 bits so that many large blocks cannot wrap a 32-bit size_t before the caller
    // compares the total with its limit.
    uint64_t size = sizeof(FH_RESULT_HEADER) + sizeof(RESERVED_WORD) + sizeof(uint32_t) +
                    content.documentData.SerializedSize() + sizeof(uint16_t);
    for (const std::shared_ptr<CFTXTB>& block : content.textBlocks) size += block->Bytes().Size();
    for (const SectionFormatSource& section : content.sections) size += SectionFormatSize(section);
    return size;
}

}  // namespace

size_t WriteResultBlock(const RESULT_BLOCK_CONTENT& content, CGlobalMem& out) {
    if (content.textBlocks.empty()) err::ThrowError(err::ERR_GENERIC);
    for (const std::shared_ptr<CFTXTB>& block : content.textBlocks) CheckTextBlock(block.get());
    // The counts are narrowed before anything is allocated: 65535 sections fit, 65536 do not.
    const uint16_t sectionCount = NarrowChecked<uint16_t>(content.sections.size());
    FH_RESULT_HEADER header{};
    header.version = HOST_INTERFACE_VERSION;
    header.textBlockCount = NarrowChecked<uint16_t>(content.textBlocks.size());
    header.firstTextBlock = sizeof(FH_RESULT_HEADER);
    const uint64_t size = ComputeSize(content);
    if (size > std::numeric_limits<size_t>::max()) throw std::bad_alloc();

    auto* bytes = static_cast<uint8_t*>(out.AllocateAndGetPointer(static_cast<size_t>(size)));
    CHostWriter writer(std::span(bytes, static_cast<size_t>(size)));
    writer.Write(header);
    for (const std::shared_ptr<CFTXTB>& block : content.textBlocks) writer.WriteBytes(BytesOf(*block));
    writer.WriteU32(RESERVED_WORD);
    content.documentData.Serialize(writer);
    writer.WriteU16(sectionCount);
    for (const SectionFormatSource& section : content.sections) WriteSectionFormat(writer, section);
    if (writer.Remaining() != 0) err::ThrowError(err::ERR_GENERIC);
    // The writer points into the locked memory, so the unlock has to follow the last write.
    out.Unlock();
    return static_cast<size_t>(size);
}

}  // namespace flt::imp
