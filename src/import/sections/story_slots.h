// Which header and footer story each section shows, and where it comes from.
//
// A section shows, for each of the six kinds, a story of its own (read from its part, or the
// empty story standing in), the story of the section before it (inherit), or that of an earlier
// section named by number (link). Sections that name the same part share one story: the part
// is read once, for the first of them. At the end the sections that name no part of a kind take
// what the host expects them to show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hostdoc/sections/story_kinds.h"

namespace flt::imp {

struct FI_STORY_SLOT {
    bool own = false;          // a story of its own: read from a part, or the empty story
    bool placeholder = false;  // the own story is the empty story
    bool inherit = false;      // the story of the section before
    uint16_t link = 0;         // the story of section n (1-based), 0 = none
    // The own story holds a page-number field, which carries its section's start and format.
    bool pageField = false;

    bool IsPresent() const { return own || inherit || link != 0; }
};

using FI_SECTION_SLOTS = std::array<FI_STORY_SLOT, STORY_KIND_COUNT>;

// The sections that already named each part, keyed, so that a section finds the one whose
// story it shares without walking back over the sections before it.
class CSharedParts {
public:
    enum class Match : uint8_t {
        none,       // no earlier section names the part: it is read for this one
        shared,     // `slot` tells which earlier story the section shows
        readEmpty,  // the part was read before and gave no story; reading it again gives none
    };

    Match Find(size_t section, StoryKind kind, std::u16string_view path, std::span<const FI_SECTION_SLOTS> slots,
               FI_STORY_SLOT& slot) const;
    // The section's slot for the part once it is settled.
    void Record(size_t section, StoryKind kind, const std::u16string& path, const FI_STORY_SLOT& slot);
    // The section whose own story of the part the later sections of the kind show, if any.
    std::optional<size_t> Owner(StoryKind kind, const std::u16string& path) const;
    // The part whose story a section that names none of the kind goes on showing; empty when
    // no section has shown one yet.
    const std::u16string& CarriedPath(StoryKind kind) const { return m_carried[static_cast<size_t>(kind)]; }

private:
    struct CEntry {
        size_t latest = 0;            // the last section that names the part
        std::optional<size_t> owner;  // the section whose own story it is
    };

    const CEntry* Entry(StoryKind kind, const std::u16string& path) const;

    std::array<std::unordered_map<std::u16string, CEntry>, STORY_KIND_COUNT> m_byKind;
    std::array<std::u16string, STORY_KIND_COUNT> m_carried;
};

// What a section shows where it names no part: the host carries default headers and footers
// on from section to section, and with even and odd pages, or a title page, every such page
// shows something, blank at least.
void CompleteStorySlots(std::span<FI_SECTION_SLOTS> slots, const std::vector<bool>& titlePage, bool evenAndOddHeaders);

}  // namespace flt::imp
