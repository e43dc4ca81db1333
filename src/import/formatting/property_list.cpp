#include "import/formatting/property_list.h"

namespace flt::imp {

using vocab::Attribute;
using vocab::Element;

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

bool FI_PROPERTY_LIST::Names(Element property) const {
    size_t depth = 0;
    const auto key = static_cast<uint16_t>(property);
    for (const FI_PROPERTY_ENTRY& entry : m_entries) {
        switch (entry.word) {
        case PropertyWord::property:
            if (depth == 0 && entry.key == key) return true;
            break;
        case PropertyWord::groupBegin:
            if (depth == 0 && entry.key == key) return true;
            ++depth;
            break;
        case PropertyWord::groupEnd:
            if (depth > 0) --depth;
            break;
        case PropertyWord::groupValue: break;
        }
    }
    return false;
}

void FI_PROPERTY_LIST::Append(const FI_PROPERTY_LIST& other) {
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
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
