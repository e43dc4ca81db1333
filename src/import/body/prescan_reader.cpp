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
        m_xml.PushHandler(MakeHandler<&CPrescanReader::OnBodyChild>(this),
                          MakeHandler<&CPrescanReader::OnStoryEnd>(this));
    }
}

void CPrescanReader::OnDocumentChild() {
    if (m_xml.WordElement() != Element::body || m_sawBody) return;
    m_sawBody = true;
    m_xml.PushHandler(MakeHandler<&CPrescanReader::OnBodyChild>(this), MakeHandler<&CPrescanReader::OnStoryEnd>(this));
}

void CPrescanReader::OnBodyChild() {
    switch (m_xml.WordElement()) {
    case Element::sectPr:
        if (m_type == StoryType::main) ReadSection();
        break;
    case Element::altChunk: break;
    default: OnBlockElement(); break;
    }
}

// The same containers are looked through as in the import pass, so that both passes count the
// same paragraphs. The story's last paragraph may lie in a cell: a story that ends with a table
// then gets its terminating mark after it, at the story's end.
void CPrescanReader::OnBlockElement() {
    switch (m_xml.WordElement()) {
    case Element::tbl: m_tables.OnTblStart(); break;
    case Element::p:
        m_lastParagraph = m_xml.ElementCount();
        m_xml.PushHandler(MakeHandler<&CPrescanReader::OnParagraphChild>(this));
        break;
    case Element::sdt:
    case Element::sdtContent:
    case Element::customXml:
    case Element::ins:
    case Element::moveTo: m_xml.PushTransparentHandler({}); break;
    default: break;
    }
}

void CPrescanReader::OnParagraphChild() {
    if (m_xml.WordElement() == Element::pPr)
        m_xml.PushHandler(MakeHandler<&CPrescanReader::OnParagraphPropertyChild>(this));
}

void CPrescanReader::OnParagraphPropertyChild() {
    if (m_xml.WordElement() == Element::sectPr && m_type == StoryType::main) ReadSection();
}

void CPrescanReader::ReadSection() { m_sectionReader.Open(m_sections.BeginSection(m_lastParagraph), {}); }

void CPrescanReader::OnStoryEnd() {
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
