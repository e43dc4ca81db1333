// The framing of a host document block: bounded reading and writing of host bytes, the layout of
// one text block, the three header forms of object records, and the way to the document tail.
//
// Host blocks come from outside. Every offset, count and length in them is checked against the
// bytes of its enclosing record before it is used, in 64-bit arithmetic so that nothing wraps.
// A reader fails with the code its caller gave it: ERR_BAD_PARAMETER for the offsets of the
// block header, ERR_BAD_HOST_DATA for everything else, unless a format states its own code.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "core/error.h"
#include "hostdoc/format/host_records.h"

namespace flt {

static_assert(std::endian::native == std::endian::little, "host records are copied as they lie");

// A cursor over host bytes. Reads past the end of the bytes raise CError with the reader's code;
// positions are offsets from the first of the bytes.
class CHostReader {
public:
    CHostReader(std::span<const uint8_t> bytes, int32_t code) noexcept : m_bytes(bytes), m_code(code) {}

    std::span<const uint8_t> Bytes() const noexcept { return m_bytes; }
    int32_t Code() const noexcept { return m_code; }
    size_t Position() const noexcept { return m_position; }
    size_t Size() const noexcept { return m_bytes.size(); }
    size_t Remaining() const noexcept { return m_bytes.size() - m_position; }

    void Seek(uint64_t offset);
    void Skip(uint64_t count);

    uint16_t ReadU16() { return Read<uint16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }

    // A record struct, copied out of the bytes.
    template <typename T>
    T Read() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        std::memcpy(&value, Take(sizeof(T)).data(), sizeof(T));
        return value;
    }

    // The same without moving: the record that lies at an offset.
    template <typename T>
    T At(uint64_t offset) const {
        CHostReader peek(*this);
        peek.Seek(offset);
        return peek.Read<T>();
    }

    std::span<const uint8_t> ReadBytes(uint64_t count) { return Take(count); }

    // A reader over the next count bytes, which this one moves past: the enclosing record of
    // what is read inside them. Without a code the new reader keeps this one's.
    CHostReader ReadRecord(uint64_t count) { return ReadRecord(count, m_code); }
    CHostReader ReadRecord(uint64_t count, int32_t code) { return CHostReader(Take(count), code); }

    // UTF-16 units up to a terminator, which is passed; no terminator before the end raises.
    std::u16string ReadTerminatedText();
    void SkipTerminatedText();
    // Where the next terminator lies, if anywhere before the end.
    std::optional<size_t> FindTerminator() const;

    [[noreturn]] void Fail() const { err::ThrowError(m_code); }

private:
    std::span<const uint8_t> Take(uint64_t count);
    size_t TerminatorOffset() const;  // FindTerminator, raising when there is none

    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
    int32_t m_code;
};

// The units of a NUL-terminated UTF-16 field up to its terminator; false when the field holds
// none (an unterminated field counts as absent).
bool ReadTextField(std::span<const uint8_t> field, std::u16string& text);

// A cursor that fills a block whose size its writer computed in advance. Writing past the end is
// a fault of that computation (ERR_GENERIC).
class CHostWriter {
public:
    explicit CHostWriter(std::span<uint8_t> bytes) noexcept : m_bytes(bytes) {}

    size_t Position() const noexcept { return m_position; }
    size_t Remaining() const noexcept { return m_bytes.size() - m_position; }

    void WriteU8(uint8_t value) { Write(value); }
    void WriteU16(uint16_t value) { Write(value); }
    void WriteU32(uint32_t value) { Write(value); }
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteZeros(size_t count);
    // The units and their terminator.
    void WriteTerminatedText(std::u16string_view text);

    template <typename T>
    void Write(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(Reserve(sizeof(T)), &value, sizeof(T));
    }

private:
    uint8_t* Reserve(size_t count);

    std::span<uint8_t> m_bytes;
    size_t m_position = 0;
};

// Character widths of host text.
inline constexpr uint32_t HOST_WIDE_CHARACTER = 2;
inline constexpr uint32_t HOST_BYTE_CHARACTER = 1;
inline constexpr uint32_t TEXT_WIDTH_SHIFT = 16;

// The header word of a text block of n UTF-16 characters, as the import writes it.
constexpr uint32_t TextBlockHeaderWord(uint16_t characters) {
    return characters | (HOST_TEXT_UTF16 << TEXT_WIDTH_SHIFT);
}

