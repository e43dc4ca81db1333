/*
 * Turns XML text into flat tables of elements, child lists, attributes and values, which a cursor
 * walks by row number. Load empties the tables and runs a CDomLoader, whose expat callbacks add a
 * row for each element and settle its run of children when it ends. Malformed XML and a document
 * type give false, while lack of memory and exceptions from the callbacks reach the caller; the
 * tables are empty in both cases. A cursor holds views into the tables, so it must be opened again
 * after another load.
 */
#include "core/xml/writer/dom_document.h"

#include <expat.h>

#include <algorithm>
#include <bit>
#include <exception>
#include <limits>
#include <memory>
#include <new>

#include "core/error.h"

namespace flt {

// ViewOf and EncodingName cast between the two character types, which needs units of the same
// size.
static_assert(sizeof(XML_Char) == sizeof(char16_t), "expat must be built with UTF-16 characters");

namespace {

// Stands between a namespace name and a local name in the names that expat reports; XML 1.0
// cannot contain it, so no namespace name is refused for holding it.
constexpr XML_Char NAMESPACE_SEPARATOR = 0x01;
// expat takes lengths as int; larger input goes in pieces of this size.
constexpr size_t PARSE_CHUNK_BYTES = size_t{1} << 26;
constexpr uint8_t UTF8_BOM[] = {0xEF, 0xBB, 0xBF};

// The form of the bytes handed over; it overrides what the XML declaration names.
const XML_Char* EncodingName(bool utf16) {
    // UTF-16 input is the memory of a char16_t string, so its byte order is that of the machine.
    const char16_t* name = !utf16 ? u"UTF-8" : std::endian::native == std::endian::little ? u"UTF-16LE" : u"UTF-16BE";
    return reinterpret_cast<const XML_Char*>(name);
}

std::u16string_view ViewOf(const XML_Char* text) {
    const auto* units = reinterpret_cast<const char16_t*>(text);
    return {units, std::char_traits<char16_t>::length(units)};
}

// An index into one of the document's tables; a document too large for one is out of memory.
uint32_t ToIndex(size_t index) {
    // The largest uint32_t itself is refused, so 4294967294 is the highest index that passes.
    if (index >= std::numeric_limits<uint32_t>::max()) err::ThrowError(err::ERR_OUT_OF_MEMORY);
    return static_cast<uint32_t>(index);
}

struct SplitName {
    vocab::Namespace ns = vocab::Namespace::none;
    std::u16string_view local;
};

// A name without a separator is in no namespace; expat reports an attribute without a prefix that
// way even under a default namespace. Otherwise urn:a, the separator and item give the namespace
// found for urn:a and the local name item.
SplitName Split(const XML_Char* expatName) {
    const std::u16string_view name = ViewOf(expatName);
    const size_t separator = name.find(static_cast<char16_t>(NAMESPACE_SEPARATOR));
    if (separator == std::u16string_view::npos) return {vocab::Namespace::none, name};
    return {vocab::FindNamespace(name.substr(0, separator)), name.substr(separator + 1)};
}

}  // namespace

// Fills a CDomDocument from expat's callbacks. An exception never crosses expat: it stops the
// parse and is raised again once expat has returned.
class CDomLoader {
public:
    explicit CDomLoader(CDomDocument& document) : m_document(document) {}

    bool Parse(const void* bytes, size_t size, bool utf16) {
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
            XML_ParserCreateNS(EncodingName(utf16), NAMESPACE_SEPARATOR), &XML_ParserFree);
        if (!parser) throw std::bad_alloc();
        m_parser = parser.get();
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &CDomLoader::OnStart, &CDomLoader::OnEnd);
        XML_SetStartDoctypeDeclHandler(m_parser, &CDomLoader::OnDoctype);
        const bool parsed = Feed(static_cast<const char*>(bytes), size);
        // A failure kept by a callback also makes expat report an error, so it is raised before
        // expat's own result is looked at. Lack of memory is raised too, because false would pass
        // it off as malformed XML.
        if (m_failure) std::rethrow_exception(m_failure);
        if (!parsed && XML_GetErrorCode(m_parser) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
        return parsed && !m_refused;
    }

private:
    struct OpenElement {
        uint32_t row = 0;
        size_t firstPending = 0;  // where its children start in m_pending
    };

