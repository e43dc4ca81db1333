/*
 * Builds an XML document from the top down and writes it as UTF-8 as its elements close. A closing
 * child goes into its parent's buffer or, where possible, straight to the document's output, which
 * then already holds the start tags of a chain of open elements from the root down: these are
 * streaming. Changing an attribute or the text of a streaming node pulls its bytes back, and from
 * then on it buffers its content. Children appear in the order in which they close. Closed
 * children return to the document's pool, so their pointers must not be used again.
 */
#include "core/xml/writer/xml_node.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <type_traits>

#include "core/error.h"
#include "core/xml/xml_serializer.h"

namespace flt {
namespace {

using vocab::Attribute;
using vocab::Element;
using vocab::Namespace;

constexpr int MAX_NEWLINE_TABS = 254;
constexpr int MAX_INDENT_TABS = 255;
constexpr uint32_t FULL_TRANSPARENCY = 255;
// A spare node gives back buffers larger than this, so that one huge table does not stay
// allocated for the rest of the export.
constexpr size_t KEPT_BUFFER_CAPACITY = size_t{64} * 1024;

constexpr std::u16string_view XMLNS = u"xmlns";

// "\n" followed by as many TABs as either indentation function hands out.
struct IndentSource {
    char16_t units[1 + MAX_INDENT_TABS] = {};
    constexpr IndentSource() {
        units[0] = u'\n';
        for (int i = 1; i <= MAX_INDENT_TABS; ++i) units[i] = u'\t';
    }
};
constexpr IndentSource INDENT_SOURCE;

// A number in decimal, written without allocation.
class CNumberText {
public:
    template <class Number>
    explicit CNumberText(Number value) {
        char digits[CAPACITY] = {};
        std::to_chars_result result{};
        if constexpr (std::is_floating_point_v<Number>) {
            // Gives the shortest digits that read back as the same float, and never an exponent:
            // 0.00001 rather than 1e-05.
            result = std::to_chars(digits, digits + CAPACITY, value, std::chars_format::fixed);
        } else {
            result = std::to_chars(digits, digits + CAPACITY, value);
        }
        if (result.ec != std::errc()) err::ThrowError(err::ERR_GENERIC);
        m_length = static_cast<size_t>(result.ptr - digits);
        std::copy(digits, result.ptr, m_units);
    }
    // The view lies in this object; the setters use it within one expression, while the temporary
    // is alive.
    std::u16string_view View() const { return {m_units, m_length}; }

private:
    // Enough for every int64 and for every float in fixed notation (FLT_TRUE_MIN has 45 decimals).
    static constexpr size_t CAPACITY = 64;
    char16_t m_units[CAPACITY] = {};
    size_t m_length = 0;
};

bool IsTableNamespace(Namespace ns) {
    const int row = static_cast<int>(ns);
    return row >= 0 && static_cast<size_t>(row) < std::size(vocab::NAMESPACE_URIS);
}

void CheckElement(Element element) {
    if (static_cast<size_t>(element) >= std::size(vocab::ELEMENT_NAMES)) err::ThrowError(err::ERR_GENERIC);
}

void CheckAttribute(Attribute attribute) {
    if (static_cast<size_t>(attribute) >= std::size(vocab::ATTRIBUTE_NAMES)) err::ThrowError(err::ERR_GENERIC);
}

// An element may be in no namespace; an unknown row is a caller's fault.
void CheckElementNamespace(Namespace ns) {
    if (ns != Namespace::none && !IsTableNamespace(ns)) err::ThrowError(err::ERR_GENERIC);
}

std::u16string_view PrefixOf(Namespace ns) { return ns == Namespace::none ? u"" : vocab::RowOf(ns).prefix; }

// A namespaced attribute needs a prefix: only a row that has one will do.
std::u16string_view AttributePrefix(Namespace ns) {
    if (!IsTableNamespace(ns) || vocab::RowOf(ns).prefix.empty()) err::ThrowError(err::ERR_GENERIC);
    return vocab::RowOf(ns).prefix;
}

std::u16string_view UriOf(Namespace ns) { return ns == Namespace::none ? u"" : vocab::RowOf(ns).name; }

uint32_t ToLength(size_t length) {
    if (length > std::numeric_limits<uint32_t>::max()) err::ThrowError(err::ERR_OUT_OF_MEMORY);
    return static_cast<uint32_t>(length);
}

template <class Buffer>
void ClearKeepingSmallCapacity(Buffer& buffer) {
    // Measured in bytes: a capacity of 40000 char16_t units is 80000 bytes, over the limit of
    // 65536, and is freed by the swap, since clear would keep it.
    if (buffer.capacity() * sizeof(buffer[0]) > KEPT_BUFFER_CAPACITY) {
        Buffer().swap(buffer);
    } else {
        buffer.clear();
    }
}

}  // namespace

std::u16string_view MakeNewlineIndent(int n) {
    // An n of 2 gives the line break and two TABs, a negative n the break alone, and 300 the break
    // and 254 TABs. The view lies in static storage.
    const int tabs = std::clamp(n, 0, MAX_NEWLINE_TABS);
    return {INDENT_SOURCE.units, static_cast<size_t>(1 + tabs)};
}

std::u16string_view MakeIndentText(int n) {
    const int tabs = std::clamp(n, 0, MAX_INDENT_TABS);
    return {INDENT_SOURCE.units + 1, static_cast<size_t>(tabs)};
}

// --- CXmlNode ---------------------------------------------------------------------------------

CXmlNode::~CXmlNode() = default;

// The child takes this element's prefix as well, so under a root in the default namespace it is
// written without one.
CXmlNode* CXmlNode::AddChild(Element element) { return NewChild(element, m_namespace, m_prefix); }

CXmlNode* CXmlNode::AddChildNs(Element element, Namespace ns) {
    CheckElementNamespace(ns);
    return NewChild(element, ns, PrefixOf(ns));
}

void CXmlNode::SetAttribute(Attribute attribute, std::u16string_view value) {
    StoreAttribute(attribute, Namespace::none, value);
}

void CXmlNode::SetAttributeInt(Attribute attribute, int32_t value) {
    StoreAttribute(attribute, Namespace::none, CNumberText(value).View());
}

void CXmlNode::SetAttributeUInt(Attribute attribute, uint32_t value) {
    StoreAttribute(attribute, Namespace::none, CNumberText(value).View());
}

void CXmlNode::SetAttributeInt64(Attribute attribute, int64_t value) {
    StoreAttribute(attribute, Namespace::none, CNumberText(value).View());
}

void CXmlNode::SetAttributeFloat(Attribute attribute, float value) {
    StoreAttribute(attribute, Namespace::none, CNumberText(value).View());
}

void CXmlNode::SetAttributeBool(Attribute attribute, bool value) {
    StoreAttribute(attribute, Namespace::none, value ? u"1" : u"0");
}

void CXmlNode::AddEmptyAttribute(Attribute attribute) { StoreAttribute(attribute, Namespace::none, {}); }

void CXmlNode::SetAttributeNs(Attribute attribute, Namespace ns, std::u16string_view value) {
    AttributePrefix(ns);
    StoreAttribute(attribute, ns, value);
}

void CXmlNode::SetAttributeNsInt(Attribute attribute, Namespace ns, int32_t value) {
    SetAttributeNs(attribute, ns, CNumberText(value).View());
}

void CXmlNode::SetOpacity(uint32_t transparency) {
    // Zero transparency sets no attribute. 51 gives 204 / 255, written as 0.8; 255 and above give
    // 0, which also keeps the unsigned subtraction from wrapping.
    if (transparency == 0) return;
    const float opacity = transparency >= FULL_TRANSPARENCY
                              ? 0.0f
                              : static_cast<float>(FULL_TRANSPARENCY - transparency) / FULL_TRANSPARENCY;
    SetAttributeFloat(Attribute::opacity, opacity);
}

void CXmlNode::SetText(std::u16string_view text) {
    RequireOpen();
    // The text stands directly behind the start tag, so a streaming node takes its bytes back
    // first. Children follow the text whatever the order of the calls.
    if (m_streaming) StopStreaming();
    m_text.clear();
    xml::AppendSanitizedXmlText(m_text, text);
}

void CXmlNode::SetTextInt(int32_t value) { SetText(CNumberText(value).View()); }

void CXmlNode::Close() {
    if (m_state == State::closed) return;
    RequireOpen();
    // The root is the document itself and stays out of the pool; its Finish closes every element
    // still open.
    if (m_parent == nullptr) {
        Finish();
        return;
    }
    m_parent->ForgetChild(this);
    // Comes before ReturnNode, which resets the parent, the depth and the content that Finish
    // writes from.
    Finish();
    m_document.ReturnNode(this);
}

CXmlNode* CXmlNode::DropIfEmpty() {
    // The root, a node that is not open and a node that holds something come back unchanged. Null
    // means that the node is in the pool again and nothing of it is written.
    if (m_parent == nullptr || m_state != State::open || !CarriesNothing()) return this;
    m_parent->ForgetChild(this);
    m_document.ReturnNode(this);
    return nullptr;
}

void CXmlNode::Name(Element element, Namespace ns, std::u16string_view prefix) {
    CheckElement(element);
    CheckElementNamespace(ns);
    m_element = element;
    m_namespace = ns;
    m_prefix = prefix;
    m_state = State::open;
}

void CXmlNode::DeclareNamespaces(std::span<const Namespace> declarations, std::u16string_view ignorable) {
    for (const Namespace ns : declarations) {
        if (!IsTableNamespace(ns)) err::ThrowError(err::ERR_GENERIC);
        if (!vocab::RowOf(ns).prefix.empty()) m_declarations.push_back(ns);
    }
    // SetAttributeNs needs the open state, so Name has to run before this method.
    if (!ignorable.empty()) SetAttributeNs(Attribute::Ignorable, Namespace::mc, ignorable);
}

void CXmlNode::Finish() {
    // Comes before the test of m_streaming, because a closing child can make this node start
    // streaming.
    CloseOpenChildren();
    if (m_streaming) {
        FinishStreaming();
    } else if (m_parent == nullptr) {
        xml::CXmlSerializerUtf8 xml(m_document.m_output);
        WriteElement(xml);
        xml.Flush();
    } else {
        // The call may start streaming the parent, which puts its start tag out before this
        // element's first byte.
        xml::CXmlSerializerUtf8 xml(m_parent->ContentForClosingChild());
        xml.Text(MakeNewlineIndent(m_depth));
        WriteElement(xml);
        xml.Flush();
    }
    m_state = State::closed;
}

// Gives the buffer for a child about to be written, and starts streaming here when possible. With
// a root, a body and two paragraphs, closing the first paragraph writes the start tags of root and
// body and then the paragraph; the second goes straight behind it.
std::string& CXmlNode::ContentForClosingChild() {
    if (m_streaming) {
        // The child closing now comes before the bytes of a streaming child still open.
        if (m_streamingChild != nullptr) m_streamingChild->StopStreaming();
        return m_document.m_output;
    }
    if (!CanStream()) return m_content;
    StartStreaming();
    return m_document.m_output;
}

// A node may stream when its ancestors do or can start to, and no sibling is streaming, since an
// open sibling's unfinished bytes end the output. A node that has stopped also keeps the elements
// below it buffered.
bool CXmlNode::CanStream() const {
    if (m_stoppedStreaming) return false;
    if (m_parent == nullptr) return true;
    return m_parent->m_streaming ? m_parent->m_streamingChild == nullptr : m_parent->CanStream();
}

void CXmlNode::StartStreaming() {
    // Outermost first, so that each start tag lands inside its parent's element.
    if (m_parent != nullptr && !m_parent->m_streaming) m_parent->StartStreaming();
    std::string& out = m_document.m_output;
    m_tagStart = out.size();
    xml::CXmlSerializerUtf8 xml(out);
    if (m_parent != nullptr) xml.Text(MakeNewlineIndent(m_depth));
    WriteStartTag(xml);
    xml.Text(m_text);  // closes the start tag, text or not
    xml.Flush();
    // Taken after Flush, so that it counts the whole start tag. m_content may hold children that
    // closed while a sibling of this node was streaming; they follow now.
    m_contentStart = out.size();
    out.append(m_content);
    ClearKeepingSmallCapacity(m_content);
    m_streaming = true;
    if (m_parent != nullptr) m_parent->m_streamingChild = this;
}

void CXmlNode::StopStreaming() {
    // The child's bytes lie behind this node's, so they are taken back first. With m_tagStart 100,
    // m_contentStart 120 and 500 bytes in the output, 380 bytes return to m_content and the output
    // is cut to 100.
    if (m_streamingChild != nullptr) m_streamingChild->StopStreaming();
    std::string& out = m_document.m_output;
    m_content.assign(out, m_contentStart);
    out.resize(m_tagStart);
    m_streaming = false;
    // Streaming again would copy the content back each time, so the node keeps it from now on.
    m_stoppedStreaming = true;
    if (m_parent != nullptr) m_parent->m_streamingChild = nullptr;
}

void CXmlNode::FinishStreaming() {
    xml::CXmlSerializerUtf8 xml(m_document.m_output);
    // Streaming starts when a child closes, so there is content before this line break. Clearing
    // the parent's pointer below lets another sibling stream.
    xml.Text(MakeNewlineIndent(m_depth));
    xml.EndElement(m_prefix, vocab::NameOf(m_element));
    xml.Flush();
    m_streaming = false;
    if (m_parent != nullptr) m_parent->m_streamingChild = nullptr;
}

CXmlNode* CXmlNode::NewChild(Element element, Namespace ns, std::u16string_view prefix) {
    RequireOpen();
    // A failure after TakeNode would leave a node that is neither an open child nor spare, so the
    // check and the allocation come first.
    CheckElement(element);
    m_openChildren.reserve(m_openChildren.size() + 1);
    CXmlNode* child = m_document.TakeNode();
    child->m_parent = this;
    child->m_depth = m_depth + 1;
    child->Name(element, ns, prefix);
    m_openChildren.push_back(child);
    return child;
}

void CXmlNode::StoreAttribute(Attribute attribute, Namespace ns, std::u16string_view value) {
    RequireOpen();
    CheckAttribute(attribute);
    // The start tag is already in the output, so it is taken back, to be written again with this
    // attribute.
    if (m_streaming) StopStreaming();
    const size_t start = m_values.size();
    xml::AppendSanitizedXmlText(m_values, value);
    const AttributeEntry entry{attribute, ns, ToLength(start), ToLength(m_values.size() - start)};
    // Setting an attribute again keeps its place in the tag, and the old value stays in m_values
    // unused: ab and then cde move the entry from start 0, length 2 to start 2, length 3.
    for (AttributeEntry& existing : m_attributes) {
        if (existing.attribute == attribute && existing.ns == ns) {
            existing = entry;
            return;
        }
    }
    m_attributes.push_back(entry);
}

void CXmlNode::RequireOpen() const {
    if (m_state != State::open) err::ThrowError(err::ERR_GENERIC);
}

bool CXmlNode::CarriesNothing() const {
    return !m_streaming && m_openChildren.empty() && m_content.empty() && m_text.empty() && m_attributes.empty() &&
           m_declarations.empty();
}

void CXmlNode::CloseOpenChildren() {
    // Finish rather than Close, which would erase from the list being walked. The oldest child
    // goes first; if a younger one is streaming, it is pulled back and written after it.
    for (CXmlNode* child : m_openChildren) {
        child->Finish();
        m_document.ReturnNode(child);
    }
    m_openChildren.clear();
}

void CXmlNode::ForgetChild(const CXmlNode* child) {
    // Children are mostly closed last first, so the search starts at the end.
    const auto found = std::find(m_openChildren.rbegin(), m_openChildren.rend(), child);
    if (found != m_openChildren.rend()) m_openChildren.erase(std::next(found).base());
}

void CXmlNode::Reset() {
    m_parent = nullptr;
    m_state = State::unnamed;
    m_depth = 0;
    m_element = Element::unknown;
    m_namespace = Namespace::none;
    m_prefix = {};
    m_declarations.clear();
    m_attributes.clear();
    ClearKeepingSmallCapacity(m_values);
    ClearKeepingSmallCapacity(m_text);
    ClearKeepingSmallCapacity(m_content);
    m_openChildren.clear();
    m_streaming = false;
    m_stoppedStreaming = false;
    m_tagStart = 0;
    m_contentStart = 0;
    m_streamingChild = nullptr;
}

void CXmlNode::WriteElement(xml::CXmlSerializerUtf8& xml) {
    WriteStartTag(xml);
    if (!m_text.empty()) xml.Text(m_text);
    // The break before the end tag is added for child elements alone, so an element with nothing
    // but text gets no extra white space.
    if (!m_content.empty()) {
        xml.Append(m_content);
        xml.Text(MakeNewlineIndent(m_depth));
    }
    xml.EndElement(m_prefix, vocab::NameOf(m_element));
}

// The start tag, left open for text or content: the name, the namespace declarations and the
// attributes.
void CXmlNode::WriteStartTag(xml::CXmlSerializerUtf8& xml) {
    xml.StartElement(m_prefix, vocab::NameOf(m_element));
    for (const Namespace ns : m_declarations) xml.Attribute(XMLNS, vocab::RowOf(ns).prefix, UriOf(ns));
    std::vector<NamespaceBinding>& implied = m_document.m_implied;
    implied.clear();
    CollectImpliedDeclarations(implied);
    for (const NamespaceBinding& binding : implied) {
        if (binding.prefix.empty()) {
            // An element in no namespace below a default namespace gets here with an empty URI,
            // which removes the default for it.
            xml.Attribute(XMLNS, UriOf(binding.ns));
        } else {
            xml.Attribute(XMLNS, binding.prefix, UriOf(binding.ns));
        }
    }
    for (const AttributeEntry& entry : m_attributes) {
        xml.Attribute(PrefixOf(entry.ns), vocab::NameOf(entry.attribute), ValueOf(entry));
    }
}

// The declarations this element needs beyond those in scope: its own namespace and those of
// its prefixed attributes. A prefix cannot stand for two namespaces on one element (code 9).
void CXmlNode::CollectImpliedDeclarations(std::vector<NamespaceBinding>& implied) const {
    // What the prefix already means on this element must agree; otherwise a declaration is added
    // when the scope gives another namespace or none. An r:id attribute adds xmlns:r unless an
    // ancestor binds r to the same namespace.
    const auto require = [&](std::optional<Namespace> here, std::u16string_view prefix, Namespace ns) {
        if (here) {
            if (*here != ns) err::ThrowError(err::ERR_GENERIC);
        } else if (ScopeBinding(prefix) != ns) {
            implied.push_back({prefix, ns});
        }
    };
    // Most elements declare nothing and share their parent's prefix and namespace, and most
    // prefixed attributes are in their element's namespace: those need no search.
    const bool declaresNothing = m_declarations.empty();
    const bool inParentsBinding = declaresNothing && m_parent != nullptr && m_parent->m_namespace == m_namespace &&
                                  m_parent->m_prefix == m_prefix;
    // DeclaredHere and not LevelBinding, which would find the element's own prefix and take it for
    // declared.
    if (!inParentsBinding) require(DeclaredHere(m_prefix), m_prefix, m_namespace);
    for (const AttributeEntry& entry : m_attributes) {
        // The first needs no prefix, and XML itself binds the prefix xml.
        if (entry.ns == Namespace::none || entry.ns == Namespace::xml) continue;
        const std::u16string_view prefix = PrefixOf(entry.ns);
        if (declaresNothing && entry.ns == m_namespace && prefix == m_prefix) continue;
        std::optional<Namespace> here = LevelBinding(prefix);
        // An earlier attribute may have called for the prefix already; a second xmlns for it would
        // not be well-formed.
        for (const NamespaceBinding& binding : implied) {
            if (!here && binding.prefix == prefix) here = binding.ns;
        }
        require(here, prefix, entry.ns);
    }
}

// The namespace that the caller declared for `prefix` on this element.
std::optional<Namespace> CXmlNode::DeclaredHere(std::u16string_view prefix) const {
    for (const Namespace declared : m_declarations) {
        if (vocab::RowOf(declared).prefix == prefix) return declared;
    }
    return std::nullopt;
}

// What `prefix` stands for on this element as its writer leaves it: declared here by the
// caller, or the element's own prefix.
std::optional<Namespace> CXmlNode::LevelBinding(std::u16string_view prefix) const {
    if (const std::optional<Namespace> declared = DeclaredHere(prefix)) return declared;
    if (m_prefix == prefix) return m_namespace;
    return std::nullopt;
}

// What `prefix` stands for where this element is written; nothing for an unbound prefix.
std::optional<Namespace> CXmlNode::ScopeBinding(std::u16string_view prefix) const {
    // The nearest ancestor wins, as in XML. With no binding found, the empty prefix means no
    // namespace and xml is predefined.
    for (const CXmlNode* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (const std::optional<Namespace> bound = ancestor->LevelBinding(prefix)) return bound;
    }
    if (prefix.empty()) return Namespace::none;
    if (prefix == vocab::RowOf(Namespace::xml).prefix) return Namespace::xml;
    return std::nullopt;
}

std::u16string_view CXmlNode::ValueOf(const AttributeEntry& entry) const {
    return std::u16string_view(m_values).substr(entry.valueStart, entry.valueLength);
}

// --- CXmlDocument -----------------------------------------------------------------------------

CXmlDocument::CXmlDocument() : CXmlNode(*this) {
    xml::CXmlSerializerUtf8 xml(m_output);
    xml.Declaration();
    xml.Flush();
}

CXmlDocument::~CXmlDocument() = default;

void CXmlDocument::CreateDocumentElement(Element element, Namespace ns, std::span<const Namespace> declarations,
                                         std::u16string_view ignorable) {
    if (IsNamed() || !IsTableNamespace(ns)) err::ThrowError(err::ERR_GENERIC);
    Name(element, ns, vocab::RowOf(ns).prefix);
    DeclareNamespaces(declarations, ignorable);
}

void CXmlDocument::CreateDocumentElementNs(Element element, Namespace ns, std::span<const Namespace> declarations,
                                           std::u16string_view ignorable) {
    if (IsNamed() || !IsTableNamespace(ns)) err::ThrowError(err::ERR_GENERIC);
    // The empty prefix puts the root in the default namespace, for which
    // CollectImpliedDeclarations adds the xmlns.
    Name(element, ns, {});
    DeclareNamespaces(declarations, ignorable);
}

std::string_view CXmlDocument::SaveToStream() {
    if (!IsNamed()) err::ThrowError(err::ERR_GENERIC);
    // Closes what is still open. A second call gives the same text, since Close does nothing on a
    // closed root.
    Close();
    return m_output;
}

CXmlNode* CXmlDocument::TakeNode() {
    if (m_spare.empty()) {
        m_pool.push_back(std::unique_ptr<CXmlNode>(new CXmlNode(*this)));
        // Every node can come back without the spare list having to grow.
        m_spare.reserve(m_pool.size());
        return m_pool.back().get();
    }
    CXmlNode* node = m_spare.back();
    m_spare.pop_back();
    return node;
}

void CXmlDocument::ReturnNode(CXmlNode* node) {
    // m_pool goes on owning the node; m_spare holds a plain pointer to lend it out again.
    node->Reset();
    m_spare.push_back(node);
}

}  // namespace flt
