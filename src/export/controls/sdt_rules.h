// Which properties of a content control the export writes back, and with which values.
//
// The host keeps a control's w:sdtPr and w:sdtEndPr as XML the import recorded, which may hold
// anything. Only the elements and attributes listed here are written, each value checked against
// its value set, so that the control cannot make the document invalid.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/vocab/vocabulary.h"

namespace flt::exp {

// The vocabulary an element or attribute is written in.
enum class SdtVocabulary : uint8_t { w, w14, w15 };

// What a value must be to be kept.
enum class SdtValueSet : uint8_t {
    any,         // any value that is not empty
    anyOrEmpty,  // any value, the empty one too
    onOff,       // ST_OnOff; "on" and "off" are written "true" and "false"
    boolean,     // xsd:boolean
    lock,
    calendar,
    dateMapping,
    appearance,
    lineBorder,  // a border that draws a line
    brackets,
    effect,
    emphasis,
    highlight,
    theme,
    shading,
    underline,
    verticalAlign,
};

struct SDT_ATTRIBUTE_RULE {
    constexpr SDT_ATTRIBUTE_RULE(vocab::Attribute attribute, SdtValueSet set, bool isRequired = false,
                                 SdtVocabulary in = SdtVocabulary::w)
        : name(attribute), values(set), required(isRequired), vocabulary(in) {}

    vocab::Attribute name = vocab::Attribute::unknown;
    SdtValueSet values = SdtValueSet::any;
    bool required = false;  // without it the element is not written
    SdtVocabulary vocabulary = SdtVocabulary::w;
};

// How the schema orders an element's children.
enum class SdtChildOrder : uint8_t {
    sequence,  // in the order of the rules, each once
    free,      // in the stored order, repeated as stored; those of the further rules after them
};

struct SDT_ELEMENT_RULE {
    constexpr SDT_ELEMENT_RULE(vocab::Element name, SdtVocabulary in, bool type,
                               std::span<const SDT_ATTRIBUTE_RULE> kept = {},
                               std::span<const SDT_ELEMENT_RULE> childRules = {},
                               std::span<const SDT_ELEMENT_RULE> moreChildRules = {},
                               SdtChildOrder order = SdtChildOrder::sequence)
        : attributes(kept),
          children(childRules),
          moreChildren(moreChildRules),
          element(name),
          vocabulary(in),
          isType(type),
          childOrder(order) {}

    std::span<const SDT_ATTRIBUTE_RULE> attributes;
    std::span<const SDT_ELEMENT_RULE> children;
    std::span<const SDT_ELEMENT_RULE> moreChildren;  // run properties add their change record
    vocab::Element element = vocab::Element::unknown;
    SdtVocabulary vocabulary = SdtVocabulary::w;
    bool isType = false;  // one of the mutually exclusive kinds of control
    SdtChildOrder childOrder = SdtChildOrder::sequence;
};

// The stored root: w:sdt, whose w:sdtPr and w:sdtEndPr are written; its content is not.
std::span<const SDT_ELEMENT_RULE> SdtRootRules();

// Where a child stands among the children of `parent`: children of a lower rank come first.
// `child` is one of the parent's rules.
size_t SdtChildRank(const SDT_ELEMENT_RULE& parent, const SDT_ELEMENT_RULE& child);

vocab::Namespace NamespaceOf(SdtVocabulary vocabulary);
// Whether an element or attribute stored in `ns` may stand for one of `vocabulary`: its own
// namespace, either WordprocessingML main namespace for w, or none.
bool AcceptsNamespace(SdtVocabulary vocabulary, vocab::Namespace ns);

// The value as it is written, or nullopt when it is outside its set.
std::optional<std::u16string> CheckSdtValue(SdtValueSet values, std::u16string_view text);

}  // namespace flt::exp
