// The document's list definitions as numbering.xml gives them: abstract definitions with nine
// levels each, and the list instances that paragraphs name, with their level overrides.
//
// Besides what the part says, each level keeps the analysis of its level text (where its own
// number stands, the texts around it) and the counters that list labels advance while a story
// is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/string_pool.h"
#include "core/vocab/value_lists.h"
#include "hostdoc/format/host_records.h"
#include "import/formatting/property_list.h"

namespace flt::imp {

inline constexpr size_t LIST_LEVELS = 9;

struct FI_LIST_LEVEL {
    FI_LIST_LEVEL() = default;
    explicit FI_LIST_LEVEL(int32_t levelIndex) : index(levelIndex), restartLevel(levelIndex) {}

    // What w:lvl says.
    int32_t index = 0;  // 0-8
    int32_t start = 1;
    vocab::NumberFormat format = vocab::NumberFormat::decimal;
    int32_t restartLevel = 0;  // 1-based level after whose labels this one restarts; 0 never
    char16_t follower = LABEL_FOLLOWER_TAB;
    int32_t legacyIndent = 0;  // twips
    uint32_t legacySpace = 0;  // twips
    std::u16string paragraphStyle;
    std::u16string text;                   // w:lvlText, without placeholders of deeper levels once analysed
    FI_PROPERTY_LIST paragraphProperties;  // recorded from the level's w:pPr and w:rPr
    FI_PROPERTY_LIST runProperties;
    bool tentative = false;
    bool legal = false;  // w:isLgl: the numbers of the higher levels show as decimals
    bool legacy = false;
    bool nullText = false;
    bool unread = true;  // no w:lvl of this index was read yet

    // The level text analysed (EndLvl, BuildListLevels).
    size_t ownDigit = 0;           // index of the digit of this level's own placeholder; 0 none
    bool higherBeforeOwn = false;  // a higher level's number comes before its own
    bool moreAfterOwn = false;     // a further placeholder follows its own
    uint32_t prefixName = 0;       // into the document name pool, 0 none
    uint32_t suffixName = 0;
    char16_t prefixChar = 0;
    char16_t suffixChar = 0;

    // Counters, advanced by the labels of a story.
    int32_t counter = 1;
    std::optional<int32_t> restartMark;         // smallest 1-based level labelled above since last use
    bool numbered = false;                      // a numbered label was made
    bool started = false;                       // the next label counts one up first
    bool impliedPending = false;                // an item is implied at this level
    const FI_LIST_LEVEL* overriding = nullptr;  // the override level of the label being made

    bool HasOwnPlaceholder() const { return ownDigit != 0; }
    void ResetCounters();
};

struct FI_LEVEL_OVERRIDE {
    int32_t level = 0;         // 0-8
    size_t overrideLevel = 0;  // 1-based into the instance's levels; 0 none
    std::optional<int32_t> startOverride;
    bool startApplied = false;
};

struct FI_NUM {
    int32_t numId = 1;
    int32_t abstractNumId = 0;
    struct FI_ABSTRACT_NUM* definition = nullptr;  // bound once the part is read
    std::vector<FI_LIST_LEVEL> levels;             // the levels of w:lvlOverride, in document order
    std::vector<FI_LEVEL_OVERRIDE> overrides;      // sorted by level

    // A new override of that level; null for a level outside 0-8 or one already present.
    FI_LEVEL_OVERRIDE* FindOrAddLevelOverride(int32_t level);
    FI_LEVEL_OVERRIDE* FindLevelOverride(int32_t level);
    FI_LIST_LEVEL* OverrideLevelOf(const FI_LEVEL_OVERRIDE& entry);
    // The override level of a list level, when one overrides it.
    FI_LIST_LEVEL* OverrideLevel(int32_t level);
    void ResetCounters();
};

enum class MultiLevelKind : uint8_t { hybrid, multiLevel, singleLevel };

struct FI_ABSTRACT_NUM {
    FI_ABSTRACT_NUM();

    int32_t id = 0;
    MultiLevelKind multiLevelType = MultiLevelKind::multiLevel;
    uint32_t templateCode = 0;
    std::array<FI_LIST_LEVEL, LIST_LEVELS> levels;
    bool repeatsHigherLevels = false;  // the level texts show the numbers above
    bool hasLevels = false;            // a w:lvl was read
    bool prepared = false;

    // Counters of the story.
    int32_t lastDepth = 0;  // level + 1 of the last label; 0 none
    int32_t deepestNumbered = 0;
    bool labelMade = false;
    std::array<FI_LIST_LEVEL*, LIST_LEVELS> lastAtDepth{};

    void SetMultiLevelType(vocab::MultiLevelType type);
    void ResetCounters();
};

// The definitions of one document, found by id; first of an id wins.
class CNumberingDefinitions {
public:
    // The new definition, or null when one of that id exists.
    FI_ABSTRACT_NUM* AddAbstractNum(int32_t id);
    // The new instance, or null for id 0 or one that exists.
    FI_NUM* AddNum(int32_t numId);
    FI_NUM* FindNum(int32_t numId);

    // Levels of definitions without any from a definition of the same template, each level's
    // text related to the one above, and every instance bound to its definition.
    void ResolveNumbering(CStringPool& names);
    // Every counter back to the start values, as before each header and footer.
    void ResetListCounters();

    size_t AbstractNumCount() const { return m_abstractNums.size(); }
    FI_ABSTRACT_NUM* FindAbstractNum(int32_t id);

private:
    void SortById();
    void PrepareDefinitions(CStringPool& names);
    void BindInstances();

    // Held by pointer: instances refer to definitions, and both vectors grow while the part is
    // read.
    std::vector<std::unique_ptr<FI_ABSTRACT_NUM>> m_abstractNums;  // by id once sorted
    std::vector<std::unique_ptr<FI_NUM>> m_nums;                   // by numId once sorted
    std::unordered_set<int32_t> m_abstractIds;                     // the ids taken
    std::unordered_set<int32_t> m_numIds;
    bool m_sorted = true;
    FI_NUM* m_lastFound = nullptr;
};

}  // namespace flt::imp
