/*
 * Checks the walk over the consecutive blocks of one story, where the cursor holds the current
 * block and has already parsed the one after it. That lookahead lets NextBlockContinuesKey answer
 * from the following block's first run, and it also decides when a wrong block count is noticed.
 * Start only sets the walk up; AdvanceTextBlock must be called before the first Current.
 */
#include "hostdoc/reader/text_block_cursor.h"

#include <gtest/gtest.h>

#include "hostdoc/reader/reader_test_support.h"
#include "support/host_block_builder.h"

namespace flt {
namespace {

using test::CHostBlockBuilder;

// Three blocks of one story; the first run of the second and third carries the key.
test::Bytes ThreeBlockStory(uint16_t secondKey, uint16_t thirdKey) {
    test::Bytes story;
    const std::u16string_view texts[] = {u"one", u"two", u"three\n"};
    const uint16_t keys[] = {0, secondKey, thirdKey};
    for (size_t i = 0; i < 3; ++i) {
        CHostBlockBuilder block;
        // The run covers the text and its terminator, so "one" gets length 4 and "three\n" length
        // 7.
        FH_RUN_FIXED run = test::MakeRun(1, 1, static_cast<uint16_t>(texts[i].size() + 1));
        run.key = keys[i];
        block.Text(texts[i])
            .CharFormat(test::DefaultCharFormat())
            .ParaFormat(test::DefaultParaFormat())
            .Run(run)
            .ParaEntry(test::MakeParaEntry(1, 1, static_cast<uint16_t>(texts[i].size() + 1)));
        const test::Bytes bytes = block.Build().bytes;
        story.insert(story.end(), bytes.begin(), bytes.end());
    }
    return story;
}

TEST(TextBlockCursor, WalksTheStoryWithTheNextBlockAhead) {
    const test::Bytes bytes = ThreeBlockStory(7, 8);
    const test::CExactBytes story(bytes);
    CTextBlockCursor cursor;
    cursor.Start(story.Span(), 0, 3, StringListLoad::skip);

    const std::u16string_view expected[] = {u"one", u"two", u"three\n"};
    // The answer concerns the block ahead: while "one" is current, the key 7 of "two" is seen. At
    // "two" the block ahead has key 8, and at "three" there is none.
    const bool continues7[] = {true, false, false};
    for (size_t i = 0; i < 3; ++i) {
        cursor.AdvanceTextBlock();
        const CTextBlockView& current = cursor.Current();
        EXPECT_EQ(current.Text().substr(0, current.TextLength()), expected[i]);
        EXPECT_EQ(cursor.BlocksLeft(), 2 - i);
        EXPECT_EQ(cursor.MoreBlocksFollow(), i < 2);
        EXPECT_EQ(cursor.NextBlockContinuesKey(7), continues7[i]) << i;
    }
    EXPECT_EQ(cursor.Current().NextBlock(), bytes.size());
    EXPECT_FALSE(cursor.NextBlockContinuesKey(0));  // no block follows
    // Going past the last block is a caller's mistake, not bad data, hence the other code than in
    // the next test.
    EXPECT_EQ(test::CodeOf([&] { cursor.AdvanceTextBlock(); }), err::ERR_GENERIC);
}

TEST(TextBlockCursor, ABlockCountBeyondTheStoryFailsWhenTheMissingBlockIsReached) {
    const test::Bytes bytes = ThreeBlockStory(0, 0);
    const test::CExactBytes story(bytes);
    CTextBlockCursor cursor;
    cursor.Start(story.Span(), 0, 4, StringListLoad::skip);
    // These two calls stand outside CodeOf, since the first three blocks must parse without an
    // error.
    cursor.AdvanceTextBlock();
    cursor.AdvanceTextBlock();
    // The third block becomes current only with a fourth parsed ahead, and there is none.
    EXPECT_EQ(test::CodeOf([&] { cursor.AdvanceTextBlock(); }), err::ERR_BAD_HOST_DATA);
}

}  // namespace
}  // namespace flt
