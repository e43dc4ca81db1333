/*
 * Flattens a stream of sink calls into tagged words and later turns the words back into the same
 * calls. Groups are not nested in storage: a begin word and an end word bracket the values, so a
 * replay is right only because the order is kept.
 */
#include "import/numbering/recorded_properties.h"

namespace flt::imp {

void CRecordedProperties::SetProperty(vocab::Element property, int32_t value) {
    m_words.push_back({WordKind::property, static_cast<uint16_t>(property), value});
}

void CRecordedProperties::BeginGroup(vocab::Element group) {
    m_words.push_back({WordKind::group, static_cast<uint16_t>(group), 0});
}

void CRecordedProperties::SetGroupValue(vocab::Attribute name, int32_t value) {
    m_words.push_back({WordKind::groupValue, static_cast<uint16_t>(name), value});
}

void CRecordedProperties::EndGroup() { m_words.push_back({WordKind::groupEnd, 0, 0}); }

// Leaves the words in place, so one recording can be replayed many times. The target must not be
// this object, as recording would grow m_words during the walk.
void CRecordedProperties::Replay(IPropertySink& target) const {
    for (const CWord& word : m_words) {
        switch (word.kind) {
        case WordKind::property: target.SetProperty(static_cast<vocab::Element>(word.key), word.value); break;
        case WordKind::group: target.BeginGroup(static_cast<vocab::Element>(word.key)); break;
        case WordKind::groupValue: target.SetGroupValue(static_cast<vocab::Attribute>(word.key), word.value); break;
        case WordKind::groupEnd: target.EndGroup(); break;
        }
    }
}

}  // namespace flt::imp
