// Range checks from the process's own list of mappings, read once per check.
#include "platform/caller_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace flt::platform {

namespace {

constexpr char MAPPINGS_FILE[] = "/proc/self/maps";
constexpr size_t READ_CHUNK = 4096;

struct Mapping {
    // The range is half open: `end` is the first address past the mapping, so two mappings touch
    // when one's `end` equals the next one's `begin`.
    uintptr_t begin = 0;
    uintptr_t end = 0;
    bool readable = false;
    bool writable = false;
};

// Reads the mappings line by line, in address order, from a fixed buffer: no allocation.
class CMappingReader {
public:
    CMappingReader() noexcept : m_file(open(MAPPINGS_FILE, O_RDONLY | O_CLOEXEC)) {}
    ~CMappingReader() {
        if (m_file >= 0) close(m_file);
    }
    CMappingReader(const CMappingReader&) = delete;
    CMappingReader& operator=(const CMappingReader&) = delete;

    bool IsOpen() const noexcept { return m_file >= 0; }

    // False at the end of the list, on a read error and on a line that does not parse.
    bool Next(Mapping& mapping) noexcept {
        uintptr_t begin = 0;
        uintptr_t end = 0;
        char read = 0;
        char write = 0;
        // A line starting "00400000-0040b000 r-xp" gives begin 0x400000, end 0x40b000, readable
        // and not writable. Each step consumes what it has checked, so the order of the calls is
        // the line's own order.
        if (!ReadHex(begin) || !Expect('-') || !ReadHex(end) || !Expect(' ')) return false;
        // The rest of the line has to be consumed here, since the next call starts reading at the
        // first digit of the following line.
        if (!Take(read) || !Take(write) || !SkipLine()) return false;
        mapping = Mapping{begin, end, read == 'r', write == 'w'};
        return begin < end;
    }

private:
    bool Peek(char& c) noexcept {
        // Refills only when every buffered character has been taken, so a line that straddles two
        // chunks parses like any other. The refill overwrites the buffer; callers hold copied
        // characters, never pointers into it.
        if (m_next == m_filled) {
            if (m_file < 0) return false;
            ssize_t got = 0;
            do {
                got = ::read(m_file, m_buffer, sizeof(m_buffer));
            } while (got < 0 && errno == EINTR);
            if (got <= 0) return false;
            m_next = 0;
            m_filled = static_cast<size_t>(got);
        }
        c = m_buffer[m_next];
        return true;
    }

    bool Take(char& c) noexcept {
        if (!Peek(c)) return false;
        ++m_next;
        return true;
    }

    bool Expect(char wanted) noexcept {
        char c = 0;
        return Take(c) && c == wanted;
    }

    bool ReadHex(uintptr_t& value) noexcept {
        constexpr int NIBBLE_BITS = 4;
        // Two digits per byte: 16 where a pointer has 8 bytes, 8 where it has 4. One digit more
        // would shift the highest bits out of `value` unnoticed.
        constexpr int DIGIT_LIMIT = static_cast<int>(sizeof(uintptr_t) * CHAR_BIT / NIBBLE_BITS);
        value = 0;
        int digits = 0;
        char c = 0;
        while (Peek(c)) {
            const int digit = HexDigit(c);
            if (digit < 0) break;
            if (++digits > DIGIT_LIMIT) return false;
            value = value << NIBBLE_BITS | static_cast<uintptr_t>(digit);
            // Only an accepted digit is consumed. The character that ends the number stays in
            // place for the `Expect` that follows.
            ++m_next;
        }
        return digits > 0;
    }

    static int HexDigit(char c) noexcept {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 0xA;  // the kernel writes lower case
        return -1;
    }

    bool SkipLine() noexcept {
        char c = 0;
        while (Take(c)) {
            if (c == '\n') return true;
        }
        return false;
    }