    bool Feed(const char* bytes, size_t size) {
        // The body runs even for empty input, so that expat gets its final call and reports the
        // missing root element. 100 MiB goes in as 64 MiB that is not final and 36 MiB that is;
        // exactly 64 MiB is final at once.
        do {
            const size_t piece = std::min(size, PARSE_CHUNK_BYTES);
            const bool last = piece == size;
            if (XML_Parse(m_parser, bytes, static_cast<int>(piece), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
                return false;
            }
            bytes += piece;
            size -= piece;
        } while (size > 0);
        return true;
    }

    template <class Step>
    void Guarded(Step&& step) {
        try {
            step();
        } catch (...) {
            m_failure = std::current_exception();
            XML_StopParser(m_parser, XML_FALSE);
        }
    }

    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto* loader = static_cast<CDomLoader*>(self);
        loader->Guarded([&] { loader->StartElement(name, attributes); });
    }
    static void XMLCALL OnEnd(void* self, const XML_Char*) {
        auto* loader = static_cast<CDomLoader*>(self);
        loader->Guarded([&] { loader->EndElement(); });
    }
    static void XMLCALL OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* loader = static_cast<CDomLoader*>(self);
        // A flag rather than an exception, so that Load answers false instead of raising.
        loader->m_refused = true;
        XML_StopParser(loader->m_parser, XML_FALSE);
    }

    void StartElement(const XML_Char* name, const XML_Char** attributes) {
        // The number is taken now, but the row is added once its attributes are stored. The
        // element joins its parent's pending children before its own list starts behind it. Open
        // elements are held by number because m_elements moves as it grows.
        const uint32_t row = ToIndex(m_document.m_elements.size());
        const SplitName split = Split(name);
        CDomDocument::ElementRow element;
        element.element = vocab::FindElement(split.local);
        element.ns = split.ns;
        element.firstAttribute = ToIndex(m_document.m_attributes.size());
        for (const XML_Char** pair = attributes; *pair != nullptr; pair += 2) AddAttribute(pair[0], pair[1]);
        element.attributeCount = ToIndex(m_document.m_attributes.size() - element.firstAttribute);
        m_document.m_elements.push_back(element);
        m_pending.push_back(row);
        m_open.push_back({row, m_pending.size()});
    }

    void AddAttribute(const XML_Char* name, const XML_Char* value) {
        const SplitName split = Split(name);
        const std::u16string_view text = ViewOf(value);
        CDomDocument::AttributeRow attribute;
        attribute.attribute = vocab::FindAttribute(split.local);
        attribute.ns = split.ns;
        // With 5 units already in m_values, the value red gets start 5 and length 3.
        attribute.valueStart = ToIndex(m_document.m_values.size());
        attribute.valueLength = ToIndex(text.size());
        m_document.m_values.append(text);
        m_document.m_attributes.push_back(attribute);
    }

    // The element's children, gathered while it was open, become one run of m_children.
    void EndElement() {
        // Take a with the children b and c, in rows 0, 1 and 2. When a ends, m_pending holds 0, 1,
        // 2 and its list starts at 1, so 1 and 2 go to m_children and 0 stays for the level above.
        const OpenElement open = m_open.back();
        m_open.pop_back();
        CDomDocument::ElementRow& element = m_document.m_elements[open.row];
        element.firstChild = ToIndex(m_document.m_children.size());
        element.childCount = ToIndex(m_pending.size() - open.firstPending);
        m_document.m_children.insert(m_document.m_children.end(),
                                     m_pending.begin() + static_cast<std::ptrdiff_t>(open.firstPending),
                                     m_pending.end());
        m_pending.resize(open.firstPending);
    }

    CDomDocument& m_document;
    XML_Parser m_parser = nullptr;
    std::vector<uint32_t> m_pending;  // rows of the children of the open elements, innermost last
    std::vector<OpenElement> m_open;
    std::exception_ptr m_failure;
    bool m_refused = false;
};

