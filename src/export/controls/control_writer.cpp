#include "export/controls/control_writer.h"

#include <algorithm>

#include "core/values/wide_string.h"
#include "core/vocab/field_names.h"

namespace flt::exp {
namespace {

using vocab::Element;
using vocab::FieldCode;

constexpr uint8_t HOST_FIELD = 7;
constexpr char16_t NUL = 0;

// The last position of a run; one before its start for an empty run.
uint32_t RunEnd(const FH_RUN_FIXED& run) { return uint32_t{run.start} + run.length - 1; }

// The first paragraph from `from` on whose end is at or after `position`.
size_t ParagraphReaching(const CTextBlockView& block, size_t from, uint32_t position) {
    size_t low = from;
    size_t high = block.Counts().paraEntryCount;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (block.ParaEntry(middle).end < position) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

bool InsideTable(const CTableCollector& tables, uint32_t position) {
    for (size_t i = 0; i < tables.Count(); ++i) {
        if (tables.Table(i).start <= position && position <= tables.Table(i).end) return true;
    }
    return false;
}

}  // namespace

std::optional<SDT_FIELD> ReadSdtField(std::u16string_view data) {
    const size_t nameEnd = data.find(NUL);
    if (nameEnd == 0 || nameEnd == std::u16string_view::npos) return std::nullopt;
    const std::u16string_view name = TrimSpaces(data.substr(0, nameEnd));
    if (name.empty()) return std::nullopt;
    const auto code = static_cast<int>(vocab::FieldTypeFromName(name));
    if (code < static_cast<int>(FieldCode::SDTCELL) || code > static_cast<int>(FieldCode::SDTROW)) return std::nullopt;
    std::u16string_view xml = data.substr(nameEnd + 1);
    xml = xml.substr(0, std::min(xml.find(NUL), xml.size()));
    if (xml.empty()) return std::nullopt;
    return SDT_FIELD{static_cast<SdtLevel>(code - static_cast<int>(FieldCode::SDTCELL)), xml};
}

void CContentControlWriter::StartStory() {
    m_controls.clear();
    m_next = 0;
    m_block = OPEN_CONTROL{};
    m_run = OPEN_CONTROL{};
    m_row = OPEN_CONTROL{};
    m_cell = OPEN_CONTROL{};
    m_carriedEnd.reset();
}

void CContentControlWriter::StartBlock(const CTextBlockView& block, const CTableCollector& tables,
                                       const std::function<bool(uint16_t)>& nextContinues) {
    m_run = m_row = m_cell = OPEN_CONTROL{};  // closed with their paragraph or table
    CollectControls(block);
    FindRanges(block);
    for (CONTROL& control : m_controls) {
        // A row or cell control is found by the tables; one that starts outside them has no row
        // or cell to stand around and is written around its paragraphs.
        if (control.level == SdtLevel::row || control.level == SdtLevel::cell) {
            if (InsideTable(tables, control.start)) continue;
            control.level = SdtLevel::block;
        }
        FitToParagraphs(block, control);
        if (control.start != 0 && !FitToTables(tables, control)) control.start = 0;
        if (control.level == SdtLevel::block && control.reachesBlockEnd && control.depth == 0 &&
            !nextContinues(control.key)) {
            control.reachesBlockEnd = false;  // it ends here
        }
    }
    std::erase_if(m_controls, [](const CONTROL& control) { return control.start == 0 || control.end < control.start; });
    std::stable_sort(m_controls.begin(), m_controls.end(),
                     [](const CONTROL& a, const CONTROL& b) { return a.start < b.start; });
    m_next = 0;
    if (m_block.node != nullptr && m_block.goesOn) {
        m_block.end = m_carriedEnd.value_or(0);
        m_block.goesOn = m_carriedEnd && m_carriedReachesEnd && nextContinues(m_block.key);
    }
}

// Host fields of the four kinds; the first field of a key counts. A control carried over from
// the previous block is not looked for again.
void CContentControlWriter::CollectControls(const CTextBlockView& block) {
    m_controls.clear();
    m_byKey.clear();
    m_data.clear();
    std::u16string units;
    CHostRecordWalk<HostAttribute> walk = block.Attributes();
    HostAttribute record;
    while (walk.Next(record)) {
        if (record.entry.type != HOST_FIELD || record.entry.key == 0) continue;
        units.resize(record.data.size() / sizeof(char16_t));
        std::copy_n(record.data.data(), units.size() * sizeof(char16_t), reinterpret_cast<uint8_t*>(units.data()));
        const std::optional<SDT_FIELD> field = ReadSdtField(units);
        if (!field || m_byKey.contains(record.entry.key)) continue;
        if (m_block.node != nullptr && m_block.goesOn && record.entry.key == m_block.key) continue;
        CONTROL control;
        control.level = field->level;
        control.key = record.entry.key;
        control.propertiesBegin = m_data.size();
        control.propertiesLength = field->properties.size();
        m_data.append(field->properties);
        m_byKey.emplace(control.key, m_controls.size());
        m_controls.push_back(control);
    }
}

// One pass over the runs: each control spans from its first keyed run to its last.
void CContentControlWriter::FindRanges(const CTextBlockView& block) {
    m_carriedEnd.reset();
    m_carriedReachesEnd = false;
    const uint16_t carried = m_block.node != nullptr && m_block.goesOn ? m_block.key : 0;
    const size_t runs = block.Counts().runCount;
    for (size_t i = 0; i < runs; ++i) {
        const FH_RUN_FIXED run = block.Run(i);
        if (run.key == 0) continue;
        const bool last = i + 1 == runs;
        if (run.key == carried) {
            if (i == 0 || m_carriedEnd) m_carriedEnd = std::max(m_carriedEnd.value_or(0), RunEnd(run));
            m_carriedReachesEnd = last && m_carriedEnd.has_value();
            continue;
        }
        const auto found = m_byKey.find(run.key);
        if (found == m_byKey.end()) continue;
        CONTROL& control = m_controls[found->second];
        if (control.start == 0) control.start = run.start;
        control.end = std::max(control.end, RunEnd(run));
        control.reachesBlockEnd = last;
    }
    if (m_carriedEnd) {
        // A carried-over control ends at a paragraph's end.
        const size_t q = ParagraphReaching(block, 0, *m_carriedEnd);
        if (q < block.Counts().paraEntryCount && block.ParaEntry(q).end != *m_carriedEnd) {
            if (m_carriedReachesEnd && block.ParaEntry(q).end == *m_carriedEnd + 1) {
                m_carriedEnd = block.ParaEntry(q).end;
            } else {
                m_carriedEnd = q == 0 ? 0 : block.ParaEntry(q - 1).end;
            }
        }
    }
}

// A block-level control covers whole paragraphs; one that starts or ends inside a paragraph is
// cut to the paragraphs it covers, or written at run level when it lies in one. A run-level
// control stays within its paragraph, before the mark.
void CContentControlWriter::FitToParagraphs(const CTextBlockView& block, CONTROL& control) const {
    const size_t paragraphs = block.Counts().paraEntryCount;
    if (control.start == 0 || paragraphs == 0) return;
    size_t p = ParagraphReaching(block, 0, control.start);
    if (p >= paragraphs) {
        control.start = 0;
        return;
    }
    const auto toRunLevel = [&](size_t in) {
        control.level = SdtLevel::run;
        control.end = std::min(control.end, uint32_t{block.ParaEntry(in).end} - 1);
    };
    if (control.level == SdtLevel::run) return toRunLevel(p);
    if (control.start > block.ParaEntry(p).start) {
        if (control.end < block.ParaEntry(p).end || p + 1 >= paragraphs || control.end < block.ParaEntry(p + 1).end) {
            return toRunLevel(p);
        }
        ++p;
        control.start = block.ParaEntry(p).start;
    }
    const size_t q = ParagraphReaching(block, p, control.end);
    if (q >= paragraphs || block.ParaEntry(q).end == control.end) return;
    if (control.reachesBlockEnd && block.ParaEntry(q).end == control.end + 1) {
        control.end = block.ParaEntry(q).end;
    } else if (q == p) {
        toRunLevel(p);
    } else {
        control.end = block.ParaEntry(q - 1).end;
    }
}

// A control holds whole tables or lies within one cell of each table it meets; the cells it
// lies in give the depth it opens at. A block-level control that ends inside a table it starts
// before stops where the table begins, and one that starts in a cell and ends beyond it keeps to
// that cell.
bool CContentControlWriter::FitToTables(const CTableCollector& tables, CONTROL& control) {
    control.depth = 0;
    const bool block = control.level == SdtLevel::block;
    for (size_t i = 0; i < tables.Count(); ++i) {
        const ExportTable& table = tables.Table(i);
        if (table.end < control.start || table.start > control.end) continue;
        if (control.start <= table.start && control.end >= table.end) {
            if (!block) return false;
            continue;
        }
        if (control.start < table.start) {
            if (!block) return false;
            control.end = table.start - 1;
            continue;
        }
        const auto cell = std::find_if(table.cells.begin(), table.cells.end(), [&](const ExportCell& candidate) {
            return candidate.start <= control.start && control.start <= candidate.end;
        });
        if (cell == table.cells.end()) return false;
        if (control.end > cell->end) {
            if (!block) return false;
            control.end = cell->end;
        }
        ++control.depth;
    }
    return control.start <= control.end;
}

const CContentControlWriter::CONTROL* CContentControlWriter::NextAt(uint32_t position, SdtLevel level) {
    while (m_next < m_controls.size() && m_controls[m_next].start < position) ++m_next;
    while (m_next < m_controls.size() && m_controls[m_next].start == position && m_controls[m_next].level == level) {
        const CONTROL& control = m_controls[m_next++];
        const std::u16string_view xml =
            std::u16string_view(m_data).substr(control.propertiesBegin, control.propertiesLength);
        if (m_properties.ParseSdtProperties(xml)) return &control;
    }
    return nullptr;
}

void CContentControlWriter::Open(const CONTROL& control, CXmlNode& container, OPEN_CONTROL& open) {
    open.node = m_properties.WriteSdtStart(container);
    open.content = open.node->AddChild(Element::sdtContent);
    open.outside = &container;
    open.key = control.key;
    open.end = control.end;
    open.depth = control.depth;
    open.goesOn = control.reachesBlockEnd && control.level == SdtLevel::block && control.depth == 0;
}

CXmlNode& CContentControlWriter::Close(OPEN_CONTROL& open) {
    CXmlNode& outside = *open.outside;
    open.node->Close();  // its content first
    open = OPEN_CONTROL{};
    return outside;
}

CXmlNode& CContentControlWriter::OpenBlockAt(CXmlNode& container, uint32_t position, size_t depth) {
    if (m_block.node != nullptr || m_run.node != nullptr) return container;
    if (m_next < m_controls.size() && m_controls[m_next].start == position && m_controls[m_next].depth != depth) {
        return container;  // it opens inside the tables that start here
    }
    const CONTROL* control = NextAt(position, SdtLevel::block);
    if (control == nullptr) return container;
    Open(*control, container, m_block);
    return *m_block.content;
}

CXmlNode& CContentControlWriter::CloseBlockBy(CXmlNode& container, uint32_t last, size_t depth) {
    if (m_block.node == nullptr || m_block.goesOn || m_block.end > last || m_block.depth != depth) return container;
    return Close(m_block);
}

CXmlNode& CContentControlWriter::CloseBeforeCellEnd(CXmlNode& container, size_t depth) {
    if (m_block.node == nullptr || depth == 0 || m_block.depth < depth) return container;
    return Close(m_block);
}

CXmlNode& CContentControlWriter::CloseCarriedOver(CXmlNode& container) {
    if (m_block.node == nullptr || m_block.end != 0) return container;
    return Close(m_block);
}

CXmlNode& CContentControlWriter::RunContainer(CXmlNode& paragraph, uint32_t position) {
    if (m_run.node != nullptr && position > m_run.end) {
        m_text.FlushBufferedText(*m_run.content);
        Close(m_run);
    }
    if (m_run.node == nullptr) {
        if (const CONTROL* control = NextAt(position, SdtLevel::run)) {
            m_text.EndTextBeforeControl(paragraph);
            Open(*control, paragraph, m_run);
        }
    }
    return m_run.node != nullptr ? *m_run.content : paragraph;
}

void CContentControlWriter::CloseRunControl() {
    if (m_run.node == nullptr) return;
    m_text.FlushBufferedText(*m_run.content);
    Close(m_run);
}

// A row or cell control opens at the row or cell where its text starts and ends after the one
// where it ends, at the latest with the table or row.
CXmlNode& CContentControlWriter::OpenInTable(CXmlNode& parent, uint32_t start, size_t depth, SdtLevel level,
                                             OPEN_CONTROL& open) {
    if (open.node == nullptr) {
        if (const CONTROL* control = NextAt(start, level)) {
            Open(*control, parent, open);
            open.depth = depth;
        }
    }
    return open.node != nullptr && open.depth == depth ? *open.content : parent;
}

void CContentControlWriter::EndInTable(uint32_t end, size_t depth, bool last, OPEN_CONTROL& open) {
    if (open.node != nullptr && open.depth == depth && (last || end >= open.end)) Close(open);
}

CXmlNode& CContentControlWriter::RowParent(CXmlNode& table, uint32_t start, size_t depth) {
    return OpenInTable(table, start, depth, SdtLevel::row, m_row);
}

CXmlNode& CContentControlWriter::CellParent(CXmlNode& row, uint32_t start, size_t depth) {
    return OpenInTable(row, start, depth, SdtLevel::cell, m_cell);
}

void CContentControlWriter::RowEnded(uint32_t end, size_t depth, bool last) { EndInTable(end, depth, last, m_row); }

void CContentControlWriter::CellEnded(uint32_t end, size_t depth, bool last) { EndInTable(end, depth, last, m_cell); }

}  // namespace flt::exp
