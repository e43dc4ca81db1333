// Pages with chosen protections, for the checks of caller memory.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace flt::test {

enum class PageAccess { none, readOnly, readWrite };

// A run of adjacent pages, all read-write at first.
class CTestPages {
public:
    // A failed mapping leaves m_base null, so a test asks IsMapped before it touches a page.
    explicit CTestPages(size_t count) : m_size(count * PageSize()) {
#if defined(_WIN32)
        m_base = static_cast<uint8_t*>(VirtualAlloc(nullptr, m_size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
#else
        void* base = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure with MAP_FAILED, which is not null; turning it into null gives
        // IsMapped and the destructor one value to test.
        m_base = base == MAP_FAILED ? nullptr : static_cast<uint8_t*>(base);
#endif
    }

    ~CTestPages() {
        if (m_base == nullptr) return;
#if defined(_WIN32)
        // MEM_RELEASE takes a size of 0 and frees the whole reservation, while munmap needs the
        // full size.
        VirtualFree(m_base, 0, MEM_RELEASE);
#else
        munmap(m_base, m_size);
#endif
    }

    // A copy would unmap the same pages a second time.
    CTestPages(const CTestPages&) = delete;
    CTestPages& operator=(const CTestPages&) = delete;

    static size_t PageSize() {
#if defined(_WIN32)
        SYSTEM_INFO system = {};
        GetSystemInfo(&system);
        return system.dwPageSize;
#else
        return static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
    }

    bool IsMapped() const { return m_base != nullptr; }
    uint8_t* Page(size_t index) const { return m_base + index * PageSize(); }
    // One past the page's last byte: with 4096-byte pages PageEnd(0) is Page(1), and PageEnd(0) -
    // 4 starts the last four bytes before the boundary.
    uint8_t* PageEnd(size_t index) const { return Page(index + 1); }

    // Changes this one page and leaves its neighbours as they are; index must be below the count
    // given to the constructor.
    bool SetAccess(size_t index, PageAccess access) {
#if defined(_WIN32)
        const DWORD protection = access == PageAccess::none       ? PAGE_NOACCESS
                                 : access == PageAccess::readOnly ? PAGE_READONLY
                                                                  : PAGE_READWRITE;
        // VirtualProtect fails without a place for the old protection, even though nothing reads
        // it here.
        DWORD previous = 0;
        return VirtualProtect(Page(index), PageSize(), protection, &previous) != FALSE;
#else
        const int protection = access == PageAccess::none       ? PROT_NONE
                               : access == PageAccess::readOnly ? PROT_READ
                                                                : PROT_READ | PROT_WRITE;
        return mprotect(Page(index), PageSize(), protection) == 0;
#endif
    }

private:
    size_t m_size;
    uint8_t* m_base = nullptr;
};

}  // namespace flt::test
