// The marks around text in another direction (w:dir, w:bdo) that the host understands: each
// open element's opening mark waits for the first text shown inside, so that text that is all
// hidden gets no marks, and its closing mark goes with the opening one, so that they stay paired.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/xml/reader/sax_engine.h"

namespace flt::imp {

class CDirectionMarks {
public:
    explicit CDirectionMarks(xml::CSaxEngine& xml) : m_xml(xml) {}

    // A story starts with no direction open.
    void Clear() { m_marks.clear(); }
    bool IsEmpty() const { return m_marks.empty(); }
    // Opens the direction of the current w:dir (embedded) or w:bdo (`override`) element.
    void Open(bool override);
    // The opening marks not in the text yet, outermost first; from now on they are.
    std::u16string TakePending();
    // Closes the innermost direction: its closing mark, if its opening one stands in the text.
    std::optional<char16_t> Close();

private:
    // An open w:dir or w:bdo: its opening mark, if it has one, and whether the mark stands in the
    // text yet.
    struct CMark {
        std::optional<char16_t> opening;
        bool inserted = false;
    };

    xml::CSaxEngine& m_xml;
    std::vector<CMark> m_marks;  // innermost last
};

}  // namespace flt::imp
