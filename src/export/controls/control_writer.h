// Content controls of a story on export: which host fields are controls, what text each one
// covers, and the w:sdt written around that text.
//
// The import leaves a control as a host field whose data are the level's kind name and the
// control's recorded properties, its key on the runs of its text. Per block the writer finds the
// controls and their ranges; the story loop asks it at each paragraph and at each character
// whether a control starts or ends there. A control that cannot be written (its properties do
// not load, its range is empty or crosses a table) is passed over and its text written plainly;
// the next control is looked for all the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/xml/writer/xml_node.h"
#include "export/controls/sdt_properties.h"
#include "export/tables/table_collector.h"
#include "export/tables/table_writer.h"
#include "hostdoc/reader/text_block_view.h"

namespace flt::exp {

// Where a control stands, by its host kind name.
enum class SdtLevel : uint8_t { cell, run, block, row };

// What the story loop does for the writer.
class ISdtTextFlusher {
public:
    // Writes the text it has buffered into `container`.
    virtual void FlushBufferedText(CXmlNode& container) = 0;
    // A control opens in `paragraph`: the text before it and the field that ends there are
    // written outside it.
    virtual void EndTextBeforeControl(CXmlNode& paragraph) = 0;

protected:
    ~ISdtTextFlusher() = default;
};

// A host field of a control: its level and the stored XML, up to its terminator.
struct SDT_FIELD {
    SdtLevel level = SdtLevel::block;
    std::u16string_view properties;
};

// The level and XML of a host field's data (as UTF-16 units), or nullopt when they are no
// control's: too short, no kind name, or a name that is none of the four.
std::optional<SDT_FIELD> ReadSdtField(std::u16string_view data);

class CContentControlWriter final : public ITableControls {
public:
    explicit CContentControlWriter(ISdtTextFlusher& text) : m_text(text) {}

    void StartStory();
    // Finds the block's controls. `nextContinues` tells whether the next block begins with a run
    // of a key; a block-level control that reaches the block's end and goes on there stays open.
    void StartBlock(const CTextBlockView& block, const CTableCollector& tables,
                    const std::function<bool(uint16_t)>& nextContinues);

    // --- Block level: at the start of a paragraph piece, with `depth` tables open.
    CXmlNode& OpenBlockAt(CXmlNode& container, uint32_t position, size_t depth);
    // After a piece whose last position is `last`: the container to go on in, the one outside
    // the control when it ended there.
    CXmlNode& CloseBlockBy(CXmlNode& container, uint32_t last, size_t depth);
    // Before a cell at `depth` ends: a control inside it ends with it at the latest.
    CXmlNode& CloseBeforeCellEnd(CXmlNode& container, size_t depth);
    // A control carried over from the previous block that this block does not go on with.
    CXmlNode& CloseCarriedOver(CXmlNode& container);

    // --- Run level: the container of the run at `position` in `paragraph`; a control opens or
    // closes here, with the text before it flushed where it belongs.
    CXmlNode& RunContainer(CXmlNode& paragraph, uint32_t position);
    // At the end of a paragraph piece the control of its runs ends too.
    void CloseRunControl();

    // --- Rows and cells, as the table writer writes them.
    CXmlNode& RowParent(CXmlNode& table, uint32_t start, size_t depth) override;
    CXmlNode& CellParent(CXmlNode& row, uint32_t start, size_t depth) override;
    void RowEnded(uint32_t end, size_t depth, bool last) override;
    void CellEnded(uint32_t end, size_t depth, bool last) override;

private:
    struct CONTROL {
        SdtLevel level = SdtLevel::block;
        uint16_t key = 0;
        uint32_t start = 0;
        uint32_t end = 0;
        size_t depth = 0;  // tables around it
        bool reachesBlockEnd = false;
        size_t propertiesBegin = 0;  // in m_data
        size_t propertiesLength = 0;
    };
    struct OPEN_CONTROL {
        CXmlNode* node = nullptr;  // w:sdt
        CXmlNode* content = nullptr;
        CXmlNode* outside = nullptr;
        uint16_t key = 0;
        uint32_t end = 0;
        size_t depth = 0;
        bool goesOn = false;  // into the next block
    };

    void CollectControls(const CTextBlockView& block);
    void FindRanges(const CTextBlockView& block);
    void FitToParagraphs(const CTextBlockView& block, CONTROL& control) const;
    static bool FitToTables(const CTableCollector& tables, CONTROL& control);
    // The next control that starts at `position` and converts, passing over those before it
    // and those whose properties fail.
    const CONTROL* NextAt(uint32_t position, SdtLevel level);
    void Open(const CONTROL& control, CXmlNode& container, OPEN_CONTROL& open);
    CXmlNode& Close(OPEN_CONTROL& open);
    CXmlNode& OpenInTable(CXmlNode& parent, uint32_t start, size_t depth, SdtLevel level, OPEN_CONTROL& open);
    void EndInTable(uint32_t end, size_t depth, bool last, OPEN_CONTROL& open);

    ISdtTextFlusher& m_text;
    CSdtProperties m_properties;
    std::vector<CONTROL> m_controls;  // of the block, by start
    size_t m_next = 0;                // the first not yet opened or passed
    std::unordered_map<uint16_t, size_t> m_byKey;
    std::u16string m_data;  // the stored XML of the block's controls
    OPEN_CONTROL m_block;
    OPEN_CONTROL m_run;
    OPEN_CONTROL m_row;
    OPEN_CONTROL m_cell;
    // The carried-over block control's range in this block.
    std::optional<uint32_t> m_carriedEnd;
    bool m_carriedReachesEnd = false;
};

}  // namespace flt::exp
