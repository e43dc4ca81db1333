/*
 * Turns sink calls into a flat run of entries and back into the same calls. Nesting is held by
 * order alone: a group is its begin entry, its values and its end entry, with no depth or length
 * stored.
 */
#include "import/formatting/property_list.h"

namespace flt::imp {

using vocab::Attribute;
using vocab::Element;

// The word tells which enumeration `key` is cast back to, since elements and attributes share the
// field. The sink must not add to this list meanwhile, as growing the vector would invalidate the
// loop.
void FI_PROPERTY_LIST::Replay(IPropertySink& sink) const {
    for (const FI_PROPERTY_ENTRY& entry : m_entries) {
        switch (entry.word) {
        case PropertyWord::property: sink.SetProperty(static_cast<Element>(entry.key), entry.value); break;
        case PropertyWord::groupBegin: sink.BeginGroup(static_cast<Element>(entry.key)); break;
        case PropertyWord::groupValue: sink.SetGroupValue(static_cast<Attribute>(entry.key), entry.value); break;
        case PropertyWord::groupEnd: sink.EndGroup(); break;
        }
    }
}

void CPropertyRecorder::SetProperty(Element property, int32_t value) {
    m_target->Add({PropertyWord::property, static_cast<uint16_t>(property), value});
}

void CPropertyRecorder::BeginGroup(Element group) {
    m_target->Add({PropertyWord::groupBegin, static_cast<uint16_t>(group), 0});
}

void CPropertyRecorder::SetGroupValue(Attribute name, int32_t value) {
    m_target->Add({PropertyWord::groupValue, static_cast<uint16_t>(name), value});
}

void CPropertyRecorder::EndGroup() { m_target->Add({PropertyWord::groupEnd, 0, 0}); }

}  // namespace flt::imp
