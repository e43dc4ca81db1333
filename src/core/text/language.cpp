#include "core/text/language.h"

#include <new>

namespace flt {
namespace {

constexpr Lcid LANGUAGE_ID_MASK = 0xFFFF;

// A language is an attribute of text, never worth failing a conversion for: every failure here,
// running out of memory included, gives "no language".

// Without a name from the system, the two-letter codes of language and country make one.
bool TagFromIsoCodes(Lcid lcid, std::u16string& tag) {
    std::u16string country;
    if (!platform::LcidToIsoCodes(lcid, tag, country)) return false;
    if (!country.empty()) tag.append(u"-").append(country);
    return true;
}

}  // namespace

Lcid LanguageTagToLcid(std::u16string_view tag) noexcept {
    if (tag.empty()) return 0;
    try {
        return platform::LocaleNameToLcid(tag);
    } catch (const std::bad_alloc&) {
        return 0;  // an unknown language, as for any other failure
    }
}

bool LcidToLanguageTag(Lcid lcid, std::u16string& tag) noexcept {
    tag.clear();
    const Lcid language = lcid & LANGUAGE_ID_MASK;
    try {
        if (platform::LcidToLocaleName(language, tag)) return true;
        return TagFromIsoCodes(language, tag);
    } catch (const std::bad_alloc&) {
        tag.clear();
        return false;
    }
}

}  // namespace flt
