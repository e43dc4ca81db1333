#include "hostdoc/story/story_packager.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "core/error.h"
#include "story_test_support.h"

namespace flt {
namespace {

using test::Look;

struct Packaged {
    TextBlockList blocks;
    std::vector<test::ReadBlock> read;

    std::vector<size_t> Characters() const {
        std::vector<size_t> characters;
        for (const test::ReadBlock& block : read) characters.push_back(block.Characters());
        return characters;
    }
};

class StoryPackager : public ::testing::Test {
protected:
    Packaged Finish(CStoryBuilder& story, std::span<FH_BOOKMARK> bookmarks = {}) {
        Packaged packaged;
        m_packager.FinishBody(story, packaged.blocks, m_sections, bookmarks);
        ReadBack(packaged);
        return packaged;
    }

    static void ReadBack(Packaged& packaged) {
        size_t start = 0;
        for (const auto& block : packaged.blocks) {
            packaged.read.push_back(test::ReadTextBlock(block->Bytes()));
            const test::ReadBlock& read = packaged.read.back();
            EXPECT_EQ(read.layout.end, block->Bytes().Size());
            EXPECT_EQ(block->Start(), start);
            EXPECT_EQ(block->End(), start + read.Characters());
            start = block->End();
            // Every block's last paragraph entry holds its terminator.
            EXPECT_EQ(read.paragraphs.back().end, read.Characters() + 1u);
        }
    }

