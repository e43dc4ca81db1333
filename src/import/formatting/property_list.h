// FI_PROPERTY_LIST: the properties of a style, a table-style condition or a list level, kept as
// the words the property readers give and handed to an applier each time they are used.
//
// Recording is one more sink for the same readers that apply a story's direct properties, so a
// property is read by one piece of code whichever road it takes. Replaying a list into an applier
// gives the record exactly what reading the element there would have given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/vocab/vocabulary.h"
#include "import/formatting/property_sink.h"

namespace flt::imp {

// What one entry of a list stands for: one call of IPropertySink.
enum class PropertyWord : uint8_t { property, groupBegin, groupValue, groupEnd };

struct FI_PROPERTY_ENTRY {
    PropertyWord word = PropertyWord::property;
    uint16_t key = 0;   // a vocab::Element, or a vocab::Attribute for a group value
    int32_t value = 0;  // properties and group values only
    friend bool operator==(const FI_PROPERTY_ENTRY&, const FI_PROPERTY_ENTRY&) = default;
};
static_assert(sizeof(FI_PROPERTY_ENTRY) == 8);

class FI_PROPERTY_LIST {
public:
    // Hands every entry to `sink` in recorded order.
    void Replay(IPropertySink& sink) const;

    void Add(const FI_PROPERTY_ENTRY& entry) { m_entries.push_back(entry); }
    void Clear() { m_entries.clear(); }

    std::span<const FI_PROPERTY_ENTRY> Entries() const { return m_entries; }
    size_t Size() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    friend bool operator==(const FI_PROPERTY_LIST&, const FI_PROPERTY_LIST&) = default;

private:
    std::vector<FI_PROPERTY_ENTRY> m_entries;
};

// A sink that records into a list, word for word.
class CPropertyRecorder final : public IPropertySink {
public:
    explicit CPropertyRecorder(FI_PROPERTY_LIST& target) : m_target(&target) {}

    void SetProperty(vocab::Element property, int32_t value) override;
    void BeginGroup(vocab::Element group) override;
    void SetGroupValue(vocab::Attribute name, int32_t value) override;
    void EndGroup() override;

    void SetTarget(FI_PROPERTY_LIST& target) { m_target = &target; }

private:
    FI_PROPERTY_LIST* m_target;
};

}  // namespace flt::imp
