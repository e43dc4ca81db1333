/*
 * Turns one finished story piece into the bytes of a single host text block, in two passes.
 * PlanTextBlock checks the piece, settles the counts, the section bits and the block's own name
 * list, and sums the sizes of the variable parts; EndOffsetOf then derives the length from that
 * plan. WriteTextBlock allocates exactly that length and runs the serialisers in a fixed order
 * over one cursor. The BlockPlan is the shared state: the same section bits decide what is sized
 * and what is written, so the two passes must stay in step. A piece that breaks a rule ends in an
 * exception, not in a partial block.
 */
#include "hostdoc/story/text_block_writer.h"

#include <array>
#include <vector>

#include "core/error.h"
#include "core/values/narrow.h"
#include "hostdoc/format/block_layout.h"

namespace flt {

namespace {

[[noreturn]] void Fail() { err::ThrowError(err::ERR_GENERIC); }

constexpr size_t SECTION_COUNT_SIZE = sizeof(uint16_t);  // the count word of a counted section

// The sections of the import's default set and list data that a piece writes when asked.
constexpr uint16_t ASKED_SECTIONS =
    SECTION_CHAR_FORMAT_TAILS | SECTION_PARA_FORMAT_TAILS | SECTION_RUN_TAILS | SECTION_PARA_ENTRY_TAILS;

// Views the record's own memory, so the span is good only while the record lives. The format
// writers cut this view at a fixed size to send the front part and the tail of one record to
// different places in the block.
template <typename Record>
std::span<const uint8_t> BytesOf(const Record& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof(Record)};
}

// Block positions are 16-bit while story positions are size_t, hence the checked narrowing instead
// of a plain cast.
uint16_t Position16(size_t position) { return NarrowChecked<uint16_t>(position); }

// The index a block gives a name of a document pool; 0 for no name.
uint16_t BlockName(CStringPool& block, const CStringPool& document, uint32_t index) {
    // An index that leads to an empty text also becomes 0, so an empty name never takes a place in
    // the block's list. Other names are added on demand, which is why planning has to meet them
    // before the list is measured.
    const std::u16string_view name = document.At(index);
    return name.empty() ? uint16_t{0} : NarrowChecked<uint16_t>(block.FindOrAdd(name));
}

// Everything about a block that must be known before its bytes are allocated.
struct BlockPlan {
    size_t textUnits = 0;  // L: n characters and the terminator
    // The sections word in here is filled step by step during planning and steers both EndOffsetOf
    // and the writers.
    FH_COUNT_HEADER counts{};
    CStringPool names;                               // the block string list
    std::vector<std::array<uint16_t, 3>> listNames;  // per paragraph format: prefix, suffix, bullet font
    // One entry per bookmark of the piece, in the same order; WriteBookmarks pairs them by index.
    std::vector<uint16_t> bookmarkNames;
    // Borrowed pointers: the piece holds the objects and must outlive the plan.
    std::vector<const IInlineObject*> objects;  // those that write a record
    // Either empty, when no recorded object has a name, or exactly as long as objects.
    std::vector<uint16_t> objectNames;
    // The byte sums are 64-bit so that a total too large for the block shows up at the narrowing
    // in WriteTextBlock instead of wrapping here.
    uint64_t objectBytes = 0;
    uint64_t attributeBytes = 0;
    uint64_t tableBytes = 0;

