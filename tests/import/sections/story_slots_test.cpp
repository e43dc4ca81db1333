/*
 * Checks how header and footer slots that a section leaves open are completed from the sections
 * before it, and how a part used by several sections is found again. The tests seed a few slots,
 * run CompleteStorySlots or CSharedParts on them and compare each slot as a single word.
 */
#include "import/sections/story_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flt::imp {
namespace {

FI_STORY_SLOT Own() {
    FI_STORY_SLOT slot;
    slot.own = true;
    return slot;
}

// The reference points into the vector, so it serves for seeding as well as reading but is lost if
// the vector grows.
FI_STORY_SLOT& At(std::vector<FI_SECTION_SLOTS>& slots, size_t section, StoryKind kind) {
    return slots[section][static_cast<size_t>(kind)];
}

// What a slot shows, in one word: own, blank, inherit, link n or none.
std::string Shown(const FI_STORY_SLOT& slot) {
    // The order decides when several fields are set: a placeholder reads as blank even if the slot
    // is also marked as own.
    if (slot.placeholder) return "blank";
    if (slot.own) return "own";
    if (slot.inherit) return "inherit";
    if (slot.link != 0) return "link " + std::to_string(slot.link);
    return "none";
}

std::vector<std::string> ShownOf(std::vector<FI_SECTION_SLOTS>& slots, StoryKind kind) {
    std::vector<std::string> shown;
    for (size_t section = 0; section < slots.size(); ++section) shown.push_back(Shown(At(slots, section, kind)));
    return shown;
}

// After a blank first page the next title page right behind inherits it; a later one gets a
// blank of its own rather than a link to a blank.
TEST(StorySlots, BlankFirstPagesChainLikeStories) {
    // Sections 0, 1 and 3 have a title page. Section 0 gets a blank so that its default header
    // stays off that page, 1 inherits the blank, 2 needs nothing, and 3 has no first-page slot
    // right before it to inherit. No section has a footer, so first footers stay none.
    std::vector<FI_SECTION_SLOTS> slots(4);
    At(slots, 0, StoryKind::defaultHeader) = Own();
    CompleteStorySlots(slots, {true, true, false, true}, false);
    EXPECT_EQ(ShownOf(slots, StoryKind::defaultHeader), (std::vector<std::string>{"own", "inherit", "inherit", "inherit"}));
    EXPECT_EQ(ShownOf(slots, StoryKind::firstHeader), (std::vector<std::string>{"blank", "inherit", "none", "blank"}));
    EXPECT_EQ(ShownOf(slots, StoryKind::firstFooter), (std::vector<std::string>{"none", "none", "none", "none"}));
}

TEST(StorySlots, EvenAndOddStoriesCarryOnAndPairUp) {
    std::vector<FI_SECTION_SLOTS> slots(3);
    At(slots, 0, StoryKind::evenFooter) = Own();
    At(slots, 1, StoryKind::defaultFooter) = Own();
    CompleteStorySlots(slots, {false, false, false}, true);
    EXPECT_EQ(ShownOf(slots, StoryKind::evenFooter), (std::vector<std::string>{"own", "inherit", "inherit"}));
    // Section 0 has only an even footer, so its default footer is filled with a blank; section 1
    // then brings its own.
    EXPECT_EQ(ShownOf(slots, StoryKind::defaultFooter), (std::vector<std::string>{"blank", "own", "inherit"}));
    EXPECT_EQ(ShownOf(slots, StoryKind::evenHeader), (std::vector<std::string>{"none", "none", "none"}));
}

TEST(SharedParts, FindsWhatAnEarlierSectionOfThePartShows) {
    std::vector<FI_SECTION_SLOTS> slots(4);
    CSharedParts shared;
    const std::u16string a = u"/word/a.xml";
    FI_STORY_SLOT found;
    EXPECT_EQ(shared.Find(0, StoryKind::defaultHeader, a, slots, found), CSharedParts::Match::none);
    At(slots, 0, StoryKind::defaultHeader) = Own();
    // Record follows the filling of the slot, and Find is given the slots too, so both must be
    // kept in step.
    shared.Record(0, StoryKind::defaultHeader, a, At(slots, 0, StoryKind::defaultHeader));
    // The same path of another kind is another story.
    EXPECT_EQ(shared.Find(1, StoryKind::defaultFooter, a, slots, found), CSharedParts::Match::none);
    ASSERT_EQ(shared.Find(1, StoryKind::defaultHeader, a, slots, found), CSharedParts::Match::shared);
    EXPECT_EQ(Shown(found), "inherit");
    At(slots, 1, StoryKind::defaultHeader) = found;
    shared.Record(1, StoryKind::defaultHeader, a, found);
    // Section 2 was left empty, so section 3 can't inherit through it and gets a link instead.
    ASSERT_EQ(shared.Find(3, StoryKind::defaultHeader, a, slots, found), CSharedParts::Match::shared);
    EXPECT_EQ(Shown(found), "link 1");

    // A part recorded with an empty slot is told apart from one never recorded, which gives none.
    const std::u16string empty = u"/word/empty.xml";
    shared.Record(0, StoryKind::firstFooter, empty, FI_STORY_SLOT{});
    EXPECT_EQ(shared.Find(2, StoryKind::firstFooter, empty, slots, found), CSharedParts::Match::readEmpty);
}

}  // namespace
}  // namespace flt::imp
