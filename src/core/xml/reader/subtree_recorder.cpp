/*
 * Writes a recorded element to one UTF-16 string while the engine goes on reporting its content.
 * Start opens the root, and later events are added through the same serializer. Finish closes the
 * root and hands the string over, while Abandon ends the recording without that call. The consumer
 * pointer doubles as the mark of a running recording.
 */
#include "core/xml/reader/subtree_recorder.h"

namespace flt::xml {
namespace {

using vocab::Namespace;

constexpr std::u16string_view DECLARATION_NAME = u"xmlns";

}  // namespace

void CSubtreeRecorder::Start(std::u16string_view root, size_t depth, bool contentControl,
                             std::span<const CNamespaceDeclaration* const> inScope, IRecordingConsumer& consumer) {
    m_text.clear();
    m_writer.emplace(m_text);
    m_rootName.assign(root);
    m_writer->StartElement(m_rootName);
    for (const CNamespaceDeclaration* declaration : inScope) WriteDeclaration(*declaration, contentControl);
    m_startDepth = depth;
    m_contentControl = contentControl;
    // Set last, so that a failure while the root is being written does not turn an idle recorder
    // active.
    m_consumer = &consumer;
}

void CSubtreeRecorder::StartElement(std::u16string_view name, std::span<const CNamespaceDeclaration> declarations,
                                    std::span<const CBoundAttribute> attributes) {
    m_writer->StartElement(name);
    for (const CNamespaceDeclaration& declaration : declarations) WriteDeclaration(declaration, false);
    for (const CBoundAttribute& attribute : attributes)
        m_writer->Attribute(attribute.name.name.qualified, attribute.value);
}

void CSubtreeRecorder::Text(std::u16string_view text) { m_writer->Text(text); }

void CSubtreeRecorder::EndElement(std::u16string_view name) { m_writer->EndElement(name); }

void CSubtreeRecorder::Finish() {
    if (!IsActive()) return;
    m_writer->EndElement(m_rootName);
    m_writer->Flush();
    IRecordingConsumer& consumer = *m_consumer;
    // Abandon leaves m_text alone, so the text is still there for the call below; the reference
    // was taken because the pointer is cleared.
    Abandon();
    consumer.TakeRecording(m_text);
}

void CSubtreeRecorder::Abandon() {
    m_writer.reset();
    m_consumer = nullptr;
    m_startDepth = 0;
    m_contentControl = false;
}

void CSubtreeRecorder::WriteDeclaration(const CNamespaceDeclaration& declaration, bool transitional) {
    // Start alone can ask for the twin; a namespace without one keeps the URI it was declared
    // with.
    const std::optional<Namespace> twin = transitional ? vocab::MapStrictNamespace(declaration.ns) : std::nullopt;
    const std::u16string_view uri = twin ? vocab::RowOf(*twin).name : std::u16string_view(declaration.uri);
    if (declaration.prefix.empty()) {
        m_writer->Attribute(DECLARATION_NAME, uri);
    } else {
        m_writer->Attribute(DECLARATION_NAME, declaration.prefix, uri);
    }
}

}  // namespace flt::xml
