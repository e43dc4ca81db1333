/*
 * Holds the styles in reading order and turns their recorded property lists into complete records.
 * Styles are added one by one, then Resolve binds each base by id, picks the defaults and builds
 * each style's records from its base's, root first. Everything refers to a style by its 1-based
 * index, where 0 means none. After that the body takes either a copy of the resolved records or a
 * replay of the recorded lists along a base chain, depending on whether the document defaults
 * should come along.
 */
#include "import/styles/style_list.h"

#include <ranges>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include "core/text/ascii.h"
#include "core/values/narrow.h"
#include "import/formatting/paragraph_properties.h"
#include "import/formatting/run_properties.h"

namespace flt::imp {
namespace {

using vocab::StyleType;

bool IsParagraphStyle(const FI_STYLE& style) { return style.type == StyleType::paragraph; }

}  // namespace

// --- Reading.

void CStyleList::SetDocumentDefaults(const FI_PARA_FORMAT& paragraph, const FI_CHAR_FORMAT& run) {
    m_documentParagraph = paragraph;
    m_documentRun = run;
}

// The returned reference holds only until the next Add, since the vector may move its styles when
// it grows.
FI_STYLE& CStyleList::Add() {
    // The keys of m_byId are views of the id strings inside m_styles. Growth can move those
    // strings, so the index is dropped here and rebuilt by IndexIds.
    m_byId.clear();
    FI_STYLE& style = m_styles.emplace_back();
    style.paragraph = m_documentParagraph;
    style.run = m_documentRun;
    return style;
}

// The order matters. Bases are bound before records are built from them, and a missing Normal
// style is added before ResolveAll, which sizes its state by the number of styles and so covers
// the new one too.
void CStyleList::Resolve() {
    IndexIds();
    BindBases();
    PickDefaults();
    if (m_defaultParagraph == 0) EnsureNormalStyle();
    ResolveAll();
}

void CStyleList::Clear() {
    m_styles.clear();
    m_byId.clear();
    m_resolution.clear();
    m_defaultParagraph = m_defaultCharacter = m_defaultParagraphFont = 0;
    // The document defaults outlive the styles, so a style index in them would point into the
    // emptied list.
    m_documentParagraph.paragraphStyle = 0;
    m_documentRun.characterStyle = 0;
}

void CStyleList::IndexIds() {
    m_byId.clear();
    m_byId.reserve(m_styles.size());
    for (size_t i = 0; i < m_styles.size(); ++i) {
        // The first style of a repeated id keeps the entry, as try_emplace leaves an existing key
        // alone. With the ids A, B, A the index holds A = 1 and B = 2, and the third style is
        // reachable by its index only.
        m_byId.try_emplace(m_styles[i].id, NarrowChecked<uint32_t>(i + 1));
    }
}

// A base must be of the style's own type, and a numbering style has none.
bool CStyleList::HasUsableBase(const FI_STYLE& style, uint32_t base) const {
    // The check for 0 comes first because At(0) is null.
    if (base == 0 || style.type == StyleType::numbering || style.type == StyleType::unknown) return false;
    return At(base)->type == style.type;
}

// Turns each basedOn id into an index. Whatever cannot serve as a base leaves baseIndex at 0 and
// basedOn empty, so the two fields agree. Cycles of several styles pass here and are cut in
// ResolveBasedOnChain.
void CStyleList::BindBases() {
    for (size_t i = 0; i < m_styles.size(); ++i) {
        FI_STYLE& style = m_styles[i];
        style.baseIndex = 0;
        if (style.basedOn.empty() || style.basedOn == style.id) {
            style.basedOn.clear();
            continue;
        }
        const uint32_t base = FindStyleById(style.basedOn);
        if (HasUsableBase(style, base) && base != i + 1) {
            style.baseIndex = base;
        } else {
            style.basedOn.clear();
        }
    }
}

// The last style marked default of each type wins; without a marked paragraph style, the last
// built-in Normal takes its place.
void CStyleList::PickDefaults() {
    uint32_t normal = 0;
    for (size_t i = 0; i < m_styles.size(); ++i) {
        const FI_STYLE& style = m_styles[i];
        const auto index = static_cast<uint32_t>(i + 1);
        if (style.type == StyleType::paragraph) {
            if (style.markedDefault) m_defaultParagraph = index;
            if (style.builtIn == BUILTIN_NORMAL) normal = index;
        } else if (style.type == StyleType::character) {
            if (style.markedDefault) m_defaultCharacter = index;
            if (style.builtIn == BUILTIN_DEFAULT_PARAGRAPH_FONT) m_defaultParagraphFont = index;
        }
    }
    if (m_defaultParagraph == 0) m_defaultParagraph = normal;
}

// A document without a default paragraph style gets one, with the document defaults; its name
// is "Normal", or "Normal" and the first free number. Being none of the document's styles, it
// has no built-in number.
void CStyleList::EnsureNormalStyle() {
    // The name is taken before Add, so that the new style, still unnamed, is not among the names
    // searched.
    std::u16string name = FreeNormalName();
    FI_STYLE& style = Add();
    style.id = NORMAL_STYLE_ID;
    style.name = std::move(name);
    style.type = StyleType::paragraph;
    m_defaultParagraph = NarrowChecked<uint32_t>(m_styles.size());
    // Add emptied the index, and the id was set only afterwards. If another style already has this
    // id, lookups by id keep finding that earlier one, while m_defaultParagraph points to the new
    // style.
    IndexIds();
}

// The names are gathered once: a part may hold the names of many numbers tried before a free one.
std::u16string CStyleList::FreeNormalName() const {
    std::unordered_set<std::u16string_view> names;
    names.reserve(m_styles.size());
    for (const FI_STYLE& style : m_styles) names.insert(style.name);
    std::u16string name(NORMAL_STYLE_ID);
    // With "Normal" and "Normal1" taken, the loop tries "Normal1", then "Normal2", and stops
    // there.
    for (uint32_t n = 1; names.contains(name); ++n) {
        name.assign(NORMAL_STYLE_ID);
        AppendDecimal(name, n);
    }
    return name;
}

void CStyleList::ResolveAll() {
    m_resolution.assign(m_styles.size(), Resolution::pending);
    for (uint32_t index = 1; index <= m_styles.size(); ++index) ResolveBasedOnChain(index);
}

// Walks up to the first resolved style (or the root), cutting a base that closes a cycle or
// makes the chain too deep, then resolves down again. Each style is resolved once.
void CStyleList::ResolveBasedOnChain(uint32_t index) {
    // An earlier walk may have resolved this style as the base of another one.
    if (m_resolution[index - 1] == Resolution::done) return;
    m_path.clear();
    for (uint32_t current = index;;) {
        m_path.push_back(current);
        m_resolution[current - 1] = Resolution::walking;
        FI_STYLE& style = m_styles[current - 1];
        const uint32_t base = style.baseIndex;
        if (base == 0 || m_resolution[base - 1] == Resolution::done) break;
        // A base marked walking is already on the path, so following it would never end. With A
        // based on B and B on A, the walk from A reaches B, cuts B's base and resolves B from the
        // document defaults, then A on top of B.
        if (m_resolution[base - 1] == Resolution::walking || m_path.size() == MAX_BASE_CHAIN) {
            CutBase(style);
            break;
        }
        current = base;
    }
    // The path runs from the style up to its root, so it is taken backwards: ResolveOne copies the
    // base's records and needs them finished.
    for (const uint32_t index : std::ranges::reverse_view(m_path)) {
        ResolveOne(m_styles[index - 1]);
        m_resolution[index - 1] = Resolution::done;
    }
}

void CStyleList::CutBase(FI_STYLE& style) {
    style.baseIndex = 0;
    style.basedOn.clear();
}

// Starts from the base's finished records, or from the document defaults for a root, and replays
// the style's own lists on top. A base that sets the size and a style that sets bold give a run
// with both, and runBits naming both. The records are assigned afresh, so what Add put there does
// not matter.
void CStyleList::ResolveOne(FI_STYLE& style) {
    const FI_STYLE* base = style.baseIndex != 0 ? At(style.baseIndex) : nullptr;
    style.paragraph = base != nullptr ? base->paragraph : m_documentParagraph;
    style.run = base != nullptr ? base->run : m_documentRun;
    style.runBits = base != nullptr ? base->runBits : STYLE_RUN_BITS{};
    // A character style has no say over paragraphs, so its recorded paragraph list is not
    // replayed.
    if (style.type != StyleType::character) {
        CParagraphPropertyApplier paragraph(style.paragraph);
        style.paragraphList.Replay(paragraph);
    }
    CRunPropertyApplier run(style.run);
    style.runList.Replay(run);
    style.runBits |= RunBitsOf(style.runList);
}

// --- Looking up.

uint32_t CStyleList::FindStyleById(std::u16string_view id) const {
    // An empty index beside a non-empty list means that styles were added since the last IndexIds.
    // The scan below then gives the same answer, the first style of that id.
    if (!m_byId.empty() || m_styles.empty()) {
        const auto found = m_byId.find(id);
        return found != m_byId.end() ? found->second : 0;
    }
    for (size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i].id == id) return static_cast<uint32_t>(i + 1);
    }
    return 0;
}

