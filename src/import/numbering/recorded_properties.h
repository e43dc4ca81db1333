// The pPr or rPr of a list level, kept as the words its property reader gave, so that a label
// applies them later through the same appliers as direct formatting.
#pragma once

#include <cstdint>
#include <vector>

#include "import/formatting/property_sink.h"

namespace flt::imp {

class CRecordedProperties final : public IPropertySink {
public:
    void SetProperty(vocab::Element property, int32_t value) override;
    void BeginGroup(vocab::Element group) override;
    void SetGroupValue(vocab::Attribute name, int32_t value) override;
    void EndGroup() override;

    // Hands the words, in the order they were read, to `target`.
    void Replay(IPropertySink& target) const;
    bool IsEmpty() const { return m_words.empty(); }
    void Clear() { m_words.clear(); }

private:
    enum class WordKind : uint8_t { property, group, groupValue, groupEnd };
    struct CWord {
        WordKind kind = WordKind::property;
        uint16_t key = 0;  // an Element, or an Attribute for a group value
        int32_t value = 0;
    };

    std::vector<CWord> m_words;
};

}  // namespace flt::imp
