/*
 * Collects parts and relationships in memory and turns them into package entries only at commit.
 * Names are normalised when a CPartName is built, and relationship targets are worked out from
 * source and target names when the relationship entries are written. Commit sends content types,
 * relationship entries, XML documents and raw bytes, in that order, through a CPackageSink;
 * CZipSink compresses them into the writer's ZipPackage, which SaveToHGlobal then copies into a
 * memory block. Parts and relationships must therefore be complete before Commit, and
 * SaveToHGlobal yields nothing until a commit has succeeded. Relationship numbers come from one
 * atomic counter that all writers share.
 */
#include "core/package/package_writer.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <new>

#include "core/text/ascii.h"

namespace flt {
namespace {

using vocab::Attribute;
using vocab::ContentType;
using vocab::Element;
using vocab::Namespace;
using vocab::RelationshipType;

// A minimum width: 42 gives rId00042, and longer numbers keep all their digits.
constexpr size_t RELATIONSHIP_ID_DIGITS = 5;
// "/a.b" has four characters and stays unsplit; "/a.xy" has five and splits into "/" and "a.xy".
constexpr size_t SHORTEST_SPLIT_NAME = 5;
// A ZIP end record counts its entries in 16 bits.
constexpr size_t MAX_ZIP_ENTRIES = 0xFFFF;

// Serves both as the source name that stands for the package and as the prefix cut from the
// targets of package relationships.
constexpr std::u16string_view PACKAGE_SOURCE = u"/";
constexpr std::u16string_view CONTENT_TYPES_ENTRY = u"[Content_Types].xml";
constexpr std::u16string_view PACKAGE_RELATIONSHIPS_ENTRY = u"_rels/.rels";
constexpr std::u16string_view RELATIONSHIPS_FOLDER = u"_rels/";
constexpr std::u16string_view RELATIONSHIPS_EXTENSION = u".rels";
constexpr std::u16string_view EXTERNAL_TARGET_MODE = u"External";
// The third slash closes an empty authority, so a drive path can follow directly.
constexpr std::u16string_view FILE_SCHEME = u"file:///";
// Carries no slashes because a UNC path brings its own two, which introduce the server.
constexpr std::u16string_view FILE_SCHEME_NAME = u"file:";
constexpr std::u16string_view UNC_START = u"//";
constexpr std::u16string_view WEB_SCHEME = u"http://";

// Set at load, never reset: numbers keep rising from one export to the next.
std::atomic<uint32_t> g_relationshipCounter{0};

// One Default entry: parts whose names end in this extension have this type unless an Override
// names them.
struct DefaultContentType {
    std::u16string_view extension;
    ContentType type;
};

// The Default entries of every package, in the order written.
constexpr DefaultContentType DEFAULT_CONTENT_TYPES[] = {
    {u"rels", ContentType::relationships}, {u"xml", ContentType::applicationXml}, {u"jpeg", ContentType::imageJpeg},
    {u"jpg", ContentType::imageJpeg},      {u"bmp", ContentType::imageXBmp},      {u"gif", ContentType::imageGif},
    {u"png", ContentType::imagePng},       {u"tiff", ContentType::imageTiff},     {u"tif", ContentType::imageTiff},
    {u"wmf", ContentType::imageXWmf},      {u"emf", ContentType::imageXEmf},      {u"wdp", ContentType::imageMsPhoto},
    {u"jxr", ContentType::imageMsPhoto},   {u"bin", ContentType::oleObject},
};

template <class E>
int16_t RowNumber(E value) {
    return static_cast<int16_t>(value);
}

// Tells whether a value indexes a row of its vocabulary table, which must hold before NameOf is
// asked for its text. Negative values are turned away before the conversion to size_t.
template <class E>
bool IsRowOf(E value) {
    const int16_t row = RowNumber(value);
    return row >= 0 && static_cast<size_t>(row) < vocab::ValueList<E>::COUNT;
}

// Both ends are included. The test compares enumerator values, so reordering ContentType or
// inserting into a range changes what its callers accept.
bool InRange(ContentType type, ContentType first, ContentType last) {
    return RowNumber(type) >= RowNumber(first) && RowNumber(type) <= RowNumber(last);
}

// The types whose parts the export builds as XML documents.
bool HasXmlDocument(ContentType type) {
    return type == ContentType::extendedProperties || InRange(type, ContentType::comments, ContentType::relationships);
}

// Relies on internal being the last enumerator; unset passes here and is refused only when the
// relationship is written.
bool IsKnownMode(RelationshipMode mode) { return mode <= RelationshipMode::internal; }

// Borrows the text's storage without copying, so the text must outlive the use of the span. A
// temporary made in the same call expression lives long enough.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != text.npos; }

// Looks only at the colon in second place, so "C:" alone counts as well as "C:\a.png".
bool IsDrivePath(std::u16string_view name) { return name.size() >= 2 && name[1] == u':'; }

// A linked file's name as a URI reference, whose separators are slashes: a drive path becomes a
// file URI, and so does a UNC path, its server the authority.
std::u16string LinkedFileUri(std::u16string_view name) {
    std::u16string uri(name);
    std::ranges::replace(uri, u'\\', u'/');
    if (IsDrivePath(name)) {
        uri.insert(0, FILE_SCHEME);
    } else if (uri.starts_with(UNC_START)) {
        uri.insert(0, FILE_SCHEME_NAME);
    }
    return uri;
}

// ZIP entry names have no leading slash while part names do: "/word/document.xml" gives
// "word/document.xml". "/" and names without the slash give an empty string, which the
// part-storing steps treat as failure.
std::u16string WithoutLeadingSlash(const std::u16string& name) {
    if (name.size() < 2 || name.front() != u'/') return {};
    return name.substr(1);
}

// The relationships entry of one source; false when one of them cannot be written.
bool WriteRelationships(CPackageSink& sink, std::u16string_view entry, const RelationshipList& relationships) {
    CXmlDocument document;
    document.CreateDocumentElementNs(Element::Relationships, Namespace::packageRelationships);
    for (const auto& relationship : relationships) {
        const std::u16string target =
            BuildRelationshipTarget(relationship->Source(), relationship->Target(), relationship->Mode());
        // An unset mode, an unset target or the unknown type was accepted when the relationship
        // was added; here it fails the entry, and with it the commit.
        if (target.empty() || !IsRowOf(relationship->Type())) return false;
        CXmlNode* node = document.AddChild(Element::Relationship);
        // A relationship owns exactly one number, at index 0.
        node->SetAttribute(Attribute::Id, relationship->GetId(0));
        node->SetAttribute(Attribute::Type, vocab::NameOf(relationship->Type()));
        node->SetAttribute(Attribute::Target, target);
        if (relationship->Mode() == RelationshipMode::external) {
            node->SetAttribute(Attribute::TargetMode, EXTERNAL_TARGET_MODE);
        }
        node->Close();
    }
    return sink.AddEntry(entry, AsBytes(document.SaveToStream()));
}

// Entries deflated into a ZIP container.
class CZipSink : public CPackageSink {
public:
    explicit CZipSink(ZipPackage& zip) : m_zip(zip) {}

