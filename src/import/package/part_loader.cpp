#include "import/package/part_loader.h"

#include <algorithm>
#include <array>

#include "core/error.h"
#include "core/xml/reader/attribute_cursor.h"

namespace flt::imp {
namespace {

// Sets the phase for one parse and sets it back to idle however the parse ends.
class CPhaseScope {
public:
    CPhaseScope(ParsePhase& phase, ParsePhase during) : m_phase(phase) { m_phase = during; }
    ~CPhaseScope() { m_phase = ParsePhase::idle; }
    CPhaseScope(const CPhaseScope&) = delete;
    CPhaseScope& operator=(const CPhaseScope&) = delete;

private:
    ParsePhase& m_phase;
};

// The namespaces of the Word drawing elements that a story reads as its own drawings.
constexpr std::array DRAWING_CHOICES = {vocab::Namespace::wpg_2008, vocab::Namespace::wps_2008, vocab::Namespace::wpc,
                                        vocab::Namespace::wpg, vocab::Namespace::wps};

}  // namespace

CPartLoader::CPartLoader(const ZipPackage& package, xml::CSaxEngine& xml) : m_package(package), m_xml(xml) {
    m_xml.SetAlternateContentPolicy(this);
}

CPartLoader::~CPartLoader() { m_xml.SetAlternateContentPolicy(nullptr); }

// Only a run holds the Choices the import reads; outside a story's import pass they are taken
// and passed over, so that neither branch is read.
xml::CChoiceDecision CPartLoader::DecideChoice(vocab::Namespace required, vocab::XmlNameKey ancestor) {
    if (xml::WordElementOf(ancestor) != vocab::Element::r) return {};
    const bool importPass = m_phase == ParsePhase::storyImport;
    if (required == vocab::Namespace::v) {
        if (!importPass) return {xml::ChoiceUse::takeAndSkip, {}};
        if (!m_vmlChoice) return {};
        return {xml::ChoiceUse::readWithHandler, m_vmlChoice};
    }
    if (std::ranges::find(DRAWING_CHOICES, required) == DRAWING_CHOICES.end()) return {};
    return {importPass ? xml::ChoiceUse::readThrough : xml::ChoiceUse::takeAndSkip, {}};
}

void CPartLoader::CheckPhaseIdle() const {
    if (!IsIdle()) err::ThrowError(err::ERR_GENERIC);
}

bool CPartLoader::HasPart(std::u16string_view name) const {
    return !name.empty() && m_package.FindPart(name) != nullptr;
}

std::optional<uint32_t> CPartLoader::DeclaredSize(std::u16string_view name) const {
    const Part* part = name.empty() ? nullptr : m_package.FindPart(name);
    if (part == nullptr) return std::nullopt;
    return part->UncompressedSize();
}

std::optional<PartBytes> CPartLoader::Extract(std::u16string_view name) const {
    const Part* part = name.empty() ? nullptr : m_package.FindPart(name);
    if (part == nullptr) return std::nullopt;
    PartBytes bytes;
    const ZipResult result = part->GetData(bytes);
    if (result == ZIP_NO_MEMORY) err::ThrowError(err::ERR_OUT_OF_MEMORY);
    if (result != ZIP_OK) err::ThrowError(err::ERR_READ);
    return bytes;
}

void CPartLoader::Parse(std::span<const uint8_t> bytes, ParsePhase phase, xml::CHandler root) {
    CheckPhaseIdle();
    const CPhaseScope scope(m_phase, phase);
    m_xml.PushChildHandler(root);
    m_xml.ParseXml(bytes);
}

bool CPartLoader::ParsePart(std::u16string_view name, ParsePhase phase, xml::CHandler root) {
    CheckPhaseIdle();
    const std::optional<PartBytes> bytes = Extract(name);
    if (!bytes) return false;
    Parse(*bytes, phase, root);
    return true;
}

}  // namespace flt::imp
