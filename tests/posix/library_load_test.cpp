// The library inside a host's process on Linux: loading and unloading it gives the host its
// signal handlers back, and many calls leave the process no larger.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/entry_points.h"
#include "platform/global_memory.h"
#include "support/docx_builder.h"
#include "support/feature_package.h"
#include "support/package_import.h"

namespace flt::test {
namespace {

constexpr std::array<int, 4> FAULT_SIGNALS = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};

void HostHandler(int, siginfo_t*, void*) {}

// The system may add flags of its own when it reports an action; the handler and its kind count.
bool SameAction(const struct sigaction& a, const struct sigaction& b) {
    constexpr int KIND = SA_SIGINFO | SA_ONSTACK;
    return a.sa_sigaction == b.sa_sigaction && (a.sa_flags & KIND) == (b.sa_flags & KIND);
}

// The host's handlers for the fault signals while it lives; the ones before it come back after.
class CHostHandlers {
public:
    CHostHandlers() {
        struct sigaction host = {};
        host.sa_sigaction = HostHandler;
        host.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&host.sa_mask);
        for (size_t i = 0; i < FAULT_SIGNALS.size(); ++i) sigaction(FAULT_SIGNALS[i], &host, &m_before[i]);
    }
    ~CHostHandlers() {
        for (size_t i = 0; i < FAULT_SIGNALS.size(); ++i) sigaction(FAULT_SIGNALS[i], &m_before[i], nullptr);
    }
    CHostHandlers(const CHostHandlers&) = delete;
    CHostHandlers& operator=(const CHostHandlers&) = delete;

    static bool AreInPlace() {
        struct sigaction host = {};
        host.sa_sigaction = HostHandler;
        host.sa_flags = SA_SIGINFO | SA_ONSTACK;
        for (int signal : FAULT_SIGNALS) {
            struct sigaction current = {};
            sigaction(signal, nullptr, &current);
            if (!SameAction(current, host)) return false;
        }
        return true;
    }

private:
    std::array<struct sigaction, FAULT_SIGNALS.size()> m_before{};
};

// A copy of the library under a name of its own, removed with the object.
class CLibraryCopy {
public:
    CLibraryCopy()
        : m_path(std::filesystem::temp_directory_path() / ("qv_dox_load_test_" + std::to_string(getpid()) + ".so")) {
        std::filesystem::copy_file(QV_DOX_LIBRARY_FILE, m_path, std::filesystem::copy_options::overwrite_existing);
    }
    ~CLibraryCopy() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    CLibraryCopy(const CLibraryCopy&) = delete;
    CLibraryCopy& operator=(const CLibraryCopy&) = delete;
    std::string Path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

TEST(LibraryLoad, UnloadingGivesTheHostItsSignalHandlersBack) {
    // The copy is loaded anew, beside the instance this program links.
    const CLibraryCopy copy;
    const CHostHandlers host;
    for (int round = 0; round < 2; ++round) {
        void* library = dlopen(copy.Path().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
#if defined(QV_DOX_FAULT_GUARD)
        EXPECT_FALSE(CHostHandlers::AreInPlace()) << "the loaded library put no guard in place";
#endif
        using GetFilterInfoFunction = void (*)(void*);
        auto getFilterInfo = reinterpret_cast<GetFilterInfoFunction>(dlsym(library, "GetFilterInfo"));
        ASSERT_NE(getFilterInfo, nullptr);
        std::array<uint8_t, 56> info{};
        info[0] = static_cast<uint8_t>(info.size());
        getFilterInfo(info.data());
        EXPECT_EQ(info[4] | info[5] << 8, QV_HOST_FORMAT_VERSION);
        ASSERT_EQ(dlclose(library), 0);
        EXPECT_TRUE(CHostHandlers::AreInPlace()) << "round " << round << ": the host's handlers are gone";
    }
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void ConvertOnce(const std::vector<uint8_t>& package) {
    const ImportedPackage imported = ImportFromBlock(package);
    ASSERT_EQ(imported.code, 0);
    const CGlobalBlock& document = imported.document;
    QV_HGLOBAL exported = nullptr;
    ASSERT_EQ(exp::RunExport(document.Handle(), QV_NO_FILE, &exported, nullptr, nullptr), 0);
    const CGlobalBlock result = CGlobalBlock::Adopt(exported);
}

TEST(LibraryLoad, AThousandCallsDoNotGrowTheProcess) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers keep freed memory aside";
#endif
    constexpr int WARM_UP = 50;
    constexpr int CALLS = 1000;
    constexpr size_t ALLOWED_GROWTH = 2u << 20;
    const std::vector<uint8_t> package = FeaturePackage();
    for (int i = 0; i < WARM_UP; ++i) ConvertOnce(package);
    const size_t before = ResidentBytes();
    for (int i = 0; i < CALLS; ++i) ConvertOnce(package);
    const size_t after = ResidentBytes();
    EXPECT_LE(after, before + ALLOWED_GROWTH) << "grew from " << before << " to " << after << " bytes";
}

}  // namespace
}  // namespace flt::test
