// Loads qv_dox.dll as a host does: by LoadLibrary, entry points found by name and by ordinal,
// called with the stdcall convention.
#include <windows.h>

#include <gtest/gtest.h>

#include "qv_dox/filter.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr const wchar_t* DLL_NAME = L"qv_dox.dll";
constexpr std::size_t INFO_SIZE = 56;
constexpr uint8_t UNTOUCHED = 0xCC;

// The record GetFilterInfo copies, with its size field set to 56.
constexpr std::array<uint8_t, INFO_SIZE> EXPECTED_INFO = {
    56, 0, 0, 0, 0x08, 0x07, 0,  0, 0x08, 0x07, 0, 0, 1, 0, 0, 0,  // size, 1800, 1800, 1
    4,  0, 0, 0, 127,  0,    33, 0, 0x2C, 0x01,                    // 4, 0, 127, 33, 300
};

using GetFilterInfoFunction = void(__stdcall*)(void*);

class CLibrary {
public:
    CLibrary() : m_module(LoadLibraryW(DLL_NAME)) {}
    ~CLibrary() {
        if (m_module != nullptr) FreeLibrary(m_module);
    }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }
    FARPROC ByName(const char* name) const { return GetProcAddress(m_module, name); }
    FARPROC ByOrdinal(WORD ordinal) const { return GetProcAddress(m_module, MAKEINTRESOURCEA(ordinal)); }

private:
    HMODULE m_module;
};

GetFilterInfoFunction AsGetFilterInfo(FARPROC function) {
    GetFilterInfoFunction typed = nullptr;
    static_assert(sizeof typed == sizeof function);
    std::memcpy(&typed, &function, sizeof typed);
    return typed;
}

std::array<uint8_t, 100> CallGetFilterInfo(GetFilterInfoFunction function, uint32_t size) {
    std::array<uint8_t, 100> block{};
    block.fill(UNTOUCHED);
    std::memcpy(block.data(), &size, sizeof size);
    function(block.data());
    return block;
}

TEST(LoadedLibrary, ResolvesEachEntryPointByNameAndByItsOrdinal) {
    struct Export {
        const char* name;
        WORD ordinal;
    };
    constexpr Export EXPORTS[] = {{"QV_Import", 5}, {"QV_Export", 6}, {"GetFilterInfo", 7}};
    const CLibrary library;
    ASSERT_TRUE(library.IsLoaded()) << "LoadLibrary failed with error " << GetLastError();
    for (const Export& entry : EXPORTS) {
        SCOPED_TRACE(entry.name);
        const FARPROC byName = library.ByName(entry.name);
        ASSERT_NE(byName, nullptr);
        EXPECT_EQ(byName, library.ByOrdinal(entry.ordinal));
    }
    EXPECT_EQ(library.ByName("_GetFilterInfo@4"), nullptr);  // undecorated names only
}

TEST(LoadedLibrary, AnswersGetFilterInfoThroughEveryLookUp) {
    const CLibrary library;
    ASSERT_TRUE(library.IsLoaded());
    // By name, by ordinal, and through the import library, as a host that links to it calls.
    for (const GetFilterInfoFunction function :
         {AsGetFilterInfo(library.ByName("GetFilterInfo")), AsGetFilterInfo(library.ByOrdinal(7)), &GetFilterInfo}) {
        ASSERT_NE(function, nullptr);
        const auto block = CallGetFilterInfo(function, 100);
        EXPECT_TRUE(std::equal(EXPECTED_INFO.begin(), EXPECTED_INFO.end(), block.begin()));
        EXPECT_EQ(block[INFO_SIZE], UNTOUCHED);  // never past 56 bytes
    }
    const auto shortBlock = CallGetFilterInfo(AsGetFilterInfo(library.ByOrdinal(7)), 10);
    EXPECT_EQ(shortBlock[0], 10);
    EXPECT_EQ(shortBlock[9], 0x07);  // the second 1800 is cut after two bytes
    EXPECT_EQ(shortBlock[10], UNTOUCHED);
}

#if defined(__i386__)
// Calls function(argument) and answers how many bytes the callee left on the stack: 0 when it
// removed its argument itself (stdcall), 4 when it left that to the caller (cdecl).
extern "C" uint32_t QvBytesLeftOnStack(FARPROC function, void* argument);
asm(R"(
    .text
    .globl _QvBytesLeftOnStack
_QvBytesLeftOnStack:
    pushl %ebp
    movl %esp, %ebp
    pushl 12(%ebp)
    call *8(%ebp)
    movl %ebp, %eax
    subl %esp, %eax
    movl %ebp, %esp
    popl %ebp
    ret
)");

TEST(LoadedLibrary, GetFilterInfoRemovesItsOwnArgument) {
    const CLibrary library;
    ASSERT_TRUE(library.IsLoaded());
    uint32_t block[INFO_SIZE / sizeof(uint32_t)] = {sizeof block};
    EXPECT_EQ(QvBytesLeftOnStack(library.ByName("GetFilterInfo"), block), 0u);
    EXPECT_EQ(block[1], 1800u);
}
#endif

}  // namespace
