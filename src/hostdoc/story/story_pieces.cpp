#include "hostdoc/story/story_pieces.h"

#include <algorithm>
#include <unordered_set>

#include "core/error.h"
#include "hostdoc/story/story_builder.h"

namespace flt {

namespace {

[[noreturn]] void Fail() { err::ThrowError(err::ERR_GENERIC); }

}  // namespace

// The piece's text is its characters, the cut line break turned into a mark or a mark added;
// an inner piece is then terminated like any story, and the final one keeps the story's own end.
void CStoryBuilder::CopyPieceTo(CStoryBuilder& piece, const StoryPiece& cut, PieceCursor& cursor) const {
    if (!piece.m_text.empty() || !piece.m_paragraphs.empty() || !piece.m_runs.empty()) Fail();
    const size_t last = cut.final ? m_text.size() : cut.base + cut.length;  // last story position taken
    if (last > m_text.size() || last <= cut.base || (cut.final && !m_terminated)) Fail();
    cursor.paraFormats.NextGeneration();
    cursor.charFormats.NextGeneration();
    cursor.cellFormats.NextGeneration();

    piece.m_text.assign(m_text, cut.base, last - cut.base);
    if (cut.breakBecomesMark) {
        if (piece.m_text.back() != HOST_LINE_BREAK) Fail();
        piece.m_text.back() = HOST_PARAGRAPH_MARK;
    }
    if (cut.appendsMark) piece.m_text.push_back(HOST_PARAGRAPH_MARK);

    CopyPieceParagraphs(piece, cut, last, cursor);
    if (cut.final) {
        piece.m_terminated = true;
    } else {
        piece.TerminateStory();
    }
    CopyPieceRuns(piece, cut, last, cursor);
    CopyPieceAttributes(piece);
    m_tableRecords.CopyPieceTo(piece.m_tableRecords, cut, last, cursor);
    m_anchors.CopyPieceTo(piece.m_anchors, cut, last, cursor);
}

// A paragraph that the cut divides ends the piece at its last character and stays under the
// cursor, so that its remainder begins the next piece.
void CStoryBuilder::CopyPieceParagraphs(CStoryBuilder& piece, const StoryPiece& cut, size_t last,
                                        PieceCursor& cursor) const {
    for (size_t i = cursor.paragraph; i < m_paragraphs.size(); ++i) {
        const StoryParagraph& paragraph = m_paragraphs[i];
        if (paragraph.start > last) break;
        const bool divided = paragraph.end > last;
        StoryParagraph copy = paragraph;
        copy.start = InPiece(std::max(paragraph.start, cut.base + 1), cut.base);
        copy.end = divided ? cut.BlockCharacters() : paragraph.end - cut.base;
        copy.format = MapFormat(cursor.paraFormats, paragraph.format, m_paraFormats, piece.m_paraFormats);
        piece.m_paragraphs.push_back(copy);
        if (divided) break;
        cursor.paragraph = i + 1;
    }
    piece.m_lastParagraphEnd = piece.m_paragraphs.empty() ? 0 : piece.m_paragraphs.back().end;
}

// Runs likewise; an empty run just behind the cut marks the start of the next piece. An added
// mark joins the piece's last run, or gets a run without key when that run is an empty keyed one.
void CStoryBuilder::CopyPieceRuns(CStoryBuilder& piece, const StoryPiece& cut, size_t last, PieceCursor& cursor) const {
    for (size_t i = cursor.run; i < m_runs.size(); ++i) {
        const StoryRun& run = m_runs[i];
        const size_t start = std::max(run.start, cut.base + 1);
        if (start > last) break;
        const size_t end = std::min(run.End(), last + 1);
        StoryRun copy{start - cut.base, end - start, run.look};
        copy.look.charFormat = MapFormat(cursor.charFormats, run.look.charFormat, m_charFormats, piece.m_charFormats);
        piece.m_runs.push_back(copy);
        if (run.End() > last + 1) break;
        cursor.run = i + 1;
    }
    piece.m_flushedLength = cut.BlockCharacters();
    if (!cut.appendsMark) return;
    if (piece.m_runs.empty()) Fail();
    StoryRun& lastRun = piece.m_runs.back();
    if (lastRun.length == 0 && lastRun.look.HasKey()) {
        StoryRun mark{lastRun.start, 1, lastRun.look};
        mark.look.ClearKey();
        piece.m_runs.push_back(mark);
    } else {
        ++lastRun.length;
    }
}

// The entries of the keys that the piece's runs carry, in the order the runs first carry them;
// a key that goes on behind the cut is in both pieces.
void CStoryBuilder::CopyPieceAttributes(CStoryBuilder& piece) const {
    std::unordered_set<uint16_t> seen;
    for (const StoryRun& run : piece.m_runs) {
        const uint16_t key = run.look.key;
        if (key == 0 || !seen.insert(key).second) continue;
        piece.m_paraAttributes.AppendFrom(m_paraAttributes, key);
        piece.m_charAttributes.AppendFrom(m_charAttributes, key);
    }
}

}  // namespace flt
