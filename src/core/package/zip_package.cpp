#include "core/package/zip_package.h"

#include <optional>
#include <utility>

#include "core/package/zip_bytes.h"
#include "core/package/zip_records.h"
#include "core/text/utf.h"

namespace flt {
namespace {

// The directory walks of all end-record candidates together may visit this many entries per
// central header's worth of archive bytes. A genuine directory needs at most one; a crafted file
// full of candidates that each claim a long directory is refused instead of costing billions.
constexpr uint64_t WALK_BUDGET_PER_HEADER_SIZE = 4;

constexpr char PART_NAME_ROOT = '/';

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Hands each central header of the directory to `visit`, which may refuse it; at most the
// record's count of them. A digital-signature record ends the directory early; any other
// unknown record, or a header cut short, fails the walk.
template <class Visit>
bool WalkDirectory(std::span<const uint8_t> archive, const ZIP_END_RECORD& end, Visit&& visit) {
    CZipReader in(archive);
    in.Seek(end.directoryOffset);
    CZipReader directory(in.Bytes(end.directorySize));
    if (in.Failed()) return false;
    for (uint32_t i = 0; i < end.totalEntries; ++i) {
        const std::optional<ZIP_CENTRAL_HEADER> header = DecodeCentralHeader(directory);
        if (!header) return false;
        if (header->signature != ZIP_CENTRAL_SIGNATURE) return header->signature == ZIP_DIGITAL_SIGNATURE;
        directory.Skip(VariableLength(*header));
        if (directory.Failed() || !visit(*header)) return false;
    }
    return true;
}

bool HasLocalSignatureAt(std::span<const uint8_t> archive, uint32_t offset) {
    CZipReader in(archive);
    in.Seek(offset);
    return in.U32() == ZIP_LOCAL_SIGNATURE && !in.Failed();
}

// The end record at `at`, the last bytes of `archive`, when its fields can describe a directory
// that lies before it.
std::optional<ZIP_END_RECORD> IsEndRecord(std::span<const uint8_t> archive, size_t at) {
    CZipReader in(archive);
    in.Seek(at);
    const std::optional<ZIP_END_RECORD> end = DecodeEndRecord(in);
    if (!end || end->signature != ZIP_END_SIGNATURE) return std::nullopt;
    if (end->diskNumber != 0 || end->directoryDisk != 0 || end->totalEntries == 0) return std::nullopt;
    const uint64_t directoryEnd = uint64_t{end->directoryOffset} + end->directorySize;
    if (end->directorySize >= at || end->directoryOffset >= at || directoryEnd > at) return std::nullopt;
    return end;
}

// What one entry adds to the archive before the directory, and in all.
uint64_t LocalEntryBytes(const Part& part) {
    return ZIP_LOCAL_HEADER_SIZE + uint64_t{part.GetName().size()} + part.CompressedSize();
}
uint64_t EntryBytes(const Part& part) {
    return LocalEntryBytes(part) + ZIP_CENTRAL_HEADER_SIZE + part.GetName().size();
}

}  // namespace

bool ZipPackage::Open(std::span<const uint8_t> archive) {
    m_parts.clear();
    if (archive.data() == nullptr || archive.size() <= ZIP_END_RECORD_SIZE) return false;
    return FindEndRecord(archive);
}

bool ZipPackage::FindEndRecord(std::span<const uint8_t> archive) {
    uint64_t budget = WALK_BUDGET_PER_HEADER_SIZE * (archive.size() / ZIP_CENTRAL_HEADER_SIZE);
    // Backwards from the end, never at offset 0, where no directory could precede the record.
    for (size_t at = archive.size() - ZIP_END_RECORD_SIZE; at > 0; --at) {
        // Whatever follows a record is its comment, not archive.
        const std::span<const uint8_t> body = archive.first(at + ZIP_END_RECORD_SIZE);
        const std::optional<ZIP_END_RECORD> end = IsEndRecord(body, at);
        if (end && ReadDirectory(body, *end, at, budget)) return true;
        m_parts.clear();
        if (budget == 0) return false;
    }
    return false;
}

bool ZipPackage::ReadDirectory(std::span<const uint8_t> archive, const ZIP_END_RECORD& end, size_t endOffset,
                               uint64_t& budget) {
    const uint64_t directoryStart = end.directoryOffset;
    const uint64_t directoryEnd = directoryStart + end.directorySize;
    return WalkDirectory(archive, end, [&](const ZIP_CENTRAL_HEADER& header) {
        if (budget == 0) return false;
        --budget;
        // A local header that is missing or inside the directory refuses the end record ...
        const uint64_t local = header.localHeaderOffset;
        const bool insideDirectory = local >= directoryStart && local <= directoryEnd;
        if (local >= endOffset || insideDirectory || !HasLocalSignatureAt(archive, header.localHeaderOffset)) {
            return false;
        }
        // ... one that cannot be read leaves its entry out, as if it were not there.
        Part part;
        if (part.ReadHeaders(header, archive) == ZIP_OK) {
            m_parts.try_emplace(std::string(part.GetName()), std::move(part));
        }
        return true;
    });
}

const Part* ZipPackage::FindPart(std::u16string_view name) const {
    const std::optional<std::string> utf8 = Utf16ToUtf8(name);
    return utf8 ? FindPartUtf8(*utf8) : nullptr;
}

const Part* ZipPackage::FindPartUtf8(std::string_view name) const {
    if (!name.empty() && name.front() == PART_NAME_ROOT) name.remove_prefix(1);
    const auto found = m_parts.find(name);
    return found == m_parts.end() ? nullptr : &found->second;
}

bool ZipPackage::AddPart(Part part) {  // NOLINT(performance-unnecessary-value-param): moved into the map
    if (part.GetName().empty()) return false;
    return m_parts.try_emplace(std::string(part.GetName()), std::move(part)).second;
}

uint64_t ZipPackage::ComputeSize() const {
    if (m_parts.empty()) return 0;
    uint64_t size = ZIP_END_RECORD_SIZE;
    for (const Part& part : Parts()) size += EntryBytes(part);
    return size;
}

ZipResult ZipPackage::Write(std::span<uint8_t> destination) const {
    if (m_parts.empty()) return ZIP_NO_DATA;
    const uint64_t size = ComputeSize();
    if (m_parts.size() > ZIP_MAX_ENTRIES || !FitsU32(size)) return ZIP_TOO_LARGE;
    CZipWriter out(destination);
    // Within 4 GB in all, every offset below fits its 32-bit field.
    uint32_t localOffset = 0;
    for (const Part& part : Parts()) {
        const std::optional<std::span<const uint8_t>> data = part.CompressedData();
        if (!data) return ZIP_NO_DATA;
        EncodeLocalHeader(part.LocalHeaderToWrite(), out);
        out.Bytes(AsBytes(part.GetName()));
        out.Bytes(*data);
        localOffset += static_cast<uint32_t>(LocalEntryBytes(part));
    }
    ZIP_END_RECORD end;
    end.directoryOffset = localOffset;
    end.directorySize = static_cast<uint32_t>(size - localOffset - ZIP_END_RECORD_SIZE);
    end.diskEntries = static_cast<uint16_t>(m_parts.size());
    end.totalEntries = end.diskEntries;
    localOffset = 0;
    for (const Part& part : Parts()) {
        EncodeCentralHeader(part.CentralHeaderToWrite(localOffset), out);
        out.Bytes(AsBytes(part.GetName()));
        localOffset += static_cast<uint32_t>(LocalEntryBytes(part));
    }
    EncodeEndRecord(end, out);
    return out.Failed() ? ZIP_TOO_LARGE : ZIP_OK;
}

}  // namespace flt
