#include "import/tables/table_scan.h"

#include <algorithm>

#include "core/error.h"

namespace flt::imp {
namespace {

using vocab::Element;
using xml::MakeHandler;

}  // namespace

bool FI_TABLE_SCAN::HasCells() const {
    return std::ranges::any_of(rowCells, [](uint32_t cells) { return cells != 0; });
}

void CTableScans::Clear() {
    m_scans.clear();
    m_byOrdinal.clear();
    m_cellEnds.clear();
}

FI_TABLE_SCAN& CTableScans::Add(uint32_t ordinal, size_t depth) {
    m_byOrdinal.emplace(ordinal, m_scans.size());
    FI_TABLE_SCAN& scan = m_scans.emplace_back();
    scan.ordinal = ordinal;
    scan.depth = depth;
    return scan;
}

const FI_TABLE_SCAN* CTableScans::Find(uint32_t ordinal) const {
    const auto found = m_byOrdinal.find(ordinal);
    return found == m_byOrdinal.end() ? nullptr : &m_scans[found->second];
}

void CTablePrescan::PrescanTableStart() {
    if (m_open.size() >= MAX_TABLE_DEPTH) err::ThrowError(err::ERR_BAD_HOST_DATA);
    m_open.push_back(m_scans.Count());
    m_scans.Add(m_xml.ElementCount(), m_open.size());
    m_xml.PushHandler(MakeHandler<&CTablePrescan::OnPrescanRowLevelElement>(this),
                      MakeHandler<&CTablePrescan::PrescanTableEnd>(this));
}

void CTablePrescan::PrescanTableEnd() { m_open.pop_back(); }

// Containers whose content belongs to the table as it stands: content controls, custom XML,
// tracked insertions and move targets. Deletions and move sources are not read.
bool CTablePrescan::LookThrough() {
    switch (m_xml.WordElement()) {
    case Element::sdt:
    case Element::sdtContent:
    case Element::customXml:
    case Element::ins:
    case Element::moveTo: m_xml.PushTransparentHandler({}); return true;
    default: return false;
    }
}

void CTablePrescan::OnPrescanRowLevelElement() {
    if (m_xml.WordElement() != Element::tr) {
        LookThrough();
        return;
    }
    m_scans.At(m_open.back()).rowCells.push_back(0);
    m_xml.PushHandler(MakeHandler<&CTablePrescan::OnPrescanRowChild>(this));
}

void CTablePrescan::OnPrescanRowChild() {
    if (m_xml.WordElement() != Element::tc) {
        LookThrough();
        return;
    }
    ++m_scans.At(m_open.back()).rowCells.back();
    m_cellParagraphs.push_back(0);
    m_xml.PushHandler(m_blockHandler, MakeHandler<&CTablePrescan::OnTcEnd>(this));
}

void CTablePrescan::OnParagraph(uint32_t ordinal) {
    if (!m_cellParagraphs.empty()) m_cellParagraphs.back() = ordinal;
}

void CTablePrescan::OnTcEnd() {
    if (m_cellParagraphs.back() != 0) m_scans.AddCellEnd(m_cellParagraphs.back());
    m_cellParagraphs.pop_back();
}

}  // namespace flt::imp
