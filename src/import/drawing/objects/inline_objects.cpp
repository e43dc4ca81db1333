/*
 * Carries a queued record from the shape tree into the story and from there into its text block.
 * AddInlineObject wraps the record for the builder; measuring it runs the OLE import, and
 * WriteShortRecord then fills the measured bytes. Writing does not prepare the record, so
 * ShortRecordSize has to be called first.
 */
#include "import/drawing/objects/inline_objects.h"

#include <utility>

#include "core/error.h"
#include "hostdoc/format/block_layout.h"

namespace flt::imp {

CInlineObjectRecord::CInlineObjectRecord(std::shared_ptr<CFObj> record, uint32_t blockPoolName,
                                         CObjectRecordWriter& writer, IOleObjectImport* ole)
    : m_record(std::move(record)), m_name(blockPoolName), m_writer(&writer), m_ole(ole) {}

void CInlineObjectRecord::Prepare() const {
    if (m_prepared) return;
    // Set before the import, so that even an import that throws is not started again by the next
    // measurement.
    m_prepared = true;
    if (m_record->oleEntry != 0 && m_ole != nullptr) m_ole->ImportOleObject(*m_record);
}

size_t CInlineObjectRecord::ShortRecordSize() const {
    Prepare();
    const uint64_t payload = ObjectPayloadLength(*m_record);
    if (payload == 0) return 0;
    CRecordSizeSum size;
    size.Add(SHORT_OBJECT_HEADER_SIZE);
    size.Add(payload);
    return size.Total();
}

// The name lives in the block's object-name entries, which the packager writes.
void CInlineObjectRecord::WriteShortRecord(std::span<uint8_t> record, uint16_t /*blockName*/) const {
    const uint64_t payload = ObjectPayloadLength(*m_record);
    if (record.size() != SHORT_OBJECT_HEADER_SIZE + payload) err::ThrowError(err::ERR_GENERIC);
    CHostWriter out(record);
    out.Write(CObjectRecordWriter::ShortHeader(*m_record, static_cast<uint32_t>(payload)));
    m_writer->WritePayload(out, *m_record);
}

void CInlineObjectPlacement::AddInlineObject(std::shared_ptr<CFObj> record) {
    const uint32_t index = record->nameIndex;
    // Indexes count from 1: in a pool of 3 names, 3 is looked up, while 0 and 4 both give name 0.
    const uint32_t name = index == 0 || index > m_context.shapeNames.Count()
                              ? 0
                              : m_context.blockNames.FindOrAdd(m_context.shapeNames.At(index));
    m_context.builder.AddAnchoredObject(
        std::make_shared<CInlineObjectRecord>(std::move(record), name, m_context.writer, m_context.ole));
}

}  // namespace flt::imp
