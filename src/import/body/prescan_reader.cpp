#include "import/body/prescan_reader.h"

#include "core/error.h"

namespace flt::imp {
namespace {

using vocab::Element;
using xml::MakeHandler;

}  // namespace

void CPrescanReader::Begin(StoryType type, std::optional<StoryKind> headerFooterKind) {
    m_type = type;
    m_headerFooterKind = headerFooterKind;
    m_sawRoot = m_sawBody = false;
    m_lastParagraph = 0;
    m_breakSection.reset();
    m_tableScans.Clear();
    m_tables.Reset();
}

void CPrescanReader::OnRoot() {
    if (m_sawRoot) return;
    if (m_type == StoryType::textBox) {
        // The content was recorded from the package; another root is bad data.
        if (!IsTextBoxRoot(m_xml.CurrentElement(), m_xml.CurrentNamespace())) err::ThrowError(err::ERR_BAD_HOST_DATA);
    } else if (!IsStoryRoot(m_xml.WordElement(), m_headerFooterKind)) {
        if (m_type == StoryType::main) err::ThrowError(err::ERR_BAD_PARAMETER);
        return;
    }
    m_sawRoot = true;
    if (m_type == StoryType::main) {
        m_xml.PushHandler(MakeHandler<&CPrescanReader::OnDocumentChild>(this));
    } else {
        m_xml.PushHandler(MakeHandler<&CPrescanReader::OnPrescanBodyChild>(this),
                          MakeHandler<&CPrescanReader::OnPrescanStoryEnd>(this));
    }
}

void CPrescanReader::OnDocumentChild() {
    if (m_xml.WordElement() != Element::body || m_sawBody) return;
    m_sawBody = true;
    m_xml.PushHandler(MakeHandler<&CPrescanReader::OnPrescanBodyChild>(this),
                      MakeHandler<&CPrescanReader::OnPrescanStoryEnd>(this));
}

void CPrescanReader::OnPrescanBodyChild() {
    switch (m_xml.WordElement()) {
    case Element::sectPr:
        if (m_type == StoryType::main) ReadSection();
        break;
    case Element::altChunk: break;
    default: PrescanBlockElement(); break;
    }
}

// The same containers are looked through as in the import pass, so that both passes count the
// same paragraphs. The story's last paragraph may lie in a cell: a story that ends with a table
// then gets its terminating mark after it, at the story's end.
void CPrescanReader::PrescanBlockElement() {
    switch (m_xml.WordElement()) {
    case Element::tbl: m_tables.PrescanTableStart(); break;
    case Element::p:
        m_lastParagraph = m_xml.ElementCount();
        m_tables.OnParagraph(m_xml.ElementCount());
        m_xml.PushHandler(MakeHandler<&CPrescanReader::OnPrescanParagraphChild>(this),
                          MakeHandler<&CPrescanReader::OnPrescanParagraphEnd>(this));
        break;
    case Element::sdt:
    case Element::sdtContent:
    case Element::customXml:
    case Element::ins:
    case Element::moveTo: m_xml.PushTransparentHandler({}); break;
    default: break;
    }
}

// The runs of a paragraph that ends a section tell whether it has content of its own.
void CPrescanReader::OnPrescanParagraphChild() {
    switch (m_xml.WordElement()) {
    case Element::pPr: m_xml.PushHandler(MakeHandler<&CPrescanReader::OnPrescanPPrChild>(this)); break;
    case Element::r:
        if (m_breakSection) m_xml.PushHandler(MakeHandler<&CPrescanReader::OnPrescanBreakRunChild>(this));
        break;
    default: break;
    }
}

void CPrescanReader::OnPrescanParagraphEnd() { m_breakSection.reset(); }

void CPrescanReader::OnPrescanBreakRunChild() {
    switch (m_xml.WordElement()) {
    case Element::t:
        m_xml.SetTextSink(xml::MakeTextSink<&CPrescanReader::OnBreakText>(this));
        m_xml.PushEndHandler(MakeHandler<&CPrescanReader::ClearPrescanTextSink>(this));
        break;
    case Element::tab:
    case Element::cr:
    case Element::noBreakHyphen:
    case Element::softHyphen: MarkBreakParagraphContent(); break;
    default: break;
    }
}

void CPrescanReader::MarkBreakParagraphContent() {
    if (m_breakSection) m_sections.At(*m_breakSection).breakParagraphHasContent = true;
}

// A section ends only at a paragraph of the main story outside tables; a cell's w:sectPr is
// passed over.
void CPrescanReader::OnPrescanPPrChild() {
    if (m_xml.WordElement() != Element::sectPr || m_type != StoryType::main || m_tables.IsInTable()) return;
    ReadSection();
    m_breakSection = m_sections.Count() - 1;
}

void CPrescanReader::ReadSection() { m_sectionReader.Open(m_sections.BeginSection(m_lastParagraph), {}); }

void CPrescanReader::OnPrescanStoryEnd() {
    if (m_type != StoryType::main) return;
    m_lastParagraph = m_sections.EndPrescan(m_lastParagraph);
    TakePageValues();
}

// The document's page is that of its first section.
void CPrescanReader::TakePageValues() {
    const FI_SECTION& first = m_sections.At(0);
    m_document.SetPageSize(first.pageWidth, first.pageHeight);
    m_document.SetMargins(first.marginLeft, first.marginTop, first.marginRight, first.marginBottom);
}

}  // namespace flt::imp
