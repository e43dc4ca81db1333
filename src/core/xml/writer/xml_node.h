// The writer tree of one XML part: elements named by vocabulary index, built top-down and
// finished bottom-up.
//
// A child is created detached (AddChild, AddChildNs) and takes its attributes, text and children
// while it is open. Closing it turns it into bytes at once: it is written, with everything below
// it, into its parent's content, after a line break and one TAB per level, and its node object
// goes back to the document for the next element. So a finished paragraph holds no tree, only its
// text, and writing the next one allocates nothing. Children appear in the order they are
// closed; closing a node first closes, in the order they were added, the children still open.
//
// Most parts are written as one line of descent: the body, its table, the table's row, the row's
// cell, each the one open child of the one before. Such a line streams: when a child closes, its
// parent and the parent's open ancestors, unless one of them has another streaming child, write
// their start tags straight into the document's bytes, and the child follows them there, so no
// byte is copied up level by level. Whatever would change bytes written that way (a value set
// late, a sibling that closes first) takes the node's content back out of the document first, and
// the node keeps its content itself from then on, so the part comes out the same as without
// streaming.
//
// Values set on a node lose at once the characters that XML 1.0 forbids, so a control character
// from a host string cannot make a part that a reader refuses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vocab/vocabulary.h"
#include "core/xml/xml_serializer.h"

namespace flt {

// A line break and n TABs: "\n" alone for n <= 0, at most 254 TABs.
std::u16string_view MakeNewlineIndent(int n);
// n TABs, at most 255; none for n <= 0.
std::u16string_view MakeIndentText(int n);

class CXmlDocument;

class CXmlNode {
public:
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;
    ~CXmlNode();

    // A new open child in this node's namespace and prefix form.
    CXmlNode* AddChild(vocab::Element element);
    // A new open child in `ns`, with the namespace's prefix (none when its row has none).
    CXmlNode* AddChildNs(vocab::Element element, vocab::Namespace ns);

    // Attributes are written in the order they were first set; setting one again replaces its
    // value in place. Numbers are decimal; a float has no exponent (0.8); a bool is "1" or "0".
    void SetAttribute(vocab::Attribute attribute, std::u16string_view value);
    void SetAttributeInt(vocab::Attribute attribute, int32_t value);
    void SetAttributeUInt(vocab::Attribute attribute, uint32_t value);
    void SetAttributeInt64(vocab::Attribute attribute, int64_t value);
    void SetAttributeFloat(vocab::Attribute attribute, float value);
    void SetAttributeBool(vocab::Attribute attribute, bool value);
    void AddEmptyAttribute(vocab::Attribute attribute);
    // A prefixed attribute; its namespace is declared here unless an enclosing element does.
    void SetAttributeNs(vocab::Attribute attribute, vocab::Namespace ns, std::u16string_view value);
    void SetAttributeNsInt(vocab::Attribute attribute, vocab::Namespace ns, int32_t value);
    // The VML opacity of a transparency from 0 (opaque) to 255 (clear): nothing for 0, else
    // (255 - transparency) / 255, and 0 from 255 on.
    void SetOpacity(uint32_t transparency);

    // The node's text, written before its children; it replaces earlier text.
    void SetText(std::u16string_view text);
    void SetTextInt(int32_t value);

    // Finishes the node: open children first, then the node itself is written into its parent.
    // The node object is then reused and the pointer must not be used again. The document
    // element is written into its document, which stays valid.
    void Close();
    // Removes an open node that carries nothing (no attribute, text or child) and answers null;
    // any other node, and the document element, stay and are answered.
    CXmlNode* DropIfEmpty();

protected:
    explicit CXmlNode(CXmlDocument& document) : m_document(document) {}

    void Name(vocab::Element element, vocab::Namespace ns, std::u16string_view prefix);
    bool IsNamed() const { return m_state != State::unnamed; }
    void DeclareNamespaces(std::span<const vocab::Namespace> declarations, std::u16string_view ignorable);

private:
    friend class CXmlDocument;

    enum class State : uint8_t { unnamed, open, closed };

    // A prefix and the namespace it stands for ("" for the default namespace).
    struct NamespaceBinding {
        std::u16string_view prefix;
        vocab::Namespace ns = vocab::Namespace::none;
    };

