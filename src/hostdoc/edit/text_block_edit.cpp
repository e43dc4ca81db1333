/*
 * Adds an object character with its record, or a bare long-form record, to a packaged text block
 * without unpacking it. An object insertion lays the block out once and gathers its decisions in a
 * plan. Positions in runs, paragraphs, tables, section ranges and bookmarks are then raised in
 * place, which moves no byte and so leaves the layout's offsets valid. After that the counts are
 * written and the gaps are opened from the back of the block to the front. The shapes anchored in
 * the piece follow last.
 */
#include "hostdoc/edit/text_block_edit.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "core/values/narrow.h"
#include "hostdoc/edit/block_bytes.h"
#include "hostdoc/format/block_layout.h"
#include "hostdoc/objects/object_records.h"

namespace flt {
namespace {

constexpr size_t UNIT_SIZE = sizeof(char16_t);

[[noreturn]] void Fail() { err::ThrowError(err::ERR_GENERIC); }

// ---- Positions of records that lie before the insertion point

void ExtendRuns(CBlockBytes& block, const TextBlockLayout& layout, uint16_t position, bool& appendRun) {
    // The first run whose last character is at or behind the position takes the new one, and the
    // runs after it only move. With runs at 1 to 5 and 6 to 10, position 5 gives 1 to 6 and 7 to
    // 11; position 6 leaves the first alone and makes the second 6 to 11. Empty runs in front of
    // the growing one stay as they are.
    const HostArea& runs = layout.runs;
    std::optional<size_t> grown;
    for (size_t i = 0; i < runs.count; ++i) {
        auto run = block.Load<FH_RUN_FIXED>(runs.records + i * sizeof(FH_RUN_FIXED));
        if (grown) {
            ++run.start;
        } else if (run.length != 0 && uint32_t{run.start} + run.length - 1 >= position) {
            ++run.length;
            grown = i;
        } else {
            continue;
        }
        block.Store(runs.records + i * sizeof(FH_RUN_FIXED), run);
    }
    appendRun = false;
    if (grown) return;
    // No run reaches the position, so the last one decides: an empty last run takes the character,
    // otherwise a new run is needed. This relies on a list with at least one run.
    const size_t last = runs.records + (runs.count - size_t{1}) * sizeof(FH_RUN_FIXED);
    auto run = block.Load<FH_RUN_FIXED>(last);
    if (run.length == 0) {
        run.length = 1;
        block.Store(last, run);
    } else {
        appendRun = true;
    }
}

// Records of ranges in text order take one more character at `position`: the first that ends at
// or after it grows at its end, and each after it moves on by one. False when none ends there.
template <typename Range>
bool ExtendRangesAt(CBlockBytes& block, const HostArea& ranges, uint16_t position) {
    bool found = false;
    for (size_t i = 0; i < ranges.count; ++i) {
        const size_t at = ranges.records + i * sizeof(Range);
        auto range = block.Load<Range>(at);
        if (found) {
            ++range.start;
            ++range.end;
        } else if (range.end >= position) {
            ++range.end;
            found = true;
        } else {
            continue;
        }
        block.Store(at, range);
    }
    return found;
}

// A character past every paragraph's end belongs to the last paragraph.
void ExtendParagraphs(CBlockBytes& block, const HostArea& entries, uint16_t position) {
    if (ExtendRangesAt<FH_PARA_ENTRY_FIXED>(block, entries, position)) return;
    const size_t last = entries.records + (entries.count - size_t{1}) * sizeof(FH_PARA_ENTRY_FIXED);
    auto entry = block.Load<FH_PARA_ENTRY_FIXED>(last);
    ++entry.end;
    block.Store(last, entry);
}

void ShiftTableArea(CBlockBytes& block, const HostArea& area, uint16_t position) {
    if (area.count == 0) return;
    ShiftPositionsForInsert(block.Span(area.records, area.RecordBytes()), area.count, position);
}

void ExtendBookmarks(CBlockBytes& block, const HostArea& bookmarks, uint16_t position) {
    // Each bookmark is judged alone, so they may overlap or lie in any order. At position 5 a
    // bookmark from 3 to 7 becomes 3 to 8, one from 5 to 7 becomes 6 to 8, and one from 1 to 4
    // stays.
    for (size_t i = 0; i < bookmarks.count; ++i) {
        const size_t at = bookmarks.records + i * sizeof(FH_BOOKMARK);
        auto bookmark = block.Load<FH_BOOKMARK>(at);
        if (bookmark.last < position) continue;
        ++bookmark.last;
        if (bookmark.first >= position) ++bookmark.first;
        block.Store(at, bookmark);
    }
}

// ---- The insertion itself

struct ObjectInsertPlan {
    uint16_t position = 0;
    uint32_t recordSize = 0;
    uint16_t blockName = 0;
    uint16_t transparency = 0;
    bool appendRun = false;
    bool writeName = false;    // an entry is written for the new record
    bool createNames = false;  // SECTION_OBJECT_NAMES is created with it
    size_t recordIndex = 0;    // among the short-form records
    // Measured before a gap is opened; OpenGaps adds what is inserted in front of the record.
    size_t recordOffset = 0;
};

// Short-form records lie in the order of their object characters, so this count is the index of
// the new record. With object characters at 2 and 6, position 6 counts one, and the new record
// goes between the two.
size_t ObjectCharactersBefore(const CBlockBytes& block, const TextBlockLayout& layout, uint16_t position) {
    size_t count = 0;
    for (size_t p = 1; p < position; ++p) {
        if (block.Load<char16_t>(layout.text + (p - 1) * UNIT_SIZE) == HOST_OBJECT_CHARACTER) ++count;
    }
    return count;
}

size_t ShortRecordOffset(const CBlockBytes& block, const TextBlockLayout& layout, size_t index) {
    CHostReader reader(block.Bytes().first(layout.end), err::ERR_BAD_HOST_DATA);
    reader.Seek(layout.shortObjects.start);
    SkipObjectRecords(reader, static_cast<uint32_t>(index), SHORT_OBJECT_FORM);
    return reader.Position();
}

// The sum of the gaps that OpenGaps will open, so both must follow the same conditions. A 100-byte
// record with no appended run and no name entry gives 102.
uint64_t GrowthOf(const ObjectInsertPlan& plan, const TextBlockLayout& layout) {
    uint64_t growth = UNIT_SIZE + uint64_t{plan.recordSize};
    if (plan.appendRun) {
        growth += sizeof(FH_RUN_FIXED);
        if (layout.Has(SECTION_RUN_TAILS)) growth += sizeof(FH_RUN_TAIL);
    }
    if (plan.createNames) {
        growth += (uint64_t{layout.counts.shortObjectCount} + 1) * sizeof(FH_OBJECT_ENTRY);
    } else if (plan.writeName) {
        growth += sizeof(FH_OBJECT_ENTRY);
    }
    return growth;
}

// The header word and count header, which lie before every gap, first.
void UpdateCounts(CBlockBytes& block, const TextBlockLayout& layout, const ObjectInsertPlan& plan) {
    block.Store(layout.start, TextBlockHeaderWord(static_cast<uint16_t>(layout.characters + 1)));
    FH_COUNT_HEADER counts = layout.counts;
    // The end offset leaves out the text, so the two bytes of the new character are taken off
    // again: a growth of 102 raises it by 100.
    const uint64_t endOffset = counts.endOffset + GrowthOf(plan, layout) - UNIT_SIZE;
    if (endOffset > UINT32_MAX) throw std::bad_alloc();
    counts.endOffset = static_cast<uint32_t>(endOffset);
    if (plan.appendRun) counts.runCount = NarrowChecked<uint16_t>(counts.runCount + 1);
    counts.shortObjectCount = NarrowChecked<uint16_t>(counts.shortObjectCount + 1);
    if (plan.createNames) counts.sections |= SECTION_OBJECT_NAMES;
    block.Store(layout.countHeader, counts);
}

void OpenNameEntry(CBlockBytes& block, const TextBlockLayout& layout, const ObjectInsertPlan& plan) {
    // Entries belong to records by index. In a new section the zero bytes of the gap leave the
    // older records without name and transparency; in an existing one the later entries move up by
    // one.
    const HostArea& names = layout.Section(SECTION_OBJECT_NAMES);
    if (plan.createNames)
        block.OpenGap(names.start, (size_t{layout.counts.shortObjectCount} + 1) * sizeof(FH_OBJECT_ENTRY));
    else if (plan.writeName)
        block.OpenGap(names.records + plan.recordIndex * sizeof(FH_OBJECT_ENTRY), sizeof(FH_OBJECT_ENTRY));
    else
        return;
    FH_OBJECT_ENTRY entry{};
    entry.name = plan.blockName;
    entry.transparency = plan.transparency;
    block.Store(names.records + plan.recordIndex * sizeof(FH_OBJECT_ENTRY), entry);
}

// The appended run copies the last run, tail included, without its key.
void AppendRunTail(CBlockBytes& block, const TextBlockLayout& layout) {
    if (!layout.Has(SECTION_RUN_TAILS)) return;
    const HostArea& tails = layout.Section(SECTION_RUN_TAILS);
    const auto tail = block.Load<FH_RUN_TAIL>(tails.end - sizeof(FH_RUN_TAIL));
    block.OpenGap(tails.end, sizeof(FH_RUN_TAIL));
    block.Store(tails.end, tail);
}

void AppendRunFixed(CBlockBytes& block, const TextBlockLayout& layout, uint16_t position) {
    auto run = block.Load<FH_RUN_FIXED>(layout.runs.end - sizeof(FH_RUN_FIXED));
    run.start = position;
    run.length = 1;
    run.key = 0;
    run.keyState = 0;
    run.keyKind = 0;
    block.OpenGap(layout.runs.end, sizeof(FH_RUN_FIXED));
    block.Store(layout.runs.end, run);
}

void OpenRecord(CBlockBytes& block, const ObjectInsertPlan& plan) {
    block.OpenGap(plan.recordOffset, plan.recordSize);
    FH_SHORT_OBJECT_HEADER header{};
    header.payloadLength = plan.recordSize - SHORT_OBJECT_HEADER_SIZE;
    block.Store(plan.recordOffset, header);
}

void InsertCharacter(CBlockBytes& block, const TextBlockLayout& layout, uint16_t position) {
    const size_t at = layout.text + (size_t{position} - 1) * UNIT_SIZE;
    block.OpenGap(at, UNIT_SIZE);
    block.Store(at, HOST_OBJECT_CHARACTER);
}

// Every gap lies behind the next one's offset, so the layout's offsets hold while the gaps are
// opened back to front.
size_t OpenGaps(CBlockBytes& block, const TextBlockLayout& layout, const ObjectInsertPlan& plan) {
    // The order is that of the block read backwards: name entries, run tails, short-form records,
    // runs, text. A gap opened further in front would make the offsets still to be used point too
    // low.
    OpenNameEntry(block, layout, plan);
    if (plan.appendRun) AppendRunTail(block, layout);
    OpenRecord(block, plan);
    if (plan.appendRun) AppendRunFixed(block, layout, plan.position);
    // The character and the appended run go in front of the record, so its final place is higher
    // by their sizes.
    size_t record = plan.recordOffset + UNIT_SIZE;
    if (plan.appendRun) record += sizeof(FH_RUN_FIXED);
    InsertCharacter(block, layout, plan.position);
    return record;
}

void MoveAnchoredShapes(CFTXTB& piece, uint16_t position) {
    // Shapes count from the start of the story, not of the piece: a piece starting at 100 puts
    // position 5 at 105. A shape at 106 moves to 107, one at 104 stays, and one at 105 is asked
    // whether it moves.
    const size_t storyPosition = piece.Start() + position;
    for (const auto& shape : piece.Shapes()) {
        if (!shape || shape->IsDropped()) continue;
        const size_t at = shape->StoryPosition();
        if (at > storyPosition || (at == storyPosition && shape->FollowsInsertionAtItsPosition())) {
            shape->SetStoryPosition(at + 1);
        }
    }
}

}  // namespace

std::span<uint8_t> InsertObjectIntoTextBlock(CFTXTB& piece, uint32_t recordSize, uint32_t position, uint16_t blockName,
                                             uint32_t opacity) {
    if (recordSize < SHORT_OBJECT_HEADER_SIZE) Fail();
    CBlockBytes block(piece.Bytes());
    const TextBlockLayout layout = block.LayOut();
    if (layout.characterWidth != HOST_WIDE_CHARACTER) Fail();
    if (uint32_t{layout.characters} + 1 > HOST_MAX_BLOCK_CHARACTERS) Fail();

    ObjectInsertPlan plan;
    // In a block of 10 characters position 0 becomes 1 and position 50 becomes 11.
    plan.position = static_cast<uint16_t>(std::clamp<uint32_t>(position, 1, uint32_t{layout.characters} + 1));
    plan.recordSize = recordSize;
    plan.blockName = blockName;
    plan.transparency = TransparencyOf(opacity);
    // Where the text has more object characters than the block has short-form records, the new
    // record goes behind the last.
    plan.recordIndex =
        std::min<size_t>(ObjectCharactersBefore(block, layout, plan.position), layout.counts.shortObjectCount);
    plan.recordOffset = ShortRecordOffset(block, layout, plan.recordIndex);
    const bool hasNames = layout.Has(SECTION_OBJECT_NAMES);
    // An existing section needs an entry even for a record without a name, or the entries behind
    // would belong to the wrong records.
    plan.writeName = hasNames || blockName != 0 || plan.transparency != 0;
    plan.createNames = plan.writeName && !hasNames;

    // Runs come before the growth is worked out, because this call decides whether a run is
    // appended.
    ExtendRuns(block, layout, plan.position, plan.appendRun);
    ExtendParagraphs(block, layout.paraEntries, plan.position);
    ShiftTableArea(block, layout.inlineTables, plan.position);
    ShiftTableArea(block, layout.Section(SECTION_EXTRA_TABLES), plan.position);
    ShiftTableArea(block, layout.Section(SECTION_TABLES), plan.position);
    ExtendRangesAt<FH_SECTION_RANGE>(block, layout.Section(SECTION_SECTION_RANGES), plan.position);
    ExtendBookmarks(block, layout.Section(SECTION_BOOKMARKS), plan.position);
    block.Reserve(GrowthOf(plan, layout));
    UpdateCounts(block, layout, plan);
    const size_t record = OpenGaps(block, layout, plan);
    piece.AddCharacter();
    MoveAnchoredShapes(piece, plan.position);
    // Taken after the last gap, as each gap may move the storage.
    return block.Span(record, recordSize);
}

std::span<uint8_t> InsertTextBlockRecordSpace(CByteBuffer& buffer, uint32_t recordSize) {
    if (recordSize <= LONG_OBJECT_HEADER_SIZE) return {};
    CBlockBytes block(buffer);
    const TextBlockLayout layout = block.LayOut();
    const HostArea& objects = layout.Section(SECTION_LONG_OBJECTS);
    FH_COUNT_HEADER counts = layout.counts;
    const bool exists = layout.Has(SECTION_LONG_OBJECTS);
    if (exists && objects.count >= HOST_MAX_LONG_OBJECTS) Fail();
    // A new section starts with a 16-bit count, so its first record costs two bytes more: 40 bytes
    // need 42.
    const uint64_t growth = uint64_t{recordSize} + (exists ? 0 : sizeof(uint16_t));
    if (counts.endOffset + growth > UINT32_MAX) throw std::bad_alloc();
    block.Reserve(growth);
    counts.endOffset = static_cast<uint32_t>(counts.endOffset + growth);
    counts.sections |= SECTION_LONG_OBJECTS;
    block.Store(layout.countHeader, counts);
    if (exists) {
        block.Store(objects.start, static_cast<uint16_t>(objects.count + 1));
        block.OpenGap(objects.end, recordSize);
        return block.Span(objects.end, recordSize);
    }
    block.OpenGap(objects.start, static_cast<size_t>(growth));
    block.Store(objects.start, uint16_t{1});
    return block.Span(objects.start + sizeof(uint16_t), recordSize);
}

void ShiftPositionsForInsert(std::span<uint8_t> tables, uint32_t count, uint16_t position) {
    CBlockBytes block(tables);
    size_t at = 0;
    for (uint32_t t = 0; t < count; ++t) {
        const auto header = block.Load<FH_TABLE_HEADER>(at);
        const size_t first = at + sizeof(FH_TABLE_HEADER);
        const size_t cells = size_t{header.rows} * header.cellsPerRow;
        // Set before the early exits below, so that tables left unchanged are still stepped over.
        at = first + cells * sizeof(FH_CELL);
        if (cells == 0) continue;
        const auto firstCell = block.Load<FH_CELL>(first);
        const auto lastCell = block.Load<FH_CELL>(at - sizeof(FH_CELL));
        if (position > lastCell.end) continue;
        // A position in front of the first cell moves the whole table; otherwise the first cell
        // that ends at or behind it grows and the later ones move. Cells 5 to 7, 8 to 10 and 11 to
        // 12 become 5 to 7, 8 to 11 and 12 to 13 for position 9, and 6 to 8, 9 to 11 and 12 to 13
        // for position 4.
        bool found = position < firstCell.start;
        for (size_t c = 0; c < cells; ++c) {
            auto cell = block.Load<FH_CELL>(first + c * sizeof(FH_CELL));
            if (found) {
                ++cell.start;
                ++cell.end;
            } else if (cell.end >= position) {
                ++cell.end;
                found = true;
            } else {
                continue;
            }
            block.Store(first + c * sizeof(FH_CELL), cell);
        }
    }
}

}  // namespace flt