    int m_file;
    char m_buffer[READ_CHUNK] = {};
    size_t m_next = 0;
    size_t m_filled = 0;
};

enum class Access : uint8_t { read, write };

bool Allows(const Mapping& mapping, Access access) noexcept {
    // Write access asks for both permissions, so a write-only mapping counts as inaccessible.
    return access == Access::read ? mapping.readable : mapping.readable && mapping.writable;
}

// Bytes from `cursor` on that lie in mappings allowing `access` without a gap, stopping once
// `wanted` bytes are found. Mappings below the cursor are passed over.
size_t AccessibleRun(uintptr_t cursor, size_t wanted, Access access) noexcept {
    // A list that cannot be opened yields no mappings, so the run is 0 and every non-empty range
    // is reported as bad.
    CMappingReader reader;
    const uintptr_t start = cursor;
    Mapping mapping;
    while (reader.Next(mapping)) {
        if (mapping.end <= cursor) continue;
        // The list is in address order, so a mapping that begins above the cursor proves a gap at
        // the cursor. With 0x1000-0x3000 and 0x3000-0x4000 both readable and a start of 0x2800,
        // the cursor moves to 0x3000, then 0x4000, for a run of 0x1800 bytes.
        if (mapping.begin > cursor || !Allows(mapping, access)) break;
        cursor = mapping.end;
        if (cursor - start >= wanted) break;
    }
    // Can exceed `wanted`, because the cursor moves by whole mappings; callers compare or clamp.
    return cursor - start;
}

bool IsBadRange(const void* begin, size_t length, Access access) noexcept {
    // An empty range is good even at a null address. Leaving here also keeps `length - 1` below
    // from wrapping.
    if (length == 0) return false;
    const auto first = reinterpret_cast<uintptr_t>(begin);
    // Compares the last byte's offset rather than the end address, so a range that finishes
    // exactly on the highest address does not count as overflowing.
    if (first == 0 || length - 1 > UINTPTR_MAX - first) return true;
    return AccessibleRun(first, length, access) < length;
}

}  // namespace

bool IsBadReadRange(const void* begin, size_t length) noexcept { return IsBadRange(begin, length, Access::read); }

bool IsBadWriteRange(void* begin, size_t length) noexcept { return IsBadRange(begin, length, Access::write); }

size_t GetReadableSize(const void* begin) noexcept {
    const auto cursor = reinterpret_cast<uintptr_t>(begin);
    if (cursor == 0) return 0;
    CMappingReader reader;
    Mapping mapping;
    while (reader.Next(mapping)) {
        if (mapping.end <= cursor) continue;
        // Only the mapping that holds the address is measured. Unlike `AccessibleRun`, this does
        // not go on into an adjoining readable mapping, so the result may be smaller than the run
        // really is.
        return mapping.begin <= cursor && mapping.readable ? mapping.end - cursor : 0;
    }
    return 0;
}

int SafeWcslen(const char16_t* text) noexcept {
    if (text == nullptr) return -1;
    // With the terminator at most at index INT_MAX, the returned length always fits an int.
    constexpr size_t MOST_UNITS = static_cast<size_t>(INT_MAX) + 1;  // terminator included
    // Asking for SIZE_MAX bytes makes the walk go on to the first gap or unreadable mapping, which
    // bounds the scan below.
    const size_t readable = AccessibleRun(reinterpret_cast<uintptr_t>(text), SIZE_MAX, Access::read);
    // The division drops a trailing odd byte: 7 readable bytes hold 3 whole units, and the fourth
    // is never touched.
    const size_t units = std::min(readable / sizeof(char16_t), MOST_UNITS);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < units; ++i) {
        char16_t unit = 0;
        std::memcpy(&unit, bytes + i * sizeof(char16_t), sizeof(unit));  // host strings need not be aligned
        if (unit == 0) return static_cast<int>(i);
    }
    // No terminator within the readable run, or within the limit, gives the same answer as a null
    // pointer.
    return -1;
}

}  // namespace flt::platform
