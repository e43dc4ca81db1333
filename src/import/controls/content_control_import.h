// CContentControlImport: content controls (w:sdt) at cell, run, block and row level, and what
// the host keeps of them.
//
// A control's content is always read as ordinary content by the handler of its level. When the
// host keeps controls of that level as host fields, the outermost control is also recorded as
// XML up to its content and becomes a host field: its data are the level's kind name and that
// XML, and its key goes on the runs of the control's text. Controls nested in it are part of its
// recording and get no field of their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/xml/reader/sax_engine.h"
#include "hostdoc/story/story_builder.h"
#include "import/fields/field_import.h"
#include "import/fields/field_options.h"
#include "import/fields/run_keys.h"

namespace flt::imp {

// Where a control stands; the host field type of a level is SDTCELL plus the level.
enum class ControlLevel : uint8_t { cell = 0, run = 1, block = 2, row = 3 };

// What a reader of a level hands its content-control elements to.
class IContentControlSink {
public:
    // w:sdt at `level`; its children go on to the handler that met it.
    virtual void BeginContentControl(ControlLevel level) = 0;
    // w:sdtPr of a control met at any level.
    virtual void OnSdtPr() = 0;

protected:
    ~IContentControlSink() = default;
};

class CContentControlImport final : public IContentControlSink, private xml::IRecordingConsumer {
public:
    struct CCollaborators {
        xml::CSaxEngine& xml;
        CStoryBuilder& builder;
        CRunKeys& keys;
        const FIELD_OPTIONS& options;
    };

    explicit CContentControlImport(const CCollaborators& with)
        : m_xml(with.xml), m_builder(with.builder), m_keys(with.keys), m_options(with.options) {}
    CContentControlImport(const CContentControlImport&) = delete;
    CContentControlImport& operator=(const CContentControlImport&) = delete;
    ~CContentControlImport() = default;

    void BeginStory(IFieldStory& story);

    void BeginContentControl(ControlLevel level) override;
    void OnSdtPr() override;
    // Before a page field inside the control: the control keeps only the runs it has so far,
    // so that the page field can take a key of its own.
    void CloseContentControlEarly();

    bool IsOpen() const noexcept { return m_depth != 0; }

private:
    void TakeRecording(std::u16string_view xml) override;
    void OnSdtPrChild();
    void OnSdtEnd();
    void CloseField(bool keepOnlyKeyedRun);
    void Reset();

    xml::CSaxEngine& m_xml;
    CStoryBuilder& m_builder;
    CRunKeys& m_keys;
    const FIELD_OPTIONS& m_options;
    IFieldStory* m_story = nullptr;

    ControlLevel m_level = ControlLevel::block;  // of the outermost control, while one is open
    uint32_t m_depth = 0;                        // open controls counted from the outermost
    uint8_t m_lock = 0;                          // the key state its runs carry
    bool m_fieldMade = false;
    bool m_closedEarly = false;
};

// The host's kind name of a level: "SDTCELL", "SDTRUN", "SDTBLOCK" or "SDTROW".
std::u16string_view ControlKindName(ControlLevel level);

}  // namespace flt::imp
