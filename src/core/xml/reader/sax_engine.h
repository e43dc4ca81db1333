// The import's XML reading engine.
//
// One engine serves a whole import and reads its parts one after the other. For each element it
// resolves the name into the vocabulary and calls the one handler that the enclosing element
// installed; that handler reads the element through the engine and decides how its children
// are handled: by a new handler, by the same one (transparent), or not at all (only an end
// callback runs). Character data goes to whatever text sink is set. Markup-compatibility
// elements are handled by the engine itself, and a handler may ask for its element to be
// recorded as XML text.
//
// No exception leaves a reader callback: the first failure's code is kept, the parse stops,
// and Parse raises that code when the reader has returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/vocabulary.h"
#include "core/xml/reader/attribute_cursor.h"
#include "core/xml/reader/handler.h"
#include "core/xml/reader/markup_compatibility.h"
#include "core/xml/reader/name_cache.h"
#include "core/xml/reader/namespace_binder.h"
#include "core/xml/reader/namespace_scope.h"
#include "core/xml/reader/subtree_recorder.h"
#include "core/xml/reader/surrogate_joiner.h"

struct XML_ParserStruct;

namespace flt::xml {

// The object that an element's reader made for it (a table, a shape), seen by its descendants.
// Typed: asking for another type than the one stored gives null.
class CScopeObject {
public:
    template <class T>
    static CScopeObject Of(T* object) {
        return CScopeObject(object, &TYPE_TAG<T>);
    }
    template <class T>
    T* As() const {
        return m_type == &TYPE_TAG<T> ? static_cast<T*>(m_object) : nullptr;
    }

    CScopeObject() = default;

private:
    template <class T>
    static constexpr char TYPE_TAG = 0;

    CScopeObject(void* object, const void* type) : m_object(object), m_type(type) {}

    void* m_object = nullptr;
    const void* m_type = nullptr;
};

// A QName value such as dcterms:W3CDTF, its prefix resolved in the declarations in force.
struct CPrefixedValue {
    vocab::Namespace ns = vocab::Namespace::unknown;  // unknown: no prefix, or not declared
    std::u16string_view local;                        // the part after the colon
};

// The WordprocessingML element of a key in either vocabulary, else Element::unknown.
vocab::Element WordElementOf(vocab::XmlNameKey key);

class CSaxEngine {
public:
    CSaxEngine();
    ~CSaxEngine();
    CSaxEngine(const CSaxEngine&) = delete;
    CSaxEngine& operator=(const CSaxEngine&) = delete;

    // Reads one part. The part's loader first pushes the root element's handler (at depth 0,
    // with PushChildHandler). Raises the code a handler failed with; 2 for XML that is not
    // well-formed or has a document type declaration; 3 when memory runs out; 9 when the
    // reader fails otherwise, or when called from inside a parse.
    void ParseXml(std::span<const uint8_t> bytes);

    // Asked for each mc:Choice; without a policy no Choice is taken and Fallbacks are read.
    void SetAlternateContentPolicy(IAlternateContentPolicy* policy) { m_markup.SetPolicy(policy); }

    // --- The current element (the one being dispatched, or ending for an end callback).
    vocab::XmlNameKey CurrentKey() const { return vocab::MakeNameKey(Current().ns, Current().element); }
    vocab::Element CurrentElement() const { return Current().element; }
    vocab::Namespace CurrentNamespace() const { return Current().ns; }
    // The element's namespace URI, also one outside the vocabulary; valid in its handler only.
    std::u16string_view CurrentNamespaceUri() const { return m_currentUri; }
    // The element's local name as written, also one outside the vocabulary; valid in its
    // handler only.
    std::u16string_view CurrentLocalName() const { return m_currentLocal; }
    vocab::Element WordElement() const { return WordElementOf(CurrentKey()); }
    size_t Depth() const { return m_depth; }

    // --- Its attributes (valid in its handler only).
    CAttributeCursor& Attributes() { return m_attributes; }
    bool NextAttribute() { return m_attributes.NextAttribute(); }
    bool FindAttribute(vocab::Attribute name) { return m_attributes.FindAttribute(name); }
    bool FindWordAttribute(vocab::Attribute name) { return m_attributes.FindWordAttribute(name); }
    vocab::XmlNameKey AttributeKey() const { return m_attributes.AttributeKey(); }
    vocab::Attribute WordAttribute() const { return m_attributes.WordAttribute(); }
    std::u16string_view AttributeValue() const { return m_attributes.AttributeValue(); }
    template <vocab::ValueEnum E>
    E EnumVal() {
        return m_attributes.EnumVal<E>();
    }
    template <vocab::ValueEnum E>
    E EnumWordVal() {
        return m_attributes.EnumWordVal<E>();
    }
    std::optional<int32_t> ReadValInt(int32_t fallback) { return m_attributes.ReadValInt(fallback); }
    bool ReadValOnOff() { return m_attributes.ReadValOnOff(); }
    std::optional<vocab::Colorref> ReadValColor() { return m_attributes.ReadValColor(); }

    // --- Namespaces declared in force at the current element (its own included).
    vocab::Namespace FindPrefixNamespace(std::u16string_view prefix) const;
    // Resolves the prefix of the current attribute value.
    CPrefixedValue ResolveValuePrefix() const;

    // --- How the current element's children are handled. An element whose handler pushes
    // nothing is skipped with its whole sub-tree. Pushing twice for one element keeps the
    // handler saved by the first push and takes the second's end callback.

