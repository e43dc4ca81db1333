/*
 * Looks an identifier up in the last entry used, then through the list from its newest end, and
 * asks the system only when both fail.
 */
#include "export/formatting/culture_names.h"

#include "core/text/language.h"

namespace flt::exp {

namespace {
constexpr std::u16string_view NO_LANGUAGE = u"x-none";
}

bool CCultureNames::GetCultureName(uint16_t language, std::u16string& name) {
    if (language == 0) {
        name = NO_LANGUAGE;
        return true;
    }
    size_t found = m_entries.size();
    if (m_lastHit < m_entries.size() && m_entries[m_lastHit].language == language) {
        found = m_lastHit;
    } else {
        for (size_t i = m_entries.size(); i-- > 0;) {
            if (m_entries[i].language == language) {
                found = i;
                break;
            }
        }
    }
    if (found == m_entries.size()) {
        Entry entry;
        entry.language = language;
        LcidToLanguageTag(language, entry.name);  // a miss is remembered too
        m_entries.push_back(std::move(entry));
    }
    // After an append, found still holds the old size, which is the new entry's index.
    m_lastHit = found;
    name = m_entries[found].name;
    // On false the caller's name has been overwritten with an empty string.
    return !name.empty();
}

}  // namespace flt::exp
