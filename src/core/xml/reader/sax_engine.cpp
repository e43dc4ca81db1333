#include "core/xml/reader/sax_engine.h"

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "core/error.h"
#include "core/xml/reader/expat_name.h"

namespace flt::xml {
namespace {

using vocab::Element;
using vocab::Namespace;
using vocab::XmlNameKey;

static_assert(sizeof(XML_Char) == sizeof(char16_t), "the reader must be built with UTF-16 characters");

constexpr size_t CONTEXT_GROWTH = 10;
constexpr size_t MAX_FEED = size_t{1} << 30;  // the reader takes an int length
constexpr unsigned NAMESPACE_SHIFT = 16;
constexpr XmlNameKey ELEMENT_MASK = 0xFFFF;

// What the import reports for a part that is not well-formed, or that has a DTD.
constexpr int32_t ERR_NOT_WELL_FORMED = err::ERR_BAD_HOST_DATA;

// The reader's units are 16-bit unsigned; the filter's are char16_t. Converted in this one
// place, for views that live no longer than the callback.
const char16_t* AsText(const XML_Char* text) { return reinterpret_cast<const char16_t*>(text); }
const char16_t* const* AsTextList(const XML_Char** list) { return reinterpret_cast<const char16_t* const*>(list); }

XmlNameKey KeyOf(Namespace ns, Element element) { return vocab::MakeNameKey(ns, element); }

// A failure while a recording starts or ends loses text that the import reports as read:
// it fails the part, as out of memory when that was the cause.
int32_t RecordingFailureCode(const std::exception_ptr& failure) {
    return err::ResultCodeOf(failure) == err::ERR_OUT_OF_MEMORY ? err::ERR_OUT_OF_MEMORY : err::ERR_GENERIC;
}

// The reader does not report every allocation it could not make: some of its look-ups go
// unchecked and leave the part half read, or read with a namespace lost. So its allocations
// pass through here, and a part during which one failed is out of memory whatever the reader says.
thread_local uint64_t t_failedParserAllocations = 0;

void* ParserAllocate(size_t bytes) {
    void* block = std::malloc(bytes);
    if (block == nullptr) ++t_failedParserAllocations;
    return block;
}

void* ParserReallocate(void* block, size_t bytes) {
    void* moved = std::realloc(block, bytes);
    if (moved == nullptr && bytes != 0) ++t_failedParserAllocations;
    return moved;
}

void ParserRelease(void* block) { std::free(block); }

const XML_Memory_Handling_Suite PARSER_MEMORY{&ParserAllocate, &ParserReallocate, &ParserRelease};

}  // namespace

Element WordElementOf(XmlNameKey key) {
    const auto ns = static_cast<Namespace>(static_cast<int16_t>(static_cast<uint16_t>(key >> NAMESPACE_SHIFT)));
    return IsWordNamespace(ns) ? static_cast<Element>(key & ELEMENT_MASK) : Element::unknown;
}

// The reader's callbacks: each one hands its event to the engine and keeps every exception
// from crossing the reader's C frames. After a failure the remaining events are ignored.
struct CReaderCallbacks {
    template <class Step>
    static void Guard(void* data, Step&& step) {
        CSaxEngine& engine = *static_cast<CSaxEngine*>(data);
        if (engine.m_failure) return;
        try {
            step(engine);
        } catch (...) {
            engine.Fail(err::ResultCodeOf(std::current_exception()));
        }
    }

    // Handlers change where text goes only while an element starts or ends.
    static void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
        Guard(data, [&](CSaxEngine& engine) {
            engine.OnStartElement(AsText(name), AsTextList(attributes));
            engine.ListenForText();
        });
    }
    static void XMLCALL EndElement(void* data, const XML_Char* name) {
        Guard(data, [&](CSaxEngine& engine) {
            engine.OnEndElement(AsText(name));
            engine.ListenForText();
        });
    }
    static void XMLCALL Characters(void* data, const XML_Char* text, int length) {
        Guard(data, [&](CSaxEngine& engine) {
            engine.OnText(std::u16string_view(AsText(text), static_cast<size_t>(std::max(length, 0))));
        });
    }
    static void XMLCALL Doctype(void* data, const XML_Char* /*name*/, const XML_Char* /*system*/,
                                const XML_Char* /*publicId*/, int /*hasInternalSubset*/) {
        Guard(data, [&](CSaxEngine& engine) { engine.OnDoctype(); });
    }
    static void XMLCALL ProcessingInstruction(void* data, const XML_Char* target, const XML_Char* /*content*/) {
        Guard(data, [&](CSaxEngine& engine) { engine.OnProcessingInstruction(AsText(target)); });
    }
};

