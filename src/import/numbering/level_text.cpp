/*
 * Splits the text of a list level, such as "%1.%2)", into the level's own number and the
 * characters around it. EndLvl handles one level: it strips placeholders of deeper levels, records
 * where the own digit stands and takes the suffix, and also the prefix if no higher number comes
 * first. BuildListLevels relies on those results for neighbouring levels, since it fills in the
 * postponed prefixes by comparing each level with the one above.
 */
#include "import/numbering/level_text.h"

#include <algorithm>

#include "core/text/utf.h"

namespace flt::imp {
namespace {

constexpr char16_t PLACEHOLDER = u'%';
constexpr char16_t FIRST_LEVEL_DIGIT = u'1';
constexpr char16_t LAST_LEVEL_DIGIT = u'9';
constexpr size_t PLACEHOLDER_LENGTH = 2;
constexpr size_t LONG_TEXT = 2;  // texts this long go into the name pool; shorter ones are a character

// `before` must not be empty, as back() needs a character; both callers check. The character kept
// is the one nearest the number: "(a" gives 'a', with the whole text in the pool.
void SetPrefix(FI_LIST_LEVEL& level, std::u16string_view before, CStringPool& names) {
    level.prefixChar = before.back();
    if (before.size() >= LONG_TEXT) level.prefixName = names.FindOrAdd(before);
}

// A further placeholder after the own one: only the character right after the own number
// remains a suffix, when the placeholder does not follow at once.
void NoteLaterPlaceholder(FI_LIST_LEVEL& level, size_t at) {
    if (level.moreAfterOwn) return;
    level.moreAfterOwn = true;
    if (at >= level.ownDigit + PLACEHOLDER_LENGTH) level.suffixChar = level.text[level.ownDigit + 1];
}

// A repeat of the own placeholder counts as a later one, so ownDigit stays at the first.
void NoteOwnPlaceholder(FI_LIST_LEVEL& level, size_t at, CStringPool& names) {
    if (level.HasOwnPlaceholder()) {
        NoteLaterPlaceholder(level, at);
        return;
    }
    level.ownDigit = at + 1;
    // After a higher number the prefix waits for BuildListLevels, which knows the label above.
    if (at > 0 && !level.higherBeforeOwn) SetPrefix(level, std::u16string_view(level.text).substr(0, at), names);
}

// Scans for placeholders; answers whether there was any.
bool ScanPlaceholders(FI_LIST_LEVEL& level, CStringPool& names) {
    bool any = false;
    size_t at = 0;
    while (at < level.text.size()) {
        const std::optional<int32_t> named = PlaceholderAt(level.text, at);
        if (!named) {
            ++at;
            continue;
        }
        any = true;
        if (*named > level.index) {
            // `at` stays put because the rest moves down: on level 0, "%1%2." becomes "%1." and
            // the scan goes on at the dot.
            level.text.erase(at, PLACEHOLDER_LENGTH);  // a deeper level has no number yet
            continue;
        }
        if (*named == level.index) {
            NoteOwnPlaceholder(level, at, names);
        } else if (!level.HasOwnPlaceholder()) {
            level.higherBeforeOwn = true;
        } else {
            NoteLaterPlaceholder(level, at);
        }
        at += PLACEHOLDER_LENGTH;
    }
    return any;
}

void TakeSuffix(FI_LIST_LEVEL& level, CStringPool& names) {
    const std::u16string_view after = std::u16string_view(level.text).substr(level.ownDigit + 1);
    if (after.empty()) return;
    level.suffixChar = after.front();
    if (after.size() >= LONG_TEXT) level.suffixName = names.FindOrAdd(after);
}

// Matches single characters of the label above, not the label as a whole. With "%1)" above
// "%1.%2", `before` is "%1."; the last character shared is '1', which leaves "." as prefix. With
// "%1." above, the dot is shared too and no prefix is set.
void RelateToLevelAbove(const FI_LIST_LEVEL& above, FI_LIST_LEVEL& level, CStringPool& names) {
    const std::u16string_view aboveLabel = std::u16string_view(above.text).substr(above.ownDigit - 1);
    std::u16string_view before = std::u16string_view(level.text).substr(0, level.ownDigit - 1);
    if (!before.empty()) {
        if (const std::optional<size_t> last = FindLastOf(before, aboveLabel, before.size() - 1)) {
            before.remove_prefix(*last + 1);
        }
    }
    before = AfterLastPlaceholder(before);
    if (!before.empty()) SetPrefix(level, before, names);
}

}  // namespace

std::u16string_view CutLevelText(std::u16string_view text) {
    if (text.size() <= MAX_LEVEL_TEXT_UNITS) return text;
    // When unit 1023 is a high surrogate, its low half would be cut off, so 1023 units remain.
    const size_t units =
        IsHighSurrogate(text[MAX_LEVEL_TEXT_UNITS - 1]) ? MAX_LEVEL_TEXT_UNITS - 1 : MAX_LEVEL_TEXT_UNITS;
    return text.substr(0, units);
}

std::optional<int32_t> PlaceholderAt(std::u16string_view text, size_t at) {
    // A '%' at the very end has no digit to read and counts as plain text.
    if (at + 1 >= text.size() || text[at] != PLACEHOLDER) return std::nullopt;
    const char16_t digit = text[at + 1];
    if (digit < FIRST_LEVEL_DIGIT || digit > LAST_LEVEL_DIGIT) return std::nullopt;
    return digit - FIRST_LEVEL_DIGIT;
}

std::u16string_view AfterLastPlaceholder(std::u16string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        if (PlaceholderAt(text, at)) {
            text.remove_prefix(at + PLACEHOLDER_LENGTH);
            at = 0;
        } else {
            ++at;
        }
    }
    return text;
}

std::optional<size_t> FindLastOf(std::u16string_view text, std::u16string_view set, size_t from) {
    if (text.empty()) return std::nullopt;
    const size_t found = text.find_last_of(set, from);
    if (found == std::u16string_view::npos) return std::nullopt;
    return found;
}

void EndLvl(FI_LIST_LEVEL& level, CStringPool& names) {
    if (level.format != vocab::NumberFormat::bullet) {
        level.start = std::max(level.start, 1);
        const bool anyPlaceholder = ScanPlaceholders(level, names);
        if (!level.HasOwnPlaceholder()) {
            // Keeps the rule that higherBeforeOwn implies an own placeholder, on which
            // BuildListLevels relies.
            level.higherBeforeOwn = false;
            // A level of format none keeps it: its text is shown as words, not as a bullet.
            if (!anyPlaceholder && level.format != vocab::NumberFormat::none) {
                level.format = vocab::NumberFormat::bullet;
                level.legal = false;
            }
        } else if (!level.moreAfterOwn) {
            // With a further placeholder the rest is not plain text; NoteLaterPlaceholder has
            // already taken what can be kept.
            TakeSuffix(level, names);
        }
    }
    level.counter = level.start;
}

void BuildListLevels(FI_ABSTRACT_NUM& definition, CStringPool& names) {
    for (size_t i = 0; i + 1 < LIST_LEVELS; ++i) {
        const FI_LIST_LEVEL& above = definition.levels[i];
        FI_LIST_LEVEL& level = definition.levels[i + 1];
        // Both tests also ensure ownDigit is at least 1 in each level, so that ownDigit - 1 cannot
        // wrap around.
        if (!above.HasOwnPlaceholder() || !level.higherBeforeOwn) continue;
        definition.repeatsHigherLevels = true;
        RelateToLevelAbove(above, level, names);
    }
}

}  // namespace flt::imp
