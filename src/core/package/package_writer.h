// The package that an export assembles: its parts (XML documents or raw bytes), the
// relationships of the package and of each part, and the commit that turns them all, with the
// content-types entry and the relationship entries, into the entries of a ZIP container.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/memory/byte_buffer.h"
#include "core/memory/global_mem.h"
#include "core/package/zip_package.h"
#include "core/vocab/value_lists.h"
#include "core/xml/writer/xml_node.h"

namespace flt {

// The next number of the process-wide relationship counter: 1 first, then rising across every
// export of the process, from any thread; 0 is never handed out.
uint32_t NextRelationshipNumber();
// "rId" and the number with at least five digits: rId00001, rId123456.
std::u16string MakeRelationshipId(uint32_t number);

// The relationship numbers that one object or relationship owns; 0 stands for none yet.
class CFRIdOwner {
public:
    // An index the owner does not have, or an owner without numbers; code 9 at the entry frame.
    struct ErrBadIDIndex : std::exception {
        const char* what() const noexcept override { return "relationship index out of range"; }
    };
    struct ErrBadIDCount : std::exception {
        const char* what() const noexcept override { return "no relationship numbers"; }
    };

    CFRIdOwner() = default;
    explicit CFRIdOwner(size_t count) : m_numbers(count, 0) {}

    void Resize(size_t count) { m_numbers.resize(count, 0); }
    size_t Count() const { return m_numbers.size(); }
    void SetId(uint32_t number, size_t index);
    uint32_t GetNumber(size_t index) const;
    std::u16string GetId(size_t index) const { return MakeRelationshipId(GetNumber(index)); }
    void ClearIds();

private:
    std::vector<uint32_t> m_numbers;
};

enum class PartNameKind : uint8_t {
    unset,  // a name never given
    inPackage,
    external,
    externalFile,  // a linked file: a drive or UNC path becomes a file URI, no other scheme guessed
};

// A part name such as "/word/document.xml", or an external target. An external target without
// scheme gets one: "file:///" before a drive path, "http://" before a host name. A linked file's
// name becomes a URI reference with slashes for separators: file:///C:/a.png for a drive path,
// file://server/share/a.png for a UNC path.
class CPartName {
public:
    CPartName() = default;
    CPartName(std::u16string_view name, PartNameKind kind);

    const std::u16string& FullName() const { return m_fullName; }
    // After the last '/' and up to it (the '/' included); both empty for "/", for names shorter
    // than five characters and when no '.' follows the last '/'.
    const std::u16string& FileName() const { return m_fileName; }
    const std::u16string& Folder() const { return m_folder; }
    PartNameKind Kind() const { return m_kind; }

    // The names without their leading '/'; empty unless there is one and something after it.
    std::u16string GetZipName() const;
    std::u16string GetFolderRelative() const;

private:
    std::u16string m_fullName;
    std::u16string m_fileName;
    std::u16string m_folder;
    PartNameKind m_kind = PartNameKind::unset;
};

enum class RelationshipMode : uint8_t {
    unset,     // accepted, but the relationship cannot be written
    external,  // TargetMode "External", the target as it stands
    internal,  // the target relative to the source's folder
};

// The Target text of a relationship from `source` (the package for "/"); empty when it cannot
// have one. Spaces become %20.
std::u16string BuildRelationshipTarget(const CPartName& source, const CPartName& target, RelationshipMode mode);
// Every occurrence of a non-empty `search` replaced.
void ReplaceAll(std::u16string& text, std::u16string_view search, std::u16string_view replacement);

class CPackageWriter;

class CPackageRelationship : public CFRIdOwner {
public:
    CPackageRelationship(vocab::RelationshipType type, CPartName source, CPartName target, RelationshipMode mode,
                         uint32_t number);

