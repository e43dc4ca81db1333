// List definitions built from the list data that the host keeps on every list paragraph.
//
// The host stores no lists: each paragraph carries its list kind, level, label texts, start
// value and look, and the host numbers paragraphs itself, per level and kind. The export turns
// those labels into definitions (w:abstractNum) and list instances (w:num). It numbers the
// paragraphs as the host does and, beside that, as a reader of the package would with the
// instances chosen so far; where the two would disagree, the paragraph gets an instance of its
// own whose start overrides give the host's numbers. So every label shows what the host shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/fonts/font_table.h"
#include "export/formatting/paragraph_properties.h"
#include "export/formatting/run_properties.h"
#include "hostdoc/document/host_string_list.h"
#include "hostdoc/format/host_records.h"

namespace flt::exp {

inline constexpr size_t LIST_LEVELS = 9;

// How a label looks: what the level's w:rPr writes.
struct LabelLook {
    uint32_t font = 0;       // font-table index, 0 = none
    int32_t halfPoints = 0;  // 0 = none
    bool bold = false;
    bool italic = false;
    bool strike = false;
    uint8_t underline = UNDERLINE_NONE;
    uint32_t textColor = HOST_COLOR_AUTOMATIC;
    uint32_t background = HOST_COLOR_NO_BACKGROUND;
    bool operator==(const LabelLook&) const = default;
};

// One level of a definition.
struct ListLevel {
    ListKind kind = LIST_DECIMAL;  // LIST_BULLET or a numbered kind
    bool filled = false;           // made from a paragraph or style, not a default
    bool restarts = false;         // the host numbers it anew from its start value
    bool repeatsHigher = false;    // the label shows the numbers of the higher levels; counted apart
    uint32_t start = 1;            // numbered levels
    char16_t bullet = 0;           // bullet levels
    std::u16string prefix;         // numbered levels: text before and after the number
    std::u16string suffix;
    char16_t follower = LABEL_FOLLOWER_TAB;
    int32_t leftIndent = 0;   // twips
    int32_t firstIndent = 0;  // twips, negative hangs
    LabelLook look;
    std::u16string styleId;  // the style whose list this level is; empty for paragraphs

    bool IsBullet() const { return kind == LIST_BULLET; }
};

// A w:abstractNum.
struct ListDefinition {
    std::array<ListLevel, LIST_LEVELS> levels;
    bool bulleted = false;    // the defaults of its unfilled levels are bullets
    bool multilevel = false;  // all nine levels are written, else the first alone
};

// A w:num: a definition and the start values it overrides.
struct ListInstance {
    size_t definition = 0;  // 0-based
    std::array<std::optional<uint32_t>, LIST_LEVELS> startOverrides;
};

// The list data of one paragraph or paragraph style and what surrounds it.
struct ListSource {
    const FH_PARA_FORMAT& format;    // with its list data
    const RunLook& label;            // the run that gives the label its look
    const CHostStringList& strings;  // where prefix, suffix and bullet-font names are found
    std::u16string_view styleId;     // set for the list of a paragraph style
};

class CListDefinitions {
public:
    explicit CListDefinitions(CFontTable& fonts) : m_fonts(fonts) {}

    // The w:numPr of a list paragraph, numbering it; none when its list data names no list.
    std::optional<ListNumber> NumberParagraph(const ListSource& source);
    // The same for a paragraph style, which numbers nothing.
    std::optional<ListNumber> NumberStyle(const ListSource& source);
    // Every story part numbers its lists from their start values.
    void ResetCounters();

    bool IsEmpty() const { return m_definitions.empty(); }
    const std::vector<ListDefinition>& Definitions() const { return m_definitions; }
    const std::vector<ListInstance>& Instances() const { return m_instances; }

private:
    static constexpr size_t LIST_KIND_SLOTS = LIST_LOWER_ROMAN + 1;

    // How a reader of the package counts one instance.
    struct ReaderCounters {
        std::array<uint32_t, LIST_LEVELS> value{};  // 0 = not counted yet
    };
    // The host counts per level and list kind, labels that repeat the higher levels apart.
    using HostCounters = std::array<std::array<uint32_t, LIST_KIND_SLOTS>, LIST_LEVELS>;

    enum class Caller : uint8_t { paragraph, style };
    using LastUsed = std::array<std::optional<size_t>, LIST_LEVELS>;  // an instance by level

    // The level and its index, or none when the data names no list.
    std::optional<ListLevel> MakeListLevel(const ListSource& source, size_t& index) const;
    LabelLook LookOf(const RunLook& label) const;
    void MakeBullet(ListLevel& level, const ListSource& source) const;
    uint32_t AdvanceListCounter(const ListLevel& level, size_t index);
    uint32_t HostNumber(const ListLevel& level, size_t index) const;

    size_t FindInstance(const ListLevel& level, size_t index, Caller caller);
    size_t FindEqualInstance(const ListLevel& level, size_t index, Caller caller);
    bool HasDeeperLevels(size_t instance) const;
    std::optional<size_t> ParentOf(const ListLevel& level, size_t index) const;
    size_t LatestOf(size_t instance) const;
    bool JoinParent(size_t parent, const ListLevel& level, size_t index);
    std::optional<size_t> FindEqual(const ListLevel& level, size_t index, const ListDefinition* above) const;
    size_t NewDefinition(const ListLevel& level, size_t index, const ListDefinition* above);
    size_t NewInstance(size_t definition);

    uint32_t ReaderStart(size_t instance, size_t index) const;
    uint32_t ReaderNumber(size_t instance, size_t index) const;
    bool ReaderAgrees(size_t instance, size_t index, uint32_t number) const;
    size_t Renumbered(size_t instance, size_t index, uint32_t number);
    void CountInReader(size_t instance, size_t index, std::optional<uint32_t> number);
    void Use(size_t instance, const ListLevel& level, size_t index);

    CFontTable& m_fonts;
    std::vector<ListDefinition> m_definitions;
    std::vector<ListInstance> m_instances;
    std::vector<ReaderCounters> m_readerCounters;  // by instance
    std::array<HostCounters, 2> m_hostCounters{};  // plain, repeating higher levels
    LastUsed m_lastAt;                             // the instance last used at a level
    // The same for labels that repeat the higher levels, which the host counts apart: other
    // lists between them leave them alone.
    LastUsed m_lastRepeatingAt;
    std::vector<size_t> m_lastInstanceOf;  // by definition
};

// Whether two levels write the same w:lvl.
bool ListLevelsEqual(const ListLevel& a, const ListLevel& b);

}  // namespace flt::exp
