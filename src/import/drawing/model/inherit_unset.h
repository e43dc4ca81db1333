// The step that every merge of the model repeats: a value that is unset takes the other's.
#pragma once

#include <optional>

#include "core/vocab/value_lists.h"

namespace flt::ooxml {

template <class T>
void InheritValue(std::optional<T>& own, const std::optional<T>& other) {
    if (!own) own = other;
}

// An enumerated value is unset while it names no value of its list.
template <vocab::ValueEnum E>
void InheritValue(E& own, E other) {
    if (own == E::unknown) own = other;
}

}  // namespace flt::ooxml