    bool Has(HostBlockSection section) const noexcept { return (counts.sections & section) != 0; }
};

// ---- Checks

void CheckCoverage(const CStoryBuilder& piece) {
    // Paragraphs and runs must each tile the text without gap or overlap, but up to different
    // ends. For three characters and the terminator, TextLength() is 4: paragraphs 1-3 and 4-4
    // leave next at 5, while a run of length 3 from 1 leaves it at 4.
    const std::span<const StoryParagraph> paragraphs = piece.Paragraphs();
    const std::span<const StoryRun> runs = piece.Runs();
    if (paragraphs.empty() || runs.empty() || piece.ParaFormats().IsEmpty() || piece.CharFormats().IsEmpty()) Fail();
    size_t next = 1;
    for (const StoryParagraph& paragraph : paragraphs) {
        // A paragraph holds at least one character, so an end before the start is refused.
        if (paragraph.start != next || paragraph.end < paragraph.start) Fail();
        next = paragraph.end + 1;
    }
    if (next != piece.TextLength() + 1) Fail();  // the last entry holds the terminator
    next = 1;
    for (const StoryRun& run : runs) {
        // An empty run passes: it leaves next where it is, and the following run must then start
        // at the same position.
        if (run.start != next) Fail();
        next = run.End();
    }
    if (next != piece.TextLength()) Fail();  // runs hold every character but the terminator
}

void CheckPiece(const CStoryBuilder& piece) {
    const std::u16string_view text = piece.Text();
    // The emptiness test has to come before back(), which needs at least one character.
    if (!piece.IsTerminated() || text.empty() || text.back() != HOST_STORY_TERMINATOR) Fail();
    // The limit counts characters without the terminator. WriteTextBlock later casts this same
    // number to 16 bits without a check of its own and relies on this bound.
    if (text.size() - 1 > HOST_MAX_BLOCK_CHARACTERS) Fail();
    CheckCoverage(piece);
}

// ---- Planning

void PlanNames(BlockPlan& plan, const CStoryBuilder& piece, const TextBlockContext& context) {
    // Reads the section bits, so the caller must have set them already. The names are gathered in
    // pool order, one triple per format, because WriteParaFormatTails looks them up by the
    // format's index.
    if (plan.Has(SECTION_PARA_FORMAT_TAILS)) {
        for (const FH_PARA_FORMAT& format : piece.ParaFormats().Records()) {
            plan.listNames.push_back({BlockName(plan.names, context.names, format.prefixName),
                                      BlockName(plan.names, context.names, format.suffixName),
                                      BlockName(plan.names, context.names, format.bulletFontName)});
        }
    }
    // Bookmark names come from a different document pool than list texts and object names, yet
    // they end up in the same block list.
    for (const StoryBookmark& bookmark : piece.Bookmarks()) {
        plan.bookmarkNames.push_back(BlockName(plan.names, context.bookmarkNames, bookmark.name));
    }
}

void PlanObjects(BlockPlan& plan, const CStoryBuilder& piece, const TextBlockContext& context) {
    bool named = false;
    for (const std::shared_ptr<IInlineObject>& object : piece.AnchoredObjects()) {
        const size_t size = object->ShortRecordSize();
        // An object without a short record is left out altogether: it is not counted, and a name
        // it may have does not switch the name section on.
        if (size == 0) continue;
        plan.objects.push_back(object.get());
        plan.objectBytes += size;
        // One named object is enough to write names for the whole list, since the entries match
        // the records by order. With record sizes 40, 0, 40 and name indexes 0, 0, 5, two objects
        // are planned and objectNames becomes 0 followed by the block's index for name 5.
        named = named || object->NameIndex() != 0;
    }
    if (!named) return;
    plan.counts.sections |= SECTION_OBJECT_NAMES;
    for (const IInlineObject* object : plan.objects) {
        plan.objectNames.push_back(BlockName(plan.names, context.names, object->NameIndex()));
    }
}

void PlanTables(BlockPlan& plan, const CStoryBuilder& piece) {
    if (piece.Tables().empty()) return;
    // Both bits are set together, so the fixed parts and the tails of the cell formats are either
    // both written or both absent. Without tables the pool's formats are ignored and their count
    // stays 0.
    plan.counts.sections |= SECTION_CELL_FORMAT_TAILS | SECTION_TABLES;
    plan.counts.cellFormatCount = NarrowChecked<uint16_t>(piece.CellFormats().Count());
    for (const StoryTable& table : piece.Tables()) {
        // Comparing firstCell first keeps the subtraction from wrapping below zero. WriteTables
        // takes its subspans on the strength of this check.
        if (table.firstCell > piece.Cells().size() || table.OwnCellCount() > piece.Cells().size() - table.firstCell)
            Fail();
        // Only a table's own cells are counted, as a nested table has a record of its own. A table
        // of 2 rows with 3 cells each adds one header and 6 cells.
        plan.tableBytes += sizeof(FH_TABLE_HEADER) + table.OwnCellCount() * sizeof(FH_CELL);
    }
}

// The order matters: the checks come first, the asked section bits before PlanNames, and the
// string list decision after the last step that can add a name.
BlockPlan PlanTextBlock(const CStoryBuilder& piece, const TextBlockContext& context) {
    CheckPiece(piece);
    BlockPlan plan;
    plan.textUnits = piece.TextLength();
    FH_COUNT_HEADER& counts = plan.counts;
    counts.runCount = NarrowChecked<uint16_t>(piece.Runs().size());
    counts.charFormatCount = NarrowChecked<uint16_t>(piece.CharFormats().Count());
    counts.paraEntryCount = NarrowChecked<uint16_t>(piece.Paragraphs().size());
    counts.paraFormatCount = NarrowChecked<uint16_t>(piece.ParaFormats().Count());
    // The mask keeps a caller from asking for sections that depend on content; those bits are set
    // below from what the piece really holds. The character format tails are forced on because
    // they are sized and written unconditionally.
    counts.sections = static_cast<uint16_t>((context.sections & ASKED_SECTIONS) | SECTION_CHAR_FORMAT_TAILS);
    if (!context.sectionRanges.empty()) counts.sections |= SECTION_SECTION_RANGES;
    if (!piece.Bookmarks().empty()) counts.sections |= SECTION_BOOKMARKS;

    PlanNames(plan, piece, context);
    PlanObjects(plan, piece, context);
    counts.shortObjectCount = NarrowChecked<uint16_t>(plan.objects.size());
    PlanTables(plan, piece);
    // Paragraph and character attributes share one count, so it is their sum that must fit 16
    // bits.
    counts.attributeEntryCount =
        NarrowChecked<uint16_t>(uint64_t{piece.ParagraphAttributes().Count()} + piece.CharacterAttributes().Count());
    plan.attributeBytes = piece.ParagraphAttributes().ByteSize() + piece.CharacterAttributes().ByteSize();
    // PlanNames and PlanObjects both fill the list, so testing it any earlier could miss names.
    if (plan.names.Count() != 0) counts.sections |= SECTION_STRING_LIST;
    return plan;
}

// The end offset: the rest of the count header and everything written behind it.
uint64_t EndOffsetOf(const BlockPlan& plan, const TextBlockContext& context, const CStoryBuilder& piece) {
    // Each term mirrors one writer called from WriteTextBlock, under the same condition. A change
    // to what is written needs the same change here, or the block is allocated with the wrong
    // size.
    const FH_COUNT_HEADER& c = plan.counts;
    // Leaves out the end offset field itself, which WriteTextBlock adds separately.
    uint64_t size = COUNT_HEADER_REST;
    size += uint64_t{c.runCount} * sizeof(FH_RUN_FIXED) + uint64_t{c.charFormatCount} * CHAR_FORMAT_FIXED_SIZE;
    size +=
        uint64_t{c.paraEntryCount} * sizeof(FH_PARA_ENTRY_FIXED) + uint64_t{c.paraFormatCount} * PARA_FORMAT_FIXED_SIZE;
    size += plan.objectBytes;
    if (plan.Has(SECTION_TABLES)) size += uint64_t{c.cellFormatCount} * CELL_FORMAT_FIXED_SIZE;
    size += plan.attributeBytes;
    size += uint64_t{c.charFormatCount} * CHAR_FORMAT_TAIL_SIZE;
    if (plan.Has(SECTION_PARA_FORMAT_TAILS)) size += uint64_t{c.paraFormatCount} * PARA_FORMAT_TAIL_SIZE;
    if (plan.Has(SECTION_RUN_TAILS)) size += uint64_t{c.runCount} * sizeof(FH_RUN_TAIL);
    if (plan.Has(SECTION_PARA_ENTRY_TAILS)) size += uint64_t{c.paraEntryCount} * sizeof(FH_PARA_ENTRY_TAIL);
    if (plan.Has(SECTION_SECTION_RANGES))
        size += SECTION_COUNT_SIZE + context.sectionRanges.size() * sizeof(FH_SECTION_RANGE);
    if (plan.Has(SECTION_STRING_LIST)) size += SECTION_COUNT_SIZE + plan.names.ByteSize();
    if (plan.Has(SECTION_OBJECT_NAMES)) size += uint64_t{c.shortObjectCount} * sizeof(FH_OBJECT_ENTRY);
    if (plan.Has(SECTION_CELL_FORMAT_TAILS)) size += uint64_t{c.cellFormatCount} * CELL_FORMAT_TAIL_SIZE;
    if (plan.Has(SECTION_TABLES)) size += SECTION_COUNT_SIZE + plan.tableBytes;
    if (plan.Has(SECTION_BOOKMARKS)) size += SECTION_COUNT_SIZE + piece.Bookmarks().size() * sizeof(FH_BOOKMARK);
    return size;
}

// ---- The record serialisers: each writes every record of one kind at the cursor.

void WriteRunParts(CHostWriter& out, const CStoryBuilder& piece) {
    for (const StoryRun& run : piece.Runs()) {
        // Indexes are 1-based, so 0 means the run never got a format. The upper bound also makes
        // the plain cast below lossless, as the pool's count has already been narrowed to 16 bits
        // in planning.
        if (run.look.charFormat == 0 || run.look.charFormat > piece.CharFormats().Count()) Fail();
        FH_RUN_FIXED fixed{};
        fixed.charFormat = static_cast<uint16_t>(run.look.charFormat);
        fixed.start = Position16(run.start);
        fixed.length = Position16(run.length);
        fixed.baseline = run.look.baseline;
        fixed.color = run.look.color;
        fixed.key = run.look.key;
        fixed.keyState = run.look.keyState;
        fixed.keyKind = run.look.keyKind;
        fixed.background = run.look.background;
        out.Write(fixed);
    }
}

void WriteRunTails(CHostWriter& out, const CStoryBuilder& piece) {
    for (const StoryRun& run : piece.Runs()) out.Write(run.look.tail);
}

void WriteCharFormatParts(CHostWriter& out, const CStoryBuilder& piece) {
    for (const FH_CHAR_FORMAT& format : piece.CharFormats().Records()) {
        // The rest of the record follows much later in WriteCharFormatTails. Both loops go through
        // the pool in the same order, so the nth tail belongs to the nth fixed part.
        out.WriteBytes(BytesOf(format).first(CHAR_FORMAT_FIXED_SIZE));
    }
}

void WriteCharFormatTails(CHostWriter& out, const CStoryBuilder& piece) {
    for (const FH_CHAR_FORMAT& format : piece.CharFormats().Records()) {
        out.WriteBytes(BytesOf(format).subspan(CHAR_FORMAT_FIXED_SIZE));
    }
}

void WriteParaEntryParts(CHostWriter& out, const CStoryBuilder& piece) {
    for (const StoryParagraph& paragraph : piece.Paragraphs()) {
        // Same rule as for runs: a valid 1-based index, which the cast to 16 bits then keeps
        // intact.
        if (paragraph.format == 0 || paragraph.format > piece.ParaFormats().Count()) Fail();
        out.Write(FH_PARA_ENTRY_FIXED{static_cast<uint16_t>(paragraph.format), Position16(paragraph.start),
                                      Position16(paragraph.end)});
    }
}

void WriteParaEntryTails(CHostWriter& out, const CStoryBuilder& piece) {
    for (const StoryParagraph& paragraph : piece.Paragraphs()) out.Write(paragraph.tail);
}

void WriteParaFormatParts(CHostWriter& out, const CStoryBuilder& piece) {
    for (const FH_PARA_FORMAT& format : piece.ParaFormats().Records()) {
        out.WriteBytes(BytesOf(format).first(PARA_FORMAT_FIXED_SIZE));
    }
}

// The list data, its three names made block names.
void WriteParaFormatTails(CHostWriter& out, const CStoryBuilder& piece, const BlockPlan& plan) {
    const std::span<const FH_PARA_FORMAT> formats = piece.ParaFormats().Records();
    for (size_t i = 0; i < formats.size(); ++i) {
        // Works on a copy because the pool's record refers to the document's names, while the
        // block can only refer to its own string list.
        FH_PARA_FORMAT format = formats[i];
        format.prefixName = plan.listNames[i][0];
        format.suffixName = plan.listNames[i][1];
        format.bulletFontName = plan.listNames[i][2];
        out.WriteBytes(BytesOf(format).subspan(PARA_FORMAT_FIXED_SIZE));
    }
}

void WriteCellFormatParts(CHostWriter& out, const CStoryBuilder& piece) {
    for (const FH_CELL_FORMAT& format : piece.CellFormats().Records()) {
        out.WriteBytes(BytesOf(format).first(CELL_FORMAT_FIXED_SIZE));
    }
}

void WriteCellFormatTails(CHostWriter& out, const CStoryBuilder& piece) {
    for (const FH_CELL_FORMAT& format : piece.CellFormats().Records()) {
        out.WriteBytes(BytesOf(format).subspan(CELL_FORMAT_FIXED_SIZE));
    }
}

void WriteCell(CHostWriter& out, const StoryCell& cell, const CStoryBuilder& piece) {
    // Start and end are not compared with each other, because an empty cell legitimately ends one
    // before it starts, for example start 8 and end 7.
    if (cell.start > piece.TextLength() || cell.end > piece.TextLength()) Fail();
    if (cell.format == 0 || cell.format > piece.CellFormats().Count()) Fail();
    FH_CELL record{};
    record.start = Position16(cell.start);
    record.end = Position16(cell.end);
    record.left = cell.left;
    record.width = cell.width;
    record.cellFormat = static_cast<uint16_t>(cell.format);
    record.flags = cell.flags;
    record.reserved16 = cell.reserved;
    out.Write(record);
}

void WriteTables(CHostWriter& out, const CStoryBuilder& piece) {
    out.WriteU16(NarrowChecked<uint16_t>(piece.Tables().size()));
    for (const StoryTable& table : piece.Tables()) {
        FH_TABLE_HEADER header{};
        header.rows = NarrowChecked<uint16_t>(table.rows);
        header.cellsPerRow = NarrowChecked<uint16_t>(table.cellsPerRow);
        out.Write(header);
        const auto own = static_cast<size_t>(table.OwnCellCount());
        // The cells of nested tables lie behind these in the list and are written with their own
        // table's record.
        for (const StoryCell& cell : piece.Cells().subspan(table.firstCell, own)) WriteCell(out, cell, piece);
    }
}

void WriteAttributes(CHostWriter& out, const CAttributeBlob& blob) {
    // Called once for the paragraph and once for the character attributes; no count goes out here,
    // since the count header carries the sum for both.
    blob.ForEachEntry([&](const FH_ATTRIBUTE_ENTRY& header, std::span<const uint8_t> data) {
        out.Write(header);
        out.WriteBytes(data);
    });
}

// The records lie in the block itself; each object fills its own.
void WriteObjectRecords(CHostWriter& out, std::span<uint8_t> block, const BlockPlan& plan) {
    for (size_t i = 0; i < plan.objects.size(); ++i) {
        // The size is asked for a second time and has to equal the one added up in PlanObjects.
        const size_t size = plan.objects[i]->ShortRecordSize();
        const size_t at = out.Position();
        // Zeroing moves the cursor past the record and clears it, so bytes the object leaves alone
        // are 0 and the next record starts in the right place.
        out.WriteZeros(size);
        const uint16_t name = plan.objectNames.empty() ? uint16_t{0} : plan.objectNames[i];
        plan.objects[i]->WriteShortRecord(block.subspan(at, size), name);
    }
}

void WriteObjectNames(CHostWriter& out, const BlockPlan& plan) {
    // No count word comes first, unlike in the other lists: there is one entry per object record,
    // and shortObjectCount already gives their number.
    for (uint16_t name : plan.objectNames) {
        FH_OBJECT_ENTRY entry{};
        entry.name = name;
        out.Write(entry);
    }
}

void WriteSectionRanges(CHostWriter& out, std::span<const FH_SECTION_RANGE> ranges) {
    out.WriteU16(NarrowChecked<uint16_t>(ranges.size()));
    for (const FH_SECTION_RANGE& range : ranges) out.Write(range);
}

void WriteStringList(CHostWriter& out, const CStringPool& names) {
    out.WriteU16(NarrowChecked<uint16_t>(names.Count()));
    // Written from index 1 upwards, so that a text's place in the list is the index BlockName
    // handed out.
    for (uint32_t index = 1; index <= names.Count(); ++index) out.WriteTerminatedText(names.At(index));
}

void WriteBookmarks(CHostWriter& out, const CStoryBuilder& piece, const BlockPlan& plan) {
    const std::span<const StoryBookmark> bookmarks = piece.Bookmarks();
    out.WriteU16(NarrowChecked<uint16_t>(bookmarks.size()));
    for (size_t i = 0; i < bookmarks.size(); ++i) {
        FH_BOOKMARK entry{};
        // Bookmark positions are 32-bit in the record, unlike those of runs, paragraphs and cells.
        entry.first = NarrowChecked<uint32_t>(bookmarks[i].first);
        entry.last = NarrowChecked<uint32_t>(bookmarks[i].last);
        entry.kind = BOOKMARK_KIND_RANGE;
        entry.value10 = BOOKMARK_VALUE_10;
        entry.value14 = BOOKMARK_VALUE_14;
        entry.name = plan.bookmarkNames[i];
        out.Write(entry);
    }
}

void WriteText(CHostWriter& out, std::u16string_view text) {
    // The text includes the terminator, which matches the textUnits counted in the block size.
    out.WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size() * sizeof(char16_t)});
}

