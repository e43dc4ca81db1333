// Run properties (the children of w:rPr): read into sink words, and applied to FI_CHAR_FORMAT.
//
// Both namespaces are read alike. The reader turns each property's text into numbers once
// (sizes, colours, list rows, font table entries); the applier is the one place that says
// what each number does to the record.
#pragma once

#include <array>
#include <cstdint>

#include "core/xml/reader/sax_engine.h"
#include "import/fonts/font_list.h"
#include "import/fonts/font_slot_classifier.h"
#include "import/formatting/format_records.h"
#include "import/formatting/property_reader.h"
#include "import/formatting/property_sink.h"

namespace flt::imp {

// The word of a language that names none (a tag that no locale has).
inline constexpr int32_t LANGUAGE_NONE = 1024;

// What chooses a character's face, as the run record holds it.
FI_RUN_FONTS RunFontsOf(const FI_CHAR_FORMAT& run);

class CRunPropertyReader : public CPropertyReaderBase<CRunPropertyReader> {
public:
    CRunPropertyReader(xml::CSaxEngine& xml, CFontList& fonts) : CPropertyReaderBase(xml), m_fonts(fonts) {}

    // Reads the current element into `sink` when it is a run property; false otherwise. Through
    // Open, children that are none (w:rStyle, w:rPrChange) go to the caller's `others`.
    bool Read(IPropertySink& sink);

private:
    void ReadSize(IPropertySink& sink);
    void ReadColor(IPropertySink& sink);
    void ReadHighlight(IPropertySink& sink);
    void ReadUnderline(IPropertySink& sink);
    void ReadVerticalAlign(IPropertySink& sink);
    void ReadPosition(IPropertySink& sink);
    void ReadLanguages(IPropertySink& sink);
    void ReadFonts(IPropertySink& sink);

    CFontList& m_fonts;
};

// How a size (w:sz, w:szCs) is taken: always, or a size of 12 points only over the default size,
// as the default paragraph style's sizes are taken over a table style's in a cell.
enum class RunSizeRule : uint8_t { always, twelvePointsOverDefaultOnly };

// Applies run property words to a record as direct formatting: a toggle sets or clears its flag.
// The default size that 12 points go over is the document defaults' when they are given.
class CRunPropertyApplier final : public IPropertySink {
public:
    explicit CRunPropertyApplier(FI_CHAR_FORMAT& target, RunSizeRule sizes = RunSizeRule::always,
                                 const FI_CHAR_FORMAT* defaults = nullptr)
        : m_target(target), m_sizes(sizes), m_defaults(defaults) {}

    // As a character style's properties go over the paragraph's styles: bold, italic, caps,
    // strike and hidden text switched on turn over what `below` held, however often the style's
    // chain names them; switched off they clear. The rest are set as direct formatting.
    static CRunPropertyApplier TogglingOver(FI_CHAR_FORMAT& target, const FI_CHAR_FORMAT& below) {
        CRunPropertyApplier applier(target);
        applier.m_toggleBase = &below;
        return applier;
    }

    void SetProperty(vocab::Element property, int32_t value) override;
    void BeginGroup(vocab::Element group) override;
    void SetGroupValue(vocab::Attribute name, int32_t value) override;
    void EndGroup() override { m_group = vocab::Element::unknown; }

private:
    void SetFont(FontSlot slot, int32_t value);
    void SetThemeFont(FontSlot slot, int32_t value);
    void SetSize(int32_t& field, int32_t defaultSize, int32_t value) const;

    FI_CHAR_FORMAT& m_target;
    RunSizeRule m_sizes = RunSizeRule::always;
    const FI_CHAR_FORMAT* m_defaults = nullptr;
    const FI_CHAR_FORMAT* m_toggleBase = nullptr;  // what a character style's toggles turn over
    vocab::Element m_group = vocab::Element::unknown;
    // The slots whose theme font the open w:rFonts names: a face beside it does not clear it.
    std::array<bool, FONT_SLOT_COUNT> m_themeInGroup{};
};

}  // namespace flt::imp
