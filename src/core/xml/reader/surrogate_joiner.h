// Keeps a surrogate pair whole when character data arrives in pieces.
//
// The reader may hand one run of text over in several events, and nothing promises that a cut
// never falls between the two halves of a pair. A high surrogate that ends one piece is held
// back and goes out with the next piece; when the next event is not text, it goes out alone, so
// no unit is ever lost.
#pragma once

#include <optional>
#include <string_view>

#include "core/text/utf.h"

namespace flt::xml {

class CSurrogateJoiner {
public:
    template <class Sink>
    void Forward(std::u16string_view text, Sink&& sink) {
        if (text.empty()) return;
        if (m_held) {
            const char16_t pair[] = {*m_held, text.front()};
            m_held.reset();
            if (IsLowSurrogate(pair[1])) {
                sink(std::u16string_view(pair, 2));
                text.remove_prefix(1);
            } else {
                sink(std::u16string_view(pair, 1));
            }
        }
        if (!text.empty() && IsHighSurrogate(text.back())) {
            m_held = text.back();
            text.remove_suffix(1);
        }
        if (!text.empty()) sink(text);
    }

    template <class Sink>
    void Flush(Sink&& sink) {
        if (!m_held) return;
        const char16_t unit = *m_held;
        m_held.reset();
        sink(std::u16string_view(&unit, 1));
    }

    void Discard() { m_held.reset(); }

private:
    std::optional<char16_t> m_held;
};

}  // namespace flt::xml