const FI_STYLE* CStyleList::At(uint32_t index) const {
    return index >= 1 && index <= m_styles.size() ? &m_styles[index - 1] : nullptr;
}

FI_STYLE* CStyleList::At(uint32_t index) {
    return index >= 1 && index <= m_styles.size() ? &m_styles[index - 1] : nullptr;
}

// The index must be 0 or that of an existing style, and `chain` must have room for MAX_BASE_CHAIN
// entries; the loop stops at that count. For style 5 based on 3, itself based on 1, the result is
// 1, 3, 5.
size_t CStyleList::ChainOf(uint32_t index, uint32_t* chain) const {
    size_t count = 0;
    for (uint32_t current = index; current != 0 && count < MAX_BASE_CHAIN; current = At(current)->baseIndex) {
        chain[count++] = current;
    }
    std::reverse(chain, chain + count);
    return count;
}

// --- What the body takes.

void CStyleList::LoadParagraphStart(FI_PARA_FORMAT& paragraph, FI_CHAR_FORMAT& run) const {
    // Without a default paragraph style the index is 0, which LoadParagraphStyle refuses without
    // touching the records.
    if (LoadParagraphStyle(m_defaultParagraph, paragraph, run)) return;
    paragraph = m_documentParagraph;
    run = m_documentRun;
}

