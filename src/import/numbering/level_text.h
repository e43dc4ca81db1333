// The level text of a list level: where the level's own number stands in it, and the texts
// before and after that number that the host shows around the label.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/string_pool.h"
#include "import/numbering/list_definitions.h"

namespace flt::imp {

// The longest level text kept: far beyond any label a word processor writes. Every label of a
// level walks its text, so a longer one would make each of them cost its length.
inline constexpr size_t MAX_LEVEL_TEXT_UNITS = 1024;

// `text` cut to MAX_LEVEL_TEXT_UNITS units where longer, never between the halves of a pair.
std::u16string_view CutLevelText(std::u16string_view text);

// The level of a placeholder "%1".."%9" at `at`, 0-based; nothing for any other text.
std::optional<int32_t> PlaceholderAt(std::u16string_view text, size_t at);

// What follows the last placeholder of `text`; all of it when it has none.
std::u16string_view AfterLastPlaceholder(std::u16string_view text);

// The index of the last character of `text` at or before `from` that is one of `set`.
std::optional<size_t> FindLastOf(std::u16string_view text, std::u16string_view set, size_t from);

// At the end of a w:lvl: placeholders of deeper levels leave the text, the own number and its
// surrounding texts are found (texts of two or more characters go into `names`), and the
// counter takes the start value. A text without any placeholder makes the level a bullet.
void EndLvl(FI_LIST_LEVEL& level, CStringPool& names);

// Once the part is read: a level whose text repeats the numbers above it takes as prefix only
// what stands between the higher level's label and its own number.
void BuildListLevels(FI_ABSTRACT_NUM& definition, CStringPool& names);

}  // namespace flt::imp
