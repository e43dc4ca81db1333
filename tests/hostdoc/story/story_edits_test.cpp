// Removing text, cutting a story short and whitening runs.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "core/error.h"
#include "hostdoc/story/story_builder.h"
#include "story_test_support.h"

namespace flt {
namespace {

using test::Look;

// Both ends are included and count from 1, the way paragraphs store their positions.
struct Range {
    size_t start;
    size_t end;
    friend bool operator==(const Range&, const Range&) = default;
    friend void PrintTo(const Range& r, std::ostream* out) { *out << "[" << r.start << ", " << r.end << "]"; }
};

std::vector<Range> ParagraphsOf(const CStoryBuilder& story) {
    std::vector<Range> ranges;
    for (const StoryParagraph& p : story.Paragraphs()) ranges.push_back({p.start, p.end});
    return ranges;
}

std::vector<Range> RunsOf(const CStoryBuilder& story) {
    std::vector<Range> ranges;
    // Runs store a length, so the last position is worked out: start 5 and length 5 give 9. An
    // empty run would show an end one before its start.
    for (const StoryRun& run : story.Runs()) ranges.push_back({run.start, run.start + run.length - 1});
    return ranges;
}

// "aaa\n" 1-4, "bbbb\n" 5-9 (in a field with key 2), "cc\n" 10-12, each paragraph its own run.
struct ThreeParagraphs {
    CStoryBuilder story;
    // Position 7 lies in the second paragraph, 11 and 12 in the third. Removing 5-9 therefore
    // meets one object and one shape inside the range and one of each behind it.
    std::shared_ptr<test::TestObject> objectInside = std::make_shared<test::TestObject>(7, 24, 0, 0);
    std::shared_ptr<test::TestObject> objectBehind = std::make_shared<test::TestObject>(11, 24, 0, 0);
    std::shared_ptr<test::TestShape> shapeInside = std::make_shared<test::TestShape>(7);
    std::shared_ptr<test::TestShape> shapeBehind = std::make_shared<test::TestShape>(12);
    test::RecordingObserver observer;

