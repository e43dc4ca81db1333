// Keys and attribute entries of the story builder.
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/error.h"
#include "core/values/narrow.h"
#include "hostdoc/story/story_builder.h"

namespace flt {

void CStoryBuilder::AddAttribute(const AttributeEntry& entry) {
    if (entry.type == ATTRIBUTE_PARAGRAPH) {
        m_paraAttributes.Add(entry);
    } else {
        m_charAttributes.Add(entry);
    }
}

void CStoryBuilder::RemoveAttribute(uint16_t key) {
    m_paraAttributes.RemoveKey(key);
    m_charAttributes.RemoveKey(key);
}

// For every run of a released key: the key and its state go, and the run joins an equal run on
// either side. An empty run of the key goes too when asked (and always for a droppable key whose
// empty run ends the story), unless the key's next run follows it. The entries of every key
// found on a run go from both blobs.
void CStoryBuilder::RemoveRunKeys(std::span<const uint16_t> keys, bool removeEmpty) {
    std::unordered_set<uint16_t> released(keys.begin(), keys.end());
    released.erase(0);
    if (released.empty() || m_runs.empty()) return;

    const StoryRun& lastRun = m_runs.back();
    const uint16_t droppable = lastRun.length == 0 && lastRun.look.keyKind == KEY_KIND_DROPPABLE ? lastRun.look.key : 0;

    std::unordered_set<uint16_t> found;
    std::vector<StoryRun> runs;
    runs.reserve(m_runs.size());
    bool lastWasCleared = false;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        StoryRun run = m_runs[i];
        const uint16_t key = run.look.key;
        const bool isReleased = released.contains(key);
        if (isReleased) {
            found.insert(key);
            const bool dropEmpty = removeEmpty || key == droppable;
            const bool keyGoesOn = i + 1 < m_runs.size() && m_runs[i + 1].look.key == key;
            if (run.length == 0 && dropEmpty && !keyGoesOn) continue;
            run.look.ClearKey();
        }
        const bool joins = (isReleased || lastWasCleared) && !runs.empty() && runs.back().look == run.look;
        if (joins) {
            runs.back().length += run.length;
        } else {
            runs.push_back(run);
        }
        lastWasCleared = isReleased;
    }
    m_runs = std::move(runs);
    for (uint16_t key : found) RemoveAttribute(key);
}

// Keys get their numbers in the order the runs first carry them, so a key keeps one number even
// when its runs are not contiguous. Entries whose key no run carries are numbered after those,
// so that no renumbered key can meet them.
uint32_t CStoryBuilder::RenumberKeys(uint16_t first) {
    std::unordered_map<uint16_t, uint16_t> numbers;
    uint32_t next = first;
    auto numberOf = [&](uint16_t key) -> uint16_t {
        if (key == 0) return 0;
        auto [it, added] = numbers.try_emplace(key, uint16_t{0});
        if (added) it->second = NarrowChecked<uint16_t>(next++);
        return it->second;
    };
    for (StoryRun& run : m_runs) run.look.key = numberOf(run.look.key);
    auto rekey = [&](uint16_t key) { return numberOf(key); };
    m_paraAttributes.Rekey(rekey);
    m_charAttributes.Rekey(rekey);
    return next;
}

void CStoryBuilder::OrderAttributesByRuns() {
    std::vector<uint16_t> order;
    std::unordered_set<uint16_t> seen;
    for (const StoryRun& run : m_runs) {
        const uint16_t key = run.look.key;
        if (key != 0 && seen.insert(key).second) order.push_back(key);
    }
    m_paraAttributes.OrderByKeys(order);
    m_charAttributes.OrderByKeys(order);
}

void CStoryBuilder::DropKeysNoRunCarries(std::span<const uint16_t> keys) {
    std::unordered_set<uint16_t> orphans(keys.begin(), keys.end());
    orphans.erase(0);
    if (orphans.empty()) return;
    for (const StoryRun& run : m_runs) orphans.erase(run.look.key);
    for (uint16_t key : orphans) RemoveAttribute(key);
}

}  // namespace flt
