/*
 * Reads the property elements of tables, grids, rows and cells into the records of the table
 * model. Each Open method keeps a pointer to its target and pushes a handler, which takes the
 * child elements and writes what they say into that target; borders and margins inside them push a
 * further handler in the same way. The pointers do not own anything, so a target has to stay where
 * it is in memory until its element has been read. What a table style gives is written first, and
 * the table's own elements then replace it.
 */
#include "import/tables/table_properties.h"

#include <algorithm>

#include "core/values/measures.h"
#include "core/values/narrow.h"
#include "import/formatting/group_values.h"
#include "import/styles/style_list.h"
#include "import/tables/table_look.h"

namespace flt::imp {
namespace {

using vocab::Attribute;
using vocab::Element;
using xml::MakeHandler;

// Collects one border side's group into a border.
class CBorderSink final : public IPropertySink {
public:
    explicit CBorderSink(FI_BORDER& target) : m_target(target) {}
    // Only the group's values count: OnBorderSide has already chosen the side, so the other calls
    // have nothing to do.
    void SetProperty(Element, int32_t) override {}
    void BeginGroup(Element) override {}
    void SetGroupValue(Attribute name, int32_t value) override { ApplyBorderValue(m_target, name, value); }
    void EndGroup() override {}

private:
    FI_BORDER& m_target;
};

// `start` and `end` are taken as left and right whatever the table's direction; w:bidiVisual plays
// no part here.
std::optional<TableSide> TableSideOf(Element element) {
    switch (element) {
    case Element::top: return TableSide::top;
    case Element::left:
    case Element::start: return TableSide::left;
    case Element::bottom: return TableSide::bottom;
    case Element::right:
    case Element::end: return TableSide::right;
    case Element::insideH: return TableSide::insideH;
    case Element::insideV: return TableSide::insideV;
    default: return std::nullopt;
    }
}

// Margins are kept in the host order left, top, right, bottom.
std::optional<size_t> MarginSideOf(Element element) {
    const std::optional<TableSide> side = TableSideOf(element);
    // The first four values of TableSide are left, top, right and bottom, so they serve as margin
    // indices: bottom gives 3. insideH (4) and insideV (5) have no margin and are refused.
    if (!side || static_cast<size_t>(*side) >= CELL_SIDE_COUNT) return std::nullopt;
    return static_cast<size_t>(*side);
}

constexpr int32_t MAX_BAND_SIZE = 3;
// A `pct` width counts fiftieths of a percent; "50%" reads as 50000 thousandths.
constexpr int32_t THOUSANDTHS_PER_PCT_UNIT = 20;

uint32_t ReadBandSize(xml::CSaxEngine& xml) {
    // No usable number means bands of one row or column. 0 turns the bands off, a negative size
    // becomes 0, and 7 becomes 3.
    return static_cast<uint32_t>(std::clamp(xml.ReadValInt(1).value_or(1), 0, MAX_BAND_SIZE));
}

}  // namespace

void CTablePropertyReader::OpenTableProperties(FI_TABLE_PROPS& target) {
    m_table = &target;
    m_xml.PushHandler(MakeHandler<&CTablePropertyReader::OnTblPrChild>(this));
}

void CTablePropertyReader::OpenGrid(CTbl& table) {
    m_grid = &table;
    m_xml.PushHandler(MakeHandler<&CTablePropertyReader::OnTblGridChild>(this));
}

// Shares m_row with OpenRowProperties: the target opened last is the one that both handlers write
// to.
void CTablePropertyReader::OpenRowExceptions(FI_ROW_PROPS& target) {
    m_row = &target;
    m_xml.PushHandler(MakeHandler<&CTablePropertyReader::OnTblPrExChild>(this));
}

void CTablePropertyReader::OpenRowProperties(FI_ROW_PROPS& target) {
    m_row = &target;
    m_xml.PushHandler(MakeHandler<&CTablePropertyReader::OnTrPrChild>(this));
}

void CTablePropertyReader::OpenCellProperties(FI_CELL_PROPS& target) {
    m_cell = &target;
    m_xml.PushHandler(MakeHandler<&CTablePropertyReader::OnTcPrChild>(this));
}

void CTablePropertyReader::OnTblPrChild() {
    FI_TABLE_PROPS& table = *m_table;
    switch (m_xml.WordElement()) {
    case Element::bidiVisual: table.rightToLeft = m_xml.ReadValOnOff(); break;
    case Element::jc:
        // An alignment that is not known leaves the one the table style gave.
        if (const auto jc = m_xml.EnumVal<vocab::JcTable>(); jc != vocab::JcTable::unknown) table.justification = jc;
        break;
    case Element::tblBorders:
        table.borders = FI_TABLE_BORDERS{};  // sides not named are not set
        OpenBorders(table.borders);
        break;
    // Not cleared first, unlike the borders: a side that the table does not name keeps the style's
    // margin.
    case Element::tblCellMar: OpenMargins(table.cellMargins); break;
    case Element::tblInd: table.indent = ReadIndent(); break;
    // Replaces the style's width even when the table's own is normalized to `auto`.
    case Element::tblW: table.width = NormalizeMeasure(ReadMeasure()); break;
    case Element::tblLook: table.look = ReadTblLook(m_xml.Attributes()); break;
    case Element::tblStyleRowBandSize: table.rowBandSize = ReadBandSize(m_xml); break;
    case Element::tblStyleColBandSize: table.columnBandSize = ReadBandSize(m_xml); break;
    case Element::tblStyle: ApplyTableStyle(table); break;
    default: break;
    }
}

// w:tblStyle comes first in w:tblPr: what the style's w:tblPr and then its wholeTable condition
// name stands until the table's own replaces it; the style's borders stay apart, beneath the
// table's own.
void CTablePropertyReader::ApplyTableStyle(FI_TABLE_PROPS& table) {
    if (m_styles == nullptr || !m_xml.FindAttribute(Attribute::val)) return;
    const uint32_t index = m_styles->FindStyleById(m_xml.AttributeValue());
    const FI_STYLE* style = m_styles->At(index);
    // An id that leads to no table style leaves `style` as it was, and nothing is taken over.
    if (style == nullptr || style->type != vocab::StyleType::table) return;
    // Set before the check below, so that a style without table properties of its own is still
    // recorded.
    table.style = index;
    if (style->table == nullptr) return;
    const FI_TABLE_PROPS& own = style->table->whole.table;
    const FI_TABLE_PROPS& whole = style->table->Condition(vocab::TblStyleOverrideType::wholeTable).table;
    // The later layer wins wherever it names a value: an indent of 100 in the style's w:tblPr and
    // of 200 in wholeTable gives 200, while one named only in the w:tblPr stays.
    for (const FI_TABLE_PROPS* layer : {&own, &whole}) {
        for (size_t s = 0; s < CELL_SIDE_COUNT; ++s) {
            if (layer->cellMargins[s]) table.cellMargins[s] = layer->cellMargins[s];
        }
        if (layer->justification) table.justification = layer->justification;
        if (layer->indent) table.indent = layer->indent;
        if (layer->look) table.look = layer->look;
        if (layer->rightToLeft) table.rightToLeft = layer->rightToLeft;
        // A width has no unset state of its own, so `auto` stands for "not given" and lets the
        // earlier width through; for the band sizes below, 0 does the same.
        if (layer->width.type != vocab::TblWidth::auto_) table.width = layer->width;
        if (layer->rowBandSize != 0) table.rowBandSize = layer->rowBandSize;
        if (layer->columnBandSize != 0) table.columnBandSize = layer->columnBandSize;
    }
    // Merged in the same order as the layers above: sides of wholeTable replace those of the
    // style's w:tblPr. They go to `styleBorders` because w:tblBorders clears `borders`, and would
    // take them along.
    table.styleBorders = own.borders;
    table.styleBorders.MergeFrom(whole.borders);
}

void CTablePropertyReader::OnTblGridChild() {
    if (m_xml.WordElement() != Element::gridCol || !m_xml.FindAttribute(Attribute::w)) return;
    // A width that cannot be read still adds a column, of 0 twips, so the columns after it keep
    // their index.
    m_grid->AddGridColumn(ParseTwipsMeasure(m_xml.AttributeValue()).value_or(0));
}

void CTablePropertyReader::OnTblPrExChild() {
    FI_ROW_PROPS& row = *m_row;
    switch (m_xml.WordElement()) {
    case Element::jc:
        if (const auto jc = m_xml.EnumVal<vocab::JcTable>(); jc != vocab::JcTable::unknown) row.justification = jc;
        break;
    case Element::tblBorders: OpenBorders(row.borders); break;
    case Element::tblCellMar: OpenMargins(row.cellMargins); break;
    case Element::tblInd: row.indent = ReadIndent(); break;
    case Element::tblLook: row.look = ReadTblLook(m_xml.Attributes()); break;
    default: break;
    }
}

void CTablePropertyReader::OnTrPrChild() {
    FI_ROW_PROPS& row = *m_row;
    switch (m_xml.WordElement()) {
    case Element::cantSplit: row.cantSplit = m_xml.ReadValOnOff(); break;
    case Element::tblHeader: row.header = m_xml.ReadValOnOff(); break;
    case Element::gridBefore:
        // Raised to 0 before the cast: -1 would otherwise become a count of over four billion
        // columns.
        row.gridBefore = static_cast<uint32_t>(std::max(m_xml.ReadValInt(0).value_or(0), 0));
        break;
    case Element::jc:
        // A w:tblPrEx writes the same field, so of the two the one read last holds.
        if (const auto jc = m_xml.EnumVal<vocab::JcTable>(); jc != vocab::JcTable::unknown) row.justification = jc;
        break;
    case Element::trHeight: {
        // Without w:hRule the height is a minimum. The rule and the height may come in either
        // order, so they are put together only after the loop.
        vocab::HeightRule rule = vocab::HeightRule::atLeast;
        int32_t height = 0;
        while (m_xml.NextAttribute()) {
            if (m_xml.WordAttribute() == Attribute::hRule) {
                rule = vocab::FindValue<vocab::HeightRule>(m_xml.AttributeValue());
            } else if (m_xml.WordAttribute() == Attribute::val) {
                height = NarrowClamped<int32_t>(ParseTwipsMeasure(m_xml.AttributeValue()).value_or(0));
            }
        }
        // The sign carries the rule: 400 stays 400 for a minimum and becomes -400 for an exact
        // height. With any other rule the row has no height of its own.
        row.height = rule == vocab::HeightRule::atLeast ? height : rule == vocab::HeightRule::exact ? -height : 0;
        break;
    }
    case Element::wBefore: row.widthBefore = ReadMeasure(); break;
    default: break;
    }
}

void CTablePropertyReader::OnTcPrChild() {
    FI_CELL_PROPS& cell = *m_cell;
    switch (m_xml.WordElement()) {
    // A cell takes at least one grid column, so 0 and negative spans become 1.
    case Element::gridSpan: cell.gridSpan = static_cast<uint32_t>(std::max(m_xml.ReadValInt(1).value_or(1), 1)); break;
    case Element::hMerge:
        // A mark that is not known leaves the field untouched.
        if (const std::optional<MergeMark> merge = ReadMerge()) cell.horizontalMerge = *merge;
        break;
    case Element::vMerge:
        if (const std::optional<MergeMark> merge = ReadMerge()) cell.verticalMerge = *merge;
        break;
    case Element::shd: {
        // The new shading starts from the defaults, so attributes that w:shd leaves out do not
        // keep older values.
        cell.shading = FI_SHADING{};  // replaces what the table style gave
        CShadingSink sink(cell.shading);
        ReadShading(m_xml, sink);
        break;
    }
    case Element::tcBorders: OpenBorders(cell.borders); break;
    case Element::tcMar: OpenMargins(cell.margins); break;
    case Element::tcW: cell.width = NormalizeMeasure(ReadMeasure()); break;
    case Element::vAlign: cell.verticalAlign = m_xml.EnumVal<vocab::VerticalJc>(); break;
    default: break;
    }
}

// Table, row and cell borders all go through m_borders, which points at the set opened last.
void CTablePropertyReader::OpenBorders(FI_TABLE_BORDERS& target) {
    m_borders = &target;
    m_xml.PushHandler(MakeHandler<&CTablePropertyReader::OnBorderSide>(this));
}

void CTablePropertyReader::OnBorderSide() {
    const std::optional<TableSide> side = TableSideOf(m_xml.WordElement());
    if (!side) return;
    // Starts from a fresh border, so a side is replaced as a whole and the last of two elements
    // for one side holds. A side element without attributes still counts as given, with the
    // default border.
    FI_BORDER border;
    CBorderSink sink(border);
    ReadBorder(m_xml, sink);
    (*m_borders)[*side] = border;
}

void CTablePropertyReader::OpenMargins(FI_CELL_MARGINS& target) {
    m_margins = &target;
    m_xml.PushHandler(MakeHandler<&CTablePropertyReader::OnCellMarginSide>(this));
}

// Only widths in twips count; another kind is no margin.
void CTablePropertyReader::OnCellMarginSide() {
    const std::optional<size_t> side = MarginSideOf(m_xml.WordElement());
    if (!side) return;
    // The side is set in any case: a margin of another kind becomes 0, and so does a negative one,
    // and that 0 replaces a margin from the table style.
    const FI_MEASURE measure = ReadMeasure();
    (*m_margins)[*side] = measure.type == vocab::TblWidth::dxa ? std::max(measure.value, 0) : 0;
}

// w:w with w:type, in either order; a width without a type, or of a type not known, is in
// twips. A number counts for either type, a measure only for twips, a percentage only for `pct`,
// whose unit is a fiftieth of a percent.
FI_MEASURE CTablePropertyReader::ReadMeasure() {
    // An element without attributes reads as 0 twips, not as `auto`.
    FI_MEASURE measure{vocab::TblWidth::dxa, 0};
    // Held back until all attributes are read, since its meaning hangs on w:type, which may come
    // second.
    std::optional<MeasureOrPercent> number;
    while (m_xml.NextAttribute()) {
        if (m_xml.WordAttribute() == Attribute::type) {
            measure.type = vocab::FindValue<vocab::TblWidth>(m_xml.AttributeValue());
            if (measure.type == vocab::TblWidth::unknown) measure.type = vocab::TblWidth::dxa;
        } else if (m_xml.WordAttribute() == Attribute::w) {
            number = ParseMeasurementOrPercent(m_xml.AttributeValue());
        }
    }
    // Without a readable w:w the value stays 0, under the type that was read.
    if (!number) return measure;
    const bool dxa = measure.type == vocab::TblWidth::dxa;
    const bool pct = measure.type == vocab::TblWidth::pct;
    switch (number->form) {
    case MeasureForm::number:
        // Taken as it stands: 2500 is 2500 twips, or 50% when the type is `pct`.
        if (dxa || pct) measure.value = number->value;
        break;
    case MeasureForm::measure:
        if (dxa) measure.value = number->value;
        break;
    case MeasureForm::percent:
        // "50%" comes as 50000 and becomes 2500; of a reference width of 9000 twips,
        // FI_MEASURE::Twips then makes 4500.
        if (pct) measure.value = number->value / THOUSANDTHS_PER_PCT_UNIT;
        break;
    }
    return measure;
}

// Keeps the sign, unlike margins: an indent of -108 moves the table outwards. Kinds other than
// twips give 0, which still counts as an indent that was set.
int32_t CTablePropertyReader::ReadIndent() {
    const FI_MEASURE measure = ReadMeasure();
    return measure.type == vocab::TblWidth::dxa ? measure.value : 0;
}

// Without w:val a merge continues; a value not known merges nothing.
std::optional<MergeMark> CTablePropertyReader::ReadMerge() {
    if (!m_xml.FindAttribute(Attribute::val)) return MergeMark::continued;
    switch (vocab::FindValue<vocab::Merge>(m_xml.AttributeValue())) {
    case vocab::Merge::restart: return MergeMark::restart;
    case vocab::Merge::continue_: return MergeMark::continued;
    // The callers then keep the mark the cell already has.
    default: return std::nullopt;
    }
}

}  // namespace flt::imp
