#include "core/text/bookmark_names.h"

#include "core/text/ascii.h"
#include "core/values/wide_string.h"
#include "platform/text.h"

namespace flt {
namespace {

bool StripNumberedPrefix(std::u16string& name, std::u16string_view prefix) {
    const size_t rest = HasBookmarkPrefix(name, prefix);
    if (rest == 0) return false;
    name.erase(0, rest);
    return true;
}

// Finds or adds candidates "<prefix><counter + 1>_<name>" until one is new to the pool.
uint32_t AddNumberedName(std::u16string_view name, std::u16string_view prefix, CStringPool& pool, uint32_t& counter) {
    const uint32_t before = pool.Count();
    std::u16string candidate;
    for (;;) {
        candidate.assign(prefix);
        AppendDecimal(candidate, ++counter);
        candidate.push_back(u'_');
        candidate.append(name);
        const uint32_t index = pool.FindOrAdd(candidate);
        if (index > before) return index;
    }
}

}  // namespace

size_t HasBookmarkPrefix(std::u16string_view name, std::u16string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    size_t position = prefix.size();
    while (position < name.size() && IsAsciiDigit(name[position])) ++position;
    if (position == prefix.size() || position == name.size() || name[position] != u'_') return 0;
    return position + 1;
}

bool IsIgnoreBookmark(std::u16string_view name) { return name.starts_with(IGNORE_BOOKMARK_PREFIX); }

bool IsGeneratedBookmark(std::u16string_view name) {
    return IsIgnoreBookmark(name) || HasBookmarkPrefix(name, ID_BOOKMARK_PREFIX) != 0;
}

bool StripIdBookmarkPrefix(std::u16string& name) { return StripNumberedPrefix(name, ID_BOOKMARK_PREFIX); }

bool StripBmBookmarkPrefix(std::u16string& name) { return StripNumberedPrefix(name, BM_BOOKMARK_PREFIX); }

uint32_t MakeUniqueIdBookmarkName(std::u16string_view name, CStringPool& pool, uint32_t& counter) {
    if (!name.empty() && !IsGeneratedBookmark(name)) {
        const uint32_t before = pool.Count();
        const uint32_t index = pool.FindOrAdd(name);
        if (index > before) return index;
    }
    return AddNumberedName(name, ID_BOOKMARK_PREFIX, pool, counter);
}

uint32_t MakeUniqueBmBookmarkName(std::u16string_view name, CStringPool& pool, uint32_t& counter) {
    if (!name.empty() && HasBookmarkPrefix(name, BM_BOOKMARK_PREFIX) == 0) {
        const uint32_t before = pool.Count();
        const uint32_t index = pool.FindOrAdd(name);
        if (index > before) return index;
    }
    return AddNumberedName(name, BM_BOOKMARK_PREFIX, pool, counter);
}

char16_t ToUpperChar(char16_t unit) {
    if (unit < u'a') return unit;
    if (IsAsciiLower(unit)) return ToUpperAsciiChar(unit);
    return platform::ToUpperUnit(unit);
}

}  // namespace flt