    bool AddEntry(std::u16string_view name, std::span<const uint8_t> bytes) override {
        Part part;
        if (!part.SetName(name)) return false;
        const ZipResult stored = part.SetData(bytes, m_deflater);
        // Running out of memory leaves as an exception, whereas the other failures return false,
        // so a caller can tell the two apart.
        if (stored == ZIP_NO_MEMORY) throw std::bad_alloc();
        return stored == ZIP_OK && m_zip.AddPart(std::move(part));
    }

private:
    ZipPackage& m_zip;
    // Kept for the whole commit so that its zlib stream can be reset for the next entry instead of
    // being set up again.
    CDeflater m_deflater;
};

// Shared by the package and its parts. Arguments are checked before a number is drawn, so a
// refused call uses none up. The returned pointer stays valid when the list grows, because the
// vector moves only the unique_ptrs.
CPackageRelationship* AppendRelationship(RelationshipList& list, const CPartName& source, const CPartName& target,
                                         RelationshipMode mode, RelationshipType type, uint32_t number) {
    if (!IsKnownMode(mode) || (type != RelationshipType::unknown && !IsRowOf(type))) return nullptr;
    if (number == 0) number = NextRelationshipNumber();
    list.push_back(std::make_unique<CPackageRelationship>(type, source, target, mode, number));
    return list.back().get();
}

}  // namespace

uint32_t NextRelationshipNumber() {
    uint32_t number = 0;
    // After four billion relationships the counter wraps; 0 would read as "no relationship".
    do {
        // fetch_add returns the value before the addition, so the first caller gets 0 + 1 = 1.
        // Relaxed order is enough: numbers must be distinct, but no other data is published
        // through the counter.
        number = g_relationshipCounter.fetch_add(1, std::memory_order_relaxed) + 1;
    } while (number == 0);
    return number;
}

std::u16string MakeRelationshipId(uint32_t number) {
    std::u16string id = u"rId";
    AppendDecimal(id, number, RELATIONSHIP_ID_DIGITS);
    return id;
}

// --- CFRIdOwner -------------------------------------------------------------------------------

void CFRIdOwner::SetId(uint32_t number, size_t index) {
    if (index >= m_numbers.size()) throw ErrBadIDIndex();
    m_numbers[index] = number;
}

uint32_t CFRIdOwner::GetNumber(size_t index) const {
    if (index >= m_numbers.size()) throw ErrBadIDIndex();
    return m_numbers[index];
}

// Sets the numbers back to 0, "none yet", and keeps their count; an owner with no numbers throws.
void CFRIdOwner::ClearIds() {
    if (m_numbers.empty()) throw ErrBadIDCount();
    std::fill(m_numbers.begin(), m_numbers.end(), 0);
}

// --- names and targets ------------------------------------------------------------------------

CPartName::CPartName(std::u16string_view name, PartNameKind kind) : m_fullName(name), m_kind(kind) {
    if (kind == PartNameKind::externalFile) {
        m_fullName = LinkedFileUri(name);
    } else if (kind == PartNameKind::external) {
        if (IsDrivePath(name)) {
            // Only the scheme is put in front; unlike for a linked file, backslashes stay as they
            // are.
            m_fullName.insert(0, FILE_SCHEME);
        } else if (!Contains(name, u"\\") && !Contains(name, u"://") && !Contains(name, u"@")) {
            // Reached only by names that look like a bare host: a backslash suggests a path, "://"
            // a scheme already present, and "@" a mail address.
            m_fullName.insert(0, WEB_SCHEME);
        }
    }
    // The split reads the name as given, before any scheme.
    if (name.size() < SHORTEST_SPLIT_NAME) return;
    const size_t slash = name.rfind(u'/');
    const size_t dot = name.rfind(u'.');
    // The dot must follow the last slash, so "/a.b/file" stays unsplit: its only dot belongs to a
    // folder.
    if (slash == name.npos || dot == name.npos || slash > dot) return;
    // "/word/document.xml" has its last slash at 5, giving the file name "document.xml" and the
    // folder "/word/".
    m_fileName = name.substr(slash + 1);
    m_folder = name.substr(0, slash + 1);
}

std::u16string CPartName::GetZipName() const { return WithoutLeadingSlash(m_fullName); }

std::u16string CPartName::GetFolderRelative() const { return WithoutLeadingSlash(m_folder); }

// From "/word/document.xml", the internal target "/word/media/image1.png" becomes
// "media/image1.png", while "/docProps/app.xml" lies outside "/word/" and keeps its absolute form.
// External targets skip the shortening.
std::u16string BuildRelationshipTarget(const CPartName& source, const CPartName& target, RelationshipMode mode) {
    if (target.Kind() == PartNameKind::unset || mode == RelationshipMode::unset) return {};
    std::u16string text = target.FullName();
    if (mode == RelationshipMode::internal) {
        // The package has no folder of its own, since "/" is too short to split, so the slash
        // itself is the prefix: "/word/document.xml" becomes "word/document.xml".
        const std::u16string_view prefix = source.FullName() == PACKAGE_SOURCE ? PACKAGE_SOURCE : source.Folder();
        if (!prefix.empty() && std::u16string_view(text).starts_with(prefix)) text.erase(0, prefix.size());
    }
    ReplaceAll(text, u" ", u"%20");
    return text;
}

void ReplaceAll(std::u16string& text, std::u16string_view search, std::u16string_view replacement) {
    if (search.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // is not replaced again and the loop ends.
    for (size_t at = text.find(search); at != text.npos; at = text.find(search, at + replacement.size())) {
        text.replace(at, search.size(), replacement);
    }
}

// --- relationships and parts ------------------------------------------------------------------

CPackageRelationship::CPackageRelationship(RelationshipType type, CPartName source, CPartName target,
                                           RelationshipMode mode, uint32_t number)
    : CFRIdOwner(1), m_type(type), m_source(std::move(source)), m_target(std::move(target)), m_mode(mode) {
    // The base was built with one slot, so index 0 exists and this cannot throw.
    SetId(number, 0);
}

CPackagePart::CPackagePart(CPartName name, ContentType type) : m_name(std::move(name)), m_type(type) {
    // GetXml being null or not later decides whether StoreXmlParts writes the part, so the choice
    // is fixed here by type.
    if (HasXmlDocument(type)) m_xml = std::make_unique<CXmlDocument>();
}

CPackageRelationship* CPackagePart::AddRelationship(const CPartName& target, RelationshipMode mode,
                                                    RelationshipType type, uint32_t number) {
    CPackageRelationship* added = AppendRelationship(m_relationships, m_name, target, mode, type, number);
    // Read back from the relationship because a passed 0 has been replaced by a drawn number. The
    // set records the number as of now; a later SetId on the relationship does not reach it.
    if (added != nullptr) m_relationshipNumbers.insert(added->GetNumber(0));
    return added;
}

bool CPackagePart::HasRelationship(uint32_t number) const { return m_relationshipNumbers.contains(number); }

bool CPackagePart::SetRawData(std::span<const uint8_t> data) {
    // Empty data is refused without marking the part, so bytes can still be attached afterwards.
    if (m_rawAttached || data.empty()) return false;
    m_raw = data;
    m_rawAttached = true;
    return true;
}

bool CPackagePart::SetRawBuffer(CByteBuffer&& buffer) {
    if (m_rawAttached) return false;
    m_ownedRaw.MoveFrom(buffer);
    // Taken after the move, so the view points into the part's own buffer and not the caller's
    // emptied one.
    m_raw = {m_ownedRaw.Data(), m_ownedRaw.Size()};
    m_rawAttached = true;
    return true;
}

// Parts of these types get no Override entry, so their names must end in an extension that
// DEFAULT_CONTENT_TYPES lists. The picture ranges depend on the order of ContentType.
bool CPackagePart::IsDefaultContentType() const {
    return m_type == ContentType::oleObject || InRange(m_type, ContentType::imageBmp, ContentType::imageTiff) ||
           InRange(m_type, ContentType::imageMsPhoto, ContentType::imageXWmf);
}

bool CPackagePart::IsRawXml() const {
    return (m_type == ContentType::applicationXml || m_type == ContentType::textXml) && m_rawAttached;
}

// --- the writer -------------------------------------------------------------------------------

CPackagePart* CPackageWriter::AddPart(const CPartName& name, ContentType type) {
    if (!IsRowOf(type)) return nullptr;
    // Parts are stored in the order added, and the pointer returned stays valid as more are added.
    m_parts.push_back(std::make_unique<CPackagePart>(name, type));
    return m_parts.back().get();
}

CPackageRelationship* CPackageWriter::AddRelationship(const CPartName& target, RelationshipMode mode,
                                                      RelationshipType type, uint32_t number) {
    return AppendRelationship(m_relationships, CPartName(PACKAGE_SOURCE, PartNameKind::inPackage), target, mode, type,
                              number);
}

bool CPackageWriter::Commit() {
    CZipSink sink(m_zip);
    return Commit(sink);
}

bool CPackageWriter::Commit(CPackageSink& sink) {
    if (m_committed) return true;
    // Checked before the sink sees anything, so a package that is empty or has too many entries
    // leaves it untouched.
    if (m_parts.empty() || m_relationships.empty() || EntryCount() > MAX_ZIP_ENTRIES) return false;
    if (!StoreContentTypes(sink) || !WriteRelationshipParts(sink) || !StoreXmlParts(sink) || !StoreRawParts(sink)) {
        return false;
    }
    // Set only once all four steps have succeeded; later calls then return true without writing.
    m_committed = true;
    return true;
}

size_t CPackageWriter::SaveToHGlobal(CGlobalMem& out) const {
    if (!out.IsEmpty() || !m_committed) return 0;
    const uint64_t size = m_zip.ComputeSize();
    // On a 32-bit build a 64-bit archive size may not fit size_t, and the cast below would cut it
    // short.
    if (size == 0 || size > std::numeric_limits<size_t>::max()) return 0;
    const auto bytes = static_cast<size_t>(size);
    auto* destination = static_cast<uint8_t*>(out.AllocateAndGetPointer(bytes));
    const ZipResult written = m_zip.Write({destination, bytes});
    out.Unlock();
    if (written != ZIP_OK) {
        // Drops the block so that a partly written archive is not handed out.
        out.Release();
        return 0;
    }
    return bytes;
}

bool CPackageWriter::StoreContentTypes(CPackageSink& sink) const {
    CXmlDocument document;
    document.CreateDocumentElementNs(Element::Types, Namespace::contentTypes);
    for (const DefaultContentType& row : DEFAULT_CONTENT_TYPES) {
        CXmlNode* node = document.AddChild(Element::Default);
        node->SetAttribute(Attribute::Extension, row.extension);
        node->SetAttribute(Attribute::ContentType, vocab::NameOf(row.type));
        node->Close();
    }
    for (const auto& part : m_parts) {
        // The Default rows cover these by extension. Other parts need an Override, which takes
        // precedence: a ".xml" part would otherwise count as generic XML.
        if (part->IsDefaultContentType()) continue;
        CXmlNode* node = document.AddChild(Element::Override);
        // Part names here keep the leading slash that ZIP entry names lack.
        node->SetAttribute(Attribute::PartName, part->Name().FullName());
        node->SetAttribute(Attribute::ContentType, vocab::NameOf(part->Type()));
        node->Close();
    }
    return sink.AddEntry(CONTENT_TYPES_ENTRY, AsBytes(document.SaveToStream()));
}

// "_rels/.rels", then word/_rels/document.xml.rels and the like for every part with relationships.
bool CPackageWriter::WriteRelationshipParts(CPackageSink& sink) const {
    if (!WriteRelationships(sink, PACKAGE_RELATIONSHIPS_ENTRY, m_relationships)) return false;
    for (const auto& part : m_parts) {
        // No empty relationship entry is written; EntryCount applies the same test.
        if (part->Relationships().empty()) continue;
        const CPartName& name = part->Name();
        // The entry is named after the part's file, so a part whose name did not split cannot have
        // relationships. An empty relative folder is fine: "/a.xml" gives "_rels/a.xml.rels".
        if (name.FileName().empty()) return false;
        const std::u16string entry = name.GetFolderRelative() + std::u16string(RELATIONSHIPS_FOLDER) + name.FileName() +
                                     std::u16string(RELATIONSHIPS_EXTENSION);
        if (!WriteRelationships(sink, entry, part->Relationships())) return false;
    }
    return true;
}

bool CPackageWriter::StoreXmlParts(CPackageSink& sink) const {
    for (const auto& part : m_parts) {
        CXmlDocument* xml = part->GetXml();
        if (xml == nullptr) continue;
        const std::u16string entry = part->Name().GetZipName();
        // The document is turned into text only now, so changes made to it up to the commit are
        // included.
        if (entry.empty() || !sink.AddEntry(entry, AsBytes(xml->SaveToStream()))) return false;
    }
    return true;
}

// Pictures, embedded objects and XML given as bytes; raw bytes of other types are not written.
bool CPackageWriter::StoreRawParts(CPackageSink& sink) const {
    for (const auto& part : m_parts) {
        if (!part->IsDefaultContentType() && !part->IsRawXml()) continue;
        const std::u16string entry = part->Name().GetZipName();
        // A picture or embedded object that never received bytes fails the commit instead of being
        // left out silently.
        if (entry.empty() || part->GetRawData().empty() || !sink.AddEntry(entry, part->GetRawData())) return false;
    }
    return true;
}

// Must follow the conditions of the storing steps, or the limit is tested against a wrong number.
// A part with XML and relationships plus a picture without any gives 2 + 2 + 1 = 5.
size_t CPackageWriter::EntryCount() const {
    size_t count = 2;  // content types and package relationships
    for (const auto& part : m_parts) {
        if (!part->Relationships().empty()) ++count;
        if (part->GetXml() != nullptr || part->IsDefaultContentType() || part->IsRawXml()) ++count;
    }
    return count;
}

}  // namespace flt
