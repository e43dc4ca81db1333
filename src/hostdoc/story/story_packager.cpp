#include "hostdoc/story/story_packager.h"

#include <algorithm>
#include <vector>

#include "hostdoc/story/section_feed.h"
#include "hostdoc/story/story_cuts.h"
#include "hostdoc/story/text_block_writer.h"

namespace flt {

namespace {

// A mark added behind story position X moves every position behind X one further on.
uint32_t PositionAfterMarks(uint32_t position, std::span<const size_t> marksBehind) {
    const auto before =
        std::lower_bound(marksBehind.begin(), marksBehind.end(), size_t{position}) - marksBehind.begin();
    return position + static_cast<uint32_t>(before);
}

// A range that starts right at a cut begins with the text behind it, after the added mark; an
// empty one stays where the piece's text ends.
void MoveBookmarksForMarks(std::span<FH_BOOKMARK> bookmarks, std::span<const size_t> marksBehind) {
    if (marksBehind.empty()) return;
    for (FH_BOOKMARK& bookmark : bookmarks) {
        const uint32_t first = bookmark.first;
        const bool startsAtCut =
            bookmark.last > first && std::binary_search(marksBehind.begin(), marksBehind.end(), size_t{first});
        bookmark.first = PositionAfterMarks(first, marksBehind) + (startsAtCut ? 1 : 0);
        bookmark.last = PositionAfterMarks(bookmark.last, marksBehind);
    }
}

}  // namespace

// Every block of a story with list paragraphs carries the list data, so that none of its pieces
// reads as having no lists.
uint16_t CStoryPackager::SectionsFor(const CStoryBuilder& story) const noexcept {
    const std::span<const FH_PARA_FORMAT> formats = story.ParaFormats().Records();
    const bool lists = std::any_of(formats.begin(), formats.end(),
                                   [](const FH_PARA_FORMAT& format) { return format.listKind > LIST_NONE; });
    return lists ? static_cast<uint16_t>(m_sections | SECTION_PARA_FORMAT_TAILS) : m_sections;
}

void CStoryPackager::PackageTextBlock(CStoryBuilder& story, TextBlockList& blocks) const {
    story.CompactPools();
    Package(story, story, SectionsFor(story), blocks, {});
}

// The piece's pools are compacted first, so that no format that the story dropped reaches the
// block; the piece's floating shapes go with its block, anchored in story positions.
void CStoryPackager::Package(CStoryBuilder& piece, CStoryBuilder& story, uint16_t sections, TextBlockList& blocks,
                             std::span<const FH_SECTION_RANGE> ranges) const {
    piece.CompactPools();
    const TextBlockContext context{sections, m_names, m_bookmarkNames, ranges};
    CByteBuffer bytes = WriteTextBlock(piece, context);
    const size_t characters = piece.TextLength() - 1;
    const size_t start = story.PackagedCharacters();
    CFTXTB::ShapeList shapes = piece.TakeAnchoredShapes();
    // A piece anchors its shapes in its own text; the block's shapes count from the story's start,
    // as the block's own range does.
    if (&piece != &story) {
        for (const auto& shape : shapes) shape->SetStoryPosition(start + shape->StoryPosition());
    }
    blocks.push_back(std::make_shared<CFTXTB>(std::move(bytes), std::move(shapes), start, start + characters));
    story.AddPackagedCharacters(characters);
}

// Keys are numbered once for the whole story, so that a field that goes on behind a cut keeps
// its key in the next block. The pieces are copied out front to back; the story itself is never
// moved, and a story short enough is packaged as it is.
void CStoryPackager::FinishBody(CStoryBuilder& story, TextBlockList& blocks, DocumentSectionRanges& sections,
                                std::span<FH_BOOKMARK> storyBookmarks) const {
    story.RenumberKeys(1);
    story.DissolveTablesLongerThan(HOST_MAX_BLOCK_CHARACTERS);  // none could be cut into a block
    story.CompactPools();
    const uint16_t blockSections = SectionsFor(story);
    CSectionFeed feed(sections);
    std::vector<size_t> marksBehind;  // story positions behind which a piece got a mark added
    CCutPlanner planner(story);
    PieceCursor cursor;
    size_t base = 0;
    while (true) {
        const size_t rest = story.TextLength() - base;
        const StoryPiece cut = rest > PIECE_TARGET_MAX ? planner.ChooseCut(base) : StoryPiece{base, rest, true};
        if (cut.final && base == 0) {
            Package(story, story, blockSections, blocks, feed.RangesFor(cut, true));
            break;
        }
        CStoryBuilder piece;
        story.CopyPieceTo(piece, cut, cursor);
        Package(piece, story, blockSections, blocks, feed.RangesFor(cut, cut.final));
        if (cut.final) break;
        if (cut.appendsMark) marksBehind.push_back(base + cut.length);
        base += cut.length;
    }
    feed.Finish();
    MoveBookmarksForMarks(storyBookmarks, marksBehind);
}

}  // namespace flt