bool CStyleList::LoadParagraphStyle(uint32_t index, FI_PARA_FORMAT& paragraph, FI_CHAR_FORMAT& run) const {
    const FI_STYLE* style = At(index);
    if (style == nullptr || !IsParagraphStyle(*style)) return false;
    paragraph = style->paragraph;
    run = style->run;
    // Set after the copy, which would otherwise overwrite it.
    paragraph.paragraphStyle = index;
    return true;
}

bool CStyleList::ApplyCharacterStyle(uint32_t index, FI_CHAR_FORMAT& run) const {
    const FI_STYLE* style = At(index);
    if (style == nullptr || style->type != StyleType::character) return false;
    std::array<uint32_t, MAX_BASE_CHAIN> chain{};
    const size_t count = ChainOf(index, chain.data());
    // Toggles are judged against the run as it was before this style, so it is copied before the
    // first list changes it.
    const FI_CHAR_FORMAT below = run;
    CRunPropertyApplier applier = CRunPropertyApplier::TogglingOver(run, below);
    // The lists are replayed instead of copying the resolved run, which also holds the document
    // defaults and would overwrite what the paragraph's styles set.
    for (size_t i = 0; i < count; ++i) At(chain[i])->runList.Replay(applier);
    run.characterStyle = index;
    return true;
}

void CStyleList::ApplyParagraphChain(uint32_t index, FI_PARA_FORMAT& paragraph, FI_CHAR_FORMAT& run) const {
    if (At(index) == nullptr) return;
    std::array<uint32_t, MAX_BASE_CHAIN> chain{};
    const size_t count = ChainOf(index, chain.data());
    CParagraphPropertyApplier paragraphApplier(paragraph);
    // The default style's 12 points give way to a size the table style set, over the document's.
    CRunPropertyApplier runApplier(
        run, index == m_defaultParagraph ? RunSizeRule::twelvePointsOverDefaultOnly : RunSizeRule::always,
        &m_documentRun);
    // Only what the chain's lists name is written, so the other values of the table style stay.
    // Going root first lets the style nearest to `index` win.
    for (size_t i = 0; i < count; ++i) {
        At(chain[i])->paragraphList.Replay(paragraphApplier);
        At(chain[i])->runList.Replay(runApplier);
    }
    paragraph.paragraphStyle = index;
}

}  // namespace flt::imp
