// The styles of the document, as the body looks them up: by id, with their resolved records, the
// document defaults beneath them and the defaults the body starts from.
//
// Filled by the styles reader, then resolved once: bases are bound by id and type, base chains
// are cut where they close a cycle or grow beyond MAX_BASE_CHAIN, and each style's records
// become its base's records with its own lists applied on top, so that along a chain the last
// value wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/formatting/format_records.h"
#include "import/styles/style_records.h"

namespace flt::imp {

// Styles based on one another deeper than this are cut there, as a cycle is.
inline constexpr size_t MAX_BASE_CHAIN = 256;

inline constexpr std::u16string_view NORMAL_STYLE_ID = u"Normal";

class CStyleList {
public:
    // --- Reading.
    void SetDocumentDefaults(const FI_PARA_FORMAT& paragraph, const FI_CHAR_FORMAT& run);
    // A new style at the end of the list; its records start as the document defaults.
    FI_STYLE& Add();
    // Binds the bases, picks the defaults (adding a Normal style when there is none) and
    // resolves every style's records.
    void Resolve();
    // No styles, as for a document without a usable styles part; the defaults stay.
    void Clear();

    // --- Looking up; indexes are 1-based, 0 = none.
    uint32_t FindStyleById(std::u16string_view id) const;
    const FI_STYLE* At(uint32_t index) const;
    FI_STYLE* At(uint32_t index);
    size_t Count() const { return m_styles.size(); }
    bool IsEmpty() const { return m_styles.empty(); }

    uint32_t DefaultParagraphStyle() const { return m_defaultParagraph; }
    uint32_t DefaultCharacterStyle() const { return m_defaultCharacter; }
    uint32_t DefaultParagraphFontStyle() const { return m_defaultParagraphFont; }
    const FI_PARA_FORMAT& DocumentParagraph() const { return m_documentParagraph; }
    const FI_CHAR_FORMAT& DocumentRun() const { return m_documentRun; }

    // --- What the body takes from them.
    // The records a paragraph outside a table starts from: the default paragraph style's, else
    // the document defaults.
    void LoadParagraphStart(FI_PARA_FORMAT& paragraph, FI_CHAR_FORMAT& run) const;
    // A paragraph style's resolved records, which also name it; false (records unchanged) for an
    // index that is no paragraph style.
    bool LoadParagraphStyle(uint32_t index, FI_PARA_FORMAT& paragraph, FI_CHAR_FORMAT& run) const;
    // The run lists of a character style's chain, root first, applied to `run`, which then names
    // the style; false (record unchanged) for an index that is no character style. Its toggles
    // turn over what the paragraph's styles gave `run`.
    bool ApplyCharacterStyle(uint32_t index, FI_CHAR_FORMAT& run) const;
    // The paragraph lists of a style's chain without the document defaults, as a table cell
    // applies a paragraph style over the table style's records.
    void ApplyParagraphChain(uint32_t index, FI_PARA_FORMAT& paragraph, FI_CHAR_FORMAT& run) const;

private:
    void BindBases();
    bool HasUsableBase(const FI_STYLE& style, uint32_t base) const;
    void PickDefaults();
    void EnsureNormalStyle();
    std::u16string FreeNormalName() const;
    void ResolveAll();
    void ResolveBasedOnChain(uint32_t index);
    void ResolveOne(FI_STYLE& style);
    void CutBase(FI_STYLE& style);
    // The chain of `index`, root first; at most MAX_BASE_CHAIN styles.
    size_t ChainOf(uint32_t index, uint32_t* chain) const;
    void IndexIds();

    std::vector<FI_STYLE> m_styles;
    std::unordered_map<std::u16string_view, uint32_t> m_byId;  // the first style of an id
    enum class Resolution : uint8_t { pending, walking, done };
    std::vector<Resolution> m_resolution;
    std::vector<uint32_t> m_path;  // the chain being resolved, from the style up
    FI_PARA_FORMAT m_documentParagraph;
    FI_CHAR_FORMAT m_documentRun;
    uint32_t m_defaultParagraph = 0;
    uint32_t m_defaultCharacter = 0;
    uint32_t m_defaultParagraphFont = 0;
};

}  // namespace flt::imp
