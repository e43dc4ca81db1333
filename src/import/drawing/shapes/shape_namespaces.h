// The namespaces the shape readers accept, each in its Strict and Transitional form.
#pragma once

#include "core/vocab/vocabulary.h"

namespace flt::imp {

constexpr bool IsWordDrawingNamespace(vocab::Namespace ns) {
    return ns == vocab::Namespace::wp || ns == vocab::Namespace::s_wp;
}
constexpr bool IsRelationshipsNamespace(vocab::Namespace ns) {
    return ns == vocab::Namespace::r || ns == vocab::Namespace::s_r;
}
// The host's extension namespaces: the older one and its newer version.
constexpr bool IsHostExtensionNamespace(vocab::Namespace ns) {
    return ns == vocab::Namespace::qv19 || ns == vocab::Namespace::qv23;
}

}  // namespace flt::imp
