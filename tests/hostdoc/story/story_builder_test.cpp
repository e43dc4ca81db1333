/*
 * Builds small stories step by step and compares their runs, keys, paragraphs, tables and
 * attribute entries with expected lists. Appended text waits until AddRun flushes it into a run,
 * and positions in the story count from 1. BuildRuns turns a list of lengths and keys into a story
 * and ShapesOf turns a story back into such a list, so many tests state input and result in the
 * same form. Attribute entries belong to run keys, which is why tests that drop, release or
 * renumber keys look at the attribute blobs too.
 */
#include "hostdoc/story/story_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/error.h"
#include "story_test_support.h"

namespace flt {
namespace {

using test::Look;

// The part of a run most tests compare. Start and format are left out, so a test that depends on
// them checks them separately.
struct RunShape {
    size_t length;
    uint16_t key;
    friend bool operator==(const RunShape&, const RunShape&) = default;
    friend void PrintTo(const RunShape& run, std::ostream* out) { *out << "{" << run.length << ", " << run.key << "}"; }
};

std::vector<RunShape> ShapesOf(const CStoryBuilder& story) {
    std::vector<RunShape> shapes;
    for (const StoryRun& run : story.Runs()) shapes.push_back({run.length, run.look.key});
    return shapes;
}

// Runs of the given lengths and keys, each key with one attribute entry; formats alternate so
// that neighbouring runs never join. The given marker keys are bookmark markers, the others
// fields.
void BuildRuns(CStoryBuilder& story, std::span<const RunShape> runs, std::span<const uint16_t> markerKeys = {}) {
    int16_t height = -200;
    for (const RunShape& run : runs) {
        story.AppendText(std::u16string(run.length, u'x'));
        const bool marker = std::find(markerKeys.begin(), markerKeys.end(), run.key) != markerKeys.end();
        // Key 0 means no key and gets kind 0. The kind decides later whether an empty run may be
        // dropped.
        const uint8_t kind = run.key == 0 ? 0 : marker ? KEY_KIND_DROPPABLE : 1;
        // With length 0 nothing was appended, so this adds an empty run.
        story.AddRun(Look(story, height, run.key, kind));
        height = static_cast<int16_t>(height == -200 ? -240 : -200);
        // A key that several runs carry is handed over again for each of them, but the blob keeps
        // a single entry for it.
        if (run.key != 0) story.AddAttribute({run.key, 1, 0, 0, {}});
    }
}

TEST(StoryBuilder, FlushesWithoutTextBetweenThemMakeNoEmptyRun) {
    CStoryBuilder story;
    story.AppendText(u"abc");
    story.AddRun(Look(story, -200));
    story.AddRun(Look(story, -200));  // the same format again: still one run
    EXPECT_EQ(ShapesOf(story), (std::vector<RunShape>{{3, 0}}));
    EXPECT_FALSE(story.HasTextSinceFlush());
    // The empty run starts at 4, behind "abc". The text that follows with the same look ends up in
    // one run with it, so no empty run is left in front of "de".
    story.AddRun(Look(story, -240, 5));  // another format without text: an empty run
    story.AppendText(u"de");
    story.AddRun(Look(story, -240, 5));
    EXPECT_EQ(ShapesOf(story), (std::vector<RunShape>{{3, 0}, {2, 5}}));
    EXPECT_EQ(story.Runs()[1].start, 4u);
}

// An unkeyed empty run goes unless it is the story's only run. A keyed one marks a place and
// stays, with two exceptions: its key carries on in the next run that is kept, or it is droppable
// and stands directly before another key's empty run.
TEST(StoryBuilder, RemoveEmptyRunsKeepsOnlyEmptyRunsThatMarkAPlace) {
    struct Case {
        const char* name;
        std::vector<RunShape> before;
        std::vector<RunShape> after;
        std::vector<uint16_t> keysWithEntries;
        std::vector<uint16_t> markerKeys = {};
    };
    // Each run is written as length and key. The two last lists are the keys whose entries must
    // survive, in the order they were added, and the keys built as droppable markers.
    const Case cases[] = {
        {"the only run stays", {{0, 0}}, {{0, 0}}, {}},
        {"a keyed empty run at the end stays", {{3, 0}, {0, 4}}, {{3, 0}, {0, 4}}, {4}},
        {"an unkeyed empty run at the end goes", {{3, 0}, {0, 0}}, {{3, 0}}, {}},
        {"a keyed empty run before text stays", {{0, 4}, {3, 0}}, {{0, 4}, {3, 0}}, {4}},
        {"a marker before another key's empty run goes with its entry",
         {{2, 0}, {0, 4}, {0, 6}, {3, 0}},
         {{2, 0}, {0, 6}, {3, 0}},
         {6},
         {4}},
        {"two fields side by side both stay",
         {{2, 0}, {0, 5}, {0, 6}, {3, 0}},
         {{2, 0}, {0, 5}, {0, 6}, {3, 0}},
         {5, 6}},
        {"a field before a marker stays",
         {{2, 0}, {0, 5}, {0, 4}, {3, 0}},
         {{2, 0}, {0, 5}, {0, 4}, {3, 0}},
         {5, 4},
         {4}},
        {"fields side by side at the end both stay", {{2, 0}, {0, 5}, {0, 6}}, {{2, 0}, {0, 5}, {0, 6}}, {5, 6}},
        {"a field before text past an unkeyed empty run stays",
         {{2, 0}, {0, 5}, {0, 0}, {3, 0}},
         {{2, 0}, {0, 5}, {3, 0}},
         {5}},
        {"a removed run whose key goes on keeps the entry", {{0, 4}, {0, 0}, {2, 4}}, {{2, 4}}, {4}},
        {"unkeyed empty runs between text go", {{2, 0}, {0, 0}, {3, 0}}, {{2, 0}, {3, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStoryBuilder story;
        BuildRuns(story, c.before, c.markerKeys);
        story.RemoveEmptyRuns();
        EXPECT_EQ(ShapesOf(story), c.after);
        std::vector<uint16_t> keys;
        story.CharacterAttributes().ForEachEntry(
            [&](const FH_ATTRIBUTE_ENTRY& header, std::span<const uint8_t>) { keys.push_back(uint16_t{header.key}); });
        // An entry must go exactly when the last run with its key has gone; in the case where key
        // 4 goes on into text, its entry stays although its empty run is removed.
        EXPECT_EQ(keys, c.keysWithEntries);
    }
}

// The two unkeyed runs at the end have different formats, so they are two runs and both have to be
// popped. The empty run with key 3 stops the loop before the text is reached.
TEST(StoryBuilder, PopEmptyRunsStopsAtAKeyOrText) {
    CStoryBuilder story;
    const std::array<RunShape, 4> runs{{{2, 0}, {0, 3}, {0, 0}, {0, 0}}};
    BuildRuns(story, runs);
    story.PopEmptyRuns();
    EXPECT_EQ(ShapesOf(story), (std::vector<RunShape>{{2, 0}, {0, 3}}));
    // The value is the kind BuildRuns gave the run, 1, and not its key, 3.
    EXPECT_EQ(story.GetLastEmptyRunKey(), std::optional<uint8_t>(1));
}

TEST(StoryBuilder, MergeLastRunJoinsOneKeyIntoTheLastFormat) {
    CStoryBuilder story;
    const std::array<RunShape, 3> runs{{{1, 0}, {2, 7}, {3, 7}}};
    BuildRuns(story, runs);
    // Read before merging, because the last run is then gone as a run of its own and only its
    // format lives on.
    const uint32_t lastFormat = story.Runs().back().look.charFormat;
    story.MergeLastRun();
    // The runs at 2-3 and 4-6 share key 7 and become one run of five characters. It keeps the
    // earlier start and takes the later format.
    ASSERT_EQ(ShapesOf(story), (std::vector<RunShape>{{1, 0}, {5, 7}}));
    EXPECT_EQ(story.Runs()[1].start, 2u);
    EXPECT_EQ(story.Runs()[1].look.charFormat, lastFormat);
    story.MergeLastRun();  // different keys: nothing
    EXPECT_EQ(story.Runs().size(), 2u);
}

TEST(StoryBuilder, ReleasingAKeyClearsItsRunsJoinsThemAndDropsItsEntries) {
    CStoryBuilder story;
    // Equal formats around the keyed run: released, the three become one.
    story.AppendText(u"ab");
    story.AddRun(Look(story, -200));
    story.AppendText(u"cd");
    story.AddRun(Look(story, -200, 3, 1));
    story.AppendText(u"ef");
    story.AddRun(Look(story, -200));
    // The other height keeps this run apart from the text before it, and its key is not among
    // those released first.
    story.AddRun(Look(story, -240, 4, KEY_KIND_DROPPABLE));  // an empty droppable run at the end
    story.AddAttribute({3, 1, 0, 0, {}});
    // The entry's type sends it to the paragraph attributes, so releasing key 4 has to clear that
    // blob as well as the character attributes.
    story.AddAttribute({4, ATTRIBUTE_PARAGRAPH, 0, 0, {}});

    const uint16_t keyed = 3;
    story.RemoveRunKeys(std::span(&keyed, 1), false);
    // Without key 3 the middle run looks like its neighbours, and 2 + 2 + 2 characters make one
    // run. The empty run of key 4 is untouched, since that key was not named.
    EXPECT_EQ(ShapesOf(story), (std::vector<RunShape>{{6, 0}, {0, 4}}));
    EXPECT_FALSE(story.CharacterAttributes().HasKey(3));

    const uint16_t droppable = 4;
    // Its empty run ends the story and may be dropped: it goes.
    story.RemoveRunKeys(std::span(&droppable, 1), false);
    EXPECT_EQ(ShapesOf(story), (std::vector<RunShape>{{6, 0}}));
    EXPECT_TRUE(story.ParagraphAttributes().IsEmpty());
}

// The flag is true here, and the empty run of key 5 at the end goes although its kind is 1 and not
// the droppable one. Key 2's empty run has another format than the text behind it, so the two do
// not join once their key is cleared.
TEST(StoryBuilder, AReleasedEmptyRunStaysWhenItsKeyGoesOn) {
    CStoryBuilder story;
    const std::array<RunShape, 3> runs{{{0, 2}, {3, 2}, {0, 5}}};
    BuildRuns(story, runs);
    const std::array<uint16_t, 2> keys{2, 5};
    story.RemoveRunKeys(keys, true);
    // Key 2's empty run goes on into its text and stays; key 5's empty run goes.
    EXPECT_EQ(ShapesOf(story), (std::vector<RunShape>{{0, 0}, {3, 0}}));
    EXPECT_TRUE(story.CharacterAttributes().IsEmpty());
}

// New keys are given in the order the runs first show the old ones: 9 becomes 1 and 4 becomes 2,
// while runs without a key stay at 0. Entries that no run carries are numbered after these. If the
// orphan kept its key 1, it would suddenly belong to the runs that were 9. The result is the next
// free key, 4.
TEST(StoryBuilder, RenumberKeysFollowsTheRunsAndKeepsEntriesApart) {
    CStoryBuilder story;
    const std::array<RunShape, 5> runs{{{1, 9}, {1, 0}, {1, 4}, {1, 4}, {1, 9}}};
    BuildRuns(story, runs);
    story.AddAttribute({1, 1, 0, 0, {}});  // carried by no run: it must not meet a new key 1
    EXPECT_EQ(story.RenumberKeys(1), 4u);
    EXPECT_EQ(ShapesOf(story), (std::vector<RunShape>{{1, 1}, {1, 0}, {1, 2}, {1, 2}, {1, 1}}));
    std::vector<uint16_t> keys;
    story.CharacterAttributes().ForEachEntry(
        [&](const FH_ATTRIBUTE_ENTRY& header, std::span<const uint8_t>) { keys.push_back(uint16_t{header.key}); });
    EXPECT_EQ(keys, (std::vector<uint16_t>{1, 2, 3}));  // old 9, 4 and the orphan 1
}

TEST(StoryBuilder, TheTwoFormsOfTheStoryEnd) {
    // Closing entry: the last paragraph's format without borders and list data.
    CStoryBuilder closed;
    // The last paragraph has a list kind and borders, so the checks below can tell what the
    // closing entry copies (the indent) from what it resets.
    FH_PARA_FORMAT listed = test::ParaFormat(360);
    listed.listKind = LIST_BULLET;
    listed.borderFlags = BORDER_TOP | BORDER_DOUBLE_LINE;
    listed.borderWidth = 15;
    closed.AppendText(u"a\n");
    closed.AddRun(Look(closed, -200));
    closed.AddParagraph(FH_PARA_ENTRY_TAIL{}, listed);
    closed.TerminateStory();
    ASSERT_EQ(closed.Paragraphs().size(), 2u);
    const StoryParagraph& closing = closed.Paragraphs()[1];
    // "a" and its mark fill positions 1 and 2; the terminator takes 3, and the closing paragraph
    // covers that one position.
    EXPECT_EQ(closing.start, 3u);
    EXPECT_EQ(closing.end, 3u);
    const FH_PARA_FORMAT& format = closed.ParaFormats().At(closing.format);
    EXPECT_EQ(format.leftIndent, 360);
    // Without borders the flags are the single line value, not the double line of the paragraph it
    // was copied from.
    EXPECT_EQ(format.borderFlags, BORDER_SINGLE_LINE);
    EXPECT_EQ(format.borderWidth, 0);
    EXPECT_EQ(format.listKind, LIST_NONE);
    // A story can be ended once; a second terminator is refused.
    EXPECT_THROW(closed.TerminateStory(), err::CError);

    // Terminating mark: the empty story is one paragraph on the terminator.
    CStoryBuilder marked;
    marked.AddRun(Look(marked, -200));
    marked.TerminateStory(FH_PARA_ENTRY_TAIL{}, test::ParaFormat());
    // The length is given because a view made from the bare literal would end at the zero
    // character and be empty.
    EXPECT_EQ(marked.Text(), std::u16string_view(u"\0", 1));
    ASSERT_EQ(marked.Paragraphs().size(), 1u);
    EXPECT_EQ(marked.Paragraphs()[0].start, 1u);
    EXPECT_EQ(marked.Paragraphs()[0].end, 1u);
    // The terminator counts as text but belongs to no run, so the run stays empty.
    EXPECT_EQ(ShapesOf(marked), (std::vector<RunShape>{{0, 0}}));
    EXPECT_THROW(marked.AppendText(u"x"), err::CError);
}

// A paragraph can be added only when its mark is already in the text, so the empty story refuses
// one.
TEST(StoryBuilder, AParagraphNeedsItsMarkAndARunFlushesTheText) {
    CStoryBuilder story;
    EXPECT_THROW(story.AddParagraph(FH_PARA_ENTRY_TAIL{}, test::ParaFormat()), err::CError);
    story.AppendText(u"ab");
    story.AddRun(Look(story, -200));
    EXPECT_FALSE(story.HasTextSinceFlush());
    story.AppendText(u"label");
    EXPECT_TRUE(story.HasTextSinceFlush());
}

TEST(StoryBuilder, TablesAndTheirCells) {
    CStoryBuilder story;
    // A table without rows is not recorded and gets number 0. Real tables count from 1, so a
    // caller may pass whatever number it got to CloseTableRecord, and 0 does nothing there.
    EXPECT_EQ(story.AddTableRecord(0, 3, false), 0u);
    EXPECT_TRUE(story.Tables().empty());
    const size_t number = story.AddTableRecord(1, 2, false);
    EXPECT_EQ(number, 1u);
    story.AppendCell({1, 2, 0, 1000, 1, 0, 0});
    story.AppendCell({3, 4, 1000, 1000, 1, 0, 0});
    story.CloseTableRecord(0);  // ignored
    story.CloseTableRecord(number);
    EXPECT_EQ(story.Tables()[0].firstCell, 0u);
    // The end is one past the last cell: cells 0 and 1 give the range 0 to 2.
    EXPECT_EQ(story.Tables()[0].endCell, 2u);
    // One table was added, so number 2 names none.
    EXPECT_THROW(story.CloseTableRecord(2), err::CError);
}

TEST(StoryBuilder, ClearEmptiesEverythingAndResetsTheTableNest) {
    CStoryBuilder story;
    auto nest = std::make_unique<test::RecordingObserver>();
    // The story takes ownership below, so the plain pointer is kept to read the counter
    // afterwards. That works because Clear resets the nest and does not destroy it.
    test::RecordingObserver* seen = nest.get();
    story.AttachTableNest(std::move(nest));
    test::AddParagraph(story, u"abc", Look(story, -200));
    story.AddAnchoredShape(std::make_shared<test::TestShape>(2));
    story.AddPackagedCharacters(5);
    story.Clear();
    EXPECT_EQ(seen->resets, 1);
    EXPECT_TRUE(story.Text().empty());
    EXPECT_TRUE(story.Runs().empty());
    EXPECT_TRUE(story.Paragraphs().empty());
    EXPECT_EQ(story.CharFormats().Count(), 0u);
    EXPECT_TRUE(story.AnchoredShapes().empty());
    EXPECT_EQ(story.PackagedCharacters(), 0u);
    EXPECT_EQ(story.LastParagraphEnd(), 0u);
}

TEST(StoryBuilder, AnchoredItemsAreKeptInStoryOrder) {
    CStoryBuilder story;
    // Handed over out of order and with position 2 twice: each shape is sorted in, and an equal
    // position does not replace the earlier one.
    for (size_t position : {5, 2, 9, 2}) story.AddAnchoredShape(std::make_shared<test::TestShape>(position));
    std::vector<size_t> positions;
    for (const auto& shape : story.AnchoredShapes()) positions.push_back(shape->StoryPosition());
    EXPECT_EQ(positions, (std::vector<size_t>{2, 2, 5, 9}));
}

}  // namespace
}  // namespace flt
