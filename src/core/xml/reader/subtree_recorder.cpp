#include "core/xml/reader/subtree_recorder.h"

namespace flt::xml {
namespace {

using vocab::Namespace;

constexpr std::u16string_view DECLARATION_NAME = u"xmlns";

}  // namespace

void CSubtreeRecorder::Start(const CSplitName& root, size_t depth, bool contentControl,
                             std::span<const CNamespaceDeclaration* const> inScope, IRecordingConsumer& consumer) {
    m_text.clear();
    m_writer.emplace(m_text);
    m_rootName.assign(QualifiedName(root.prefix, root.local));
    m_writer->StartElement(m_rootName);
    for (const CNamespaceDeclaration* declaration : inScope) WriteDeclaration(*declaration, contentControl);
    m_startDepth = depth;
    m_contentControl = contentControl;
    m_consumer = &consumer;
}

void CSubtreeRecorder::StartElement(const CSplitName& name, std::span<const CNamespaceDeclaration> declarations,
                                    const char16_t* const* attributes) {
    m_writer->StartElement(QualifiedName(name.prefix, name.local));
    for (const CNamespaceDeclaration& declaration : declarations) WriteDeclaration(declaration, false);
    for (size_t i = 0; attributes[i] != nullptr; i += 2) {
        const CSplitName attribute = SplitName(attributes[i]);
        m_writer->Attribute(QualifiedName(attribute.prefix, attribute.local), attributes[i + 1]);
    }
}

void CSubtreeRecorder::Text(std::u16string_view text) { m_writer->Text(text); }

void CSubtreeRecorder::EndElement(const CSplitName& name) {
    m_writer->EndElement(QualifiedName(name.prefix, name.local));
}

void CSubtreeRecorder::Finish() {
    if (!IsActive()) return;
    m_writer->EndElement(m_rootName);
    m_writer->Flush();
    IRecordingConsumer& consumer = *m_consumer;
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
    const std::optional<Namespace> twin = transitional ? vocab::MapStrictNamespace(declaration.ns) : std::nullopt;
    const std::u16string_view uri = twin ? vocab::RowOf(*twin).name : std::u16string_view(declaration.uri);
    if (declaration.prefix.empty()) {
        m_writer->Attribute(DECLARATION_NAME, uri);
    } else {
        m_writer->Attribute(QualifiedName(DECLARATION_NAME, declaration.prefix), uri);
    }
}

std::u16string_view CSubtreeRecorder::QualifiedName(std::u16string_view prefix, std::u16string_view local) {
    if (prefix.empty()) return local;
    m_nameBuffer.assign(prefix);
    m_nameBuffer.push_back(u':');
    m_nameBuffer.append(local);
    return m_nameBuffer;
}

}  // namespace flt::xml
