#include "import/numbering/list_definitions.h"

#include <algorithm>
#include <unordered_map>

#include "import/numbering/level_text.h"

namespace flt::imp {
namespace {

constexpr int32_t HIGHEST_LEVEL = static_cast<int32_t>(LIST_LEVELS) - 1;

template <class T, class Key>
auto LowerBound(std::vector<std::unique_ptr<T>>& items, Key key, Key T::*field) {
    return std::ranges::lower_bound(items, key, {}, [field](const std::unique_ptr<T>& item) { return *item.*field; });
}

}  // namespace

// --- Levels.

void FI_LIST_LEVEL::ResetCounters() {
    counter = start;
    restartMark.reset();
    numbered = false;
    started = false;
    impliedPending = false;
    overriding = nullptr;
}

// --- Instances.

FI_LEVEL_OVERRIDE* FI_NUM::FindOrAddLevelOverride(int32_t level) {
    if (level < 0 || level > HIGHEST_LEVEL) return nullptr;
    const auto place = std::ranges::lower_bound(overrides, level, {}, &FI_LEVEL_OVERRIDE::level);
    if (place != overrides.end() && place->level == level) return nullptr;
    FI_LEVEL_OVERRIDE entry;
    entry.level = level;
    return &*overrides.insert(place, entry);
}

FI_LEVEL_OVERRIDE* FI_NUM::FindLevelOverride(int32_t level) {
    const auto place = std::ranges::lower_bound(overrides, level, {}, &FI_LEVEL_OVERRIDE::level);
    return place != overrides.end() && place->level == level ? &*place : nullptr;
}

FI_LIST_LEVEL* FI_NUM::OverrideLevelOf(const FI_LEVEL_OVERRIDE& entry) {
    if (entry.overrideLevel == 0 || entry.overrideLevel > levels.size()) return nullptr;
    return &levels[entry.overrideLevel - 1];
}

FI_LIST_LEVEL* FI_NUM::OverrideLevel(int32_t level) {
    FI_LEVEL_OVERRIDE* entry = FindLevelOverride(level);
    return entry != nullptr ? OverrideLevelOf(*entry) : nullptr;
}

void FI_NUM::ResetCounters() {
    for (FI_LIST_LEVEL& level : levels) level.ResetCounters();
    for (FI_LEVEL_OVERRIDE& entry : overrides) entry.startApplied = false;
}

// --- Abstract definitions.

FI_ABSTRACT_NUM::FI_ABSTRACT_NUM() {
    for (size_t i = 0; i < LIST_LEVELS; ++i) levels[i] = FI_LIST_LEVEL(static_cast<int32_t>(i));
}

// A name outside the list reads as a single level.
void FI_ABSTRACT_NUM::SetMultiLevelType(vocab::MultiLevelType type) {
    switch (type) {
    case vocab::MultiLevelType::hybridMultilevel: multiLevelType = MultiLevelKind::hybrid; break;
    case vocab::MultiLevelType::multilevel: multiLevelType = MultiLevelKind::multiLevel; break;
    default: multiLevelType = MultiLevelKind::singleLevel; break;
    }
}

void FI_ABSTRACT_NUM::ResetCounters() {
    for (FI_LIST_LEVEL& level : levels) level.ResetCounters();
    lastDepth = 0;
    deepestNumbered = 0;
    labelMade = false;
    lastAtDepth.fill(nullptr);
}

// --- The definitions of a document.

// Definitions and instances are kept in the order they come and sorted by id once, when first
// looked up: a part that lists its ids backwards would otherwise move all the others at each.
FI_ABSTRACT_NUM* CNumberingDefinitions::AddAbstractNum(int32_t id) {
    if (!m_abstractIds.insert(id).second) return nullptr;
    auto definition = std::make_unique<FI_ABSTRACT_NUM>();
    definition->id = id;
    m_sorted = false;
    return m_abstractNums.emplace_back(std::move(definition)).get();
}

FI_NUM* CNumberingDefinitions::AddNum(int32_t numId) {
    if (numId == 0 || !m_numIds.insert(numId).second) return nullptr;
    auto instance = std::make_unique<FI_NUM>();
    instance->numId = numId;
    m_sorted = false;
    return m_nums.emplace_back(std::move(instance)).get();
}

void CNumberingDefinitions::SortById() {
    if (m_sorted) return;
    std::ranges::sort(m_abstractNums, {}, [](const std::unique_ptr<FI_ABSTRACT_NUM>& item) { return item->id; });
    std::ranges::sort(m_nums, {}, [](const std::unique_ptr<FI_NUM>& item) { return item->numId; });
    m_sorted = true;
}

// Paragraphs name the same list many times in a row, and ids mostly count from 1.
FI_NUM* CNumberingDefinitions::FindNum(int32_t numId) {
    if (m_lastFound != nullptr && m_lastFound->numId == numId) return m_lastFound;
    SortById();
    if (numId > 0 && static_cast<size_t>(numId) <= m_nums.size() &&
        m_nums[static_cast<size_t>(numId) - 1]->numId == numId) {
        return m_lastFound = m_nums[static_cast<size_t>(numId) - 1].get();
    }
    const auto place = LowerBound(m_nums, numId, &FI_NUM::numId);
    if (place == m_nums.end() || (*place)->numId != numId) return nullptr;
    return m_lastFound = place->get();
}

FI_ABSTRACT_NUM* CNumberingDefinitions::FindAbstractNum(int32_t id) {
    SortById();
    const auto place = std::ranges::lower_bound(m_abstractNums, id, {},
                                                [](const std::unique_ptr<FI_ABSTRACT_NUM>& item) { return item->id; });
    return place != m_abstractNums.end() && (*place)->id == id ? place->get() : nullptr;
}

void CNumberingDefinitions::ResolveNumbering(CStringPool& names) {
    SortById();
    PrepareDefinitions(names);
    BindInstances();
}

// A definition without levels of its own borrows those of the first definition of the same
// template that has levels, prepared before it lends them. The lenders are found once, so that a
// part of many empty definitions costs no more than their number.
void CNumberingDefinitions::PrepareDefinitions(CStringPool& names) {
    std::unordered_map<uint32_t, FI_ABSTRACT_NUM*> lenders;
    for (const std::unique_ptr<FI_ABSTRACT_NUM>& definition : m_abstractNums) {
        if (definition->hasLevels) lenders.try_emplace(definition->templateCode, definition.get());
    }
    const auto prepare = [&names](FI_ABSTRACT_NUM& definition) {
        if (definition.prepared) return;
        BuildListLevels(definition, names);
        definition.prepared = true;
    };
    for (const std::unique_ptr<FI_ABSTRACT_NUM>& item : m_abstractNums) {
        FI_ABSTRACT_NUM& definition = *item;
        const auto lender = definition.hasLevels ? lenders.end() : lenders.find(definition.templateCode);
        if (lender == lenders.end()) {
            prepare(definition);
            continue;
        }
        FI_ABSTRACT_NUM& model = *lender->second;
        prepare(model);
        definition.levels = model.levels;
        definition.repeatsHigherLevels = model.repeatsHigherLevels;
        definition.prepared = true;
    }
}

// The previous instance's definition when the id repeats, else the one at the id's position,
// else a search.
void CNumberingDefinitions::BindInstances() {
    const FI_NUM* previous = nullptr;
    for (const std::unique_ptr<FI_NUM>& instance : m_nums) {
        const int32_t id = instance->abstractNumId;
        if (previous != nullptr && previous->abstractNumId == id) {
            instance->definition = previous->definition;
        } else if (id >= 0 && static_cast<size_t>(id) < m_abstractNums.size() &&
                   m_abstractNums[static_cast<size_t>(id)]->id == id) {
            instance->definition = m_abstractNums[static_cast<size_t>(id)].get();
        } else {
            instance->definition = FindAbstractNum(id);
        }
        previous = instance.get();
    }
}

void CNumberingDefinitions::ResetListCounters() {
    for (const std::unique_ptr<FI_ABSTRACT_NUM>& definition : m_abstractNums) definition->ResetCounters();
    for (const std::unique_ptr<FI_NUM>& instance : m_nums) instance->ResetCounters();
}

}  // namespace flt::imp
