#include "export/numbering/list_definitions.h"

#include <algorithm>
#include <cstdlib>

#include "core/values/units.h"

namespace flt::exp {

namespace {

constexpr char16_t DEFAULT_BULLET = 0xF0B7;
constexpr char16_t SYMBOL_FONT_AREA = 0xF000;  // where a symbol font's byte codes lie in Unicode
constexpr char16_t LAST_BYTE_CODE = 0xFF;
constexpr char16_t NO_CHARACTER = 1;        // 0 and 1 name no prefix or suffix character
constexpr int32_t LEVEL_INDENT_STEP = 360;  // twips per level of the defaults
constexpr int32_t DEFAULT_HANGING = -360;
constexpr int32_t DEFAULT_HALF_POINTS = 24;
constexpr int32_t HALF_ROUNDING = 5;
constexpr size_t LAST_LEVEL = LIST_LEVELS - 1;
constexpr std::u16string_view DEFAULT_SUFFIX = u".";

bool IsBulletKind(uint16_t kind) { return kind == LIST_BULLET || kind > LIST_LOWER_ROMAN; }

// The level a list's data names: the host writes level + 1 and also takes 0 for the first; a
// deeper level than the ninth is taken as the ninth.
size_t LevelIndexOf(uint16_t level) { return level == 0 ? 0 : std::min<size_t>(level - 1U, LAST_LEVEL); }

// A text from the string list when the name index is set, else the character unless it names
// none.
std::u16string LabelText(const CHostStringList& strings, uint16_t name, char16_t character) {
    if (name != 0) return std::u16string(strings.At(name));
    if (character <= NO_CHARACTER) return {};
    return std::u16string(1, character);
}

ListDefinition DefaultDefinition(bool bulleted, uint32_t symbolFont) {
    ListDefinition definition;
    definition.bulleted = bulleted;
    for (size_t i = 0; i < LIST_LEVELS; ++i) {
        ListLevel& level = definition.levels[i];
        level.leftIndent = static_cast<int32_t>(i + 1) * LEVEL_INDENT_STEP;
        level.firstIndent = DEFAULT_HANGING;
        if (bulleted) {
            level.kind = LIST_BULLET;
            level.bullet = DEFAULT_BULLET;
            level.look.font = symbolFont;
        } else {
            level.suffix = DEFAULT_SUFFIX;
        }
    }
    return definition;
}

}  // namespace

bool ListLevelsEqual(const ListLevel& a, const ListLevel& b) {
    if (!b.filled || a.kind != b.kind || a.follower != b.follower || a.look != b.look) return false;
    if (a.leftIndent != b.leftIndent || a.firstIndent != b.firstIndent) return false;
    if (a.IsBullet()) return a.bullet == b.bullet;
    return a.prefix == b.prefix && a.suffix == b.suffix && a.repeatsHigher == b.repeatsHigher;
}

std::optional<ListNumber> CListDefinitions::NumberParagraph(const ListSource& source) {
    size_t index = 0;
    std::optional<ListLevel> level = MakeListLevel(source, index);
    if (!level.has_value()) return std::nullopt;
    std::optional<uint32_t> number;
    if (!level->IsBullet()) {
        number = AdvanceListCounter(*level, index);
        level->start = *number;
    }
    size_t instance = FindInstance(*level, index, Caller::paragraph);
    if (number.has_value() && !ReaderAgrees(instance, index, *number)) instance = Renumbered(instance, index, *number);
    CountInReader(instance, index, number);
    Use(instance, *level, index);
    return ListNumber{static_cast<uint32_t>(instance + 1), static_cast<uint8_t>(index)};
}

std::optional<ListNumber> CListDefinitions::NumberStyle(const ListSource& source) {
    size_t index = 0;
    std::optional<ListLevel> level = MakeListLevel(source, index);
    if (!level.has_value()) return std::nullopt;
    level->styleId = source.styleId;
    const size_t instance = FindInstance(*level, index, Caller::style);
    return ListNumber{static_cast<uint32_t>(instance + 1), static_cast<uint8_t>(index)};
}

void CListDefinitions::ResetCounters() {
    m_hostCounters = {};
    for (ReaderCounters& counters : m_readerCounters) counters = {};
    m_lastAt = {};
    m_lastRepeatingAt = {};
}

std::optional<ListLevel> CListDefinitions::MakeListLevel(const ListSource& source, size_t& index) const {
    const FH_PARA_FORMAT& format = source.format;
    if (format.listKind <= LIST_NONE) return std::nullopt;
    index = LevelIndexOf(format.listLevel);
    ListLevel level;
    level.filled = true;
    level.follower = static_cast<char16_t>(format.labelFollower);
    level.leftIndent = format.leftIndent;
    level.firstIndent = format.firstIndent;
    level.look = LookOf(source.label);
    if (IsBulletKind(format.listKind)) {
        MakeBullet(level, source);
        return level;
    }
    level.kind = static_cast<ListKind>(format.listKind);
    level.restarts = (format.listFlags & LIST_RESTART) != 0;
    level.repeatsHigher = (format.listFlags & LIST_LEGAL_LEVELS) != 0;
    level.start = std::max<uint32_t>(format.startValue, 1);
    level.prefix = LabelText(source.strings, format.prefixName, format.prefixChar);
    level.suffix = LabelText(source.strings, format.suffixName, format.suffixChar);
    return level;
}

LabelLook CListDefinitions::LookOf(const RunLook& label) const {
    LabelLook look;
    look.font = m_fonts.AddHostFont(label.format);
    const int32_t height = label.format.height;
    look.halfPoints = height < 0 ? (HALF_ROUNDING - height) / TWIPS_PER_HALF_POINT : DEFAULT_HALF_POINTS;
    look.bold = label.format.weight >= FONT_WEIGHT_BOLD;
    look.italic = label.format.italic != 0;
    look.strike = label.format.strikeOut != 0;
    look.underline = label.format.underline;
    look.textColor = label.textColor;
    look.background = label.background;
    return look;
}

// A bullet in the byte code of "Symbol", unless the list data names its own character and font.
void CListDefinitions::MakeBullet(ListLevel& level, const ListSource& source) const {
    const FH_PARA_FORMAT& format = source.format;
    level.kind = LIST_BULLET;
    const uint32_t labelFont = level.look.font;
    level.look.font = m_fonts.SymbolFont();
    level.bullet = DEFAULT_BULLET;
    if (format.listKind != LIST_BULLET) return;
    if (format.bulletCode != 0) level.bullet = static_cast<char16_t>(SYMBOL_FONT_AREA + format.bulletCode);
    if (format.bulletSize > 0) level.look.halfPoints = (format.bulletSize + HALF_ROUNDING) / TWIPS_PER_HALF_POINT;
    if (format.bulletChar == 0) return;
    // The face the list data names; the label run's when it names none.
    const std::u16string_view face = source.strings.At(format.bulletFontName);
    const uint32_t font = face.empty() ? labelFont : m_fonts.AddFontByName(face);
    if (font == 0) return;
    level.look.font = font;
    level.bullet = format.bulletChar;
    if (m_fonts.GetFontCharset(font) == FONT_CHARSET_SYMBOL && level.bullet <= LAST_BYTE_CODE) {
        level.bullet = static_cast<char16_t>(level.bullet + SYMBOL_FONT_AREA);
    }
}

// As the host counts: the start value on a restart or a level not counted yet, else one more;
// the deeper levels start again.
uint32_t CListDefinitions::AdvanceListCounter(const ListLevel& level, size_t index) {
    HostCounters& table = m_hostCounters[level.repeatsHigher ? 1 : 0];
    uint32_t& counter = table[index][level.kind];
    counter = level.restarts || counter == 0 ? level.start : counter + 1;
    for (size_t deeper = index + 1; deeper < LIST_LEVELS; ++deeper) table[deeper] = {};
    return counter;
}

// The number the host shows for a higher level inside a label that repeats it.
uint32_t CListDefinitions::HostNumber(const ListLevel& level, size_t index) const {
    return m_hostCounters[1][index][level.kind];
}

// A list goes on in the latest instance of its definition, the one its last restart made, as a
// reader goes on with the list it numbered last.
size_t CListDefinitions::FindInstance(const ListLevel& level, size_t index, Caller caller) {
    const size_t instance = FindEqualInstance(level, index, caller);
    // A list that starts again at its first level is a new list: the levels below are its own,
    // not those that an earlier list of the same look took.
    if (caller == Caller::paragraph && index == 0 && level.restarts && HasDeeperLevels(instance)) {
        return NewInstance(NewDefinition(level, index, nullptr));
    }
    return instance;
}

bool CListDefinitions::HasDeeperLevels(size_t instance) const {
    const ListDefinition& definition = m_definitions[m_instances[instance].definition];
    return std::ranges::any_of(definition.levels.begin() + 1, definition.levels.end(), &ListLevel::filled);
}

size_t CListDefinitions::FindEqualInstance(const ListLevel& level, size_t index, Caller caller) {
    std::optional<size_t> parent;
    if (caller == Caller::paragraph) {
        parent = ParentOf(level, index);
        if (parent.has_value() && JoinParent(*parent, level, index)) return LatestOf(*parent);
        const std::optional<size_t> last = m_lastAt[index];
        if (last.has_value() && ListLevelsEqual(level, m_definitions[m_instances[*last].definition].levels[index])) {
            return LatestOf(*last);
        }
    }
    const ListDefinition* above = parent.has_value() ? &m_definitions[m_instances[*parent].definition] : nullptr;
    if (const std::optional<size_t> definition = FindEqual(level, index, above)) {
        return m_lastInstanceOf[*definition];
    }
    return NewInstance(NewDefinition(level, index, above));
}

size_t CListDefinitions::LatestOf(size_t instance) const { return m_lastInstanceOf[m_instances[instance].definition]; }

// The instance of the nearest higher level in use: the list that a deeper paragraph belongs to.
// A label that repeats the higher levels shows the numbers the host counts apart for such
// labels, so it belongs below the last of them, whatever lists came in between.
std::optional<size_t> CListDefinitions::ParentOf(const ListLevel& level, size_t index) const {
    const auto nearest = [index](const LastUsed& lastAt) {
        for (size_t higher = index; higher-- > 0;) {
            if (lastAt[higher].has_value()) return lastAt[higher];
        }
        return std::optional<size_t>();
    };
    if (level.repeatsHigher) {
        if (const std::optional<size_t> parent = nearest(m_lastRepeatingAt)) return parent;
    }
    return nearest(m_lastAt);
}

// A deeper level goes into its list's level when equal, or when that level is still free.
bool CListDefinitions::JoinParent(size_t parent, const ListLevel& level, size_t index) {
    ListDefinition& definition = m_definitions[m_instances[parent].definition];
    ListLevel& slot = definition.levels[index];
    if (slot.filled) return ListLevelsEqual(level, slot);
    slot = level;
    definition.multilevel = true;
    return true;
}

// A definition with an equal level; for a label that repeats the higher levels, also with the
// higher levels of the list above, whose texts it shows.
std::optional<size_t> CListDefinitions::FindEqual(const ListLevel& level, size_t index,
                                                  const ListDefinition* above) const {
    const auto sameHigher = [&](const ListDefinition& candidate) {
        if (above == nullptr || !level.repeatsHigher) return true;
        for (size_t higher = 0; higher < index; ++higher) {
            const ListLevel& own = above->levels[higher];
            const ListLevel& other = candidate.levels[higher];
            if (own.filled != other.filled || (own.filled && !ListLevelsEqual(own, other))) return false;
        }
        return true;
    };
    for (size_t d = 0; d < m_definitions.size(); ++d) {
        if (ListLevelsEqual(level, m_definitions[d].levels[index]) && sameHigher(m_definitions[d])) return d;
    }
    return std::nullopt;
}

// Below a list whose level is taken, a copy of that list's definition, so that the labels keep
// the higher levels' texts.
size_t CListDefinitions::NewDefinition(const ListLevel& level, size_t index, const ListDefinition* above) {
    ListDefinition definition = above != nullptr ? *above : DefaultDefinition(level.IsBullet(), m_fonts.SymbolFont());
    definition.levels[index] = level;
    definition.multilevel = definition.multilevel || index > 0 || level.repeatsHigher;
    m_definitions.push_back(std::move(definition));
    m_lastInstanceOf.push_back(0);
    return m_definitions.size() - 1;
}

size_t CListDefinitions::NewInstance(size_t definition) {
    ListInstance instance;
    instance.definition = definition;
    m_instances.push_back(instance);
    m_readerCounters.emplace_back();
    m_lastInstanceOf[definition] = m_instances.size() - 1;
    return m_instances.size() - 1;
}

// Where a reader starts a level of an instance.
uint32_t CListDefinitions::ReaderStart(size_t instance, size_t index) const {
    const ListInstance& list = m_instances[instance];
    if (list.startOverrides[index].has_value()) return *list.startOverrides[index];
    const ListLevel& level = m_definitions[list.definition].levels[index];
    return level.filled && !level.IsBullet() ? level.start : 1;
}

// The number a reader shows for a level at the next paragraph of it.
uint32_t CListDefinitions::ReaderNumber(size_t instance, size_t index) const {
    const uint32_t counted = m_readerCounters[instance].value[index];
    return counted == 0 ? ReaderStart(instance, index) : counted + 1;
}

bool CListDefinitions::ReaderAgrees(size_t instance, size_t index, uint32_t number) const {
    if (ReaderNumber(instance, index) != number) return false;
    const ListDefinition& definition = m_definitions[m_instances[instance].definition];
    if (!definition.levels[index].repeatsHigher) return true;
    // A label that repeats the higher levels shows their numbers too.
    for (size_t higher = 0; higher < index; ++higher) {
        const ListLevel& level = definition.levels[higher];
        if (level.IsBullet()) continue;
        const uint32_t shown = HostNumber(level, higher);
        const uint32_t counted = m_readerCounters[instance].value[higher];
        if (shown != 0 && (counted == 0 ? ReaderStart(instance, higher) : counted) != shown) return false;
    }
    return true;
}

// A new instance of the same definition that starts where the host's numbers stand.
size_t CListDefinitions::Renumbered(size_t instance, size_t index, uint32_t number) {
    const ListInstance old = m_instances[instance];
    const ReaderCounters counted = m_readerCounters[instance];
    const size_t fresh = NewInstance(old.definition);
    ListInstance& list = m_instances[fresh];
    const ListDefinition& definition = m_definitions[old.definition];
    for (size_t higher = 0; higher < index; ++higher) {
        const ListLevel& level = definition.levels[higher];
        if (level.IsBullet()) continue;
        const uint32_t shown = definition.levels[index].repeatsHigher ? HostNumber(level, higher) : 0;
        const uint32_t value = shown != 0 ? shown : counted.value[higher];
        if (value != 0) list.startOverrides[higher] = value;
    }
    list.startOverrides[index] = number;
    return fresh;
}

// A reader counts the level, takes the higher levels not counted yet as counted once, and starts
// the deeper levels again.
void CListDefinitions::CountInReader(size_t instance, size_t index, std::optional<uint32_t> number) {
    const uint32_t counted = number.value_or(ReaderNumber(instance, index));
    ReaderCounters& counters = m_readerCounters[instance];
    for (size_t higher = 0; higher < index; ++higher) {
        if (counters.value[higher] == 0) counters.value[higher] = ReaderStart(instance, higher);
    }
    counters.value[index] = counted;
    for (size_t deeper = index + 1; deeper < LIST_LEVELS; ++deeper) counters.value[deeper] = 0;
}

void CListDefinitions::Use(size_t instance, const ListLevel& level, size_t index) {
    const auto use = [instance, index](LastUsed& lastAt) {
        lastAt[index] = instance;
        for (size_t deeper = index + 1; deeper < LIST_LEVELS; ++deeper) lastAt[deeper].reset();
    };
    use(m_lastAt);
    if (level.repeatsHigher) use(m_lastRepeatingAt);
    m_lastInstanceOf[m_instances[instance].definition] = instance;
}

}  // namespace flt::exp
