/*
 * Turns stories into package parts: a separate part for each header or footer that has bytes, and
 * the body inside the main document part. Both paths put the same namespaces on the root element,
 * announce the part to the object writer if there is one, and leave the text to the shared story
 * writer. WriteHeadersFooters stores relationship numbers in the sections that WriteDocument later
 * reads, so it has to run first for them to be there.
 */
#include "export/story/story_parts.h"

#include <array>

#include "core/error.h"
#include "core/text/ascii.h"
#include "export/formatting/xml_values.h"
#include "export/story/section_marks.h"

namespace flt::exp {

using vocab::Attribute;
using vocab::ContentType;
using vocab::Element;
using vocab::Namespace;

namespace {

// Declared on every story part, so that any later writer may use them.
constexpr std::array<Namespace, 14> STORY_NAMESPACES = {
    Namespace::w,   Namespace::r,   Namespace::wp, Namespace::v,   Namespace::o,   Namespace::w10,  Namespace::wpc,
    Namespace::wpg, Namespace::wps, Namespace::mc, Namespace::w14, Namespace::w15, Namespace::qv19, Namespace::qv23,
};
// Each prefix here must also be declared on the same root element, so a namespace taken out of
// STORY_NAMESPACES has to leave this list too.
constexpr std::u16string_view IGNORABLE = u"w14 w15 qv19 qv23";
constexpr size_t PART_NUMBER_DIGITS = 4;
constexpr uint32_t ONE_BLOCK = 1;

bool IsHeader(StoryKind kind) {
    return kind == StoryKind::evenHeader || kind == StoryKind::defaultHeader || kind == StoryKind::firstHeader;
}

// The default kinds add nothing, which still keeps the names within a section apart:
// header0003.xml, header0003_even.xml and header0003_first.xml.
std::u16string_view KindSuffix(StoryKind kind) {
    switch (kind) {
    case StoryKind::evenHeader:
    case StoryKind::evenFooter: return u"_even";
    case StoryKind::firstHeader:
    case StoryKind::firstFooter: return u"_first";
    default: return u"";
    }
}

}  // namespace

std::u16string HeaderFooterPartName(size_t section, StoryKind kind) {
    std::u16string name = u"/word/";
    name += IsHeader(kind) ? u"header" : u"footer";
    AppendDecimal(name, section, PART_NUMBER_DIGITS);
    name += KindSuffix(kind);
    name += u".xml";
    return name;
}

void CStoryParts::WriteHeadersFooters(std::vector<SectionSetup>& sections) {
    for (size_t index = 0; index < sections.size(); ++index) {
        SectionSetup& section = sections[index];
        for (size_t k = 0; k < STORY_KIND_COUNT; ++k) {
            const std::span<const uint8_t> story = section.stories[k];
            if (story.empty()) continue;
            // One index serves the stories, the part numbers and the enum, so the order of
            // StoryKind must match both arrays.
            const auto kind = static_cast<StoryKind>(k);
            const CreatedPart part = m_package.CreatePart(HeaderFooterPartName(index + 1, kind),
                                                          IsHeader(kind) ? ContentType::header : ContentType::footer);
            if (part.xml == nullptr) err::ThrowError(err::ERR_GENERIC);
            section.partNumbers[k] = part.relationship;
            if (m_objects != nullptr) m_objects->StartStory(*part.part, StoryRow::headersFooters);
            part.xml->CreateDocumentElement(IsHeader(kind) ? Element::hdr : Element::ftr, Namespace::w,
                                            STORY_NAMESPACES, IGNORABLE);
            // Without section marks the story gets no w:sectPr, and its text width has to be
            // passed in.
            m_stories.WriteStory(*part.xml, story, 0, ONE_BLOCK, nullptr, section.TextWidth());
            part.xml->Close();
        }
    }
}

void CStoryParts::WriteDocument(std::span<const uint8_t> hostBytes, size_t firstBlock, uint16_t blocks,
                                std::span<const SectionSetup> sections, CSectionPropertiesWriter& sectionWriter,
                                std::optional<uint32_t> pageColor) {
    CXmlDocument& document = m_package.Document();
    if (m_objects != nullptr) m_objects->StartStory(m_package.DocumentPart(), StoryRow::body);
    document.CreateDocumentElement(Element::document, Namespace::w, STORY_NAMESPACES, IGNORABLE);
    // The schema wants w:background ahead of w:body.
    if (pageColor.has_value()) {
        CXmlNode* background = document.AddChild(Element::background);
        SetW(*background, Attribute::color, FormatColor(*pageColor));
        background->Close();
    }
    CXmlNode* body = document.AddChild(Element::body);
    CSectionMarks marks(sections, sectionWriter);
    // The body must still be open here, because the story ends by adding the last section's
    // w:sectPr to it. Zero blocks raise an error.
    m_stories.WriteStory(*body, hostBytes, firstBlock, blocks, &marks);
    body->Close();
    document.Close();
}

}  // namespace flt::exp
