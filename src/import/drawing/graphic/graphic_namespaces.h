// The namespaces in which the graphic content elements and their children are read.
#pragma once

#include "core/vocab/vocabulary.h"
#include "core/xml/reader/attribute_cursor.h"

namespace flt::imp {

// pic:pic and its children; inside groups also in Strict word-processing drawing.
constexpr bool IsPictureNamespace(vocab::Namespace ns) {
    return ns == vocab::Namespace::pic || ns == vocab::Namespace::s_pic || ns == vocab::Namespace::s_wp;
}
// wps:wsp: the 2010 and 2008 shape namespaces and Strict word-processing drawing.
constexpr bool IsShapeNamespace(vocab::Namespace ns) {
    return ns == vocab::Namespace::wps || ns == vocab::Namespace::wps_2008 || ns == vocab::Namespace::s_wp;
}
constexpr bool IsGroupNamespace(vocab::Namespace ns) {
    return ns == vocab::Namespace::wpg || ns == vocab::Namespace::wpg_2008;
}
constexpr bool IsCanvasNamespace(vocab::Namespace ns) { return ns == vocab::Namespace::wpc; }
// w:txbxContent: WordprocessingML, or the 2010 word namespace.
inline bool IsShapeTextNamespace(vocab::Namespace ns) {
    return xml::IsWordNamespace(ns) || ns == vocab::Namespace::w14;
}

}  // namespace flt::imp
