/*
 * Builds a small compound file in memory, byte by byte. BuildCompoundFile first packs the streams
 * into one mini stream and records their chains and start sectors, since the file's size and the
 * directory entries depend on them. It then sizes the zeroed buffer once and fills in the header,
 * FAT, directory, mini FAT and data at fixed offsets. CompObjStream separately makes the content
 * for one such stream.
 */
#include "support/compound_builder.h"

#include <cstring>
#include <stdexcept>

namespace flt::test {
namespace {

constexpr uint32_t END_OF_CHAIN = 0xFFFFFFFE;
constexpr uint32_t FREE = 0xFFFFFFFF;
constexpr uint32_t FAT_MARK = 0xFFFFFFFD;
// Same value as FREE, but used for directory links that lead nowhere.
constexpr uint32_t NONE = 0xFFFFFFFF;
constexpr size_t MINI = 64;
constexpr size_t WORDS = COMPOUND_SECTOR / 4;

template <typename T>
void Put(std::vector<uint8_t>& bytes, size_t at, T value) {
    // Copies in the machine's byte order, which must be little-endian to match the format; memcpy
    // also allows unaligned offsets. The buffer must already reach at + sizeof(T).
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

void PutEntry(std::vector<uint8_t>& bytes, size_t at, const std::u16string& name, uint8_t type, uint32_t right,
              uint32_t child, uint32_t start, uint32_t size) {
    // The name field is 64 bytes, so a name has at most 31 units; its terminator is the zero
    // already in the buffer.
    std::memcpy(bytes.data() + at, name.data(), name.size() * 2);
    // The length is in bytes and counts the terminator: "Root Entry" gives 22.
    Put<uint16_t>(bytes, at + 64, static_cast<uint16_t>((name.size() + 1) * 2));
    bytes[at + 66] = type;
    bytes[at + 67] = 1;  // black
    Put<uint32_t>(bytes, at + 68, NONE);
    Put<uint32_t>(bytes, at + 72, right);
    Put<uint32_t>(bytes, at + 76, child);
    Put<uint32_t>(bytes, at + 116, start);
    Put<uint32_t>(bytes, at + 120, size);
}

}  // namespace

BuiltCompoundFile BuildCompoundFile(const std::vector<CompoundStream>& streams) {
    // The single directory sector holds 512 / 128 = 4 entries, and the root takes one.
    if (streams.size() > 3) throw std::invalid_argument("at most three streams");
    std::vector<uint32_t> miniFat;
    std::vector<uint8_t> mini;
    std::vector<uint32_t> starts;
    for (const CompoundStream& stream : streams) {
        if (stream.data.size() >= 4096) throw std::invalid_argument("mini streams only");
        const size_t sectors = (stream.data.size() + MINI - 1) / MINI;
        // Taken before the loop adds entries, so it is the index of the stream's first mini
        // sector. An empty stream owns none and starts at the end mark.
        starts.push_back(sectors == 0 ? END_OF_CHAIN : static_cast<uint32_t>(miniFat.size()));
        for (size_t s = 0; s < sectors; ++s) {
            // The argument is worked out before the push, so size() + 1 is the entry after this
            // one. Streams of 70 and 600 bytes take 2 and 10 mini sectors: entry 0 holds 1, entry
            // 1 ends the chain, and the second stream starts at 2.
            miniFat.push_back(s + 1 == sectors ? END_OF_CHAIN : static_cast<uint32_t>(miniFat.size() + 1));
        }
        mini.insert(mini.end(), stream.data.begin(), stream.data.end());
        // Pads to a whole mini sector, 70 bytes to 128, so that the next stream begins where its
        // start index says.
        mini.resize(miniFat.size() * MINI, 0);
    }
    const size_t miniSectors = (mini.size() + COMPOUND_SECTOR - 1) / COMPOUND_SECTOR;
    BuiltCompoundFile file;
    // The four are the header, FAT, directory and mini FAT. Fields not written below rely on the
    // zero fill.
    file.bytes.assign(COMPOUND_SECTOR * (4 + miniSectors), 0);
    const uint8_t signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(file.bytes.data(), signature, sizeof(signature));
    Put<uint16_t>(file.bytes, 24, 0x3E);
    Put<uint16_t>(file.bytes, 26, 3);
    Put<uint16_t>(file.bytes, 28, 0xFFFE);
    // Sector sizes are stored as powers of two: 9 stands for COMPOUND_SECTOR and the 6 below for
    // MINI, so they must change together.
    Put<uint16_t>(file.bytes, 30, 9);
    Put<uint16_t>(file.bytes, 32, 6);
    Put<uint32_t>(file.bytes, 44, 1);  // FAT sectors
    Put<uint32_t>(file.bytes, 48, 1);  // first directory sector
    Put<uint32_t>(file.bytes, 56, 4096);
    Put<uint32_t>(file.bytes, 60, 2);  // first mini FAT sector
    Put<uint32_t>(file.bytes, 64, 1);
    Put<uint32_t>(file.bytes, 68, END_OF_CHAIN);
    Put<uint32_t>(file.bytes, 72, 0);
    // The 109 slots fill the header exactly, 76 + 4 * 109 = 512; only the first is used and names
    // sector 0.
    for (size_t i = 0; i < 109; ++i) Put<uint32_t>(file.bytes, 76 + 4 * i, i == 0 ? 0 : FREE);

    // The header comes before sector 0, so sector n starts at byte (n + 1) * 512.
    file.fatOffset = COMPOUND_SECTOR;
    file.directoryOffset = 2 * COMPOUND_SECTOR;
    file.miniFatOffset = 3 * COMPOUND_SECTOR;
    const size_t miniStart = 3;
    for (size_t i = 0; i < WORDS; ++i) {
        uint32_t value = FREE;
        if (i == 0) value = FAT_MARK;
        if (i == 1 || i == 2) value = END_OF_CHAIN;
        // Chains the mini stream's sectors: with two of them, entry 3 holds 4 and entry 4 ends the
        // chain.
        if (i >= miniStart && i < miniStart + miniSectors) {
            value = i + 1 == miniStart + miniSectors ? END_OF_CHAIN : static_cast<uint32_t>(i + 1);
        }
        Put<uint32_t>(file.bytes, file.fatOffset + 4 * i, value);
    }
    // The root's start and size describe the mini stream itself, padding included, and its child
    // is the first stream's entry.
    PutEntry(file.bytes, file.directoryOffset, u"Root Entry", 5, NONE, streams.empty() ? NONE : 1,
             miniSectors == 0 ? END_OF_CHAIN : static_cast<uint32_t>(miniStart), static_cast<uint32_t>(mini.size()));
    for (size_t s = 0; s < streams.size(); ++s) {
        // Stream s sits in entry s + 1, so its right sibling is entry s + 2.
        const uint32_t right = s + 1 < streams.size() ? static_cast<uint32_t>(s + 2) : NONE;
        PutEntry(file.bytes, file.directoryOffset + COMPOUND_ENTRY * (s + 1), streams[s].name, 2, right, NONE,
                 starts[s], static_cast<uint32_t>(streams[s].data.size()));
    }
    for (size_t i = 0; i < WORDS; ++i) {
        Put<uint32_t>(file.bytes, file.miniFatOffset + 4 * i, i < miniFat.size() ? miniFat[i] : FREE);
    }
    if (!mini.empty()) std::memcpy(file.bytes.data() + (miniStart + 1) * COMPOUND_SECTOR, mini.data(), mini.size());
    return file;
}

std::vector<uint8_t> CompObjStream(const std::string& userType, const std::string& progId) {
    // The strings start after a 28-byte header, left as zeros here.
    std::vector<uint8_t> stream(28, 0);
    const auto putString = [&](const std::string& text) {
        // The stored length counts the closing zero, so "abc" is written as 4, low byte first.
        const auto length = static_cast<uint32_t>(text.size() + 1);
        for (int b = 0; b < 4; ++b) stream.push_back(static_cast<uint8_t>(length >> (8 * b)));
        stream.insert(stream.end(), text.begin(), text.end());
        stream.push_back(0);
    };
    putString(userType);
    for (int b = 0; b < 4; ++b) stream.push_back(0);  // no clipboard format
    putString(progId);
    return stream;
}

}  // namespace flt::test