    CStringPool m_names;
    DocumentSectionRanges m_sections;
    CStoryPackager m_packager{HOST_DEFAULT_SECTIONS, m_names, m_names};
};

// A paragraph of `length` characters, the mark included, ending the story after a closing entry.
void AddLongParagraph(CStoryBuilder& story, size_t length, std::optional<size_t> lineBreakAt, const RunLook& look) {
    std::u16string text(length - 1, u'x');
    if (lineBreakAt) text[*lineBreakAt - 1] = HOST_LINE_BREAK;
    test::AddParagraph(story, text, look);
}

TEST_F(StoryPackager, AStoryOfTwentyThousandCharactersIsOneBlock) {
    struct Case {
        size_t paragraphs;  // of 100 characters
        size_t lastParagraph;
        std::vector<size_t> blocks;
    };
    // Text length with the terminator: 20,000 and 20,001. The longer one is cut at the last
    // paragraph end that leaves the piece below 20,000.
    const Case cases[] = {{199, 99, {19999}}, {200, 0, {19900, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks.size());
        CStoryBuilder story;
        const RunLook look = Look(story, -200);
        test::AddParagraphs(story, c.paragraphs, 100, look);
        if (c.lastParagraph != 0) test::AddParagraph(story, std::u16string(c.lastParagraph - 1, u'y'), look);
        story.TerminateStory();
        EXPECT_EQ(Finish(story).Characters(), c.blocks);
    }
}

TEST_F(StoryPackager, AParagraphTooLongForABlockIsCutAtALineBreakOrGetsAMark) {
    struct Case {
        size_t length;
        std::optional<size_t> lineBreakAt;
        std::vector<size_t> blocks;
        size_t firstBlockMark;  // where the first block's paragraph ends
    };
    const Case cases[] = {
        {70000, 50000, {50000, 20000}, 50000},
        {70000, std::nullopt, {60001, 10000}, 60001},
        {60000, std::nullopt, {60000}, 60000},  // up to 60,000 a paragraph stays whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks.front());
        CStoryBuilder story;
        AddLongParagraph(story, c.length, c.lineBreakAt, Look(story, -200, 5, 1));
        story.AddAttribute({5, 1, 0, 0, {}});
        story.TerminateStory();
        const Packaged packaged = Finish(story);
        ASSERT_EQ(packaged.Characters(), c.blocks);
        const test::ReadBlock& first = packaged.read[0];
        EXPECT_EQ(first.text[c.firstBlockMark - 1], HOST_PARAGRAPH_MARK);
        ASSERT_EQ(first.paragraphs.size(), 2u);
        EXPECT_EQ(first.paragraphs[0].end, c.firstBlockMark);
        EXPECT_EQ(first.runs.back().start + first.runs.back().length - 1u, c.firstBlockMark);
        // The hyperlink goes on across the cut: both blocks carry its key and its entry.
        for (const test::ReadBlock& block : packaged.read) {
            EXPECT_EQ(block.runs.front().key, 1);
            EXPECT_EQ(block.attributeKeys, (std::vector<uint16_t>{1}));
        }
        EXPECT_EQ(packaged.read.back().paragraphs.front().start, 1);
    }
}

TEST_F(StoryPackager, ALongLastParagraphWithoutSafeEndsIsNotPackagedWhole) {
    CStoryBuilder story;
    test::AddParagraph(story, std::u16string(99, u'l'), Look(story, -200, 3, 1));  // inside a hyperlink
    story.AddAttribute({3, 1, 0, 0, {}});
    AddLongParagraph(story, 69900, std::nullopt, Look(story, -240));
    story.TerminateStory();
    const std::vector<size_t> blocks = Finish(story).Characters();
    EXPECT_EQ(blocks, (std::vector<size_t>{100, 60001, 9900}));
}

// 499 characters, a table of two rows of two cells holding 30,000, then 500 more.
TEST_F(StoryPackager, ATableGetsABlockOfItsOwn) {
    CStoryBuilder story;
    const RunLook look = Look(story, -200);
    test::AddParagraphs(story, 3, 125, look);
    test::AddParagraph(story, std::u16string(123, u'x'), look);
    test::AddParagraphs(story, 4, 7500, look);
    test::AddParagraphs(story, 5, 100, look);
    story.TerminateStory();
    const uint32_t format = story.FindOrAddCellFormat(FH_CELL_FORMAT{}, PoolLookup::findOrAdd);
    const size_t table = story.AddTableRecord(2, 2, true);
    for (size_t cell = 0; cell < 4; ++cell) {
        story.AppendCell({500 + cell * 7500, 499 + (cell + 1) * 7500, 0, 1000, format, 0, 0});
    }
    story.CloseTableRecord(table);

    const Packaged packaged = Finish(story);
    ASSERT_EQ(packaged.Characters(), (std::vector<size_t>{499, 30000, 500}));
    EXPECT_FALSE(packaged.read[0].layout.Has(SECTION_TABLES));
    EXPECT_FALSE(packaged.read[2].layout.Has(SECTION_TABLES));
    const test::ReadBlock& tableBlock = packaged.read[1];
    ASSERT_TRUE(tableBlock.layout.Has(SECTION_TABLES));
    EXPECT_EQ(tableBlock.layout.counts.cellFormatCount, 1);
    const HostArea& tables = tableBlock.layout.Section(SECTION_TABLES);
    ASSERT_EQ(tables.count, 1);
    CHostReader reader({packaged.blocks[1]->Bytes().Data(), packaged.blocks[1]->Bytes().Size()},
                       err::ERR_BAD_HOST_DATA);
    const auto first = reader.At<FH_CELL>(tables.records + sizeof(FH_TABLE_HEADER));
    const auto last = reader.At<FH_CELL>(tables.records + sizeof(FH_TABLE_HEADER) + 3 * sizeof(FH_CELL));
    EXPECT_EQ(test::Copy(first.start), 1);
    EXPECT_EQ(test::Copy(last.start), 22501);
    EXPECT_EQ(test::Copy(last.end), 30000);
}

// No block holds a table longer than a block: its text stays as the paragraphs it is made of,
// and a table nested in it still reaches its block as a table.
TEST_F(StoryPackager, ATableTooLongForABlockLeavesItsTextAndItsNestedTables) {
    CStoryBuilder story;
    const RunLook look = Look(story, -200);
    test::AddParagraphs(story, 3, 10000, look);
    test::AddParagraph(story, std::u16string(99, u'a'), look);   // 30001..30100
    test::AddParagraph(story, std::u16string(149, u'b'), look);  // 30101..30250
    test::AddParagraphs(story, 4, 10000, look);
    story.TerminateStory();
    const uint32_t outerFormat = story.FindOrAddCellFormat(FH_CELL_FORMAT{}, PoolLookup::findOrAdd);
    FH_CELL_FORMAT nestedCell{};
    nestedCell.shading = 0x123456;
    const uint32_t nestedFormat = story.FindOrAddCellFormat(nestedCell, PoolLookup::findOrAdd);
    const size_t outer = story.AddTableRecord(1, 1, false);
    story.AppendCell({1, 70250, 0, 9000, outerFormat, 0, 0});
    const size_t nested = story.AddTableRecord(1, 2, false);
    story.AppendCell({30001, 30100, 100, 3000, nestedFormat, 0, 0});
    story.AppendCell({30101, 30250, 3100, 4000, nestedFormat, 0, 0});
    story.CloseTableRecord(nested);
    story.CloseTableRecord(outer);

    const Packaged packaged = Finish(story);
    const std::vector<size_t> characters = packaged.Characters();
    EXPECT_EQ(std::accumulate(characters.begin(), characters.end(), size_t{0}), 70250u);
    std::vector<std::pair<size_t, size_t>> cells;  // story positions of every table cell
    for (size_t b = 0; b < packaged.blocks.size(); ++b) {
        const test::ReadBlock& read = packaged.read[b];
        if (!read.layout.Has(SECTION_TABLES)) continue;
        const HostArea& tables = read.layout.Section(SECTION_TABLES);
        ASSERT_EQ(tables.count, 1) << b;
        EXPECT_EQ(read.layout.counts.cellFormatCount, 1) << b;
        CHostReader reader({packaged.blocks[b]->Bytes().Data(), packaged.blocks[b]->Bytes().Size()},
                           err::ERR_BAD_HOST_DATA);
        const auto header = reader.At<FH_TABLE_HEADER>(tables.records);
        for (size_t c = 0; c < size_t{header.rows} * header.cellsPerRow; ++c) {
            const auto cell = reader.At<FH_CELL>(tables.records + sizeof(FH_TABLE_HEADER) + c * sizeof(FH_CELL));
            const size_t start = packaged.blocks[b]->Start();
            cells.emplace_back(start + cell.start, start + cell.end);
        }
    }
    EXPECT_EQ(cells, (std::vector<std::pair<size_t, size_t>>{{30001, 30100}, {30101, 30250}}));
}

using Section = test::BlockSection;

// A story of 20,000 characters (and the terminator) is cut behind 19,900.
TEST_F(StoryPackager, EachBlockCarriesTheSectionsThatFallIntoIt) {
    struct Case {
        const char* name;
        DocumentSectionRanges sections;
        std::vector<Section> first;
        std::vector<Section> second;
    };
    const Case cases[] = {
        {"one section over both blocks", {{1, 1, 20001}}, {{1, 1, 19901}}, {{1, 1, 101}}},
        {"a section that begins with the second block is on the first block's terminator",
         {{1, 1, 19900}, {2, 19901, std::nullopt}},
         {{1, 1, 19900}, {2, 19901, 19901}},
         {{2, 1, 101}}},
        {"a section that goes on",
         {{1, 1, 100}, {2, 101, 19950}, {3, 19951, 20001}},
         {{1, 1, 100}, {2, 101, 19901}},
         {{2, 1, 50}, {3, 51, 101}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStoryBuilder story;
        test::AddParagraphs(story, 200, 100, Look(story, -200));
        story.TerminateStory();
        m_sections = c.sections;
        const Packaged packaged = Finish(story);
        ASSERT_EQ(packaged.read.size(), 2u);
        EXPECT_EQ(packaged.read[0].sections, c.first);
        EXPECT_EQ(packaged.read[1].sections, c.second);
        EXPECT_TRUE(m_sections.empty());
    }
}

TEST_F(StoryPackager, AnAddedMarkMovesTheStorysBookmarksAndEachPieceTakesItsAnchors) {
    CStoryBuilder story;
    AddLongParagraph(story, 70000, std::nullopt, Look(story, -200));
    story.TerminateStory();
    auto early = std::make_shared<test::TestShape>(100);
    auto late = std::make_shared<test::TestShape>(60500);
    story.AddAnchoredShape(early);
    story.AddAnchoredShape(late);
    story.AddAnchoredObject(std::make_shared<test::TestObject>(65000, 24, 0, 0));
    std::array<FH_BOOKMARK, 4> bookmarks{};
    const std::array<std::pair<uint32_t, uint32_t>, 4> ranges{
        {{10, 20}, {59999, 60500}, {60000, 60000}, {60001, 60001}}};
    for (size_t i = 0; i < ranges.size(); ++i) {
        bookmarks[i].first = ranges[i].first;
        bookmarks[i].last = ranges[i].second;
    }

    const Packaged packaged = Finish(story, bookmarks);
    ASSERT_EQ(packaged.Characters(), (std::vector<size_t>{60001, 10000}));
    const std::array<std::pair<uint32_t, uint32_t>, 4> moved{
        {{10, 20}, {59999, 60501}, {60000, 60000}, {60002, 60002}}};
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(test::Copy(bookmarks[i].first), moved[i].first) << i;
        EXPECT_EQ(test::Copy(bookmarks[i].last), moved[i].second) << i;
    }
    ASSERT_EQ(packaged.blocks[0]->Shapes().size(), 1u);
    EXPECT_EQ(packaged.blocks[0]->Shapes()[0], early);
    EXPECT_EQ(early->StoryPosition(), 100u);
    ASSERT_EQ(packaged.blocks[1]->Shapes().size(), 1u);
    // Its place in the second block, counted from the story's start as the block's range is.
    EXPECT_EQ(late->StoryPosition(), packaged.blocks[1]->Start() + 500u);
    EXPECT_EQ(late->StoryPosition(), 60501u);
    EXPECT_EQ(packaged.read[0].layout.counts.shortObjectCount, 0);
    EXPECT_EQ(packaged.read[1].layout.counts.shortObjectCount, 1);
}

TEST_F(StoryPackager, EveryBlockOfAStoryWithListParagraphsCarriesTheListData) {
    struct Case {
        bool list;
        size_t paragraphs;  // of 100 characters
    };
    for (const Case& c : {Case{false, 10}, Case{true, 10}, Case{true, 400}}) {
        SCOPED_TRACE(c.paragraphs);
        CStoryBuilder story;
        test::AddParagraphs(story, c.paragraphs - 1, 100, Look(story, -200));
        FH_PARA_FORMAT bullet = test::ParaFormat(360);
        bullet.listKind = c.list ? LIST_BULLET : LIST_NONE;
        story.AppendText(std::u16string(99, u'x') + u"\n");
        story.AddRun(Look(story, -200));
        story.AddParagraph(FH_PARA_ENTRY_TAIL{}, bullet);
        story.TerminateStory();
        const Packaged packaged = Finish(story);
        for (const test::ReadBlock& block : packaged.read)
            EXPECT_EQ(block.layout.Has(SECTION_PARA_FORMAT_TAILS), c.list);
    }
}

TEST_F(StoryPackager, AHeaderIsCutToTheLargestBlock) {
    CStoryBuilder story;
    test::AddParagraphs(story, 700, 100, Look(story, -200));
    story.TerminateStory();

    TextBlockList refused;
    EXPECT_THROW(m_packager.PackageTextBlock(story, refused), err::CError);

    story.TruncateAt(HOST_MAX_BLOCK_CHARACTERS);
    Packaged packaged;
    m_packager.PackageTextBlock(story, packaged.blocks);
    ReadBack(packaged);
    EXPECT_EQ(packaged.Characters(), (std::vector<size_t>{HOST_MAX_BLOCK_CHARACTERS}));
    EXPECT_EQ(packaged.read[0].paragraphs.back().start, HOST_MAX_BLOCK_CHARACTERS + 1);
}

}  // namespace
}  // namespace flt