void CSaxEngine::CParserDeleter::operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }

CSaxEngine::CSaxEngine() : m_contexts(CONTEXT_GROWTH), m_frames(CONTEXT_GROWTH) {}

CSaxEngine::~CSaxEngine() = default;

// --- Parsing a part.

void CSaxEngine::ParseXml(std::span<const uint8_t> bytes) {
    if (m_parsing) err::ThrowError(err::ERR_GENERIC);  // one part at a time
    m_parsing = true;
    struct CEndOfPart {
        CSaxEngine& engine;
        ~CEndOfPart() {
            engine.ResetPartState();
            engine.m_parsing = false;
        }
    } endOfPart{*this};

    m_failure.reset();
    m_failedAllocationsBefore = t_failedParserAllocations;
    m_elementCount = 0;
    m_rememberedCount.reset();
    m_contexts[0].declarationsBegin = 0;
    m_contexts[0].declarationsEnd = 0;
    PrepareParser();
    Feed(bytes);
    FinishDocument();
}

void CSaxEngine::PrepareParser() {
    if (!m_parser) {
        // Without namespace processing: the engine binds prefixes itself (namespace_binder.h).
        m_parser.reset(XML_ParserCreate_MM(nullptr, &PARSER_MEMORY, nullptr));
        if (!m_parser) err::ThrowError(err::ERR_OUT_OF_MEMORY);
    } else if (XML_ParserReset(m_parser.get(), nullptr) != XML_TRUE) {
        err::ThrowError(err::ERR_GENERIC);
    }
    XML_Parser parser = m_parser.get();
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &CReaderCallbacks::StartElement, &CReaderCallbacks::EndElement);
    // No part of a package has a DTD; one could only serve to expand entities without bound.
    XML_SetStartDoctypeDeclHandler(parser, &CReaderCallbacks::Doctype);
    XML_SetProcessingInstructionHandler(parser, &CReaderCallbacks::ProcessingInstruction);
    m_listeningForText = false;  // the reset dropped the handler
    ListenForText();
}

// The reader converts character data only for a handler: text that can go nowhere, such as all
// text of a story's first pass, then costs nothing.
void CSaxEngine::ListenForText() {
    const bool wanted = m_textSink || m_recorder.IsActive();
    if (wanted == m_listeningForText) return;
    XML_SetCharacterDataHandler(m_parser.get(), wanted ? &CReaderCallbacks::Characters : nullptr);
    m_listeningForText = wanted;
}

void CSaxEngine::Feed(std::span<const uint8_t> bytes) {
    static constexpr char NO_BYTES = 0;
    for (;;) {
        const size_t length = std::min(bytes.size(), MAX_FEED);
        const bool last = length == bytes.size();
        const char* data = bytes.empty() ? &NO_BYTES : reinterpret_cast<const char*>(bytes.data());
        const XML_Status status =
            XML_Parse(m_parser.get(), data, static_cast<int>(length), last ? XML_TRUE : XML_FALSE);
        if (status != XML_STATUS_OK || m_failure || ParserRanOutOfMemory())
            RaiseFailure(XML_GetErrorCode(m_parser.get()));
        if (last) return;
        bytes = bytes.subspan(length);
    }
}

bool CSaxEngine::ParserRanOutOfMemory() const { return t_failedParserAllocations != m_failedAllocationsBefore; }

void CSaxEngine::RaiseFailure(int parserError) const {
    if (m_failure) err::ThrowError(*m_failure);
    if (parserError == XML_ERROR_NO_MEMORY || ParserRanOutOfMemory()) err::ThrowError(err::ERR_OUT_OF_MEMORY);
    // Stopped without a stored code cannot happen; a part half read is never a success.
    if (parserError == XML_ERROR_ABORTED) err::ThrowError(err::ERR_GENERIC);
    err::ThrowError(ERR_NOT_WELL_FORMED);
}

void CSaxEngine::FinishDocument() {
    try {
        FlushText();
        if (m_recorder.IsActive()) EndRecording();
    } catch (...) {
        err::ThrowError(err::ResultCodeOf(std::current_exception()));
    }
}

// Whatever a part that failed left behind is dropped here, so the next part starts clean.
void CSaxEngine::ResetPartState() {
    std::fill(m_frames.begin(), m_frames.end(), CHandlerFrame{});
    m_depth = 0;
    m_skipDepth.reset();
    m_handler = {};
    m_scope = {};
    m_contexts[0].scope = {};
    m_textSink = {};
    m_currentUri = {};
    m_currentLocal = {};
    m_namespaces.Clear();
    m_attributes.Detach();
    m_markup.Reset();
    m_joiner.Discard();
    m_recorder.Abandon();
    m_recordRequest = nullptr;
}

