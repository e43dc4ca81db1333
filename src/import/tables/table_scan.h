// The pre-scan of a story's tables: for every w:tbl, in the order the tables start, the cells
// of each of its rows, so that the import pass knows which rows hold cells before it reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/xml/reader/sax_engine.h"

namespace flt::imp {

// Tables nested deeper than this are refused: the reading would recurse without end.
inline constexpr size_t MAX_TABLE_DEPTH = 256;

struct FI_TABLE_SCAN {
    uint32_t ordinal = 0;            // of the w:tbl element in its part; both passes count alike
    size_t depth = 0;                // 1 for an outermost table
    std::vector<uint32_t> rowCells;  // w:tc of each w:tr, rows without cells included

    bool HasCells() const;
};

class CTableScans {
public:
    void Clear();
    FI_TABLE_SCAN& Add(uint32_t ordinal, size_t depth);
    // The table that started at this element, when the pre-scan saw it.
    const FI_TABLE_SCAN* Find(uint32_t ordinal) const;
    FI_TABLE_SCAN& At(size_t index) { return m_scans[index]; }
    size_t Count() const { return m_scans.size(); }
    // The paragraphs, by ordinal, that are the last of their cell (of the cell itself, not of a
    // table nested in it).
    void AddCellEnd(uint32_t paragraph) { m_cellEnds.insert(paragraph); }
    bool EndsCell(uint32_t paragraph) const { return m_cellEnds.contains(paragraph); }

private:
    std::vector<FI_TABLE_SCAN> m_scans;
    std::unordered_map<uint32_t, size_t> m_byOrdinal;
    std::unordered_set<uint32_t> m_cellEnds;
};

// The pre-scan's handlers below a w:tbl; cell content goes back to the story's block handler.
class CTablePrescan {
public:
    CTablePrescan(xml::CSaxEngine& xml, CTableScans& scans, xml::CHandler blockHandler)
        : m_xml(xml), m_scans(scans), m_blockHandler(blockHandler) {}

    void PrescanTableStart();
    bool IsInTable() const { return !m_open.empty(); }
    void Reset() {
        m_open.clear();
        m_cellParagraphs.clear();
    }
    // A w:p starts in the current cell, if any.
    void OnParagraph(uint32_t ordinal);

private:
    void OnPrescanRowLevelElement();
    void OnPrescanRowChild();
    void OnTcEnd();
    void PrescanTableEnd();
    bool LookThrough();

    xml::CSaxEngine& m_xml;
    CTableScans& m_scans;
    xml::CHandler m_blockHandler;
    std::vector<size_t> m_open;  // indexes of the open tables' scans, innermost last
    // Of each open cell, innermost last: the ordinal of its last paragraph so far, 0 for none.
    std::vector<uint32_t> m_cellParagraphs;
};

}  // namespace flt::imp
