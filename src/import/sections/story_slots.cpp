#include "import/sections/story_slots.h"

#include "core/values/narrow.h"

namespace flt::imp {
namespace {

FI_STORY_SLOT& SlotOf(FI_SECTION_SLOTS& slots, StoryKind kind) { return slots[static_cast<size_t>(kind)]; }

uint16_t SectionNumber(size_t index) { return NarrowChecked<uint16_t>(index + 1); }

FI_STORY_SLOT Placeholder() {
    FI_STORY_SLOT slot;
    slot.own = true;
    slot.placeholder = true;
    return slot;
}

// A section without the kind shows the story of the section before it, once one has it.
void CarryOn(std::span<FI_SECTION_SLOTS> slots, StoryKind kind) {
    bool seen = false;
    for (FI_SECTION_SLOTS& section : slots) {
        FI_STORY_SLOT& slot = SlotOf(section, kind);
        if (slot.own) {
            seen = true;
        } else if (!slot.IsPresent() && seen) {
            slot.inherit = true;
        }
    }
}

// With even and odd pages both stories of a pair exist where one does.
void PairUp(FI_SECTION_SLOTS& section, StoryKind even, StoryKind odd) {
    FI_STORY_SLOT& evenSlot = SlotOf(section, even);
    FI_STORY_SLOT& oddSlot = SlotOf(section, odd);
    if (evenSlot.IsPresent() && !oddSlot.IsPresent()) oddSlot = Placeholder();
    if (oddSlot.IsPresent() && !evenSlot.IsPresent()) evenSlot = Placeholder();
}

// A title page shows a blank header where the other pages show one and it has none itself.
bool NeedsBlankFirstPage(const FI_SECTION_SLOTS& section, StoryKind first, StoryKind even, StoryKind odd) {
    const bool others = section[static_cast<size_t>(even)].IsPresent() || section[static_cast<size_t>(odd)].IsPresent();
    return others && !section[static_cast<size_t>(first)].IsPresent();
}

// First-page stories of title-page sections: a chain of sections that inherit one after the
// other, else a link to the last story of the kind, else (after a blank one) a blank of their
// own; a title page that still has none is blank where its other pages show a story.
void ChainFirstPages(std::span<FI_SECTION_SLOTS> slots, const std::vector<bool>& titlePage, StoryKind kind,
                     StoryKind even, StoryKind odd) {
    std::optional<size_t> lastOwn;
    std::optional<size_t> chainEnd;
    bool lastOwnIsPlaceholder = false;
    for (size_t index = 0; index < slots.size(); ++index) {
        if (!titlePage[index]) continue;
        FI_STORY_SLOT& slot = SlotOf(slots[index], kind);
        const bool afterChain = chainEnd && *chainEnd + 1 == index;
        if (!slot.IsPresent() && lastOwn) {
            if (afterChain) {
                slot.inherit = true;
            } else if (lastOwnIsPlaceholder) {
                slot = Placeholder();
            } else {
                slot.link = SectionNumber(*lastOwn);
            }
        } else if (NeedsBlankFirstPage(slots[index], kind, even, odd)) {
            slot = Placeholder();
        }
        if (slot.own) {
            lastOwn = chainEnd = index;
            lastOwnIsPlaceholder = slot.placeholder;
        } else if (slot.inherit && afterChain) {
            chainEnd = index;
        }
    }
}

}  // namespace

CSharedParts::Match CSharedParts::Find(size_t section, StoryKind kind, std::u16string_view path,
                                       std::span<const FI_SECTION_SLOTS> slots, FI_STORY_SLOT& slot) const {
    const CEntry* const known = Entry(kind, std::u16string(path));
    if (known == nullptr) return Match::none;
    const CEntry& entry = *known;
    const FI_STORY_SLOT& latest = slots[entry.latest][static_cast<size_t>(kind)];
    const bool previous = entry.latest + 1 == section;
    slot = FI_STORY_SLOT{};
    if (latest.link != 0) {
        slot.link = latest.link;
    } else if ((latest.own || latest.inherit) && previous) {
        slot.inherit = true;
    } else if (entry.owner) {
        slot.link = SectionNumber(*entry.owner);
    } else {
        return Match::readEmpty;
    }
    return Match::shared;
}

void CSharedParts::Record(size_t section, StoryKind kind, const std::u16string& path, const FI_STORY_SLOT& slot) {
    CEntry& entry = m_byKind[static_cast<size_t>(kind)][path];
    entry.latest = section;
    if (slot.own) entry.owner = section;
    if (slot.link != 0) entry.owner = slot.link - 1u;
    if (slot.IsPresent()) m_carried[static_cast<size_t>(kind)] = path;
}

std::optional<size_t> CSharedParts::Owner(StoryKind kind, const std::u16string& path) const {
    const CEntry* const entry = Entry(kind, path);
    return entry == nullptr ? std::nullopt : entry->owner;
}

const CSharedParts::CEntry* CSharedParts::Entry(StoryKind kind, const std::u16string& path) const {
    const auto& byPath = m_byKind[static_cast<size_t>(kind)];
    const auto found = byPath.find(path);
    return found == byPath.end() ? nullptr : &found->second;
}

void CompleteStorySlots(std::span<FI_SECTION_SLOTS> slots, const std::vector<bool>& titlePage, bool evenAndOddHeaders) {
    CarryOn(slots, StoryKind::defaultHeader);
    CarryOn(slots, StoryKind::defaultFooter);
    if (evenAndOddHeaders) {
        CarryOn(slots, StoryKind::evenHeader);
        CarryOn(slots, StoryKind::evenFooter);
        for (FI_SECTION_SLOTS& section : slots) {
            PairUp(section, StoryKind::evenHeader, StoryKind::defaultHeader);
            PairUp(section, StoryKind::evenFooter, StoryKind::defaultFooter);
        }
    }
    ChainFirstPages(slots, titlePage, StoryKind::firstHeader, StoryKind::evenHeader, StoryKind::defaultHeader);
    ChainFirstPages(slots, titlePage, StoryKind::firstFooter, StoryKind::evenFooter, StoryKind::defaultFooter);
}

}  // namespace flt::imp