bool HasUtf8Bom(std::span<const uint8_t> bytes) {
    return bytes.size() >= std::size(UTF8_BOM) && std::equal(std::begin(UTF8_BOM), std::end(UTF8_BOM), bytes.begin());
}

// --- CDomDocument -----------------------------------------------------------------------------

bool CDomDocument::LoadUtf8(std::string_view xml) { return Load(xml.data(), xml.size(), false); }

bool CDomDocument::LoadUtf16(std::u16string_view xml) { return Load(xml.data(), xml.size() * sizeof(char16_t), true); }

std::optional<DomNode> CDomDocument::DocumentElement() const {
    // The first element to start is the document element, so it has row 0.
    if (m_elements.empty()) return std::nullopt;
    return DomNode{0};
}

const CDomDocument::ElementRow& CDomDocument::RowOf(DomNode node) const {
    const auto row = static_cast<size_t>(node);
    if (row >= m_elements.size()) err::ThrowError(err::ERR_GENERIC);
    return m_elements[row];
}

bool CDomDocument::Load(const void* bytes, size_t size, bool utf16) {
    // Rows of an earlier load go first; the later Clear calls drop what expat delivered before the
    // parse failed.
    Clear();
    try {
        if (CDomLoader(*this).Parse(bytes, size, utf16)) return true;
    } catch (...) {
        Clear();
        throw;
    }
    Clear();
    return false;
}

void CDomDocument::Clear() {
    m_elements.clear();
    m_children.clear();
    m_attributes.clear();
    m_values.clear();
}

// --- CDomCursor -------------------------------------------------------------------------------

void CDomCursor::OpenChildren(const CDomDocument& document, DomNode node) {
    // Looked up before Close, so that a bad node raises with the cursor still where it was.
    const CDomDocument::ElementRow& row = document.RowOf(node);
    Close();
    m_document = &document;
    m_children = std::span<const uint32_t>(document.m_children).subspan(row.firstChild, row.childCount);
}

void CDomCursor::OpenAttributes(const CDomDocument& document, DomNode node) {
    const CDomDocument::ElementRow& row = document.RowOf(node);
    // Close empties both lists, so NextElement gives false during a walk over attributes; the two
    // walks share m_next.
    Close();
    m_document = &document;
    m_attributes = std::span<const CDomDocument::AttributeRow>(document.m_attributes)
                       .subspan(row.firstAttribute, row.attributeCount);
}

void CDomCursor::Close() {
    m_document = nullptr;
    m_children = {};
    m_attributes = {};
    m_next = 0;
}

bool CDomCursor::NextElement(DomNode& node, vocab::Element& element, vocab::Namespace& ns) {
    // Reset before the test, so that the end of the walk leaves no name from the last child; node
    // keeps its value.
    element = vocab::Element::unknown;
    ns = vocab::Namespace::unknown;
    if (m_next >= m_children.size()) return false;
    node = DomNode{m_children[m_next++]};
    element = m_document->ElementOf(node);
    ns = m_document->NamespaceOf(node);
    return true;
}

bool CDomCursor::NextAttribute(vocab::Attribute& attribute, vocab::Namespace& ns, std::u16string_view& value) {
    attribute = vocab::Attribute::unknown;
    ns = vocab::Namespace::unknown;
    if (m_next >= m_attributes.size()) return false;
    const CDomDocument::AttributeRow& row = m_attributes[m_next++];
    attribute = row.attribute;
    ns = row.ns;
    // A view into the document's joined values, not a copy; at the end of the walk value is left
    // as it was.
    value = std::u16string_view(m_document->m_values).substr(row.valueStart, row.valueLength);
    return true;
}

}  // namespace flt