    ThreeParagraphs() {
        test::AddParagraph(story, u"aaa", Look(story, -200));
        // The last argument gives this paragraph a format that the other two do not share, which
        // the pool counts rely on after the removal.
        test::AddParagraph(story, u"bbbb", Look(story, -220, 2, 1), 720);
        story.AddAttribute({2, 1, 0, 0, {}});
        test::AddParagraph(story, u"cc", Look(story, -240));
        story.AddAnchoredObject(objectInside);
        story.AddAnchoredObject(objectBehind);
        story.AddAnchoredShape(shapeInside);
        story.AddAnchoredShape(shapeBehind);
        story.AddBookmark({6, 11, 1});  // starts inside the removed text, ends behind it
        story.AddBookmark({2, 3, 2});
        story.AddTextObserver(observer);
    }
};

// A range has to start at a paragraph's first character and reach at least that paragraph's mark.
// It may end inside a later paragraph, which is tested on its own below.
TEST(StoryEdits, RemoveTextRangeRefusesAnythingButWholeParagraphs) {
    struct Case {
        const char* name;
        size_t start;
        size_t end;
    };
    const Case cases[] = {
        {"does not start at a paragraph start", 6, 9},
        {"ends inside its first paragraph", 5, 8},
        {"no position 0", 0, 4},
        {"nothing beyond the text", 10, 13},
        {"backwards", 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new story for each case, so a refused call that changed something cannot affect the
        // next one.
        ThreeParagraphs fixture;
        try {
            fixture.story.RemoveTextRange(c.start, c.end);
            ADD_FAILURE() << "accepted";
        } catch (const err::CError& e) {
            // The code is compared as well, so an error of another sort does not pass as a
            // refusal.
            EXPECT_EQ(e.Code(), err::ERR_GENERIC);
        }
        // A refusal must come before anything is changed: all twelve characters are still there
        // and no observer was told.
        EXPECT_EQ(fixture.story.TextLength(), 12u);
        EXPECT_TRUE(fixture.observer.removed.empty());
    }
}

TEST(StoryEdits, RemoveTextRangeFailsWhenTheParagraphBeginsBeforeTheRange) {
    CStoryBuilder story;
    test::AddParagraph(story, u"aa", Look(story, -200));     // 1-3
    test::AddParagraph(story, u"bbbbb", Look(story, -200));  // 4-9
    // The range ends properly on the mark at 9 but starts at the second character of the paragraph
    // at 4-9.
    EXPECT_THROW(story.RemoveTextRange(5, 9), err::CError);
}

// Five characters go, so everything behind the range moves back by 5. What lay inside either
// disappears or moves to position 4, the last one before the range.
TEST(StoryEdits, RemovedTextTakesItsRecordsAndEverythingBehindMovesBack) {
    ThreeParagraphs f;
    f.story.RemoveTextRange(5, 9);
    EXPECT_EQ(f.story.Text(), u"aaa\ncc\n");
    EXPECT_EQ(ParagraphsOf(f.story), (std::vector<Range>{{1, 4}, {5, 7}}));
    EXPECT_EQ(RunsOf(f.story), (std::vector<Range>{{1, 4}, {5, 7}}));
    EXPECT_EQ(f.story.LastParagraphEnd(), 7u);
    EXPECT_FALSE(f.story.CharacterAttributes().HasKey(2));  // no run carries the field any more
    EXPECT_EQ(f.observer.removed, (std::vector<std::pair<size_t, size_t>>{{5, 9}}));

    ASSERT_EQ(f.story.AnchoredObjects().size(), 1u);  // the object's character went with the text
    EXPECT_EQ(f.story.AnchoredObjects()[0], f.objectBehind);
    // The fixture and the story share the object, so its new position, 11 - 5, can be read here.
    EXPECT_EQ(f.objectBehind->StoryPosition(), 6u);
    // Unlike the object, a shape inside the range is kept and moved.
    EXPECT_EQ(f.shapeInside->StoryPosition(), 4u);  // at the point of removal
    EXPECT_EQ(f.shapeBehind->StoryPosition(), 7u);

    ASSERT_EQ(f.story.Bookmarks().size(), 2u);
    EXPECT_EQ(f.story.Bookmarks()[0].first, 2u);
    EXPECT_EQ(f.story.Bookmarks()[0].last, 3u);
    // The bookmark 6-11 began inside the range and ended behind it: its start falls back to 4 and
    // its end moves to 11 - 5 = 6. It comes second although it was added first, because the other
    // one starts at 2.
    EXPECT_EQ(f.story.Bookmarks()[1].first, 4u);
    EXPECT_EQ(f.story.Bookmarks()[1].last, 6u);

    // The paragraph's format is no longer used and leaves the pool when it is compacted.
    f.story.CompactPools();
    // The first and third paragraphs share one format. Their runs have different heights, so two
    // character formats are left.
    EXPECT_EQ(f.story.ParaFormats().Count(), 1u);
    EXPECT_EQ(f.story.CharFormats().Count(), 2u);
}

TEST(StoryEdits, ARangeEndingInALaterParagraphKeepsThatParagraphsRest) {
    ThreeParagraphs f;
    // Six characters go: the whole second paragraph and the first "c" of the third. The remaining
    // "c" and its mark become a paragraph at 5-6.
    f.story.RemoveTextRange(5, 10);
    EXPECT_EQ(f.story.Text(), u"aaa\nc\n");
    EXPECT_EQ(ParagraphsOf(f.story), (std::vector<Range>{{1, 4}, {5, 6}}));
    EXPECT_EQ(RunsOf(f.story), (std::vector<Range>{{1, 4}, {5, 6}}));
}

// Table ranges are indices into the story's cell list. When the removed table takes its cell
// along, the range of the other one has to move from 1-2 to 0-1, besides its cell moving back by
// three characters.
TEST(StoryEdits, RemovedTextTakesTheTablesInsideItAndMovesTheOthers) {
    CStoryBuilder story;
    for (int i = 0; i < 4; ++i) test::AddParagraph(story, u"ab", Look(story, -200));  // 1-3 4-6 7-9 10-12
    const uint32_t format = story.FindOrAddCellFormat(FH_CELL_FORMAT{}, PoolLookup::findOrAdd);
    const size_t inside = story.AddTableRecord(1, 1, false);
    story.AppendCell({4, 6, 0, 100, format, 0, 0});
    story.CloseTableRecord(inside);
    const size_t behind = story.AddTableRecord(1, 1, false);
    story.AppendCell({10, 12, 0, 100, format, 0, 0});
    story.CloseTableRecord(behind);

    story.RemoveTextRange(4, 6);
    ASSERT_EQ(story.Tables().size(), 1u);
    EXPECT_EQ(story.Tables()[0].firstCell, 0u);
    EXPECT_EQ(story.Tables()[0].endCell, 1u);
    ASSERT_EQ(story.Cells().size(), 1u);
    EXPECT_EQ(story.Cells()[0].start, 7u);
    EXPECT_EQ(story.Cells()[0].end, 9u);
}

// Ten paragraphs of different lengths, one run crossing the marks of the third to the fifth,
// empty runs, an object, a shape and a bookmark in most paragraphs, and a one-cell table on the last.
struct TenParagraphs {
    CStoryBuilder story;
    std::vector<std::shared_ptr<test::TestObject>> objects;
    std::vector<std::shared_ptr<test::TestShape>> shapes;
    test::RecordingObserver observer;

    TenParagraphs() {
        const RunLook plain = Look(story, -200);
        const RunLook wide = Look(story, -260);
        for (size_t p = 0; p < 10; ++p) {
            const size_t start = story.TextLength() + 1;
            // The texts have 1 to 4 characters plus the mark, so the paragraph lengths repeat as
            // 2, 3, 4, 5 and the story has 33 characters.
            story.AppendText(std::u16string(p % 4 + 1, static_cast<char16_t>(u'a' + p)));
            story.AppendChar(HOST_PARAGRAPH_MARK);
            // For p = 2 and 3 no run is added, so their text waits and is flushed together with
            // that of p = 4: 4 + 5 + 2 = 11 characters from position 6 on.
            if (p < 2 || p > 4) story.AddRun(p % 2 != 0 ? wide : Look(story, static_cast<int16_t>(-300 - p)));
            if (p == 4) story.AddRun(wide);
            // No text came since the last flush, so this run is empty. It stands at 24, just
            // behind the paragraph 20-23, where a removal ending at 23 has to decide about it.
            if (p == 6) story.AddRun(Look(story, -400, 3, 1));  // an empty keyed run at its end
            story.AddParagraph(FH_PARA_ENTRY_TAIL{}, test::ParaFormat(static_cast<int16_t>(p * 10)));
            // Paragraphs 1, 4 and 7, counted from 0, have no object, so removals meet paragraphs
            // with and without one.
            if (p % 3 != 1) {
                objects.push_back(std::make_shared<test::TestObject>(start, 24, 0, 0));
                story.AddAnchoredObject(objects.back());
            }
            // Every second shape stands one character behind the paragraph start, so not all of
            // them lie on an edge of a range.
            shapes.push_back(std::make_shared<test::TestShape>(start + p % 2));
            story.AddAnchoredShape(shapes.back());
            // The end reaches up to two characters into the next paragraph, so bookmarks cross the
            // edges of the ranges. For the last paragraph the addition is 0, which keeps it within
            // the text.
            story.AddBookmark({start, story.TextLength() + p % 3, static_cast<uint32_t>(p + 1)});
        }
        story.AddRun(plain);
        story.AddAttribute({3, 1, 0, 0, {}});
        const uint32_t format = story.FindOrAddCellFormat(FH_CELL_FORMAT{}, PoolLookup::findOrAdd);
        const size_t table = story.AddTableRecord(1, 1, false);
        const size_t last = story.Paragraphs().back().start;
        // The cell covers the whole last paragraph, 31-33. Removing that paragraph must take the
        // cell and its table away.
        story.AppendCell({last, story.TextLength(), 0, 100, format, 0, 0});
        story.CloseTableRecord(table);
        story.AddTextObserver(observer);
    }

    // Everything removal changes, as one comparable value.
    std::vector<size_t> Snapshot() const {
        // Positions, lengths, keys and the number of tables go in, but not format indices: a
        // difference in those alone would not be noticed by this comparison.
        std::vector<size_t> values(story.Text().begin(), story.Text().end());
        for (const StoryParagraph& p : story.Paragraphs()) values.insert(values.end(), {p.start, p.end});
        for (const StoryRun& run : story.Runs()) values.insert(values.end(), {run.start, run.length, run.look.key});
        for (const StoryCell& cell : story.Cells()) values.insert(values.end(), {cell.start, cell.end});
        values.push_back(story.Tables().size());
        for (const auto& object : story.AnchoredObjects()) values.push_back(object->StoryPosition());
        for (const auto& shape : story.AnchoredShapes()) values.push_back(shape->StoryPosition());
        for (const StoryBookmark& b : story.Bookmarks()) values.insert(values.end(), {b.first, b.last});
        // Key 3 is carried by the empty run alone, so this shows whether its entry shared the fate
        // of that run.
        values.insert(values.end(), {story.LastParagraphEnd(), story.CharacterAttributes().HasKey(3)});
        return values;
    }
};

// Ranges removed in one edit leave the story as removing them one by one, from the last, does;
// the observer hears them joined, in one edit.
TEST(StoryEdits, RangesRemovedInOneEditAsOneByOne) {
    // Paragraphs 1-2, 3-5, 6-9, 10-14, 15-16, 17-19, 20-23, 24-28, 29-30, 31-33; one run 6-16.
    const std::vector<std::vector<TextSpan>> cases = {
        {{3, 5}, {10, 14}},            // whole paragraphs apart
        {{3, 5}, {6, 9}, {17, 20}},    // touching ones, and one reaching into the next paragraph
        {{10, 14}, {3, 5}},            // out of order: the run across marks loses its middle
        {{6, 16}},                     // that run whole
        {{1, 2}, {20, 23}, {31, 33}},  // the first paragraph, one before an empty keyed run, the cell
        {{6, 9}, {6, 14}},             // overlapping
    };
    for (const std::vector<TextSpan>& ranges : cases) {
        SCOPED_TRACE(testing::PrintToString(ranges.front().first) + ".." + testing::PrintToString(ranges.back().last));
        TenParagraphs once;
        TenParagraphs oneByOne;
        once.story.RemoveText(CTextRemoval(ranges));
        // The same ranges after sorting and joining. The raw list would not do for removing one by
        // one, since its ranges may overlap or come out of order.
        const CTextRemoval joined(ranges);
        // From the last range to the first, because each removal moves the text behind it and the
        // positions in front stay valid. The index is lowered in the condition, so the loop also
        // handles range 0 and then ends without going below zero.
        for (size_t r = joined.Ranges().size(); r-- > 0;) {
            oneByOne.story.RemoveTextRange(joined.Ranges()[r].first, joined.Ranges()[r].last);
        }
        EXPECT_EQ(once.Snapshot(), oneByOne.Snapshot());
        // Guards against both stories being equal because neither was changed.
        EXPECT_LT(once.story.TextLength(), TenParagraphs().story.TextLength());
        std::vector<std::pair<size_t, size_t>> heard;
        for (const TextSpan& range : joined.Ranges()) heard.emplace_back(range.first, range.last);
        // The observer gets the positions as they were before the edit: after 3-5 is removed the
        // second range is still reported as 10-14, not as 7-11.
        EXPECT_EQ(once.observer.removed, heard);
    }
}

TEST(StoryEdits, TruncatingAShortStoryOnlyRenumbersItsKeys) {
    CStoryBuilder story;
    test::AddParagraph(story, u"link", Look(story, -200, 9, 1));
    story.AddAttribute({9, 1, 0, 0, {}});
    story.TerminateStory();
    const std::u16string before(story.Text());
    // The limit is far beyond the six characters of the story, so nothing is cut, but the keys are
    // still renumbered from 1: runs and entries both go from 9 to 1.
    story.TruncateAt(65535);
    EXPECT_EQ(story.Text(), before);
    // The paragraph itself and the closing entry made by TerminateStory.
    EXPECT_EQ(story.Paragraphs().size(), 2u);
    EXPECT_EQ(story.Runs()[0].look.key, 1);
    EXPECT_TRUE(story.CharacterAttributes().HasKey(1));
}

TEST(StoryEdits, TruncatingDropsWhatLiesBeyondTheCutAndEndsWhatCrossesIt) {
    ThreeParagraphs f;
    // The fixture has already added this entry; the count of 1 below shows that it is not stored
    // twice.
    f.story.AddAttribute({2, 1, 0, 0, {}});
    f.story.TerminateStory();
    // Positions 1-6 stay and a new terminator follows at 7. The second paragraph loses its mark
    // and ends at 6, and the closing paragraph is placed on the terminator.
    f.story.TruncateAt(6);
    EXPECT_EQ(f.story.Text(), std::u16string_view(u"aaa\nbb\0", 7));
    EXPECT_EQ(ParagraphsOf(f.story), (std::vector<Range>{{1, 4}, {5, 6}, {7, 7}}));
    EXPECT_EQ(RunsOf(f.story), (std::vector<Range>{{1, 4}, {5, 6}}));
    EXPECT_EQ(f.story.Runs()[1].look.key, 1);  // renumbered from 1
    EXPECT_TRUE(f.story.CharacterAttributes().HasKey(1));
    EXPECT_EQ(f.story.CharacterAttributes().Count(), 1u);
    // Truncating compacts the pools by itself; no call to CompactPools is needed here.
    EXPECT_EQ(f.story.CharFormats().Count(), 2u);  // the third paragraph's format went

    // The objects at 7 and 11 and the shapes at 7 and 12 all lie beyond position 6. They are
    // dropped here and not moved to the cut, as a shape is when text is removed.
    EXPECT_TRUE(f.story.AnchoredObjects().empty());
    ASSERT_EQ(f.story.AnchoredShapes().size(), 0u);
    ASSERT_EQ(f.story.Bookmarks().size(), 2u);
    EXPECT_EQ(f.story.Bookmarks()[0].first, 2u);
    EXPECT_EQ(f.story.Bookmarks()[1].first, 6u);
    EXPECT_EQ(f.story.Bookmarks()[1].last, 6u);  // crossed the cut: ends there
}

TEST(StoryEdits, TruncatingBeforeATableThatCrossesTheLimit) {
    CStoryBuilder story;
    test::AddParagraph(story, u"ab", Look(story, -200));     // 1-3
    test::AddParagraph(story, u"cdefg", Look(story, -200));  // 4-9: the table's only cell
    test::AddParagraph(story, u"h", Look(story, -200));      // 10-11
    const uint32_t format = story.FindOrAddCellFormat(FH_CELL_FORMAT{}, PoolLookup::findOrAdd);
    const size_t table = story.AddTableRecord(1, 1, false);
    story.AppendCell({4, 9, 0, 100, format, 0, 0});
    story.CloseTableRecord(table);
    story.TerminateStory();

    // Position 6 lies inside the cell at 4-9, and a table is not split. The cut moves back to 3,
    // in front of the table, so the table, its cell and its cell format all go.
    story.TruncateAt(6);
    // The length 4 is given so that the view includes the terminating zero character.
    EXPECT_EQ(story.Text(), std::u16string_view(u"ab\n\0", 4));
    EXPECT_TRUE(story.Tables().empty());
    EXPECT_TRUE(story.Cells().empty());
    EXPECT_EQ(story.CellFormats().Count(), 0u);
    EXPECT_EQ(ParagraphsOf(story), (std::vector<Range>{{1, 3}, {4, 4}}));
}

TEST(StoryEdits, WhiteningSplitsAutomaticRunsAndJoinsTheWhiteParts) {
    CStoryBuilder story;
    story.AppendText(u"abcdefghijkl");
    story.AddRun(Look(story, -200));  // 1-12, automatic
    // Colour and background belong to the look and not to the pooled format, so the same height
    // still makes a separate run.
    RunLook red = Look(story, -200);
    red.color = 0x0000FF;
    story.AppendText(u"mn");
    story.AddRun(red);  // 13-14, coloured: stays
    RunLook shaded = Look(story, -200);
    shaded.background = 0x00C0C0C0;
    story.AppendText(u"op");
    story.AddRun(shaded);  // 15-16, with background: stays

    // The range lies in the middle of the run 1-12, which has to be split in three; the parts in
    // front and behind keep the automatic colour.
    const std::array<std::pair<size_t, size_t>, 1> middle{{{5, 9}}};
    story.WhitenAutoColorRuns(middle);
    ASSERT_EQ(RunsOf(story), (std::vector<Range>{{1, 4}, {5, 9}, {10, 12}, {13, 14}, {15, 16}}));
    EXPECT_EQ(story.Runs()[1].look.color, HOST_COLOR_WHITE);
    EXPECT_EQ(story.Runs()[2].look.color, HOST_COLOR_AUTOMATIC);

    // A table's cells in one call, in any order, a nested cell inside its parent cell.
    const std::array<std::pair<size_t, size_t>, 3> cells{{{12, 16}, {10, 11}, {13, 14}}};
    story.WhitenAutoColorRuns(cells);
    EXPECT_EQ(RunsOf(story), (std::vector<Range>{{1, 4}, {5, 12}, {13, 14}, {15, 16}}));
    EXPECT_EQ(story.Runs()[1].look.color, HOST_COLOR_WHITE);
    EXPECT_EQ(story.Runs()[2].look.color, 0x0000FFu);
    // The background alone keeps this run out, so its text colour is still the automatic one.
    EXPECT_EQ(story.Runs()[3].look.color, HOST_COLOR_AUTOMATIC);

    // The end lies before the start, which is refused and not taken as an empty range.
    const std::array<std::pair<size_t, size_t>, 1> backwards{{{6, 5}}};
    EXPECT_THROW(story.WhitenAutoColorRuns(backwards), err::CError);
}

}  // namespace
}  // namespace flt
