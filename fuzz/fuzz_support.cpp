#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/frame/library_lifetime.h"
#include "core/package/zip_package.h"
#include "core/xml/reader/sax_engine.h"
#include "library/entry_points.h"
#include "platform/global_memory.h"

namespace flt::fuzz {
namespace {

// Stops the run so that the fuzzer keeps the input.
[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

// A global block filled with `bytes`, freed at scope end.
class CGlobalCopy {
public:
    explicit CGlobalCopy(std::span<const uint8_t> bytes)
        : m_handle(platform::AllocateGlobal(bytes.size(), platform::GlobalKind::movable)) {
        if (m_handle == nullptr) return;
        auto* target = static_cast<uint8_t*>(platform::LockGlobalHandle(m_handle));
        std::copy(bytes.begin(), bytes.end(), target);
        platform::UnlockGlobalHandle(m_handle);
    }
    ~CGlobalCopy() {
        if (m_handle != nullptr) platform::FreeGlobal(m_handle);
    }
    CGlobalCopy(const CGlobalCopy&) = delete;
    CGlobalCopy& operator=(const CGlobalCopy&) = delete;
    QV_HGLOBAL Handle() const { return m_handle; }

private:
    QV_HGLOBAL m_handle = nullptr;
};

// The bytes of a block the library handed out; the block is freed.
std::vector<uint8_t> TakeBlock(QV_HGLOBAL block) {
    std::vector<uint8_t> bytes;
    if (block == nullptr) return bytes;
    const size_t size = platform::GetGlobalSize(block);
    const auto* data = static_cast<const uint8_t*>(platform::LockGlobalHandle(block));
    if (data != nullptr) bytes.assign(data, data + size);
    platform::UnlockGlobalHandle(block);
    platform::FreeGlobal(block);
    return bytes;
}

// Frees the blocks that the import may have stored into the settings record.
void FreeSettingsBlocks(FH_HOST_SETTINGS& settings) {
    for (QV_HGLOBAL block : {settings.title, settings.properties})
        if (block != nullptr) platform::FreeGlobal(block);
    settings.title = nullptr;
    settings.properties = nullptr;
}

// Accepts every element, so that the whole part is read by the engine.
class CAcceptAll {
public:
    explicit CAcceptAll(xml::CSaxEngine& engine) : m_engine(engine) {}
    void Read(std::span<const uint8_t> bytes) {
        m_engine.PushChildHandler(xml::MakeHandler<&CAcceptAll::OnElement>(this));
        m_engine.ParseXml(bytes);
    }

private:
    void OnElement() { m_engine.PushChildHandler(xml::MakeHandler<&CAcceptAll::OnElement>(this)); }
    xml::CSaxEngine& m_engine;
};

bool IsXmlPart(std::string_view name) { return name.ends_with(".xml") || name.ends_with(".rels"); }

void CheckPackage(std::span<const uint8_t> archive) {
    ZipPackage zip;
    if (!zip.Open(archive)) Finding("the exported package does not open");
    for (const Part& part : zip.Parts()) {
        std::vector<uint8_t> data;
        if (part.GetData(data) != ZIP_OK) Finding("an exported part does not extract");
        if (!IsXmlPart(part.GetName())) continue;
        try {
            xml::CSaxEngine engine;
            CAcceptAll reader(engine);
            reader.Read(data);
        } catch (...) {
            std::fprintf(stderr, "part %s\n", part.GetName().c_str());
            Finding("an exported XML part is not well-formed");
        }
    }
}

// Exports `document`; true when a package came out, which is then checked.
bool Export(QV_HGLOBAL document, uint32_t options) {
    FH_HOST_SETTINGS settings{};
    settings.options = options;
    QV_HGLOBAL package = nullptr;
    uint32_t size = 0;
    const uint16_t code = exp::RunExport(document, QV_NO_FILE, &package, &settings, &size);
    if (code != 0) {
        if (package != nullptr) Finding("a failed export handed a package over");
        return false;
    }
    const std::vector<uint8_t> archive = TakeBlock(package);
    if (archive.size() != size) Finding("the package size differs from the size reported");
    CheckPackage(archive);
    return true;
}

}  // namespace

uint32_t OptionsFrom(uint8_t selector) {
    uint32_t options = QV_OPT_TITLE_BLOCK | QV_OPT_PROPERTY_BLOCK;
    for (size_t bit = 0; bit < std::size(VARIED_OPTIONS); ++bit)
        if ((selector >> bit & 1u) != 0) options |= VARIED_OPTIONS[bit];
    return options;
}

void ImportThenExport(std::span<const uint8_t> package, uint32_t options) {
    FH_HOST_SETTINGS settings{};
    settings.options = options;
    settings.memory_length = static_cast<uint32_t>(package.size());
    uintptr_t cell = QV_HOST_FORMAT_VERSION;
    // A copy of exactly the input's length, so that reading past it is caught.
    std::vector<uint8_t> bytes(package.begin(), package.end());
    const uint16_t code =
        imp::RunImport(nullptr, QV_NO_FILE, bytes.empty() ? nullptr : bytes.data(), &cell, &settings, 0);
    FreeSettingsBlocks(settings);
    if (code != 0) {
        if (cell != 0) Finding("a failed import handed a block over");
        return;
    }
    const auto document = reinterpret_cast<QV_HGLOBAL>(cell);
    const bool exported = Export(document, options);
    platform::FreeGlobal(document);
    if (!exported) Finding("a block that the import produced does not export");
}

void ExportBlock(std::span<const uint8_t> document, uint32_t options) {
    const CGlobalCopy block(document);
    if (block.Handle() == nullptr) return;
    Export(block.Handle(), options);
}

}  // namespace flt::fuzz

// What loading the library does in a host: the filter's heap and process state.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    if (!flt::OnProcessAttach()) std::abort();
    return 0;
}
