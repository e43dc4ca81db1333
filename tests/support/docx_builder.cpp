/*
 * Collects parts, content types and relationships in memory, turns them into a zipped package, and
 * holds global memory blocks that carry such bytes. The Add and Set calls only store what they are
 * given; the XML for content types and relationships is generated in Build, which changes nothing
 * in the builder and can be called again after more additions. CGlobalBlock owns at most one
 * handle and locks it just for the length of a copy.
 */
#include "support/docx_builder.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "core/package/zip_package.h"
#include "platform/global_memory.h"

namespace flt::test {
namespace {

constexpr std::string_view XML_DECLARATION = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr std::string_view CONTENT_TYPES_PART = "[Content_Types].xml";
constexpr std::string_view CONTENT_TYPES_NAMESPACE = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr std::string_view RELATIONSHIPS_NAMESPACE = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view MAIN_DOCUMENT = "word/document.xml";

// ZIP entries are keyed without the leading slash that package part names carry, so "/word/a.xml"
// and "word/a.xml" reach the same map key. The empty name, which stands for the package as a
// relationship source, stays empty.
std::string EntryName(std::string_view name) {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return std::string(name);
}

// Covers the characters that cannot stand in a double-quoted attribute value. An ampersand that
// already belongs to an entity is escaped once more, so callers pass plain text.
std::string Escaped(std::string_view value) {
    std::string out;
    for (const char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

void AppendAttribute(std::string& xml, std::string_view name, std::string_view value) {
    xml.append(" ").append(name).append("=\"").append(Escaped(value)).append("\"");
}

}  // namespace

std::string TransitionalRelationship(std::string_view name) {
    return std::string(TRANSITIONAL_RELATIONSHIPS) + std::string(name);
}
std::string StrictRelationship(std::string_view name) { return std::string(STRICT_RELATIONSHIPS) + std::string(name); }

// The body content goes in verbatim and w is the sole prefix declared, so content that uses
// another prefix has to declare it itself.
std::string DocumentXml(std::string_view bodyContent, std::string_view wordNamespace) {
    std::string xml(XML_DECLARATION);
    xml.append("<w:document xmlns:w=\"").append(wordNamespace).append("\"><w:body>");
    xml.append(bodyContent).append("</w:body></w:document>");
    return xml;
}

std::string Para(std::string_view content) { return "<w:p>" + std::string(content) + "</w:p>"; }

// The text is not escaped here; a caller passes an ampersand or a less-than sign as an entity.
std::string Text(std::string_view text) {
    return "<w:r><w:t xml:space='preserve'>" + std::string(text) + "</w:t></w:r>";
}

CDocxBuilder CDocxBuilder::WithDocument(std::string_view documentXml) {
    CDocxBuilder builder;
    builder.AddDefault("rels", CT_RELATIONSHIPS).AddDefault("xml", CT_XML);
    builder.AddPart(MAIN_DOCUMENT, documentXml).AddOverride("/word/document.xml", CT_DOCUMENT_MAIN);
    // The empty source files this relationship under the package, whose targets resolve from the
    // package root.
    builder.AddRelationship("", "rId1", TransitionalRelationship("officeDocument"), MAIN_DOCUMENT);
    return builder;
}

CDocxBuilder& CDocxBuilder::AddPart(std::string_view name, std::string_view bytes) {
    // A second part of the same name replaces the first, with or without the slash.
    m_parts[EntryName(name)] = std::string(bytes);
    return *this;
}

CDocxBuilder& CDocxBuilder::AddDefault(std::string_view extension, std::string_view contentType) {
    m_defaults.emplace_back(extension, contentType);
    return *this;
}

CDocxBuilder& CDocxBuilder::AddOverride(std::string_view partName, std::string_view contentType) {
    // Unlike in AddPart the name is kept as given, so the leading '/' that PartName requires comes
    // from the caller. Repeated names are kept too, and each writes its own element.
    m_overrides.emplace_back(partName, contentType);
    return *this;
}

CDocxBuilder& CDocxBuilder::AddRelationship(std::string_view source, std::string_view id, std::string_view type,
                                            std::string_view target, std::string_view targetMode) {
    m_relationships[EntryName(source)].push_back(
        CRelationship{std::string(id), std::string(type), std::string(target), std::string(targetMode)});
    return *this;
}

CDocxBuilder& CDocxBuilder::AddDocumentPart(std::string_view fileName, std::string_view contentType,
                                            std::string_view relationship, std::string_view id, std::string_view xml) {
    // With "theme/theme1.xml" the entry is "word/theme/theme1.xml", the Override names
    // "/word/theme/theme1.xml", and the target stays "theme/theme1.xml", which resolves against
    // the main document's folder.
    const std::string name = "word/" + std::string(fileName);
    AddPart(name, xml).AddOverride("/" + name, contentType);
    return AddRelationship(MAIN_DOCUMENT, id, TransitionalRelationship(relationship), fileName);
}

CDocxBuilder& CDocxBuilder::SetContentTypesXml(std::string_view xml) {
    m_contentTypesXml = std::string(xml);
    return *this;
}

CDocxBuilder& CDocxBuilder::OmitContentTypes() {
    m_omitContentTypes = true;
    return *this;
}

CDocxBuilder& CDocxBuilder::SetRelationshipsSuffix(std::string_view suffix) {
    m_relationshipsSuffix = std::string(suffix);
    return *this;
}

std::string CDocxBuilder::ContentTypesXml() const {
    // An empty string that was set still counts as given, because the test is for presence and not
    // for length.
    if (m_contentTypesXml) return *m_contentTypesXml;
    std::string xml(XML_DECLARATION);
    xml.append("<Types xmlns=\"").append(CONTENT_TYPES_NAMESPACE).append("\">");
    for (const auto& [extension, type] : m_defaults) {
        xml.append("<Default");
        AppendAttribute(xml, "Extension", extension);
        AppendAttribute(xml, "ContentType", type);
        xml.append("/>");
    }
    for (const auto& [name, type] : m_overrides) {
        xml.append("<Override");
        AppendAttribute(xml, "PartName", name);
        AppendAttribute(xml, "ContentType", type);
        xml.append("/>");
    }
    return xml.append("</Types>");
}

std::string CDocxBuilder::RelationshipsXml(const std::vector<CRelationship>& relationships) {
    std::string xml(XML_DECLARATION);
    xml.append("<Relationships xmlns=\"").append(RELATIONSHIPS_NAMESPACE).append("\">");
    for (const CRelationship& relationship : relationships) {
        xml.append("<Relationship");
        AppendAttribute(xml, "Id", relationship.id);
        AppendAttribute(xml, "Type", relationship.type);
        AppendAttribute(xml, "Target", relationship.target);
        if (!relationship.targetMode.empty()) AppendAttribute(xml, "TargetMode", relationship.targetMode);
        xml.append("/>");
    }
    return xml.append("</Relationships>");
}

// word/document.xml has word/_rels/document.xml.rels; the package has _rels/.rels.
std::string CDocxBuilder::RelationshipsPartOf(std::string_view source) const {
    // For an empty source, folder and remainder are both empty, which leaves "_rels/" and the
    // suffix. The last slash decides, so "word/theme/theme1.xml" gives
    // "word/theme/_rels/theme1.xml.rels".
    const size_t slash = source.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : source.substr(0, slash + 1);
    return std::string(folder) + "_rels/" + std::string(source.substr(folder.size())) + m_relationshipsSuffix;
}

std::vector<uint8_t> CDocxBuilder::Build() const {
    // A part added by name wins over the one that would be written for it.
    std::map<std::string, std::string> entries = m_parts;
    // try_emplace leaves an existing entry alone, which gives added parts their precedence.
    // Omitting wins over XML that was set, but not over a part added under this name.
    if (!m_omitContentTypes) entries.try_emplace(std::string(CONTENT_TYPES_PART), ContentTypesXml());
    for (const auto& [source, relationships] : m_relationships) {
        entries.try_emplace(RelationshipsPartOf(source), RelationshipsXml(relationships));
    }
    ZipPackage package;
    // The map yields names in byte order, whatever the order of the Add calls; '[' sorts before
    // '_' and the lower-case letters, so the content types precede "_rels/.rels" and "word/".
    for (const auto& [name, bytes] : entries) {
        Part part;
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        if (!part.SetNameUtf8(name) || part.SetData({data, bytes.size()}) != ZIP_OK ||
            !package.AddPart(std::move(part))) {
            throw std::runtime_error("the test package cannot take part " + name);
        }
    }
    // The size is asked for after the last part is in, since the buffer must hold the whole
    // archive before Write fills it.
    std::vector<uint8_t> archive(static_cast<size_t>(package.ComputeSize()));
    if (package.Write(archive) != ZIP_OK) throw std::runtime_error("the test package cannot be written");
    return archive;
}

CGlobalBlock::CGlobalBlock(std::span<const uint8_t> bytes)
    : m_handle(platform::AllocateGlobal(bytes.size(), platform::GlobalKind::movable)) {
    if (m_handle == nullptr) throw std::runtime_error("no global memory for the test");
    // An empty span still leaves an allocated handle, but its data pointer may be null, which
    // memcpy must not be given.
    if (bytes.empty()) return;
    std::memcpy(platform::LockGlobalHandle(m_handle), bytes.data(), bytes.size());
    platform::UnlockGlobalHandle(m_handle);
}

CGlobalBlock CGlobalBlock::Adopt(QV_HGLOBAL handle) {
    CGlobalBlock block;
    // Ownership passes here: the destructor will free the handle, so the caller must not.
    block.m_handle = handle;
    return block;
}

CGlobalBlock::~CGlobalBlock() {
    if (m_handle != nullptr) platform::FreeGlobal(m_handle);
}

// The source is left with a null handle, so its destructor skips the free and the block is
// released once.
CGlobalBlock::CGlobalBlock(CGlobalBlock&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}

std::vector<uint8_t> CGlobalBlock::Bytes() const {
    const size_t size = platform::GetGlobalSize(m_handle);
    // Nothing is locked on this path, so there is nothing to unlock.
    if (size == 0) return {};
    std::vector<uint8_t> bytes(size);
    std::memcpy(bytes.data(), platform::LockGlobalHandle(m_handle), size);
    platform::UnlockGlobalHandle(m_handle);
    return bytes;
}

}  // namespace flt::test
