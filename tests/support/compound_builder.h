// Small compound files written in code, the way a simple writer lays them out, so that tests can
// feed the OLE service good files and files with one link broken.
//
// Layout, in 512-byte sectors after the header: 0 the FAT, 1 the directory (four entries),
// 2 the mini FAT, then the mini stream. Every stream is shorter than 4096 bytes and lives in the
// mini stream; entry 0 is the root, the streams follow in the order given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace flt::test {

struct CompoundStream {
    std::u16string name;
    std::vector<uint8_t> data;
};

struct BuiltCompoundFile {
    std::vector<uint8_t> bytes;
    size_t fatOffset = 0;        // the FAT sector's first byte
    size_t directoryOffset = 0;  // entry i at directoryOffset + 128 i
    size_t miniFatOffset = 0;
};

inline constexpr size_t COMPOUND_SECTOR = 512;
inline constexpr size_t COMPOUND_ENTRY = 128;

// At most three streams; the streams of the root are linked as a chain of right siblings, which
// is a valid tree when their names are given in the file's sibling order.
BuiltCompoundFile BuildCompoundFile(const std::vector<CompoundStream>& streams);

// A CompObj stream naming the class's user type and programmatic name.
std::vector<uint8_t> CompObjStream(const std::string& userType, const std::string& progId);

}  // namespace flt::test
