// The six header and footer stories a section can have, numbered as the export keeps them, with
// the bits and link word of each in a section-format record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "hostdoc/format/host_records.h"

namespace flt {

enum class StoryKind : uint8_t { evenHeader, defaultHeader, evenFooter, defaultFooter, firstHeader, firstFooter };
inline constexpr size_t STORY_KIND_COUNT = 6;

struct StoryKindBits {
    SectionPresence presence;  // the record holds the story (or, for the even ones, its link word)
    SectionPresence objects;   // an object list for the story follows
    SectionFlag inherit;       // the section uses the story of the section before it
};

inline constexpr std::array<StoryKindBits, STORY_KIND_COUNT> STORY_KIND_BITS{{
    {PRESENT_EVEN_HEADER, OBJECTS_EVEN_HEADER, SECTION_INHERIT_EVEN_HEADER},
    {PRESENT_DEFAULT_HEADER, OBJECTS_DEFAULT_HEADER, SECTION_INHERIT_DEFAULT_HEADER},
    {PRESENT_EVEN_FOOTER, OBJECTS_EVEN_FOOTER, SECTION_INHERIT_EVEN_FOOTER},
    {PRESENT_DEFAULT_FOOTER, OBJECTS_DEFAULT_FOOTER, SECTION_INHERIT_DEFAULT_FOOTER},
    {PRESENT_FIRST_HEADER, OBJECTS_FIRST_HEADER, SECTION_INHERIT_FIRST_HEADER},
    {PRESENT_FIRST_FOOTER, OBJECTS_FIRST_FOOTER, SECTION_INHERIT_FIRST_FOOTER},
}};

constexpr const StoryKindBits& BitsOf(StoryKind kind) { return STORY_KIND_BITS[static_cast<size_t>(kind)]; }

// The stories whose link word stands in the fixed part and whose blocks follow it, in record
// order; the even ones come behind the columns and page border, each its link word first.
inline constexpr std::array<StoryKind, 4> FIXED_LINK_KINDS{StoryKind::defaultHeader, StoryKind::firstHeader,
                                                           StoryKind::defaultFooter, StoryKind::firstFooter};
inline constexpr std::array<StoryKind, 2> TRAILING_KINDS{StoryKind::evenHeader, StoryKind::evenFooter};

// The link word of a story of FIXED_LINK_KINDS.
constexpr uint16_t FixedLinkWord(const FH_SECTION_FORMAT& fixed, StoryKind kind) {
    switch (kind) {
    case StoryKind::defaultHeader: return fixed.linkDefaultHeader;
    case StoryKind::firstHeader: return fixed.linkFirstHeader;
    case StoryKind::defaultFooter: return fixed.linkDefaultFooter;
    case StoryKind::firstFooter: return fixed.linkFirstFooter;
    case StoryKind::evenHeader:
    case StoryKind::evenFooter: break;
    }
    return 0;
}

constexpr void SetFixedLinkWord(FH_SECTION_FORMAT& fixed, StoryKind kind, uint16_t link) {
    switch (kind) {
    case StoryKind::defaultHeader: fixed.linkDefaultHeader = link; break;
    case StoryKind::firstHeader: fixed.linkFirstHeader = link; break;
    case StoryKind::defaultFooter: fixed.linkDefaultFooter = link; break;
    case StoryKind::firstFooter: fixed.linkFirstFooter = link; break;
    case StoryKind::evenHeader:
    case StoryKind::evenFooter: break;
    }
}

}  // namespace flt
