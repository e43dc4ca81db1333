#include "core/vocab/vocabulary.h"

namespace flt::vocab {

Element FindElement(std::u16string_view name) {
    const int row = FindName(name, std::span<const std::u16string_view>(ELEMENT_NAMES));
    return row < 0 ? Element::unknown : static_cast<Element>(row);
}

Attribute FindAttribute(std::u16string_view name) {
    const int row = FindName(name, std::span<const std::u16string_view>(ATTRIBUTE_NAMES));
    return row < 0 ? Attribute::unknown : static_cast<Attribute>(row);
}

Namespace FindNamespace(std::u16string_view uri) {
    if (uri.empty()) return Namespace::none;
    const int row = FindName(uri, std::span<const NamespaceRow>(NAMESPACE_URIS), &NamespaceRow::uri);
    return row < 0 ? Namespace::unknown : static_cast<Namespace>(row);
}

}  // namespace flt::vocab
