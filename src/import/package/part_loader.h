// Finds the parts of the package, extracts them and parses them, one at a time, each under its
// phase.
//
// A part that is read twice (a story's two passes) is extracted once: the caller keeps the bytes
// that Extract gave and parses them again.
//
// The loader also tells the engine which branch of alternate content each phase reads: inside a
// run, a Choice of the Word drawing namespaces (shapes, groups, canvases) is the drawing itself,
// read in a story's import pass and passed over, Fallback and all, in every other pass.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/package/zip_package.h"
#include "core/xml/reader/handler.h"
#include "core/xml/reader/markup_compatibility.h"
#include "core/xml/reader/sax_engine.h"
#include "import/package/parse_phase.h"

namespace flt::imp {

using PartBytes = std::vector<uint8_t>;

class CPartLoader final : private xml::IAlternateContentPolicy {
public:
    CPartLoader(const ZipPackage& package, xml::CSaxEngine& xml);
    ~CPartLoader();
    CPartLoader(const CPartLoader&) = delete;
    CPartLoader& operator=(const CPartLoader&) = delete;

    ParsePhase Phase() const { return m_phase; }
    bool IsIdle() const { return m_phase == ParsePhase::idle; }
    // Raises code 9 when a part is being parsed: loaders are not re-entered.
    void CheckPhaseIdle() const;

    bool HasPart(std::u16string_view name) const;
    // The size the package declares for the part, unpacked; nothing when it has no such part.
    std::optional<uint32_t> DeclaredSize(std::u16string_view name) const;

    // The whole part, inflated and checked; nothing when the package has no part of that name.
    // A part that cannot be extracted raises code 4 (3 when memory runs out).
    std::optional<PartBytes> Extract(std::u16string_view name) const;

    // Parses `bytes` under `phase`, its root element going to `root`; the phase is idle again
    // when it returns, also after a failure. Raises what the parse raised, and code 9 when a part
    // is already being parsed.
    void Parse(std::span<const uint8_t> bytes, ParsePhase phase, xml::CHandler root);

    // Extract and Parse in one; false, with nothing parsed, when the package lacks the part.
    bool ParsePart(std::u16string_view name, ParsePhase phase, xml::CHandler root);

    // The handler for the children of a Choice requiring VML in a run of a story's import pass;
    // without one such a Choice is passed over and the Fallback read.
    void SetVmlChoiceHandler(xml::CHandler handler) { m_vmlChoice = handler; }

private:
    xml::CChoiceDecision DecideChoice(vocab::Namespace required, vocab::XmlNameKey ancestor) override;

    const ZipPackage& m_package;
    xml::CSaxEngine& m_xml;
    ParsePhase m_phase = ParsePhase::idle;
    xml::CHandler m_vmlChoice;
};

}  // namespace flt::imp
