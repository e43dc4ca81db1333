/*
 * Keeps a stack with one entry for each open direction element. Open pushes an entry, TakePending
 * hands out each waiting mark once, and Close pops, so Open and Close must be called in the
 * nesting order of the elements.
 */
#include "import/body/direction_marks.h"

namespace flt::imp {
namespace {

using vocab::Attribute;

// Marks of embedded and overridden text direction, and their common end.
constexpr char16_t LEFT_TO_RIGHT_EMBEDDING = 0x202A;
constexpr char16_t RIGHT_TO_LEFT_EMBEDDING = 0x202B;
constexpr char16_t POP_DIRECTIONAL_FORMATTING = 0x202C;
constexpr char16_t LEFT_TO_RIGHT_OVERRIDE = 0x202D;
constexpr char16_t RIGHT_TO_LEFT_OVERRIDE = 0x202E;

}  // namespace

void CDirectionMarks::Open(bool override) {
    vocab::Direction direction = vocab::Direction::ltr;
    // Without the attribute the direction is left to right; an unknown value leaves the entry
    // without a mark.
    if (m_xml.FindAttribute(Attribute::val)) direction = vocab::FindValue<vocab::Direction>(m_xml.AttributeValue());
    CMark mark;
    if (direction != vocab::Direction::unknown) {
        const bool rtl = direction == vocab::Direction::rtl;
        mark.opening = override ? (rtl ? RIGHT_TO_LEFT_OVERRIDE : LEFT_TO_RIGHT_OVERRIDE)
                                : (rtl ? RIGHT_TO_LEFT_EMBEDDING : LEFT_TO_RIGHT_EMBEDDING);
    }
    // Pushed even without a mark, because Close pops one entry per element.
    m_marks.push_back(mark);
}

// Each is taken before any is inserted, as inserting is showing text again.
std::u16string CDirectionMarks::TakePending() {
    std::u16string marks;
    for (CMark& mark : m_marks) {
        if (!mark.opening || mark.inserted) continue;
        mark.inserted = true;
        marks += *mark.opening;
    }
    return marks;
}

std::optional<char16_t> CDirectionMarks::Close() {
    // Read before the pop: an element whose mark was never taken gets no closing mark.
    const bool marked = !m_marks.empty() && m_marks.back().inserted;
    if (!m_marks.empty()) m_marks.pop_back();
    if (!marked) return std::nullopt;
    return POP_DIRECTIONAL_FORMATTING;
}

}  // namespace flt::imp
