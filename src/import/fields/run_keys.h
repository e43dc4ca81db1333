// The keys that tie runs to their field, hyperlink or bookmark marker: the key being written
// (pending), with the host field kind its runs carry, and the issue counter of the story.
//
// Keys are numbered per story (packaging numbers them again); once a story has issued every
// 16-bit key, no more are given and further fields stay plain text rather than share a key.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "hostdoc/format/field_kind.h"

namespace flt::imp {

// The state byte of a keyed run.
inline constexpr uint8_t KEY_STATE_OPEN = 1;

struct PENDING_KEY {
    uint16_t key = 0;
    HostFieldKind kind = HostFieldKind::codedField;
    uint8_t state = KEY_STATE_OPEN;  // a content control's lock
};

class CRunKeys {
public:
    void BeginStory() noexcept {
        m_issued = 0;
        m_pending.reset();
    }

    // The next key, nullopt when the story has used them all.
    std::optional<uint16_t> Issue() noexcept {
        if (m_issued == std::numeric_limits<uint16_t>::max()) return std::nullopt;
        return ++m_issued;
    }
    // A key just issued and not used goes back, so that numbering stays dense.
    void GiveBack(uint16_t key) noexcept {
        if (key != 0 && key == m_issued) --m_issued;
    }

    void SetPending(uint16_t key, HostFieldKind kind, uint8_t state = KEY_STATE_OPEN) noexcept {
        m_pending = PENDING_KEY{key, kind, state};
    }
    void ClearPending() noexcept { m_pending.reset(); }
    bool HasPending() const noexcept { return m_pending.has_value(); }
    const std::optional<PENDING_KEY>& Pending() const noexcept { return m_pending; }

private:
    uint16_t m_issued = 0;
    std::optional<PENDING_KEY> m_pending;
};

}  // namespace flt::imp