    vocab::RelationshipType Type() const { return m_type; }
    const CPartName& Source() const { return m_source; }
    const CPartName& Target() const { return m_target; }
    RelationshipMode Mode() const { return m_mode; }

private:
    vocab::RelationshipType m_type;
    CPartName m_source;
    CPartName m_target;
    RelationshipMode m_mode;
};

using RelationshipList = std::vector<std::unique_ptr<CPackageRelationship>>;

class CPackagePart {
public:
    CPackagePart(CPartName name, vocab::ContentType type);

    const CPartName& Name() const { return m_name; }
    vocab::ContentType Type() const { return m_type; }
    const RelationshipList& Relationships() const { return m_relationships; }

    // As CPackageWriter::AddRelationship, from this part.
    CPackageRelationship* AddRelationship(const CPartName& target, RelationshipMode mode, vocab::RelationshipType type,
                                          uint32_t number);
    bool HasRelationship(uint32_t number) const;

    // The part's XML document; null for a part of raw bytes.
    CXmlDocument* GetXml() { return m_xml.get(); }

    // Bytes that stay the caller's and must outlive the commit; false when data is attached
    // already or there is none.
    bool SetRawData(std::span<const uint8_t> data);
    // Bytes the part takes over, leaving `buffer` empty; false when data is attached already.
    bool SetRawBuffer(CByteBuffer&& buffer);
    std::span<const uint8_t> GetRawData() const { return m_raw; }

    // Types that the content-types entry covers by extension (pictures, embedded objects).
    bool IsDefaultContentType() const;
    // Generic XML given as bytes.
    bool IsRawXml() const;

private:
    CPartName m_name;
    vocab::ContentType m_type;
    RelationshipList m_relationships;
    std::unordered_set<uint32_t> m_relationshipNumbers;  // a document relates thousands of pictures
    std::unique_ptr<CXmlDocument> m_xml;
    CByteBuffer m_ownedRaw;
    std::span<const uint8_t> m_raw;
    bool m_rawAttached = false;
};

// Where a commit puts the package's entries: the writer's ZIP container, or a test's record.
class CPackageSink {
public:
    virtual ~CPackageSink() = default;
    // Stores one entry under its ZIP name; false when it cannot (a name present already, say).
    virtual bool AddEntry(std::u16string_view name, std::span<const uint8_t> bytes) = 0;
};

class CPackageWriter {
public:
    // Null for a content type outside the table; the part has an XML document when its type is
    // an XML one of the export.
    CPackagePart* AddPart(const CPartName& name, vocab::ContentType type);
    // A package relationship, numbered `number` or, for 0, by NextRelationshipNumber. Null for
    // a type outside the table (unknown is accepted).
    CPackageRelationship* AddRelationship(const CPartName& target, RelationshipMode mode, vocab::RelationshipType type,
                                          uint32_t number);

    // Writes every entry into the writer's ZIP container. False, and no package is to be saved,
    // when there are no parts or no package relationships, when a relationship cannot be written
    // (no target or type), when an entry cannot be named or stored, when a part that must carry
    // bytes has none, or when the entries would be more than a ZIP directory counts. Committing
    // again does nothing. Out of memory raises.
    bool Commit();
    // The same into another sink.
    bool Commit(CPackageSink& sink);
    bool IsCommitted() const { return m_committed; }

    // The committed archive into a new movable block held by `out`, which must be empty; the
    // archive's size, or 0 when nothing was saved.
    size_t SaveToHGlobal(CGlobalMem& out) const;

private:
    bool StoreContentTypes(CPackageSink& sink) const;
    bool WriteRelationshipParts(CPackageSink& sink) const;
    bool StoreXmlParts(CPackageSink& sink) const;
    bool StoreRawParts(CPackageSink& sink) const;
    size_t EntryCount() const;

    RelationshipList m_relationships;
    std::vector<std::unique_ptr<CPackagePart>> m_parts;
    ZipPackage m_zip;
    bool m_committed = false;
};

}  // namespace flt
