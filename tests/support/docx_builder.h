// Packages built in code for the import's tests: parts by name, content types, and the
// relationships of the package and of its parts, zipped with the filter's own ZIP writer.
//
// By default "[Content_Types].xml" and every relationships part are written from what was added;
// a test that needs them malformed or missing adds them as parts of its own, or omits them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qv_dox/filter.h"

namespace flt::test {

inline constexpr std::string_view W_NAMESPACE = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view STRICT_W_NAMESPACE = "http://purl.oclc.org/ooxml/wordprocessingml/main";

inline constexpr std::string_view CT_RELATIONSHIPS = "application/vnd.openxmlformats-package.relationships+xml";
inline constexpr std::string_view CT_XML = "application/xml";
inline constexpr std::string_view CT_DOCUMENT_MAIN =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view CT_STYLES =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
inline constexpr std::string_view CT_SETTINGS =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
inline constexpr std::string_view CT_NUMBERING =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
inline constexpr std::string_view CT_FONT_TABLE =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml";
inline constexpr std::string_view CT_THEME = "application/vnd.openxmlformats-officedocument.theme+xml";
inline constexpr std::string_view CT_HEADER =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
inline constexpr std::string_view CT_FOOTER =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";
inline constexpr std::string_view CT_CORE_PROPERTIES = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr std::string_view CT_APP_PROPERTIES =
    "application/vnd.openxmlformats-officedocument.extended-properties+xml";
inline constexpr std::string_view CT_PNG = "image/png";
inline constexpr std::string_view CT_JPEG = "image/jpeg";

// Relationship types by their last segment, in the Transitional and the Strict vocabulary.
inline constexpr std::string_view TRANSITIONAL_RELATIONSHIPS =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline constexpr std::string_view STRICT_RELATIONSHIPS = "http://purl.oclc.org/ooxml/officeDocument/relationships/";
inline constexpr std::string_view REL_CORE_PROPERTIES =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

std::string TransitionalRelationship(std::string_view name);  // "officeDocument", "styles", ...
std::string StrictRelationship(std::string_view name);

// A document part whose body holds `bodyContent`, in the Transitional namespace with prefix w.
std::string DocumentXml(std::string_view bodyContent, std::string_view wordNamespace = W_NAMESPACE);

// A body paragraph around `content`, and a run of `text` whose spaces are kept.
std::string Para(std::string_view content);
std::string Text(std::string_view text);

class CDocxBuilder {
public:
    // The usual frame around a main document at /word/document.xml: Defaults for rels and xml, an
    // Override for the main part and the package relationship rId1 that names it.
    static CDocxBuilder WithDocument(std::string_view documentXml);

    // Part names with or without their leading '/'.
    CDocxBuilder& AddPart(std::string_view name, std::string_view bytes);
    CDocxBuilder& AddDefault(std::string_view extension, std::string_view contentType);
    CDocxBuilder& AddOverride(std::string_view partName, std::string_view contentType);
    // A relationship of part `source`, or of the package when `source` is empty; the type is a
    // whole URI. An empty target mode writes no TargetMode attribute.
    CDocxBuilder& AddRelationship(std::string_view source, std::string_view id, std::string_view type,
                                  std::string_view target, std::string_view targetMode = {});
    // A part of the main document in /word/: the part, its Override, and the main document's
    // relationship `id` of the Transitional type `relationship` with a relative target.
    CDocxBuilder& AddDocumentPart(std::string_view fileName, std::string_view contentType,
                                  std::string_view relationship, std::string_view id, std::string_view xml);

    // The XML of "[Content_Types].xml" as given, or no such part at all.
    CDocxBuilder& SetContentTypesXml(std::string_view xml);
    CDocxBuilder& OmitContentTypes();
    // The suffix of every relationships part written ("_rels/.rels" has ".rels").
    CDocxBuilder& SetRelationshipsSuffix(std::string_view suffix);

    std::vector<uint8_t> Build() const;

private:
    struct CRelationship {
        std::string id;
        std::string type;
        std::string target;
        std::string targetMode;
    };

    std::string ContentTypesXml() const;
    static std::string RelationshipsXml(const std::vector<CRelationship>& relationships);
    std::string RelationshipsPartOf(std::string_view source) const;

    std::map<std::string, std::string> m_parts;  // by ZIP entry name
    std::vector<std::pair<std::string, std::string>> m_defaults;
    std::vector<std::pair<std::string, std::string>> m_overrides;
    std::map<std::string, std::vector<CRelationship>> m_relationships;  // by source part
    std::optional<std::string> m_contentTypesXml;
    bool m_omitContentTypes = false;
    std::string m_relationshipsSuffix = ".rels";
};

// A movable global memory block, as a host hands a package in or receives a block; freed with
// the object unless released.
class CGlobalBlock {
public:
    CGlobalBlock() = default;
    explicit CGlobalBlock(std::span<const uint8_t> bytes);
    // Takes over a block that the filter handed out.
    static CGlobalBlock Adopt(QV_HGLOBAL handle);
    ~CGlobalBlock();
    CGlobalBlock(CGlobalBlock&& other) noexcept;
    CGlobalBlock& operator=(CGlobalBlock&&) = delete;

    QV_HGLOBAL Handle() const { return m_handle; }
    // Where a call hands a block out into an empty holder, which then owns it.
    QV_HGLOBAL* Out() { return &m_handle; }
    // A copy of the block's bytes; empty for no block.
    std::vector<uint8_t> Bytes() const;

private:
    QV_HGLOBAL m_handle = nullptr;
};

}  // namespace flt::test