    // Children go to `handler`; at the element's end `endCallback` runs (when given) and the
    // handler current before is restored.
    void PushHandler(CHandler handler, CHandler endCallback = {});
    void PushChildHandler(CHandler handler) { PushHandler(handler); }
    // Children are skipped, their text still reaches the text sink; `endCallback` runs at the
    // element's end. MakeHandler also takes a plain function of the object.
    void PushEndHandler(CHandler endCallback);
    // Children go to the current handler, as if they were children of the parent.
    void PushTransparentHandler(CHandler endCallback);
    // Restores the handler saved for the current element now, rather than at its end.
    void RestoreHandler();
    // The element of the parent, or with parentOnly false of the nearest ancestor outside the
    // markup-compatibility namespace; Element::unknown above the root.
    vocab::Element GetAncestorElement(bool parentOnly) const;
    vocab::XmlNameKey GetAncestorKey(bool parentOnly) const;

    // --- Character data.
    // Every character event of the part outside a recording goes to the sink while it is set,
    // whether the element is skipped or not. An empty sink clears it.
    void SetTextSink(CTextSink sink) { m_textSink = sink; }
    CTextSink TextSink() const { return m_textSink; }
    // Clears `target`, appends all text of the current element to it and skips its children;
    // at the element's end the sink in force before is back and `endCallback` runs.
    void CollectTextInto(std::u16string& target, CHandler endCallback);

    // --- The object made for the current element, seen by its descendants.
    template <class T>
    void SetScopeObject(T* object) {
        SetScope(CScopeObject::Of(object));
    }
    template <class T>
    T* ScopeObject() const {
        return m_scope.As<T>();
    }

    // --- Elements started in this part, the current one included, and a mark for one of them.
    uint32_t ElementCount() const { return m_elementCount; }
    void RememberElementCount() { m_rememberedCount = m_elementCount; }
    std::optional<uint32_t> RememberedElementCount() const { return m_rememberedCount; }

    // --- Records the current element and its sub-tree once its handler has returned; ignored
    // while another recording runs. A w:sdt is recorded up to its w:sdtContent. The handler
    // normally opens the element with PushEndHandler, so that the sub-tree is recorded but not
    // handled.
    void RequestRecording(IRecordingConsumer& consumer) { m_recordRequest = &consumer; }
    bool IsRecording() const { return m_recorder.IsActive(); }

private:
    struct CElementContext {
        vocab::Element element = vocab::Element::unknown;
        vocab::Namespace ns = vocab::Namespace::none;
        size_t declarationsBegin = 0;  // its own declarations in the namespace scope
        size_t declarationsEnd = 0;
        CScopeObject scope;
    };

    struct CHandlerFrame {
        bool open = false;  // a handler pushed at this depth
        CHandler savedHandler;
        CHandler endCallback;
        std::optional<CTextSink> savedTextSink;  // set by CollectTextInto
    };

    struct CParserDeleter {
        void operator()(XML_ParserStruct* parser) const;
    };

    friend struct CReaderCallbacks;

    const CElementContext& Current() const { return m_contexts[m_depth]; }
    const CElementContext* FindAncestor(bool parentOnly) const;
    void SetScope(CScopeObject scope);

    // Parse steps.
    void PrepareParser();
    void ListenForText();
    void ResetPartState();
    void Feed(std::span<const uint8_t> bytes);
    void FinishDocument();
    bool ParserRanOutOfMemory() const;
    void RaiseFailure(int parserError) const;

    // Reader events.
    void OnStartElement(const char16_t* name, const char16_t* const* attributes);
    void OnEndElement(const char16_t* name);
    void OnText(std::u16string_view text);
    void OnDoctype();
    void OnProcessingInstruction(const char16_t* target);
    void Fail(int32_t code);

    // Element steps.
    const CElementContext& EnterElement(const CBoundName& name);
    bool IsSkipped(size_t depth);
    void Dispatch();
    void StartRecording(std::u16string_view name, IRecordingConsumer& consumer);
    void EndRecording();
    CHandlerFrame& OpenFrame();
    void CloseFrame();
    void LeaveElement();
    void FlushText();
    void DeliverText(std::u16string_view text);

    std::unique_ptr<XML_ParserStruct, CParserDeleter> m_parser;
    bool m_parsing = false;
    bool m_listeningForText = false;  // the reader's character data handler is set
    std::optional<int32_t> m_failure;
    uint64_t m_failedAllocationsBefore = 0;  // the thread's count of failed reader allocations

    std::vector<CElementContext> m_contexts;
    std::vector<CHandlerFrame> m_frames;
    size_t m_depth = 0;
    std::optional<size_t> m_skipDepth;  // descendants of the element at this depth are skipped
    CHandler m_handler;                 // for children of the current element
    CScopeObject m_scope;
    CTextSink m_textSink;
    std::u16string_view m_currentUri;
    std::u16string_view m_currentLocal;
    CElementNameCache m_elementNames;

    uint32_t m_elementCount = 0;
    std::optional<uint32_t> m_rememberedCount;

    CNamespaceScope m_namespaces;
    CNamespaceBinder m_binder;
    CAttributeCursor m_attributes;
    CMarkupCompatibility m_markup{*this};
    CSurrogateJoiner m_joiner;
    CSubtreeRecorder m_recorder;
    IRecordingConsumer* m_recordRequest = nullptr;
    std::vector<const CNamespaceDeclaration*> m_inScope;  // reused by each recording's root
};

}  // namespace flt::xml
