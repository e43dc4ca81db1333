// The namespace of DrawingML's main elements, in which every element of the drawing model and
// of the theme is read.
#pragma once

#include "core/vocab/vocabulary.h"

namespace flt::ooxml {

// Strict or Transitional DrawingML main.
constexpr bool IsDrawingMainNamespace(vocab::Namespace ns) {
    return ns == vocab::Namespace::a || ns == vocab::Namespace::s_a;
}

}  // namespace flt::ooxml
