// Records an element and its sub-tree as XML text while the engine goes on reading it.
//
// The host keeps some elements as XML rather than converting them: the properties of a content
// control, the content of a text box. The recorded root declares every namespace in force, so
// the text stands alone; its own attributes other than those declarations are not kept. For a
// content control the Strict namespaces are declared by their Transitional twins, as the host
// expects. The text carries no XML declaration: it is UTF-16 in memory, and its consumers parse
// it as a fragment of their own.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/xml/reader/namespace_binder.h"
#include "core/xml/reader/namespace_scope.h"
#include "core/xml/xml_serializer.h"

namespace flt::xml {

// Who receives a finished recording; the reader of the recorded element names it.
class IRecordingConsumer {
public:
    // The view is valid during the call only.
    virtual void TakeRecording(std::u16string_view xml) = 0;

protected:
    ~IRecordingConsumer() = default;
};

class CSubtreeRecorder {
public:
    bool IsActive() const { return m_consumer != nullptr; }
    bool RecordsContentControl() const { return m_contentControl; }
    size_t StartDepth() const { return m_startDepth; }

    // Names are qualified, as the document wrote them.
    void Start(std::u16string_view root, size_t depth, bool contentControl,
               std::span<const CNamespaceDeclaration* const> inScope, IRecordingConsumer& consumer);
    // A descendant of the root, with the declarations it makes itself and its other attributes.
    void StartElement(std::u16string_view name, std::span<const CNamespaceDeclaration> declarations,
                      std::span<const CBoundAttribute> attributes);
    void Text(std::u16string_view text);
    void EndElement(std::u16string_view name);

    // Closes the root and hands the text over. The recorder is idle afterwards, also when the
    // consumer throws.
    void Finish();
    // Drops a recording that cannot be finished.
    void Abandon();

private:
    void WriteDeclaration(const CNamespaceDeclaration& declaration, bool transitional);

    std::u16string m_text;
    std::optional<CXmlSerializerUtf16> m_writer;
    std::u16string m_rootName;  // to close the root when its recording ends early
    IRecordingConsumer* m_consumer = nullptr;
    size_t m_startDepth = 0;
    bool m_contentControl = false;
};

}  // namespace flt::xml
