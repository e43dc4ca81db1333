/*
 * Assembles one text block of zero characters in a fixed array, field by field through a
 * CHostWriter, and hands out a view of it. Build takes the character and paragraph records from
 * two helpers and writes them in the order the block layout expects. The array is filled on the
 * first call and shared by later ones.
 */
#include "hostdoc/sections/empty_story.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "hostdoc/format/block_layout.h"
#include "hostdoc/format/host_records.h"
#include "hostdoc/reader/default_tab_stops.h"

namespace flt {
namespace {

constexpr int16_t EMPTY_STORY_HEIGHT = -10;
constexpr char16_t FACE_NAME[] = u"Arial";

// Header word, terminator, count header, one record of each fixed array, one format tail.
static_assert(EMPTY_STORY_BYTES == sizeof(uint32_t) + sizeof(char16_t) + sizeof(FH_COUNT_HEADER) +
                                       sizeof(FH_RUN_FIXED) + sizeof(FH_CHAR_FORMAT) + sizeof(FH_PARA_ENTRY_FIXED) +
                                       PARA_FORMAT_FIXED_SIZE);

FH_CHAR_FORMAT CharFormat() {
    FH_CHAR_FORMAT format{};
    format.height = EMPTY_STORY_HEIGHT;
    format.weight = FONT_WEIGHT_NORMAL;
    // Stops before the terminator; the value-initialised fields already hold zeros behind the five
    // letters. The cast loses nothing because the name is plain ASCII.
    for (size_t i = 0; FACE_NAME[i] != 0; ++i) {
        format.faceNameAnsi[i] = static_cast<char>(FACE_NAME[i]);
        format.faceName[i] = FACE_NAME[i];
    }
    return format;
}

FH_PARA_FORMAT ParaFormat() {
    FH_PARA_FORMAT format{};
    format.lineSpacing = LINE_SPACING_SINGLE;
    std::ranges::copy(CDefaultTabStops().LeftToRight(), format.tabs);
    return format;
}

std::array<uint8_t, EMPTY_STORY_BYTES> Build() {
    std::array<uint8_t, EMPTY_STORY_BYTES> bytes{};
    CHostWriter out(bytes);
    out.WriteU32(TextBlockHeaderWord(0));
    out.WriteU16(HOST_STORY_TERMINATOR);
    FH_COUNT_HEADER counts{};
    // Taken before the count header is written, with the position at 6: 246 - 6 - 4 = 236 bytes
    // lie behind the header's first four.
    counts.endOffset = static_cast<uint32_t>(EMPTY_STORY_BYTES - out.Position() - sizeof(uint32_t));
    counts.runCount = counts.charFormatCount = counts.paraEntryCount = counts.paraFormatCount = 1;
    counts.sections = SECTION_CHAR_FORMAT_TAILS;
    out.Write(counts);

    FH_RUN_FIXED run{};
    // References into the block count from 1, so 1 names the sole format and the first text
    // position.
    run.charFormat = 1;
    run.start = 1;
    run.color = HOST_COLOR_AUTOMATIC;
    run.background = HOST_COLOR_NO_BACKGROUND;
    out.Write(run);
    const FH_CHAR_FORMAT charFormat = CharFormat();
    const auto* charBytes = reinterpret_cast<const uint8_t*>(&charFormat);
    out.WriteBytes(std::span(charBytes, CHAR_FORMAT_FIXED_SIZE));
    out.Write(FH_PARA_ENTRY_FIXED{1, 1, 1});
    const FH_PARA_FORMAT paraFormat = ParaFormat();
    out.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(&paraFormat), PARA_FORMAT_FIXED_SIZE));
    // The character format is split: its tail goes behind the paragraph format, in the section
    // announced by SECTION_CHAR_FORMAT_TAILS.
    out.WriteBytes(std::span(charBytes + CHAR_FORMAT_FIXED_SIZE, CHAR_FORMAT_TAIL_SIZE));
    return bytes;
}

}  // namespace

std::span<const uint8_t> EmptyStoryBlock() {
    static const std::array<uint8_t, EMPTY_STORY_BYTES> block = Build();
    return block;
}

}  // namespace flt
