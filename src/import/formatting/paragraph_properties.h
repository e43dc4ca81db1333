// Paragraph properties (the children of w:pPr): read into sink words, and applied to
// FI_PARA_FORMAT.
//
// Both namespaces are read alike. Children that are no paragraph property of this record
// (w:rPr, w:sectPr, w:pStyle, w:numPr, ...) go to the handler the caller names, which owns them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/xml/reader/sax_engine.h"
#include "import/formatting/format_records.h"
#include "import/formatting/property_reader.h"
#include "import/formatting/property_sink.h"

namespace flt::imp {

class CParagraphPropertyReader : public CPropertyReaderBase<CParagraphPropertyReader> {
public:
    // `numberingEnd` runs when a w:numPr read by this reader closes: a story applies the list
    // level's own paragraph properties there, beneath those that follow.
    explicit CParagraphPropertyReader(xml::CSaxEngine& xml, xml::CHandler numberingEnd = {})
        : CPropertyReaderBase(xml), m_numberingEnd(numberingEnd) {}

    // Reads the current element into `sink` when it is a paragraph property; false otherwise.
    bool Read(IPropertySink& sink);

private:
    void OnBorderSide();
    void OnTabChild();
    void OnNumPrChild();
    void CloseGroup() { m_sink->EndGroup(); }

    void ReadSpacing(IPropertySink& sink);
    void ReadIndents(IPropertySink& sink);
    template <vocab::ValueEnum E>
    void ReadKnownValue(IPropertySink& sink);
    void ReadInteger(IPropertySink& sink);
    void OpenNestedGroup(IPropertySink& sink, xml::CHandler children);
    void ReadTab();

    xml::CHandler m_numberingEnd;
};

// Applies paragraph property words to a record as direct formatting.
class CParagraphPropertyApplier final : public IPropertySink {
public:
    explicit CParagraphPropertyApplier(FI_PARA_FORMAT& target) : m_target(target) {}

    void SetProperty(vocab::Element property, int32_t value) override;
    void BeginGroup(vocab::Element group) override;
    void SetGroupValue(vocab::Attribute name, int32_t value) override;
    void EndGroup() override;

private:
    static constexpr size_t MAX_GROUP_DEPTH = 2;

    vocab::Element Group() const { return m_depth > 0 ? m_groups[m_depth - 1] : vocab::Element::unknown; }
    void SetSpacingValue(vocab::Attribute name, int32_t value);
    void SetIndentValue(vocab::Attribute name, int32_t value);
    void SetFrameValue(vocab::Attribute name, int32_t value);

    FI_PARA_FORMAT& m_target;
    std::array<vocab::Element, MAX_GROUP_DEPTH> m_groups{};
    size_t m_depth = 0;
    bool m_hangingInGroup = false;  // w:hanging wins over w:firstLine of the same w:ind
    bool m_hangingCharsInGroup = false;
    FI_BORDER_UPDATE m_borders;
    std::optional<BorderSide> m_side;
    FI_TAB_STOP m_tab;
};

}  // namespace flt::imp
