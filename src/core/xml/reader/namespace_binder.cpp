/*
 * Applies the namespace rules to one start tag, whose names expat delivers unsplit, and answers
 * false for a tag that breaks them. Bind goes over the attributes twice: first it splits the names
 * and enters the declarations in the scope, then it looks up the prefixes there, since a
 * declaration holds for its whole tag wherever it stands. Last it looks for attributes that are
 * equal once expanded. The results stay in m_element and m_attributes until the next call to Bind.
 */
#include "core/xml/reader/namespace_binder.h"

#include <expat.h>

#include <algorithm>

#include "core/error.h"

namespace flt::xml {
namespace {

using vocab::Namespace;

constexpr std::u16string_view DECLARATION = u"xmlns";
constexpr std::u16string_view XML_PREFIX = u"xml";
constexpr char16_t BYTE_ORDER_MARK = u'\uFEFF';

const std::u16string_view XML_URI = vocab::RowOf(Namespace::xml).name;
const std::u16string_view XMLNS_URI = vocab::RowOf(Namespace::xmlns).name;

bool IsDeclaration(const CQualifiedName& name) {
    // Matches xmlns and xmlns:w, but not w:xmlns, whose prefix is w.
    return name.prefix.empty() ? name.local == DECLARATION : name.prefix == DECLARATION;
}

// The document <X/> in the engine's own units, the mark telling the reader their byte order.
bool ReaderTakesAsNameStart(char16_t unit) {
    const char16_t document[] = {BYTE_ORDER_MARK, u'<', unit, u'/', u'>'};
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser) err::ThrowError(err::ERR_OUT_OF_MEMORY);
    const XML_Status status =
        XML_Parse(parser.get(), reinterpret_cast<const char*>(document), sizeof document, XML_TRUE);
    // Running out of memory says nothing about the unit. Taken as a no, it would be stored by
    // AskReader as the answer for good.
    if (status != XML_STATUS_OK && XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY) {
        err::ThrowError(err::ERR_OUT_OF_MEMORY);
    }
    return status == XML_STATUS_OK;
}

}  // namespace

bool CNamespaceBinder::CNameStartUnits::AskReader(char16_t unit) {
    if (!m_answers) m_answers = std::make_unique<CAnswers>();
    if (!m_answers->asked[unit]) {
        m_answers->nameStart[unit] = ReaderTakesAsNameStart(unit);
        // Set after the answer is stored: if the question throws, the unit stays unasked and is
        // tried again next time.
        m_answers->asked[unit] = true;
    }
    return m_answers->nameStart[unit];
}

bool CNamespaceBinder::Bind(const char16_t* name, const char16_t* const* attributes, CNamespaceScope& scope) {
    m_attributes.clear();
    // Names and values alternate and a null name ends the list, hence the step of two.
    for (size_t i = 0; attributes[i] != nullptr; i += 2) {
        CQualifiedName attribute;
        if (!Split(attributes[i], attribute)) return false;
        if (IsDeclaration(attribute)) {
            if (!Declare(attribute, attributes[i + 1], scope)) return false;
            // Declarations are left out of m_attributes, so attribute handlers do not see them.
            continue;
        }
        CBoundAttribute& bound = m_attributes.emplace_back();
        bound.name.name = attribute;
        bound.value = attributes[i + 1];
    }
    // The element waits until the declarations are in the scope, because a tag such as <w:p
    // xmlns:w="..."> declares the prefix of its own name.
    if (!Split(name, m_element.name) || !BindPrefix(m_element, scope, true)) return false;
    std::u16string_view firstPrefix;
    bool mixedPrefixes = false;
    for (CBoundAttribute& attribute : m_attributes) {
        if (!BindPrefix(attribute.name, scope, false)) return false;
        const std::u16string_view prefix = attribute.name.name.prefix;
        if (prefix.empty()) continue;
        // Prefixes reaching this line are not empty, so an empty firstPrefix means that none has
        // been seen yet.
        if (firstPrefix.empty()) firstPrefix = prefix;
        mixedPrefixes = mixedPrefixes || prefix != firstPrefix;
    }
    return !HasRepeatedExpandedName(mixedPrefixes);
}

bool CNamespaceBinder::Split(const char16_t* name, CQualifiedName& out) {
    // The reader has checked the start of the whole name, not the unit after the colon: w:1a is an
    // XML name, though 1a may not be a local name. SplitQualifiedName refuses a colon at the end,
    // so front() has a unit to read.
    return SplitQualifiedName(name, out) && (out.prefix.empty() || m_nameStart.IsNameStart(out.local.front()));
}

// Only the xml prefix may name the XML namespace, nothing may name the one of declarations, and
// only the default namespace may be undeclared.
bool CNamespaceBinder::Declare(const CQualifiedName& attribute, std::u16string_view uri, CNamespaceScope& scope) const {
    // xmlns="u" declares the empty prefix, xmlns:w="u" the prefix w.
    const std::u16string_view prefix = attribute.prefix.empty() ? std::u16string_view() : attribute.local;
    const bool xmlUri = uri == XML_URI;
    if (prefix == XML_PREFIX ? !xmlUri : (xmlUri || uri == XMLNS_URI || prefix == DECLARATION)) return false;
    if (!prefix.empty() && uri.empty()) return false;
    scope.Declare(prefix, uri);
    return true;
}

// An unprefixed element is in the default namespace, an unprefixed attribute in none. The xml
// prefix is bound without a declaration.
bool CNamespaceBinder::BindPrefix(CBoundName& bound, const CNamespaceScope& scope, bool usesDefault) const {
    const std::u16string_view prefix = bound.name.prefix;
    bound.ns = Namespace::none;
    bound.uri = {};
    if (prefix.empty() && !usesDefault) return true;
    if (prefix == XML_PREFIX) {
        bound.ns = Namespace::xml;
        bound.uri = XML_URI;
        return true;
    }
    const CNamespaceDeclaration* declaration = scope.Find(prefix);
    // Without a default declaration an unprefixed element is in no namespace, which is valid; a
    // prefix that was never declared is an error.
    if (declaration == nullptr) return prefix.empty();
    bound.ns = declaration->ns;
    bound.uri = declaration->uri;
    return true;
}

// The reader has refused repeated qualified names already, so names can repeat once expanded only
// where two prefixes stand.
bool CNamespaceBinder::HasRepeatedExpandedName(bool mixedPrefixes) {
    if (!mixedPrefixes) return false;
    m_expanded.clear();
    for (const CBoundAttribute& attribute : m_attributes) {
        // Compares URIs rather than namespace rows, since different URIs outside the vocabulary
        // share the row `unknown`. With a and b both bound to u, a:id and b:id give the same pair.
        // Unprefixed attributes have no namespace and cannot equal a prefixed one.
        if (!attribute.name.name.prefix.empty()) m_expanded.emplace_back(attribute.name.name.local, attribute.name.uri);
    }
    if (m_expanded.size() < 2) return false;
    // Sorting puts equal pairs side by side, so one pass over neighbours finds any repeat.
    std::sort(m_expanded.begin(), m_expanded.end());
    return std::adjacent_find(m_expanded.begin(), m_expanded.end()) != m_expanded.end();
}

}  // namespace flt::xml
