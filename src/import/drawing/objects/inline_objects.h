// The objects that stand in the text as one object character: each queued record becomes an
// inline object of the story, written as a short-form record into the text block it lands in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "core/string_pool.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/story/story_builder.h"
#include "import/drawing/shapes/shape_tree.h"

namespace flt::imp {

// Turns a record with an OLE entry into the host's OLE object, or leaves it the picture it is.
class IOleObjectImport {
public:
    virtual void ImportOleObject(CFObj& record) = 0;

protected:
    ~IOleObjectImport() = default;
};

// One record placed inline. Its size is known once the OLE rebuild, if any, has run, which
// happens the first time it is measured: by then its OLE entry has been bound.
class CInlineObjectRecord final : public IInlineObject {
public:
    CInlineObjectRecord(std::shared_ptr<CFObj> record, uint32_t blockPoolName, CObjectRecordWriter& writer,
                        IOleObjectImport* ole);

    size_t StoryPosition() const override { return m_record->storyPosition; }
    void SetStoryPosition(size_t position) override { m_record->storyPosition = position; }
    size_t ShortRecordSize() const override;
    uint32_t NameIndex() const override { return m_name; }
    void WriteShortRecord(std::span<uint8_t> record, uint16_t blockName) const override;

    const CFObj& Record() const { return *m_record; }

private:
    void Prepare() const;

    std::shared_ptr<CFObj> m_record;
    uint32_t m_name;  // in the pool the packager names block strings from
    CObjectRecordWriter* m_writer;
    IOleObjectImport* m_ole;
    mutable bool m_prepared = false;
};

struct INLINE_PLACEMENT_CONTEXT {
    CStoryBuilder& builder;
    const CStringPool& shapeNames;  // the pool shapes and records index
    CStringPool& blockNames;        // the pool the packager names block strings from
    CObjectRecordWriter& writer;    // one per import call
    IOleObjectImport* ole = nullptr;
};

// Where the shape tree puts an object placed inline: the story builder's object list.
class CInlineObjectPlacement final : public IInlineObjectPlacement {
public:
    explicit CInlineObjectPlacement(const INLINE_PLACEMENT_CONTEXT& context) : m_context(context) {}

    void AddInlineObject(std::shared_ptr<CFObj> record) override;

private:
    INLINE_PLACEMENT_CONTEXT m_context;
};

}  // namespace flt::imp
