// The groups that run, paragraph and section properties share: shading and border sides.
//
// Read from the current element's attributes into sink words, and applied from those words to a
// record, so both roads of a property (direct, and recorded for a style) meet here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/vocab/vocabulary.h"
#include "core/xml/reader/sax_engine.h"
#include "import/formatting/format_records.h"
#include "import/formatting/property_sink.h"

namespace flt::imp {

// Colours travel through the sinks as their 32 bits.
constexpr int32_t ColorWord(Colorref color) { return static_cast<int32_t>(color); }
constexpr Colorref WordColor(int32_t word) { return static_cast<Colorref>(word); }

// A word of list E as the sinks carry it: its row.
template <vocab::ValueEnum E>
int32_t EnumWord(std::u16string_view text) {
    return static_cast<int32_t>(vocab::FindValue<E>(text));
}

// An on/off property and the flag of record R it sets.
template <class R>
struct CToggle {
    vocab::Element property;
    bool R::*flag;
};

template <class R, size_t N>
const CToggle<R>* FindToggle(const std::array<CToggle<R>, N>& toggles, vocab::Element property) {
    const auto found = std::ranges::find(toggles, property, &CToggle<R>::property);
    return found != toggles.end() ? &*found : nullptr;
}

// Whether a word names a row of list E.
template <vocab::ValueEnum E>
constexpr bool IsRowOf(int32_t word) {
    return word >= 0 && static_cast<size_t>(word) < vocab::ValueList<E>::COUNT;
}

// The current w:shd as a group; nothing at all when it has no attribute.
void ReadShading(xml::CSaxEngine& xml, IPropertySink& sink);
// The current border side (w:top, w:start, w:insideH, ...) as a group.
void ReadBorder(xml::CSaxEngine& xml, IPropertySink& sink);
// The attributes of a w:color group (also a border's colour attributes).
bool ReadColorAttribute(xml::CSaxEngine& xml, IPropertySink& sink);

void ApplyShadingValue(FI_SHADING& shading, vocab::Attribute name, int32_t value);
void ApplyBorderValue(FI_BORDER& border, vocab::Attribute name, int32_t value);

// Collects one shading group into a shading.
class CShadingSink final : public IPropertySink {
public:
    explicit CShadingSink(FI_SHADING& target) : m_target(target) {}
    void SetProperty(vocab::Element, int32_t) override {}
    void BeginGroup(vocab::Element) override {}
    void SetGroupValue(vocab::Attribute name, int32_t value) override { ApplyShadingValue(m_target, name, value); }
    void EndGroup() override {}

private:
    FI_SHADING& m_target;
};
// The side a border element names, in either spelling; nothing for another element.
std::optional<BorderSide> BorderSideOf(vocab::Element element);

// A theme colour word: a name outside the list is no theme colour.
vocab::ThemeColor ThemeColorOf(int32_t word);
// A tint or shade word: -1 when it did not parse.
std::optional<uint8_t> ThemeModifierOf(int32_t word);

}  // namespace flt::imp