// The end offset of a count header: the rest of the count header and everything behind it.
inline constexpr uint32_t COUNT_HEADER_REST = sizeof(FH_COUNT_HEADER) - sizeof(uint32_t);

// One area of a text block, as offsets from the first of the bytes it was laid out in. An absent
// optional section is empty and stands where it would be inserted.
struct HostArea {
    size_t start = 0;    // first byte; the count word of a counted section
    size_t records = 0;  // first record
    size_t end = 0;      // one past the last byte
    uint16_t count = 0;  // records in the area

    size_t RecordBytes() const noexcept { return end - records; }
};

inline constexpr size_t HOST_BLOCK_SECTION_COUNT = 13;  // the flags of HostBlockSection

// Where everything of one text block lies.
struct TextBlockLayout {
    size_t start = 0;
    uint16_t characters = 0;  // n, terminator excluded
    uint32_t characterWidth = HOST_WIDE_CHARACTER;
    size_t text = 0;  // n + 1 characters of that width
    size_t countHeader = 0;
    FH_COUNT_HEADER counts{};
    HostArea runs, charFormats, paraEntries, paraFormats;  // the fixed parts
    HostArea shortObjects, inlineTables, cellFormats, attributes;
    std::array<HostArea, HOST_BLOCK_SECTION_COUNT> sections{};  // by flag, lowest first
    size_t parsedEnd = 0;                                       // behind the last area
    size_t end = 0;                                             // where the next block begins

    bool Has(HostBlockSection section) const noexcept { return (counts.sections & section) != 0; }
    const HostArea& Section(HostBlockSection section) const noexcept;
};

// Lays out the text block at the cursor and moves the cursor to its end. A block reaching beyond
// the cursor's bytes fails with the cursor's code, an area reaching beyond the block's own end
// with ERR_BAD_HOST_DATA, and a count header without runs, character formats, paragraph entries
// or paragraph formats with ERR_BAD_PARAMETER.
TextBlockLayout LayOutTextBlock(CHostReader& cursor);

// The three header forms of host object records.
struct ObjectHeaderForm {
    uint32_t headerSize;
    uint32_t kindOffset;    // u16
    uint32_t lengthOffset;  // u32, the payload's length
    uint16_t kindWhenZero;  // what a stored kind of 0 means
};
inline constexpr ObjectHeaderForm SHORT_OBJECT_FORM{20, 0, 16, 0};          // a block's c5 records
inline constexpr ObjectHeaderForm LONG_OBJECT_FORM{60, 4, 56, 0};           // SECTION_LONG_OBJECTS
inline constexpr ObjectHeaderForm DOCUMENT_OBJECT_FORM{36, 4, 22, 0x8000};  // document level, headers

// One object record read through its header.
struct ObjectRecordSpan {
    size_t start = 0;  // the header
    uint16_t kind = 0;
    size_t payload = 0;  // behind the header
    uint32_t length = 0;
};

ObjectRecordSpan ReadObjectRecord(CHostReader& cursor, const ObjectHeaderForm& form);
void SkipObjectRecords(CHostReader& cursor, uint32_t count, const ObjectHeaderForm& form);
// Each: a table header, then rows x cells cells.
void SkipTables(CHostReader& cursor, uint32_t count);
// Each: an entry header, then its data.
void SkipAttributeEntries(CHostReader& cursor, uint32_t count);

// The head of a host document block. A block of no more than the head, no text block, or a
// text-block or record offset outside the block fail with ERR_BAD_PARAMETER; a version other
// than HOST_INTERFACE_VERSION with ERR_INTERFACE_VERSION.
FH_RESULT_HEADER ReadResultHeader(std::span<const uint8_t> block);

// Where the document data and the section formats lie, as offsets from the block's start.
struct DocumentTail {
    size_t start = 0;          // the reserved word
    size_t docData = 0;        // the document-data record
    uint32_t docDataSize = 0;  // 0 when there is none
    uint16_t sectionCount = 0;
    size_t firstSection = 0;  // the first section-format record
};

// Behind the document-level object records when there are any, else behind the last text block
// of the main story; everything it walks must lie inside the block (ERR_BAD_HOST_DATA).
DocumentTail LocateDocumentTail(std::span<const uint8_t> block, const FH_RESULT_HEADER& header);

}  // namespace flt