void CSaxEngine::Fail(int32_t code) {
    m_failure = code;
    XML_StopParser(m_parser.get(), XML_FALSE);
}

// --- Reader events.

void CSaxEngine::OnDoctype() { Fail(ERR_NOT_WELL_FORMED); }

// Under namespaces a target is a name without colon, as an element's local name is.
void CSaxEngine::OnProcessingInstruction(const char16_t* target) {
    if (std::u16string_view(target).find(PREFIX_SEPARATOR) != std::u16string_view::npos) Fail(ERR_NOT_WELL_FORMED);
}

void CSaxEngine::OnStartElement(const char16_t* rawName, const char16_t* const* attributes) {
    FlushText();
    ++m_elementCount;
    if (!m_binder.Bind(rawName, attributes, m_namespaces)) return Fail(ERR_NOT_WELL_FORMED);
    const CBoundName& name = m_binder.Element();
    const CElementContext& context = EnterElement(name);
    if (m_recorder.IsActive()) {
        if (m_recorder.RecordsContentControl() && WordElement() == Element::sdtContent) {
            EndRecording();  // the host keeps a content control's properties, not its content
        } else {
            m_recorder.StartElement(name.name.qualified,
                                    m_namespaces.Between(context.declarationsBegin, context.declarationsEnd),
                                    m_binder.Attributes());
        }
    }
    if (IsSkipped(m_depth)) return;
    if (!m_handler) return Fail(err::ERR_GENERIC);  // the part's loader pushed no root handler
    if (context.ns == Namespace::unknown) return;   // a vendor's extension: skipped whole
    m_currentUri = name.uri;
    m_currentLocal = name.name.local;
    Dispatch();
    m_currentUri = {};
    m_currentLocal = {};
    if (IRecordingConsumer* consumer = std::exchange(m_recordRequest, nullptr)) {
        if (!m_recorder.IsActive()) StartRecording(name.name.qualified, *consumer);
    }
}

void CSaxEngine::OnEndElement(const char16_t* rawName) {
    if (m_depth == 0) return;
    FlushText();
    if (m_recorder.IsActive()) {
        if (m_depth <= m_recorder.StartDepth()) {
            EndRecording();
        } else {
            m_recorder.EndElement(rawName);
        }
    }
    if (m_skipDepth) {
        if (m_depth > *m_skipDepth) return LeaveElement();
        m_skipDepth.reset();
    }
    CloseFrame();
    LeaveElement();
}

void CSaxEngine::OnText(std::u16string_view text) {
    m_joiner.Forward(text, [this](std::u16string_view piece) { DeliverText(piece); });
}

// --- Element steps.

const CSaxEngine::CElementContext& CSaxEngine::EnterElement(const CBoundName& name) {
    const size_t parentEnd = m_contexts[m_depth].declarationsEnd;
    ++m_depth;
    if (m_depth >= m_contexts.size()) {
        m_contexts.resize(m_depth + CONTEXT_GROWTH);
        m_frames.resize(m_depth + CONTEXT_GROWTH);
    }
    CElementContext& context = m_contexts[m_depth];
    context.element = m_elementNames.Find(name.name.local);
    context.ns = name.ns;
    context.declarationsBegin = parentEnd;
    context.declarationsEnd = m_namespaces.Mark();
    context.scope = m_scope;
    return context;
}

bool CSaxEngine::IsSkipped(size_t depth) {
    if (m_skipDepth && *m_skipDepth < depth) return true;
    m_skipDepth = depth;  // stays unless the handler opens the element
    return false;
}

void CSaxEngine::Dispatch() {
    m_attributes.Attach(m_binder.Attributes(), CurrentNamespace());
    m_recordRequest = nullptr;
    if (CurrentNamespace() == Namespace::mc) {
        m_markup.HandleMarkupCompatibility();
    } else {
        m_handler();
    }
    m_attributes.Detach();  // the list belongs to the reader
}

void CSaxEngine::StartRecording(std::u16string_view name, IRecordingConsumer& consumer) {
    try {
        m_namespaces.CollectInScopeNamespaces(m_inScope);
        m_recorder.Start(name, m_depth, WordElement() == Element::sdt, m_inScope, consumer);
    } catch (...) {
        m_recorder.Abandon();
        err::ThrowError(RecordingFailureCode(std::current_exception()));
    }
}