    // One attribute; its value is a range of m_values.
    struct AttributeEntry {
        vocab::Attribute attribute = vocab::Attribute::none;
        vocab::Namespace ns = vocab::Namespace::none;
        uint32_t valueStart = 0;
        uint32_t valueLength = 0;
    };

    // Writes the node, with a line break before it when it has a parent, where its parent's
    // content goes.
    void Finish();
    // Where the bytes of a child closing now go: the document's output when this node streams
    // or can start to, else this node's own content.
    std::string& ContentForClosingChild();
    bool CanStream() const;
    void StartStreaming();
    // Takes this node's content, and that of the streaming nodes below it, back out of the
    // document's output.
    void StopStreaming();
    void FinishStreaming();
    CXmlNode* NewChild(vocab::Element element, vocab::Namespace ns, std::u16string_view prefix);
    void StoreAttribute(vocab::Attribute attribute, vocab::Namespace ns, std::u16string_view value);
    void RequireOpen() const;
    bool CarriesNothing() const;
    void CloseOpenChildren();
    void ForgetChild(const CXmlNode* child);
    void Reset();

    void WriteElement(xml::CXmlSerializerUtf8& xml);
    void WriteStartTag(xml::CXmlSerializerUtf8& xml);
    void CollectImpliedDeclarations(std::vector<NamespaceBinding>& implied) const;
    std::optional<vocab::Namespace> DeclaredHere(std::u16string_view prefix) const;
    std::optional<vocab::Namespace> LevelBinding(std::u16string_view prefix) const;
    std::optional<vocab::Namespace> ScopeBinding(std::u16string_view prefix) const;
    std::u16string_view ValueOf(const AttributeEntry& entry) const;

    CXmlDocument& m_document;
    CXmlNode* m_parent = nullptr;
    State m_state = State::unnamed;
    int m_depth = 0;
    vocab::Element m_element = vocab::Element::unknown;
    vocab::Namespace m_namespace = vocab::Namespace::none;
    std::u16string_view m_prefix;                  // empty: the default namespace
    std::vector<vocab::Namespace> m_declarations;  // declared here by the caller, in order
    std::vector<AttributeEntry> m_attributes;
    std::u16string m_values;
    std::u16string m_text;
    std::string m_content;                  // the closed children, as UTF-8, unless streaming
    std::vector<CXmlNode*> m_openChildren;  // owned by the document's node pool
    // While streaming, the node's bytes start at m_tagStart of the document's output (its line
    // break first) and its children's at m_contentStart.
    bool m_streaming = false;
    bool m_stoppedStreaming = false;
    size_t m_tagStart = 0;
    size_t m_contentStart = 0;
    CXmlNode* m_streamingChild = nullptr;
};

// The root writer node of one part, with the part's bytes and the pool of element nodes.
class CXmlDocument : public CXmlNode {
public:
    CXmlDocument();
    ~CXmlDocument();
    // Its nodes point into it.
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // The document element with the prefix of its namespace, declaring the namespaces given
    // (those that have a prefix, in order) and, when not empty, mc:Ignorable.
    void CreateDocumentElement(vocab::Element element, vocab::Namespace ns,
                               std::span<const vocab::Namespace> declarations = {}, std::u16string_view ignorable = {});
    // The same without prefix: `ns` becomes the default namespace.
    void CreateDocumentElementNs(vocab::Element element, vocab::Namespace ns,
                                 std::span<const vocab::Namespace> declarations = {},
                                 std::u16string_view ignorable = {});

    // The part as UTF-8 with its XML declaration; closes what is still open. A document without
    // a document element cannot be saved (code 9). The view lives as long as the document.
    std::string_view SaveToStream();

private:
    friend class CXmlNode;

    CXmlNode* TakeNode();
    void ReturnNode(CXmlNode* node);

    std::string m_output;
    std::vector<std::unique_ptr<CXmlNode>> m_pool;  // every node made, open or spare
    std::vector<CXmlNode*> m_spare;
    std::vector<NamespaceBinding> m_implied;  // scratch of CXmlNode::WriteElement
};

}  // namespace flt
