// A compound file held whole in memory: its storages and streams as a tree, read from bytes with
// every sector chain, directory link and size checked, and written back as a fresh file of
// 512-byte sectors. Built on every platform: where the system has its own structured storage, a
// file is read here first so that only a sound one reaches it. Reading refuses (answers none) rather than guesses: a
// chain that leaves the file, loops or ends early, a directory tree with a cycle, a stream longer than its chain, or a
// file beyond COMPOUND_FILE_MAX_SIZE.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flt::platform {

inline constexpr size_t COMPOUND_FILE_MAX_SIZE = size_t{256} << 20;

enum class CompoundEntryType : uint8_t { storage = 1, stream = 2, root = 5 };

struct CompoundEntry {
    std::u16string name;
    CompoundEntryType type = CompoundEntryType::stream;
    std::array<uint8_t, 16> classId{};
    uint32_t stateBits = 0;
    uint64_t created = 0;
    uint64_t modified = 0;
    std::vector<uint8_t> data;     // a stream's bytes
    std::vector<size_t> children;  // a storage's entries, as indexes into the file's entries
};

class CCompoundFile {
public:
    static std::optional<CCompoundFile> Read(std::span<const uint8_t> bytes);
    // None when the file would not fit its 32-bit sector numbers.
    std::optional<std::vector<uint8_t>> Write() const;

    const CompoundEntry& Root() const noexcept { return m_entries.front(); }
    // The entry that a storage's `children` index names.
    const CompoundEntry& Entry(size_t index) const { return m_entries.at(index); }
    // A stream directly in the root storage.
    const CompoundEntry* FindRootStream(std::u16string_view name) const;
    // Replaces the root stream of that name, or adds it.
    void SetRootStream(std::u16string_view name, std::vector<uint8_t> data);

private:
    std::vector<CompoundEntry> m_entries;  // 0 is the root
};

}  // namespace flt::platform