void WriteOptionalSections(CHostWriter& out, const CStoryBuilder& piece, const BlockPlan& plan,
                           const TextBlockContext& context) {
    // The sections carry no tag of their own: the bits in the count header tell which are present,
    // and this order tells them apart.
    WriteCharFormatTails(out, piece);
    if (plan.Has(SECTION_PARA_FORMAT_TAILS)) WriteParaFormatTails(out, piece, plan);
    if (plan.Has(SECTION_RUN_TAILS)) WriteRunTails(out, piece);
    if (plan.Has(SECTION_PARA_ENTRY_TAILS)) WriteParaEntryTails(out, piece);
    if (plan.Has(SECTION_SECTION_RANGES)) WriteSectionRanges(out, context.sectionRanges);
    if (plan.Has(SECTION_STRING_LIST)) WriteStringList(out, plan.names);
    if (plan.Has(SECTION_OBJECT_NAMES)) WriteObjectNames(out, plan);
    if (plan.Has(SECTION_CELL_FORMAT_TAILS)) WriteCellFormatTails(out, piece);
    if (plan.Has(SECTION_TABLES)) WriteTables(out, piece);
    if (plan.Has(SECTION_BOOKMARKS)) WriteBookmarks(out, piece, plan);
}

}  // namespace

CByteBuffer WriteTextBlock(const CStoryBuilder& piece, const TextBlockContext& context) {
    BlockPlan plan = PlanTextBlock(piece, context);
    // Must be set before the count header is written below. It can be computed only once planning
    // is complete, as each late name or section bit changes it.
    plan.counts.endOffset = NarrowChecked<uint32_t>(EndOffsetOf(plan, context, piece));
    // The header word, the text, the end offset field and what that offset spans. With 10
    // characters, textUnits is 11 and the size is 4 + 22 + 4 + endOffset.
    const uint64_t size =
        sizeof(uint32_t) + uint64_t{plan.textUnits} * sizeof(char16_t) + sizeof(uint32_t) + plan.counts.endOffset;

    CByteBuffer bytes;
    const uint32_t blockSize = NarrowChecked<uint32_t>(size);
    // The span points into the buffer, so bytes must not be resized again while out and block are
    // in use.
    const std::span<uint8_t> block(bytes.Resize(blockSize, RESIZE_DISCARD), blockSize);
    CHostWriter out(block);
    // The header word takes the character count without the terminator.
    out.WriteU32(TextBlockHeaderWord(static_cast<uint16_t>(plan.textUnits - 1)));
    WriteText(out, piece.Text());
    out.Write(plan.counts);
    WriteRunParts(out, piece);
    WriteCharFormatParts(out, piece);
    WriteParaEntryParts(out, piece);
    WriteParaFormatParts(out, piece);
    // Needs the block as well as the cursor, since the objects fill their records in place.
    WriteObjectRecords(out, block, plan);
    if (plan.Has(SECTION_TABLES)) WriteCellFormatParts(out, piece);
    WriteAttributes(out, piece.ParagraphAttributes());
    WriteAttributes(out, piece.CharacterAttributes());
    WriteOptionalSections(out, piece, plan, context);
    // Bytes left over mean that the plan and the writers disagree about some part, and such a
    // block must not leave this function.
    if (out.Remaining() != 0) Fail();
    return bytes;
}

}  // namespace flt
