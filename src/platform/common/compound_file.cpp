/*
 * Turns the bytes of an OLE compound file into a flat list of entries and such a list back into
 * bytes. Entry 0 is the root, and storages name their children by index into the list. Reading
 * goes through CReader in a fixed order: the header gives the sector size, the FAT makes chains
 * followable, the directory's first entry locates the mini stream, and the tree walk then loads
 * the streams. Writing goes through CWriter, which first places the streams, then builds the
 * directory and lays out the tables, and allocates the file once its sector count is known.
 * Damaged input or an oversized result gives nullopt, not a partial result.
 */
#include "platform/common/compound_file.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"

namespace flt::platform {
namespace {

constexpr std::array<uint8_t, 8> SIGNATURE = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr size_t HEADER_SIZE = 512;
constexpr uint16_t SHIFT_512 = 9;
constexpr uint16_t SHIFT_4096 = 12;
constexpr uint16_t MINI_SHIFT = 6;
constexpr size_t MINI_SECTOR = size_t{1} << MINI_SHIFT;
// Streams shorter than this are kept in 64-byte pieces inside the mini stream; one of exactly 4096
// bytes already gets ordinary sectors. Reader and writer both compare against this value and must
// agree on the boundary.
constexpr uint32_t MINI_CUTOFF = 4096;
// The FAT sector numbers that fit in the header: 76 bytes of fields plus 109 * 4 bytes make 512.
// With 512-byte sectors they cover 109 * 128 = 13952 sectors, and a larger file needs DIFAT
// sectors.
constexpr size_t HEADER_DIFAT = 109;
constexpr size_t ENTRY_SIZE = 128;
constexpr size_t NAME_UNITS = 32;  // terminator included
constexpr uint16_t MINOR_VERSION = 0x3E;
constexpr uint16_t MAJOR_VERSION_3 = 3;
constexpr uint16_t BYTE_ORDER_MARK = 0xFFFE;

constexpr uint32_t MAX_SECTOR = 0xFFFFFFFA;
constexpr uint32_t DIFAT_SECTOR = 0xFFFFFFFC;
constexpr uint32_t FAT_SECTOR = 0xFFFFFFFD;
constexpr uint32_t END_OF_CHAIN = 0xFFFFFFFE;
constexpr uint32_t FREE_SECTOR = 0xFFFFFFFF;
// Same bits as FREE_SECTOR, but used for the directory's left, right and child links, which hold
// entry numbers and not sector numbers.
constexpr uint32_t NO_STREAM = 0xFFFFFFFF;

enum EntryColor : uint8_t { RED = 0, BLACK = 1 };

#pragma pack(push, 1)
struct CFB_HEADER {
    uint8_t signature[8];
    uint8_t classId[16];
    uint16_t minorVersion;
    uint16_t majorVersion;
    uint16_t byteOrder;
    uint16_t sectorShift;
    uint16_t miniSectorShift;
    uint8_t reserved34[6];
    uint32_t directorySectors;  // 0 in version 3
    uint32_t fatSectors;
    uint32_t firstDirectory;
    uint32_t transaction;
    uint32_t miniCutoff;
    uint32_t firstMiniFat;
    uint32_t miniFatSectors;
    uint32_t firstDifat;
    uint32_t difatSectors;
    uint32_t difat[HEADER_DIFAT];
};
static_assert(sizeof(CFB_HEADER) == HEADER_SIZE);

// Packing matters here: created lies at offset 100, and natural alignment would move it to 104 and
// break the 128-byte layout that is copied to and from the file.
struct CFB_ENTRY {
    char16_t name[NAME_UNITS];
    uint16_t nameBytes;  // terminator included
    uint8_t type;
    uint8_t color;
    uint32_t left;
    uint32_t right;
    uint32_t child;
    uint8_t classId[16];
    uint32_t stateBits;
    uint64_t created;
    uint64_t modified;
    uint32_t start;
    uint64_t size;
};
static_assert(sizeof(CFB_ENTRY) == ENTRY_SIZE);
#pragma pack(pop)

// Copies the value out because the offset need not be aligned for T. There is no bounds check: the
// caller must know that sizeof(T) bytes exist at the offset.
template <typename T>
T LoadAt(std::span<const uint8_t> bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// ---- Reading

class CReader {
public:
    // Keeps a view and not a copy, so the bytes must outlive the reader.
    explicit CReader(std::span<const uint8_t> bytes) : m_file(bytes) {}

    bool ReadHeader();
    bool ReadFat();
    bool ReadDirectory();
    bool ReadMiniStream();
    std::optional<std::vector<CompoundEntry>> BuildTree();

private:
    // Rounds up so that a last sector cut short still counts: 700 bytes after the header make 2
    // sectors of 512. ReadHeader must have succeeded first, or the subtraction could wrap and the
    // divisor would be 0.
    size_t SectorCount() const { return (m_file.size() - HEADER_SIZE + m_sectorSize - 1) / m_sectorSize; }
    // The bytes of a sector; a last sector the file cuts short reads as zeros beyond its end.
    void CopySector(uint32_t sector, uint8_t* out) const;
    std::optional<std::vector<uint32_t>> Chain(uint32_t start, const std::vector<uint32_t>& table, size_t limit) const;
    std::optional<std::vector<uint8_t>> ChainBytes(uint32_t start, uint64_t size);
    std::optional<std::vector<uint8_t>> MiniChainBytes(uint32_t start, uint64_t size);
    bool ReadFatSectorList(std::vector<uint32_t>& fatSectors) const;
    std::optional<std::vector<uint32_t>> ReadTable(const std::vector<uint32_t>& sectors) const;
    bool ReadEntry(size_t index, CompoundEntry& entry);

    std::span<const uint8_t> m_file;
    CFB_HEADER m_header{};
    size_t m_sectorSize = 0;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::vector<uint8_t> m_directory;
    std::vector<uint8_t> m_miniStream;
    // Sectors handed out so far. In a sound file no sector serves two chains, so together they
    // never pass the file's count; chains that share sectors cannot make each one read cost more.
    size_t m_sectorsRead = 0;
    size_t m_miniSectorsRead = 0;
};

bool CReader::ReadHeader() {
    // A file that is nothing but a header is refused too, so SectorCount is at least 1 from here
    // on.
    if (m_file.size() <= HEADER_SIZE || m_file.size() > COMPOUND_FILE_MAX_SIZE) return false;
    m_header = LoadAt<CFB_HEADER>(m_file, 0);
    if (std::memcmp(m_header.signature, SIGNATURE.data(), SIGNATURE.size()) != 0) return false;
    if (m_header.byteOrder != BYTE_ORDER_MARK || m_header.miniSectorShift != MINI_SHIFT) return false;
    if (m_header.sectorShift != SHIFT_512 && m_header.sectorShift != SHIFT_4096) return false;
    if (m_header.miniCutoff != MINI_CUTOFF) return false;
    m_sectorSize = size_t{1} << m_header.sectorShift;
    return true;
}

void CReader::CopySector(uint32_t sector, uint8_t* out) const {
    const size_t offset = HEADER_SIZE + size_t{sector} * m_sectorSize;  // sector < SectorCount()
    // For a file of 1212 bytes with 512-byte sectors, sector 1 begins at 1024; 188 bytes are
    // copied and the other 324 become zeros.
    const size_t available = std::min(m_sectorSize, m_file.size() - offset);
    std::memcpy(out, m_file.data() + offset, available);
    std::memset(out + available, 0, m_sectorSize - available);
}

// Follows a chain through `table`; every sector must exist, be met once, and the chain must end.
std::optional<std::vector<uint32_t>> CReader::Chain(uint32_t start, const std::vector<uint32_t>& table,
                                                    size_t limit) const {
    // A start of END_OF_CHAIN gives an empty chain, not a failure; callers that need data compare
    // the chain's length with the size they expect.
    std::vector<uint32_t> chain;
    std::vector<bool> seen(limit, false);
    for (uint32_t sector = start; sector != END_OF_CHAIN; sector = table[sector]) {
        // The bounds tests come before seen[sector] and table[sector] are indexed. Marker values
        // such as FREE_SECTOR fail here as numbers beyond the limit, and a repeated sector would
        // otherwise make the loop endless.
        if (sector >= limit || sector >= table.size() || seen[sector]) return std::nullopt;
        seen[sector] = true;
        chain.push_back(sector);
    }
    return chain;
}

bool CReader::ReadFatSectorList(std::vector<uint32_t>& fatSectors) const {
    const size_t count = m_header.fatSectors;
    // The count comes from the file, so it is capped before it drives the loops and the size of
    // the list.
    if (count > SectorCount()) return false;
    for (size_t i = 0; i < std::min(count, HEADER_DIFAT); ++i) fatSectors.push_back(m_header.difat[i]);
    // The last word of a DIFAT sector links to the next one, which leaves 127 FAT sector numbers
    // in a 512-byte sector.
    const size_t perSector = m_sectorSize / sizeof(uint32_t) - 1;
    std::vector<uint8_t> sector(m_sectorSize);
    std::vector<bool> seen(SectorCount(), false);
    uint32_t next = m_header.firstDifat;
    // With up to 109 FAT sectors the header's list is enough, and the loop ends before firstDifat
    // is looked at.
    for (uint32_t d = 0; fatSectors.size() < count; ++d) {
        if (d >= m_header.difatSectors || next >= SectorCount() || seen[next]) return false;
        seen[next] = true;
        CopySector(next, sector.data());
        for (size_t i = 0; i < perSector && fatSectors.size() < count; ++i) {
            fatSectors.push_back(LoadAt<uint32_t>(sector, i * sizeof(uint32_t)));
        }
        next = LoadAt<uint32_t>(sector, perSector * sizeof(uint32_t));
    }
    return std::all_of(fatSectors.begin(), fatSectors.end(), [&](uint32_t s) { return s < SectorCount(); });
}

std::optional<std::vector<uint32_t>> CReader::ReadTable(const std::vector<uint32_t>& sectors) const {
    // The order of the sectors sets the numbering of the cells: with 512-byte sectors, the third
    // one in the list holds cells 256 to 383.
    std::vector<uint32_t> table(sectors.size() * (m_sectorSize / sizeof(uint32_t)));
    std::vector<uint8_t> sector(m_sectorSize);
    for (size_t i = 0; i < sectors.size(); ++i) {
        CopySector(sectors[i], sector.data());
        std::memcpy(table.data() + i * (m_sectorSize / sizeof(uint32_t)), sector.data(), m_sectorSize);
    }
    return table;
}

bool CReader::ReadFat() {
    std::vector<uint32_t> fatSectors;
    if (!ReadFatSectorList(fatSectors)) return false;
    std::optional<std::vector<uint32_t>> fat = ReadTable(fatSectors);
    if (!fat) return false;
    m_fat = std::move(*fat);
    // A file without short streams may have no mini FAT. The table then stays empty, and a later
    // non-empty short stream fails in MiniChainBytes.
    if (m_header.miniFatSectors == 0 || m_header.firstMiniFat == END_OF_CHAIN) return true;
    const auto miniFatChain = Chain(m_header.firstMiniFat, m_fat, SectorCount());
    // The chain may be longer than the header says, and then the whole chain is used; a shorter
    // one is an error.
    if (!miniFatChain || miniFatChain->size() < m_header.miniFatSectors) return false;
    std::optional<std::vector<uint32_t>> miniFat = ReadTable(*miniFatChain);
    if (!miniFat) return false;
    m_miniFat = std::move(*miniFat);
    return true;
}

std::optional<std::vector<uint8_t>> CReader::ChainBytes(uint32_t start, uint64_t size) {
    // No stream can be larger than the file, so a false size is refused before anything is
    // allocated for it.
    if (size > m_file.size()) return std::nullopt;
    if (size == 0) return std::vector<uint8_t>{};
    const auto chain = Chain(start, m_fat, SectorCount());
    if (!chain || uint64_t{chain->size()} * m_sectorSize < size) return std::nullopt;
    // m_sectorsRead cannot exceed SectorCount, because this test comes before the addition; the
    // subtraction therefore does not wrap.
    if (chain->size() > SectorCount() - m_sectorsRead) return std::nullopt;
    m_sectorsRead += chain->size();
    std::vector<uint8_t> bytes(chain->size() * m_sectorSize);
    for (size_t i = 0; i < chain->size(); ++i) CopySector((*chain)[i], bytes.data() + i * m_sectorSize);
    // The chain covers whole sectors, so the tail beyond the stated size is cut off: 5000 bytes in
    // 512-byte sectors are read as 10 sectors, 5120 bytes, and trimmed.
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

std::optional<std::vector<uint8_t>> CReader::MiniChainBytes(uint32_t start, uint64_t size) {
    if (size == 0) return std::vector<uint8_t>{};
    // Rounded down, so that copying a full 64 bytes from any mini sector below this count stays
    // inside m_miniStream.
    const size_t miniSectors = m_miniStream.size() / MINI_SECTOR;
    const auto chain = Chain(start, m_miniFat, miniSectors);
    if (!chain || uint64_t{chain->size()} * MINI_SECTOR < size) return std::nullopt;
    if (chain->size() > miniSectors - m_miniSectorsRead) return std::nullopt;
    m_miniSectorsRead += chain->size();
    std::vector<uint8_t> bytes(chain->size() * MINI_SECTOR);
    for (size_t i = 0; i < chain->size(); ++i) {
        std::memcpy(bytes.data() + i * MINI_SECTOR, m_miniStream.data() + size_t{(*chain)[i]} * MINI_SECTOR,
                    MINI_SECTOR);
    }
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

bool CReader::ReadDirectory() {
    const auto chain = Chain(m_header.firstDirectory, m_fat, SectorCount());
    if (!chain || chain->empty()) return false;
    // The directory's length is taken from its chain, not from the header. The chain is walked a
    // second time inside ChainBytes, but its sectors are counted there once.
    std::optional<std::vector<uint8_t>> directory = ChainBytes(m_header.firstDirectory, chain->size() * m_sectorSize);
    if (!directory) return false;
    m_directory = std::move(*directory);
    // The chain has at least one sector, so entry 0 is there to be loaded. Its type must be root,
    // since ReadMiniStream and BuildTree take it as such.
    return LoadAt<CFB_ENTRY>(m_directory, 0).type == static_cast<uint8_t>(CompoundEntryType::root);
}

// Version 3 files keep only the low half of a size meaningful.
uint64_t EntrySize(const CFB_ENTRY& entry, uint16_t sectorShift) {
    constexpr uint64_t LOW_HALF = 0xFFFFFFFF;
    return sectorShift == SHIFT_512 ? entry.size & LOW_HALF : entry.size;
}

bool CReader::ReadMiniStream() {
    // The root entry's start and size describe the mini stream, not data of the root's own. A size
    // of 0 leaves it empty, which suits a file without short streams.
    const auto root = LoadAt<CFB_ENTRY>(m_directory, 0);
    std::optional<std::vector<uint8_t>> mini = ChainBytes(root.start, EntrySize(root, m_header.sectorShift));
    if (!mini) return false;
    m_miniStream = std::move(*mini);
    return true;
}

bool CReader::ReadEntry(size_t index, CompoundEntry& entry) {
    const auto raw = LoadAt<CFB_ENTRY>(m_directory, index * ENTRY_SIZE);
    // The length counts bytes with the terminator, so 2 to 64 and even: 22 bytes mean 10 units of
    // text. The upper bound keeps the assign below inside raw.name.
    if (raw.nameBytes < sizeof(char16_t) || raw.nameBytes > sizeof(raw.name) || raw.nameBytes % 2 != 0) return false;
    entry.name.assign(raw.name, raw.nameBytes / sizeof(char16_t) - 1);
    entry.type = static_cast<CompoundEntryType>(raw.type);
    std::memcpy(entry.classId.data(), raw.classId, entry.classId.size());
    entry.stateBits = raw.stateBits;
    entry.created = raw.created;
    entry.modified = raw.modified;
    if (entry.type == CompoundEntryType::storage) return true;
    // An entry linked into the tree must be a storage or a stream. Another type, a second root
    // included, makes the whole read fail.
    if (entry.type != CompoundEntryType::stream) return false;
    const uint64_t size = EntrySize(raw, m_header.sectorShift);
    std::optional<std::vector<uint8_t>> data =
        size < MINI_CUTOFF ? MiniChainBytes(raw.start, size) : ChainBytes(raw.start, size);
    if (!data) return false;
    entry.data = std::move(*data);
    return true;
}

// Walks the siblings' trees without recursion; every entry may be met once.
std::optional<std::vector<CompoundEntry>> CReader::BuildTree() {
    const size_t count = m_directory.size() / ENTRY_SIZE;
    std::vector<CompoundEntry> entries(1);
    entries[0].type = CompoundEntryType::root;
    const auto root = LoadAt<CFB_ENTRY>(m_directory, 0);
    std::memcpy(entries[0].classId.data(), root.classId, entries[0].classId.size());
    // The root gets this name whatever the file holds. Of its raw entry, just the class id is
    // carried over.
    entries[0].name = u"Root Entry";
    std::vector<bool> seen(count, false);
    // Marking the root as seen makes a link back to entry 0 fail like any other repeated entry.
    seen[0] = true;
    // The id is a number in the file's directory, while parent is an index into entries. The two
    // differ because entries are appended in the order they are visited.
    struct Pending {
        uint32_t id;
        size_t parent;
    };
    std::vector<Pending> pending;
    if (root.child != NO_STREAM) pending.push_back({root.child, 0});
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        if (next.id >= count || seen[next.id]) return std::nullopt;
        seen[next.id] = true;
        const auto raw = LoadAt<CFB_ENTRY>(m_directory, size_t{next.id} * ENTRY_SIZE);
        CompoundEntry entry;
        if (!ReadEntry(next.id, entry)) return std::nullopt;
        const size_t index = entries.size();
        entries.push_back(std::move(entry));
        // The parent is reached by index because the push_back above may move the vector's
        // elements.
        entries[next.parent].children.push_back(index);
        // Left and right are siblings and share this entry's parent; child starts a new level
        // below this entry. The stack takes the right link before the left, so a node B with left
        // A and right C gives the order B, C, A. The writer sorts siblings again and does not
        // depend on it.
        if (raw.left != NO_STREAM) pending.push_back({raw.left, next.parent});
        if (raw.right != NO_STREAM) pending.push_back({raw.right, next.parent});
        if (raw.type == static_cast<uint8_t>(CompoundEntryType::storage) && raw.child != NO_STREAM) {
            pending.push_back({raw.child, index});
        }
    }
    return entries;
}

// ---- Writing

// The order of siblings in a directory tree: shorter names first, then unit by unit upper-cased.
bool NameLess(std::u16string_view a, std::u16string_view b) {
    // Length decides before letters, so "Z" comes before "aa". Names that differ just in case, as
    // far as ToUpperUnit folds it, are equal: neither is less than the other.
    if (a.size() != b.size()) return a.size() < b.size();
    for (size_t i = 0; i < a.size(); ++i) {
        const char16_t x = ToUpperUnit(a[i]);
        const char16_t y = ToUpperUnit(b[i]);
        if (x != y) return x < y;
    }
    return false;
}

// Where a stream begins: a sector of the file, or a mini sector when mini is set. Storages and
// empty streams keep END_OF_CHAIN, which CopyStreams takes as nothing to copy.
struct Placed {
    uint32_t start = END_OF_CHAIN;
    bool mini = false;
};

class CWriter {
public:
    // Keeps a reference, so the entries must outlive the writer and stay unchanged while it works.
    explicit CWriter(const std::vector<CompoundEntry>& entries) : m_entries(entries) {}
    std::optional<std::vector<uint8_t>> Write();

private:
    static constexpr size_t SECTOR = size_t{1} << SHIFT_512;
    static constexpr size_t PER_SECTOR = SECTOR / sizeof(uint32_t);

    void PlaceStreams();
    uint32_t AppendChain(size_t sectors, uint32_t marker = 0);
    void LinkTree(size_t storage, std::vector<CFB_ENTRY>& raw);
    uint32_t Bisect(std::span<const size_t> sorted, size_t depth, size_t lastLevel, std::vector<CFB_ENTRY>& raw);
    std::vector<CFB_ENTRY> Directory();
    std::vector<CFB_ENTRY> PaddedDirectory();
    void LayOut(size_t directorySectors, size_t miniFatSectors);
    size_t SectorTotal() const;
    static uint8_t* SectorAt(std::vector<uint8_t>& file, uint32_t sector);
    void CopyStreams(std::vector<uint8_t>& file) const;
    void CopyTables(std::vector<uint8_t>& file, const std::vector<CFB_ENTRY>& directory) const;
    void CopyDifat(std::vector<uint8_t>& file) const;
    CFB_HEADER Header() const;

    const std::vector<CompoundEntry>& m_entries;
    std::vector<Placed> m_placed;
    std::vector<uint8_t> m_mini;
    std::vector<uint32_t> m_miniFat;
    std::vector<uint32_t> m_fat;  // grows as sectors are laid out
    uint32_t m_miniStart = END_OF_CHAIN;
    uint32_t m_directoryStart = END_OF_CHAIN;
    uint32_t m_miniFatStart = END_OF_CHAIN;
    std::vector<uint32_t> m_fatSectors;
    std::vector<uint32_t> m_difatSectors;
};

// Adds one FAT cell per sector and returns the first sector's number. With 5 cells present, 3
// sectors add 6, 7 and END_OF_CHAIN and the result is 5. A chain is therefore one unbroken run,
// which lets the copying steps use a single memcpy. A marker other than 0 fills the cells in place
// of links.
uint32_t CWriter::AppendChain(size_t sectors, uint32_t marker) {
    if (sectors == 0) return END_OF_CHAIN;
    const auto first = static_cast<uint32_t>(m_fat.size());
    for (size_t i = 0; i < sectors; ++i) {
        const bool last = i + 1 == sectors;
        m_fat.push_back(marker != 0 ? marker : last ? END_OF_CHAIN : static_cast<uint32_t>(m_fat.size() + 1));
    }
    return first;
}

size_t SectorsFor(size_t bytes, size_t sector) { return (bytes + sector - 1) / sector; }

void CWriter::PlaceStreams() {
    m_placed.assign(m_entries.size(), Placed{});
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CompoundEntry& entry = m_entries[i];
        if (entry.type != CompoundEntryType::stream || entry.data.empty()) continue;
        if (entry.data.size() >= MINI_CUTOFF) {
            m_placed[i].start = AppendChain(SectorsFor(entry.data.size(), SECTOR));
            continue;
        }
        const size_t sectors = SectorsFor(entry.data.size(), MINI_SECTOR);
        // The next free cell of the mini FAT is also the number of the next free mini sector,
        // because m_mini is kept padded to one 64-byte piece per cell.
        m_placed[i] = Placed{static_cast<uint32_t>(m_miniFat.size()), true};
        for (size_t s = 0; s < sectors; ++s) {
            m_miniFat.push_back(s + 1 == sectors ? END_OF_CHAIN : static_cast<uint32_t>(m_miniFat.size() + 1));
        }
        m_mini.insert(m_mini.end(), entry.data.begin(), entry.data.end());
        // Pads the stream's last mini sector with zeros: a first stream of 100 bytes takes 2 cells
        // and leaves m_mini at 128 bytes.
        m_mini.resize(m_miniFat.size() * MINI_SECTOR, 0);
    }
    // The mini stream is itself stored in ordinary sectors, and its size is known once the loop
    // has gathered the short streams.
    m_miniStart = AppendChain(SectorsFor(m_mini.size(), SECTOR));
}

// A tree made by halving the sorted siblings fills every level but the last; its last level
// red and the rest black keeps every path's count of black entries equal.
uint32_t CWriter::Bisect(std::span<const size_t> sorted, size_t depth, size_t lastLevel, std::vector<CFB_ENTRY>& raw) {
    if (sorted.empty()) return NO_STREAM;
    const size_t middle = sorted.size() / 2;
    CFB_ENTRY& node = raw[sorted[middle]];
    node.color = depth == lastLevel && depth != 0 ? RED : BLACK;
    node.left = Bisect(sorted.first(middle), depth + 1, lastLevel, raw);
    node.right = Bisect(sorted.subspan(middle + 1), depth + 1, lastLevel, raw);
    return static_cast<uint32_t>(sorted[middle]);
}

void CWriter::LinkTree(size_t storage, std::vector<CFB_ENTRY>& raw) {
    std::vector<size_t> sorted = m_entries[storage].children;
    std::sort(sorted.begin(), sorted.end(),
              [&](size_t a, size_t b) { return NameLess(m_entries[a].name, m_entries[b].name); });
    size_t levels = 0;
    while ((size_t{1} << levels) <= sorted.size()) ++levels;  // depth of the last level + 1
    // Three children fill two levels, so the tree stays black: SIZE_MAX matches no depth. Five
    // children reach a third level with two nodes, and lastLevel 2 turns those two red. No
    // children also count as full, and Bisect returns NO_STREAM.
    const bool full = sorted.size() + 1 == (size_t{1} << levels);
    raw[storage].child = Bisect(sorted, 0, full ? SIZE_MAX : levels - 1, raw);
}

std::vector<CFB_ENTRY> CWriter::Directory() {
    // Raw entries keep the order of m_entries, so an index in children serves directly as the
    // directory number in the links.
    std::vector<CFB_ENTRY> raw(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CompoundEntry& entry = m_entries[i];
        CFB_ENTRY& out = raw[i];
        // A longer name is cut to 31 units. The rest of the zero-initialised field supplies the
        // terminator, which nameBytes includes.
        const size_t units = std::min(entry.name.size(), NAME_UNITS - 1);
        std::memcpy(out.name, entry.name.data(), units * sizeof(char16_t));
        out.nameBytes = static_cast<uint16_t>((units + 1) * sizeof(char16_t));
        out.type = static_cast<uint8_t>(entry.type);
        out.color = BLACK;
        out.left = out.right = out.child = NO_STREAM;
        std::memcpy(out.classId, entry.classId.data(), entry.classId.size());
        out.stateBits = entry.stateBits;
        out.created = entry.created;
        out.modified = entry.modified;
        out.start = m_placed[i].start;
        out.size = entry.type == CompoundEntryType::stream ? entry.data.size() : 0;
    }
    // Overrides what the loop stored for entry 0: the root carries the start and size of the mini
    // stream. PlaceStreams must have run before this.
    raw[0].start = m_miniStart;
    raw[0].size = m_mini.size();
    // Linking needs its own pass. LinkTree sets the colour and sibling links of other entries, and
    // the loop above would reset those it had not reached yet.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].type != CompoundEntryType::stream) LinkTree(i, raw);
    }
    return raw;
}

// FAT and DIFAT sectors describe themselves too, so their counts are found by growing them
// until they cover everything.
void CWriter::LayOut(size_t directorySectors, size_t miniFatSectors) {
    m_directoryStart = AppendChain(directorySectors);
    m_miniFatStart = AppendChain(miniFatSectors);
    size_t fatSectors = 0;
    size_t difatSectors = 0;
    for (;;) {
        // With 128 sectors of content, the first round asks for 1 FAT sector, which makes 129
        // sectors and so 2; 130 still fit in 2, and the loop ends. The counts do not shrink from
        // round to round.
        const size_t total = m_fat.size() + fatSectors + difatSectors;
        const size_t needFat = SectorsFor(total, PER_SECTOR);
        // From the 110th FAT sector on, DIFAT sectors are needed; one lists 127 numbers, since its
        // last word is the link.
        const size_t needDifat = needFat > HEADER_DIFAT ? SectorsFor(needFat - HEADER_DIFAT, PER_SECTOR - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    for (size_t i = 0; i < fatSectors; ++i) m_fatSectors.push_back(AppendChain(1, FAT_SECTOR));
    for (size_t i = 0; i < difatSectors; ++i) m_difatSectors.push_back(AppendChain(1, DIFAT_SECTOR));
    // Fills up the last FAT sector. From here on m_fat.size() counts cells and no longer sectors
    // in use, so SectorTotal goes by the last table sector instead.
    m_fat.resize(fatSectors * PER_SECTOR, FREE_SECTOR);
}

// Directory sectors are whole; entries past the last one are empty and link nowhere.
std::vector<CFB_ENTRY> CWriter::PaddedDirectory() {
    std::vector<CFB_ENTRY> directory = Directory();
    directory.resize(SectorsFor(directory.size(), SECTOR / ENTRY_SIZE) * (SECTOR / ENTRY_SIZE));
    // The added entries are zero-filled, and a link of 0 would name the root entry, so the links
    // are set to NO_STREAM.
    for (size_t i = m_entries.size(); i < directory.size(); ++i) {
        directory[i].left = directory[i].right = directory[i].child = NO_STREAM;
    }
    return directory;
}

// The sectors after the header: the last FAT or DIFAT sector is laid out last.
size_t CWriter::SectorTotal() const {
    const size_t fatEnd = m_fatSectors.empty() ? 0 : m_fatSectors.back() + 1;
    return m_difatSectors.empty() ? fatEnd : m_difatSectors.back() + size_t{1};
}

uint8_t* CWriter::SectorAt(std::vector<uint8_t>& file, uint32_t sector) {
    return file.data() + HEADER_SIZE + size_t{sector} * SECTOR;
}

void CWriter::CopyStreams(std::vector<uint8_t>& file) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Short streams are skipped because their bytes are already in m_mini, which is copied as
        // a whole below.
        if (m_placed[i].start == END_OF_CHAIN || m_placed[i].mini) continue;
        std::memcpy(SectorAt(file, m_placed[i].start), m_entries[i].data.data(), m_entries[i].data.size());
    }
    if (!m_mini.empty()) std::memcpy(SectorAt(file, m_miniStart), m_mini.data(), m_mini.size());
}

void CWriter::CopyTables(std::vector<uint8_t>& file, const std::vector<CFB_ENTRY>& directory) const {
    std::memcpy(SectorAt(file, m_directoryStart), directory.data(), directory.size() * ENTRY_SIZE);
    // Without short streams m_miniFatStart is END_OF_CHAIN, which must not be turned into a file
    // position.
    if (!m_miniFat.empty()) {
        std::memcpy(SectorAt(file, m_miniFatStart), m_miniFat.data(), m_miniFat.size() * sizeof(uint32_t));
    }
    for (size_t i = 0; i < m_fatSectors.size(); ++i) {
        std::memcpy(SectorAt(file, m_fatSectors[i]), m_fat.data() + i * PER_SECTOR, SECTOR);
    }
}

// Each DIFAT sector lists the FAT sectors past the header's and ends with the next DIFAT sector.
void CWriter::CopyDifat(std::vector<uint8_t>& file) const {
    for (size_t d = 0; d < m_difatSectors.size(); ++d) {
        std::vector<uint32_t> words(PER_SECTOR, FREE_SECTOR);
        for (size_t i = 0; i + 1 < PER_SECTOR; ++i) {
            // The header lists FAT sectors 0 to 108, so the first DIFAT sector starts at 109 and
            // the second at 109 + 127 = 236. Words past the last FAT sector stay FREE_SECTOR.
            const size_t fat = HEADER_DIFAT + d * (PER_SECTOR - 1) + i;
            if (fat < m_fatSectors.size()) words[i] = m_fatSectors[fat];
        }
        words.back() = d + 1 < m_difatSectors.size() ? m_difatSectors[d + 1] : END_OF_CHAIN;
        std::memcpy(SectorAt(file, m_difatSectors[d]), words.data(), SECTOR);
    }
}

CFB_HEADER CWriter::Header() const {
    CFB_HEADER header{};
    std::memcpy(header.signature, SIGNATURE.data(), SIGNATURE.size());
    header.minorVersion = MINOR_VERSION;
    header.majorVersion = MAJOR_VERSION_3;
    header.byteOrder = BYTE_ORDER_MARK;
    header.sectorShift = SHIFT_512;
    header.miniSectorShift = MINI_SHIFT;
    header.fatSectors = static_cast<uint32_t>(m_fatSectors.size());
    header.firstDirectory = m_directoryStart;
    header.miniCutoff = MINI_CUTOFF;
    header.firstMiniFat = m_miniFatStart;
    // The division is exact because Write pads the mini FAT to whole sectors before LayOut and
    // Header use it.
    header.miniFatSectors = static_cast<uint32_t>(m_miniFat.size() / PER_SECTOR);
    header.firstDifat = m_difatSectors.empty() ? END_OF_CHAIN : m_difatSectors.front();
    header.difatSectors = static_cast<uint32_t>(m_difatSectors.size());
    std::fill(std::begin(header.difat), std::end(header.difat), FREE_SECTOR);
    for (size_t i = 0; i < m_fatSectors.size() && i < HEADER_DIFAT; ++i) header.difat[i] = m_fatSectors[i];
    return header;
}

std::optional<std::vector<uint8_t>> CWriter::Write() {
    PlaceStreams();
    const std::vector<CFB_ENTRY> directory = PaddedDirectory();
    // The padding has to wait until PlaceStreams is done, which takes the table's size as the next
    // mini sector number.
    m_miniFat.resize(SectorsFor(m_miniFat.size(), PER_SECTOR) * PER_SECTOR, FREE_SECTOR);
    LayOut(directory.size() * ENTRY_SIZE / SECTOR, m_miniFat.size() / PER_SECTOR);
    const size_t sectors = SectorTotal();
    if (sectors > MAX_SECTOR || HEADER_SIZE + sectors * SECTOR > COMPOUND_FILE_MAX_SIZE) return std::nullopt;
    // The zero fill supplies the unused tail of streams that end inside a sector, as CopyStreams
    // copies just their real bytes.
    std::vector<uint8_t> file(HEADER_SIZE + sectors * SECTOR, 0);
    CopyStreams(file);
    CopyTables(file, directory);
    CopyDifat(file);
    const CFB_HEADER header = Header();
    std::memcpy(file.data(), &header, sizeof(header));
    return file;
}

}  // namespace

std::optional<CCompoundFile> CCompoundFile::Read(std::span<const uint8_t> bytes) {
    CReader reader(bytes);
    if (!reader.ReadHeader() || !reader.ReadFat() || !reader.ReadDirectory() || !reader.ReadMiniStream()) {
        return std::nullopt;
    }
    std::optional<std::vector<CompoundEntry>> entries = reader.BuildTree();
    if (!entries) return std::nullopt;
    CCompoundFile file;
    file.m_entries = std::move(*entries);
    return file;
}

std::optional<std::vector<uint8_t>> CCompoundFile::Write() const { return CWriter(m_entries).Write(); }

// Looks among the root's direct children, not in nested storages, and compares names without
// regard to case. The pointer leads into m_entries, so a later SetRootStream that appends an entry
// can invalidate it.
const CompoundEntry* CCompoundFile::FindRootStream(std::u16string_view name) const {
    for (const size_t child : Root().children) {
        const CompoundEntry& entry = m_entries[child];
        if (entry.type == CompoundEntryType::stream && !NameLess(entry.name, name) && !NameLess(name, entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

void CCompoundFile::SetRootStream(std::u16string_view name, std::vector<uint8_t> data) {
    for (const size_t child : m_entries.front().children) {
        CompoundEntry& entry = m_entries[child];
        if (entry.type == CompoundEntryType::stream && !NameLess(entry.name, name) && !NameLess(name, entry.name)) {
            // A replaced stream keeps its stored spelling, class id, state bits and times; just
            // the data changes.
            entry.data = std::move(data);
            return;
        }
    }
    CompoundEntry entry;
    entry.name = name;
    entry.type = CompoundEntryType::stream;
    entry.data = std::move(data);
    m_entries.push_back(std::move(entry));
    // The new entry is last in the list, so its index is the size less one. The root must already
    // be at the front.
    m_entries.front().children.push_back(m_entries.size() - 1);
}

}  // namespace flt::platform