void CSaxEngine::EndRecording() {
    try {
        m_recorder.Finish();
    } catch (...) {
        m_recorder.Abandon();
        err::ThrowError(RecordingFailureCode(std::current_exception()));
    }
}

void CSaxEngine::CloseFrame() {
    CHandlerFrame& frame = m_frames[m_depth];
    if (!frame.open) return;
    if (frame.savedTextSink) m_textSink = *std::exchange(frame.savedTextSink, std::nullopt);
    if (const CHandler end = std::exchange(frame.endCallback, {})) end();
    RestoreHandler();
}

void CSaxEngine::LeaveElement() {
    m_namespaces.Truncate(m_contexts[m_depth].declarationsBegin);
    --m_depth;
    m_scope = m_contexts[m_depth].scope;
}

void CSaxEngine::FlushText() {
    m_joiner.Flush([this](std::u16string_view piece) { DeliverText(piece); });
}

void CSaxEngine::DeliverText(std::u16string_view text) {
    if (m_recorder.IsActive()) {
        m_recorder.Text(text);
    } else if (m_textSink) {
        m_textSink(text);
    }
}

// --- Handler operations.

void CSaxEngine::PushHandler(CHandler handler, CHandler endCallback) {
    if (!handler) return PushEndHandler(endCallback);  // no handler: no children
    CHandlerFrame& frame = OpenFrame();
    frame.endCallback = endCallback;
    m_handler = handler;
    m_skipDepth.reset();
}

void CSaxEngine::PushEndHandler(CHandler endCallback) {
    CHandlerFrame& frame = OpenFrame();
    frame.endCallback = endCallback;
    m_handler = {};
    m_skipDepth = m_depth;
}

void CSaxEngine::PushTransparentHandler(CHandler endCallback) {
    CHandlerFrame& frame = OpenFrame();
    frame.endCallback = endCallback;
    m_skipDepth.reset();
}

CSaxEngine::CHandlerFrame& CSaxEngine::OpenFrame() {
    CHandlerFrame& frame = m_frames[m_depth];
    if (!frame.open) {
        frame.open = true;
        frame.savedHandler = m_handler;
    }
    return frame;
}

void CSaxEngine::RestoreHandler() {
    CHandlerFrame& frame = m_frames[m_depth];
    if (!frame.open) return;
    m_handler = frame.savedHandler;
    if (frame.savedTextSink) m_textSink = *frame.savedTextSink;
    frame = CHandlerFrame{};
}

void CSaxEngine::CollectTextInto(std::u16string& target, CHandler endCallback) {
    target.clear();
    PushEndHandler(endCallback);
    CHandlerFrame& frame = m_frames[m_depth];
    if (!frame.savedTextSink) frame.savedTextSink = m_textSink;
    m_textSink = MakeAppendingSink(target);
}

void CSaxEngine::SetScope(CScopeObject scope) {
    m_scope = scope;
    m_contexts[m_depth].scope = scope;
}

const CSaxEngine::CElementContext* CSaxEngine::FindAncestor(bool parentOnly) const {
    for (size_t depth = m_depth; depth > 1; --depth) {
        const CElementContext& ancestor = m_contexts[depth - 1];
        if (parentOnly || ancestor.ns != Namespace::mc) return &ancestor;
    }
    return nullptr;
}

Element CSaxEngine::GetAncestorElement(bool parentOnly) const {
    const CElementContext* ancestor = FindAncestor(parentOnly);
    return ancestor != nullptr ? ancestor->element : Element::unknown;
}

XmlNameKey CSaxEngine::GetAncestorKey(bool parentOnly) const {
    const CElementContext* ancestor = FindAncestor(parentOnly);
    return ancestor != nullptr ? KeyOf(ancestor->ns, ancestor->element) : NO_ANCESTOR_KEY;
}

// --- Namespaces in force.

Namespace CSaxEngine::FindPrefixNamespace(std::u16string_view prefix) const {
    const CNamespaceDeclaration* declaration = m_namespaces.Find(prefix);
    return declaration != nullptr ? declaration->ns : Namespace::unknown;
}

CPrefixedValue CSaxEngine::ResolveValuePrefix() const {
    const std::u16string_view value = AttributeValue();
    const size_t colon = value.find(u':');
    if (colon == std::u16string_view::npos || colon == 0) return CPrefixedValue{Namespace::unknown, value};
    return CPrefixedValue{FindPrefixNamespace(value.substr(0, colon)), value.substr(colon + 1)};
}

}  // namespace flt::xml
