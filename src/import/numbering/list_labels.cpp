/*
 * Turns a paragraph's list reference into the host's list data by advancing counters and noting
 * what was labelled before. MakeLabel takes a CLabel through fixed steps: find the list, move the
 * definition's depth, choose the level or its override, collect the texts around the number,
 * settle restarts, walk the level text, then mark deeper levels for later restarts. The counters
 * live in the shared definitions, while m_depth and m_continuity span all lists, so labels have to
 * be computed in paragraph order. ResetStoryState clears all of these between stories.
 */
#include "import/numbering/list_labels.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/text/charset.h"
#include "core/values/narrow.h"
#include "core/values/units.h"
#include "import/formatting/run_properties.h"
#include "import/numbering/level_text.h"

namespace flt::imp {
namespace {

using vocab::NumberFormat;

// Values outside this range become 1 in NumberFormatToHost, so a shown number is never 0 and
// KeepContinuity can use 0 for no value yet.
constexpr int32_t HOST_NUMBER_MIN = 1;
constexpr int32_t HOST_NUMBER_MAX = 65535;
constexpr int32_t ROMAN_LIMIT = 4000;         // Roman numerals stop below it
constexpr uint8_t DEFAULT_BULLET_CODE = 183;  // the round bullet of a symbol face
constexpr char16_t DEFAULT_BULLET = 183;
// Starts one above 0xF000, so that masking with LOW_BYTE gives 1 to 255 and never the 0 that
// SetBulletLevel takes for no usable character.
constexpr char16_t SYMBOL_AREA_FIRST = 0xF001;
constexpr char16_t SYMBOL_AREA_LAST = 0xF0FF;
constexpr char16_t LOW_BYTE = 0xFF;
constexpr char16_t SURROGATE_FIRST = 0xD800;
constexpr char16_t SURROGATE_LAST = 0xDFFF;
constexpr std::u16string_view SYMBOL_FACE = u"Symbol";
constexpr size_t HOST_FACE_LENGTH = 31;
constexpr char16_t LEADING_DOT = u'.';
constexpr char16_t LAST_ONE_BYTE_CHARACTER = 0xFF;

// Formats the host has no kind for count as numbered too; NumberFormatToHost shows them as
// decimals.
bool IsNumbered(NumberFormat format) { return format != NumberFormat::bullet && format != NumberFormat::none; }

// Folds the letters A to Z alone, so the result does not depend on a locale. Texts of different
// lengths are unequal.
bool EqualsAsciiFolded(std::u16string_view a, std::u16string_view b) {
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return std::ranges::equal(a, b, {}, fold, fold);
}

// The longest ending of `suffix` that begins `text`: the beginning of `text` is matched along
// `suffix` with its failure table, so that every label costs the length of the texts once.
size_t SharedSuffixLength(std::u16string_view suffix, std::u16string_view text) {
    // A shared part cannot be longer than either text, so the last pattern.size() units of the
    // suffix are enough to scan. For the suffix ")." and the text ".-" the result is 1.
    const std::u16string_view pattern = text.substr(0, std::min(suffix.size(), text.size()));
    if (pattern.empty()) return 0;
    std::vector<size_t> fallback(pattern.size(), 0);  // longest proper border of each beginning
    // For the beginning "aab" the table becomes 0, 1, 0. After a mismatch the scan goes on from
    // the next shorter border and rereads no unit.
    for (size_t i = 1, border = 0; i < pattern.size(); ++i) {
        while (border > 0 && pattern[i] != pattern[border]) border = fallback[border - 1];
        if (pattern[i] == pattern[border]) ++border;
        fallback[i] = border;
    }
    size_t matched = 0;
    for (const char16_t unit : suffix.substr(suffix.size() - pattern.size())) {
        while (matched > 0 && (matched == pattern.size() || pattern[matched] != unit)) {
            matched = fallback[matched - 1];
        }
        if (pattern[matched] == unit) ++matched;
    }
    // What is still matched when the suffix runs out is an ending of it; a match that broke off
    // earlier has been shortened or dropped on the way.
    return matched;
}

}  // namespace

// The follower is cut to its low byte here; the other fields go over as they are.
void CListTail::WriteTo(FH_PARA_FORMAT& host) const {
    host.listKind = kind;
    host.listLevel = level;
    host.labelFollower = static_cast<uint8_t>(follower);
    host.listFlags = flags;
    host.startValue = startValue;
    host.prefixChar = prefixChar;
    host.suffixChar = suffixChar;
    host.bulletCode = bulletCode;
    host.bulletSize = bulletSize;
    host.prefixName = prefixName;
    host.suffixName = suffixName;
    host.bulletChar = bulletChar;
    host.bulletFontName = bulletFontName;
}

// Gives nothing for bullet and none, so a caller has to test the result before it uses the kind.
std::optional<CHostNumber> NumberFormatToHost(int32_t value, NumberFormat format) {
    if (!IsNumbered(format)) return std::nullopt;
    CHostNumber number;
    switch (format) {
    case NumberFormat::lowerLetter: number.kind = LIST_LOWER_LETTER; break;
    case NumberFormat::upperLetter: number.kind = LIST_UPPER_LETTER; break;
    case NumberFormat::upperRoman: number.kind = LIST_UPPER_ROMAN; break;
    case NumberFormat::lowerRoman: number.kind = LIST_LOWER_ROMAN; break;
    default: number.kind = LIST_DECIMAL; break;
    }
    const bool roman = number.kind == LIST_UPPER_ROMAN || number.kind == LIST_LOWER_ROMAN;
    // A number the host cannot show falls back to 1: 4000 as a Roman numeral, 0 or 70000 in any
    // format. A Roman 3999 stays as it is.
    if ((roman && value >= ROMAN_LIMIT) || value < HOST_NUMBER_MIN || value > HOST_NUMBER_MAX) value = HOST_NUMBER_MIN;
    number.value = static_cast<uint16_t>(value);
    return number;
}

// What one label is made from; any of the records may be absent.
struct CListLabels::CLabel {
    int32_t n = 0;
    // Identifies the abstract definition, so instances of one definition share it: the id + 1, or
    // -1 for a negative id. That leaves 0 free for empty entries in m_depth and m_continuity.
    int64_t key = 0;
    FI_NUM* instance = nullptr;
    FI_ABSTRACT_NUM* definition = nullptr;   // D
    FI_LIST_LEVEL* level = nullptr;          // L: the definition's level n
    FI_LIST_LEVEL* overrideLevel = nullptr;  // O
    FI_LIST_LEVEL* parent = nullptr;         // P: the definition's last label one level up
    FI_LIST_LEVEL* source = nullptr;         // E: the level the label is made from
    int32_t lastDepth = 0;                   // the definition's depth before this label
    int32_t paragraphRunSize = 0;            // half-points; the bullet has its own size when it differs
    NumberFormat format = NumberFormat::decimal;
    bool numbered = false;
    bool leadingDotRule = false;
    bool style = false;  // a paragraph style's label: no words, no parent label, no continuity
    CListLabel result;
};

// An index past 65535 does not fit the host's field and becomes 0, which the label code treats as
// no name.
uint16_t CListLabels::NameIndex(std::u16string_view text) {
    const uint32_t index = m_names.FindOrAdd(text);
    return index <= std::numeric_limits<uint16_t>::max() ? static_cast<uint16_t>(index) : 0;
}

// Replays the override's level if the instance has one and otherwise the definition's level; the
// two are not merged. An unknown list or a level out of range leaves the paragraph untouched.
void CListLabels::ApplyLevelParagraphProperties(const FI_NUMBERING& list, IPropertySink& paragraph) {
    FI_NUM* instance = list.numId != 0 ? m_definitions.FindNum(list.numId) : nullptr;
    if (instance == nullptr || list.level < 0 || static_cast<size_t>(list.level) >= LIST_LEVELS) return;
    const FI_LIST_LEVEL* level = instance->OverrideLevel(list.level);
    if (level == nullptr && instance->definition != nullptr) {
        level = &instance->definition->levels[static_cast<size_t>(list.level)];
    }
    if (level != nullptr) level->paragraphProperties.Replay(paragraph);
}

CListLabel CListLabels::ComputeListLabel(const FI_NUMBERING& list, const FI_CHAR_FORMAT& run) {
    CLabel label;
    label.result.wordsRun = run;
    MakeLabel(list, label);
    // The result is a member and not a local variable, so without std::move the return would copy
    // its words.
    return std::move(label.result);
}

CListTail CListLabels::ComputeStyleListLabel(const FI_NUMBERING& list, const FI_CHAR_FORMAT& run) {
    // TakeLevelTexts overwrites m_depth, so it is saved here and put back. m_continuity needs no
    // copy, because a style label ends in ContinueStyleLabel, which does not touch it. The
    // counters are reset and not restored, so a call in the middle of a story would lose the
    // counts of its paragraphs.
    const std::array<CDepthEntry, LIST_LEVELS> depth = m_depth;
    CLabel label;
    label.style = true;
    label.result.wordsRun = run;
    MakeLabel(list, label);
    m_definitions.ResetListCounters();
    m_depth = depth;
    return label.result.tail;
}

void CListLabels::MakeLabel(const FI_NUMBERING& list, CLabel& label) {
    // Taken before the level's run properties change wordsRun, because SetBulletLevel compares the
    // two sizes.
    label.paragraphRunSize = label.result.wordsRun.size;
    if (!FindList(list, label)) return;
    // Has to come before ApplyLevelOverride: it finds the definition's level and clears
    // lastAtDepth from there down, and the override step then enters the chosen level.
    AdvanceDepth(label);
    ApplyLevelOverride(label);
    if (label.source == nullptr) return;
    CListTail& tail = label.result.tail;
    tail.level = static_cast<uint16_t>(label.n + 1);
    tail.follower = label.source->follower;
    // A legal level is decimal whatever its format says, so even one with format none or bullet
    // counts as numbered.
    label.format = label.source->legal ? NumberFormat::decimal : label.source->format;
    label.numbered = IsNumbered(label.format);
    TakeLevelTexts(label);
    CountOnLevel(label);
    CRunPropertyApplier runApplier(label.result.wordsRun);
    // WalkLevelText needs the run in its final state, since a bullet takes its font and size from
    // it.
    label.source->runProperties.Replay(runApplier);
    WalkLevelText(label);
    FinishLabel(label);
    label.style ? ContinueStyleLabel(label) : KeepContinuity(label);
    // A level without a host label still hands on its follower as text. It is read here because
    // the next step clears the tail.
    if (!label.result.HasList() && !label.style && tail.follower != 0 && tail.follower != LABEL_FOLLOWER_NOTHING) {
        label.result.textFollower = tail.follower;
    }
    if (!label.result.HasList()) label.result.tail = CListTail{};
}

bool CListLabels::FindList(const FI_NUMBERING& list, CLabel& label) {
    if (list.numId == 0 || list.level < 0 || static_cast<size_t>(list.level) >= LIST_LEVELS) return false;
    label.instance = m_definitions.FindNum(list.numId);
    if (label.instance == nullptr) return false;
    label.n = list.level;
    label.key = label.instance->abstractNumId < 0 ? -1 : int64_t{label.instance->abstractNumId} + 1;
    label.definition = label.instance->definition;
    return true;
}

// Levels between the last label's depth and this one count an item they did not show.
void CListLabels::AdvanceDepth(CLabel& label) {
    FI_ABSTRACT_NUM* definition = label.definition;
    if (definition == nullptr) return;
    const auto n = static_cast<size_t>(label.n);
    label.level = &definition->levels[n];
    label.lastDepth = definition->lastDepth;
    definition->lastDepth = label.n + 1;
    // Earlier labels at this depth or deeper can no longer be the parent of what follows.
    std::fill(definition->lastAtDepth.begin() + static_cast<ptrdiff_t>(n), definition->lastAtDepth.end(), nullptr);
    if (n == 0) {
        definition->labelMade = true;
        return;
    }
    label.parent = definition->lastAtDepth[n - 1];
    // When the first label of a definition is already deep, the levels above count as if they had
    // shown their start. After a first label on level 2, a level 0 that starts at 1 shows 2 next.
    if (!definition->labelMade) {
        definition->labelMade = true;
        for (size_t k = 0; k < n; ++k) definition->levels[k].impliedPending = true;
        return;
    }
    // After a label on level 0 lastDepth is 1, so a label on level 3 passes over levels 1 and 2.
    // The loop does nothing when the new label is at most one level deeper.
    for (size_t k = static_cast<size_t>(label.lastDepth); k < n; ++k) {
        FI_LIST_LEVEL& skipped = definition->levels[k];
        // A level with restartLevel 0, or with a mark deeper than its restart level, keeps its
        // counter through the jump.
        if (skipped.restartLevel == 0 || (skipped.restartMark && *skipped.restartMark > skipped.restartLevel)) continue;
        // The largest value compares above any smaller restartLevel, so CountOnLevel does not
        // restart the level a second time and lose the implied item.
        skipped.restartMark = std::numeric_limits<int32_t>::max();
        skipped.counter = skipped.start;
        skipped.impliedPending = true;
    }
}

void CListLabels::ApplyLevelOverride(CLabel& label) {
    FI_LEVEL_OVERRIDE* entry = label.instance->FindLevelOverride(label.n);
    label.overrideLevel = entry != nullptr ? label.instance->OverrideLevelOf(*entry) : nullptr;
    FI_LIST_LEVEL* level = label.level;
    if (label.overrideLevel != nullptr && level != nullptr) {
        // The count stays on the definition's level while NumberOwnLevel takes the format from the
        // override. FinishLabel clears the pointer again, or it would still apply to other
        // instances of the definition.
        level->overriding = label.overrideLevel;
        level->numbered = false;
    }
    label.source = label.overrideLevel != nullptr ? label.overrideLevel : level;
    if (label.definition != nullptr) label.definition->lastAtDepth[static_cast<size_t>(label.n)] = label.source;
    // An entry restarts its level once, at its first label; the labels after it count on.
    if (entry == nullptr || !entry->startOverride || entry->startApplied) return;
    entry->startApplied = true;
    label.result.tail.flags |= LIST_RESTART;
    FI_LIST_LEVEL* overrideLevel = label.overrideLevel;
    if (overrideLevel != nullptr) {
        overrideLevel->counter = overrideLevel->start;
        overrideLevel->started = false;
    }
    if (level == nullptr) return;
    // A replacing level brings its own start, and the value of startOverride is then not used
    // here. Without such a level the value itself becomes the counter.
    level->counter = overrideLevel != nullptr ? overrideLevel->counter : *entry->startOverride;
    level->numbered = false;
    // With started off, NumberOwnLevel shows the counter as it stands instead of one more. The
    // pending flag goes as well, since CountOnLevel would otherwise set started again.
    level->started = false;
    level->impliedPending = false;
}

void CListLabels::TakeLevelTexts(CLabel& label) {
    if (!label.numbered) return;
    const FI_LIST_LEVEL& source = *label.source;
    const auto n = static_cast<size_t>(label.n);
    // A new number ends whatever stood below it, so the deeper entries are emptied. The entries
    // point at levels inside the definitions, which must stay in place while they are held.
    std::fill(m_depth.begin() + static_cast<ptrdiff_t>(n), m_depth.end(), CDepthEntry{});
    m_depth[n] = {label.key, &source};
    CListTail& tail = label.result.tail;
    tail.prefixName =
        static_cast<uint16_t>(std::min<uint32_t>(source.prefixName, std::numeric_limits<uint16_t>::max()));
    tail.suffixName =
        static_cast<uint16_t>(std::min<uint32_t>(source.suffixName, std::numeric_limits<uint16_t>::max()));
    tail.prefixChar = source.prefixChar;
    tail.suffixChar = source.suffixChar;
    if (!source.higherBeforeOwn) {
        if (n == 0 && label.definition != nullptr && label.definition->repeatsHigherLevels) {
            tail.flags |= LIST_LEGAL_LEVELS;
        }
        return;
    }
    tail.flags |= LIST_LEGAL_LEVELS;
    if (n == 0 || label.style) return;
    // The last numbered label one level up comes first, even if it belongs to another list. Then
    // follows the definition's own last label there, and for an overridden level the definition's
    // plain level.
    const FI_LIST_LEVEL* parent = m_depth[n - 1].level != nullptr ? m_depth[n - 1].level : label.parent;
    if (parent == nullptr && label.overrideLevel != nullptr && label.definition != nullptr) {
        parent = &label.definition->levels[n - 1];
    }
    if (parent != nullptr && parent->HasOwnPlaceholder()) {
        RelateToParentLabel(label, *parent);
    } else if (m_depth[n - 1].key == 0) {
        label.leadingDotRule = true;
    }
}

// The host shows the parent's label before this one: only what stands between them is a prefix.
void CListLabels::RelateToParentLabel(CLabel& label, const FI_LIST_LEVEL& parent) {
    const FI_LIST_LEVEL& source = *label.source;
    // The own placeholder begins at ownDigit - 1. For "%1.%2" under a parent with the suffix "."
    // the text between the numbers is ".", which the parent's suffix already shows, so no prefix
    // is left.
    std::u16string_view before = AfterLastPlaceholder(std::u16string_view(source.text).substr(0, source.ownDigit - 1));
    const std::u16string_view parentSuffix =
        parent.suffixName != 0 ? m_names.At(parent.suffixName) : std::u16string_view(&parent.suffixChar, 1);
    if (parent.suffixChar != 0) before.remove_prefix(SharedSuffixLength(parentSuffix, before));
    CListTail& tail = label.result.tail;
    if (before.empty()) {
        tail.prefixName = 0;
        tail.prefixChar = 0;
        return;
    }
    tail.prefixChar = before.back();
    if (before.size() > 1) tail.prefixName = NameIndex(before);
}

void CListLabels::CountOnLevel(CLabel& label) {
    FI_LIST_LEVEL* level = label.level;
    if (level == nullptr) return;
    // An implied item counts as shown: with started set, NumberOwnLevel adds 1, and a start of 1
    // appears as 2. The mark goes too, or the restart below would undo this.
    if (level->impliedPending) {
        if (label.numbered) {
            level->started = true;
            level->restartMark.reset();
        }
        for (size_t k = static_cast<size_t>(label.n); k < LIST_LEVELS; ++k) {
            label.definition->levels[k].impliedPending = false;
        }
    }
    // Level 0 has no level above it that could restart it.
    if (label.n == 0 || !level->restartMark) return;
    // The mark is the level, counted from 1, of the shallowest label since this level last
    // counted. With a restartLevel of 2, the marks 1 and 2 restart the level and 3 lets it count
    // on.
    const int32_t mark = *level->restartMark;
    level->restartMark.reset();
    if (level->restartLevel == 0 || mark > level->restartLevel) return;
    level->started = false;
    level->counter = label.source->start;
    label.result.tail.flags |= LIST_RESTART;
}

// The level text up to the own number: words of a level without number, the bullet character,
// or the number itself.
void CListLabels::WalkLevelText(CLabel& label) {
    const std::u16string_view text = label.source->text;
    bool words = label.format == NumberFormat::none && !label.style;  // up to the first placeholder
    for (size_t at = 0; at < text.size(); ++at) {
        if (const std::optional<int32_t> named = PlaceholderAt(text, at)) {
            // A numbered level whose text lacks its own placeholder never gets here: it does not
            // count, its kind stays LIST_NONE and MakeLabel drops its tail.
            if (*named == label.n) {
                NumberOwnLevel(label);
                return;
            }
            words = false;
            // A placeholder takes two units; this passes the second one.
            ++at;
            continue;
        }
        if (words) label.result.words.push_back(text[at]);
        // The first character outside a placeholder becomes the bullet, and the rest of the text
        // is ignored.
        if (label.format == NumberFormat::bullet) {
            SetBulletLevel(label, text[at]);
            return;
        }
    }
}

void CListLabels::NumberOwnLevel(CLabel& label) {
    // With a definition its level counts for the instances that share it; without one the
    // override's level counts for itself.
    FI_LIST_LEVEL* counted = label.definition != nullptr ? label.level : label.overrideLevel;
    if (counted == nullptr) return;
    // The first number is the counter as it stands, so a start of 3 gives 3, 4, 5.
    if (counted->started) counted->counter = AddClamped(counted->counter, 1);  // w:start may be the largest value
    const FI_LIST_LEVEL& formatted = counted->overriding != nullptr ? *counted->overriding : *counted;
    const NumberFormat format = formatted.legal ? NumberFormat::decimal : formatted.format;
    const std::optional<CHostNumber> number = NumberFormatToHost(counted->counter, format);
    // A level with format none leaves here without a kind, and started stays as it was.
    if (!number) return;
    label.result.tail.kind = number->kind;
    label.result.tail.startValue = number->value;
    counted->numbered = true;
    counted->started = true;
    if (label.definition != nullptr)
        label.definition->deepestNumbered = std::max(label.definition->deepestNumbered, label.n);
}

// The bullet's face is the one its character takes in the level's run, as text would; a
// private-use character of a symbol face stands for the byte in its low half.
void CListLabels::SetBulletLevel(CLabel& label, char16_t character) {
    CListTail& tail = label.result.tail;
    const FI_CHAR_FORMAT& bulletRun = label.result.wordsRun;
    tail.kind = LIST_BULLET;
    tail.bulletCode = DEFAULT_BULLET_CODE;
    tail.bulletSize = BULLET_SIZE_OF_PARAGRAPH;
    // Both sizes are in half-points and the host takes twips: a bullet of 20 in a paragraph of 24
    // gets 200.
    if (bulletRun.size != label.paragraphRunSize) {
        tail.bulletSize = NarrowClamped<int16_t>(int64_t{bulletRun.size} * TWIPS_PER_HALF_POINT);
    }
    // The font is chosen for the character as written, so this has to come before the lines that
    // reduce it.
    const FI_FONT& font = m_fonts.Entry(FontOfChar(character, RunFontsOf(bulletRun), m_fonts, m_themeFonts));
    // 0xF0B7, for example, becomes 0xB7, which is 183.
    if (character >= SYMBOL_AREA_FIRST && character <= SYMBOL_AREA_LAST) character &= LOW_BYTE;
    // bulletChar holds one UTF-16 unit, so half of a surrogate pair cannot stand there and the
    // default bullet replaces it.
    if (character >= SURROGATE_FIRST && character <= SURROGATE_LAST) character = 0;
    std::u16string_view face = font.Face();
    if (character == 0) {
        character = DEFAULT_BULLET;
        if (font.host.charset == CHARSET_SYMBOL) face = SYMBOL_FACE;
    } else if (EqualsAsciiFolded(face, SYMBOL_FACE)) {
        // Brings the name to one spelling whatever its case. With other faces bulletCode stays at
        // its default.
        face = SYMBOL_FACE;
        tail.bulletCode = static_cast<uint8_t>(character & LOW_BYTE);
    }
    if (face.empty()) {
        face = SYMBOL_FACE;
        character = DEFAULT_BULLET;
    }
    tail.bulletChar = character;
    tail.bulletFontName = NameIndex(face.substr(0, std::min(face.size(), HOST_FACE_LENGTH)));
}

void CListLabels::FinishLabel(CLabel& label) {
    if (FI_ABSTRACT_NUM* definition = label.definition) {
        const int32_t own = label.n + 1;
        const int32_t mark = std::min(label.source->restartMark.value_or(own), own);
        // The shallowest mark wins: a level 2 marked 2 by a label on level 1 and then 1 by one on
        // level 0 restarts if its restartLevel is at least 1.
        for (int32_t j = label.n + 1; j <= definition->deepestNumbered; ++j) {
            FI_LIST_LEVEL& deeper = definition->levels[static_cast<size_t>(j)];
            deeper.restartMark = std::min(deeper.restartMark.value_or(mark), mark);
            deeper.impliedPending = false;
        }
    }
    if (label.level != nullptr) label.level->overriding = nullptr;
    if (!label.numbered) return;
    CListTail& tail = label.result.tail;
    if ((tail.flags & LIST_LEGAL_LEVELS) == 0) tail.flags |= LIST_OWN_NUMBER_ONLY;
    if (label.leadingDotRule) {
        ApplyLeadingDotRule(tail);
    } else if (tail.prefixName != 0) {
        // A text goes to the host either as one character or as a name; where both are set, the
        // name stays.
        tail.prefixChar = 0;
    }
    if (tail.suffixName != 0) tail.suffixChar = 0;
}

// A deeper label that shows the numbers above it, where none was made above: the host would
// put a dot of its own before it.
void CListLabels::ApplyLeadingDotRule(CListTail& tail) {
    if (tail.prefixName == 0) {
        if (tail.prefixChar == LEADING_DOT) tail.prefixChar = 0;
        return;
    }
    tail.prefixChar = 0;
    std::u16string_view text = m_names.At(tail.prefixName);
    if (text.empty() || text.front() != LEADING_DOT) {
        if (text.empty()) tail.prefixName = 0;
        return;
    }
    // The name ".(" becomes the single character "(", ".((" becomes the name "((", and a bare "."
    // leaves no prefix.
    text.remove_prefix(1);
    if (text.empty()) {
        tail.prefixName = 0;
    } else if (text.size() == 1 && text.front() <= LAST_ONE_BYTE_CHARACTER) {
        tail.prefixChar = text.front();
        tail.prefixName = 0;
    } else {
        tail.prefixName = NameIndex(text);
    }
}

// The host numbers a paragraph on from the previous one of its level and kind unless told to
// restart; a run of numbers keeps the value it started from.
void CListLabels::KeepContinuity(CLabel& label) {
    CListTail& tail = label.result.tail;
    // The kind indexes a row of m_continuity, so kinds beyond its size have to stay out.
    if (!label.numbered || tail.kind == LIST_NONE || tail.kind >= HOST_LIST_KINDS) return;
    const auto n = static_cast<size_t>(label.n);
    CContinuity& entry = m_continuity[n][tail.kind];
    const uint16_t value = tail.startValue;
    bool continues = entry.key == label.key && (tail.flags & LIST_RESTART) == 0;
    // Labels 1, 2, 3 of one list all carry the start value 1 and the continue flag. If 5 comes
    // next, it is not 3 + 1, so it restarts with the start value 5.
    if (continues) {
        // A shallower label has gone on since the last number here, so the next value opens a new
        // run, whatever it is.
        if (entry.last == 0) {
            entry.first = entry.last = value;
        } else if (entry.last + 1 != value) {
            continues = false;
            tail.flags |= LIST_RESTART;
        } else {
            entry.last = value;
            tail.startValue = entry.first;
        }
    }
    if (continues) {
        // The keys stay, so a deeper level of the same list can go on without a restart flag; the
        // other branch forgets them.
        for (size_t deeper = n + 1; deeper < LIST_LEVELS; ++deeper) {
            for (CContinuity& cell : m_continuity[deeper]) cell.last = 0;
        }
    } else {
        // An empty entry has no earlier run to break with, so the first number of a level and kind
        // gets no restart flag here.
        if (entry.key != 0) tail.flags |= LIST_RESTART;
        entry = {label.key, value, value};
        for (size_t deeper = n + 1; deeper < LIST_LEVELS; ++deeper) m_continuity[deeper].fill(CContinuity{});
    }
    if ((tail.flags & LIST_RESTART) == 0) tail.flags |= LIST_CONTINUE;
}

// A style's label goes on from the list's numbers unless it restarts them.
void CListLabels::ContinueStyleLabel(CLabel& label) {
    CListTail& tail = label.result.tail;
    if (label.numbered && tail.kind != LIST_NONE && (tail.flags & LIST_RESTART) == 0) tail.flags |= LIST_CONTINUE;
}

void CListLabels::ResetStoryState() {
    // These go together: an entry left over from the last story would tie the first labels of the
    // new one to its numbers.
    m_definitions.ResetListCounters();
    for (auto& row : m_continuity) row.fill(CContinuity{});
    m_depth.fill(CDepthEntry{});
}

}  // namespace flt::imp
