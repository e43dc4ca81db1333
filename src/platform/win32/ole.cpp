// OLE objects through the system's structured storage and data cache, opened over a copy of the
// object's bytes in global memory. Only the cache's own handler is used, so no object's class is
// loaded; the class name comes from the registry by the storage's class id.
#include "platform/ole.h"

#include "platform/common/compound_file.h"
#include "platform/ole_comp_obj.h"

#include <ole2.h>
#include <windows.h>

#include <cstring>

namespace flt::platform {
namespace {

constexpr DWORD CACHE_ADVISE = ADVFCACHE_FORCEBUILTIN;

// Enters COM for the length of one service call; leaves only what this scope entered.
class CComScope {
public:
    CComScope() noexcept : m_entered(SUCCEEDED(CoInitialize(nullptr))) {}
    ~CComScope() {
        if (m_entered) CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

private:
    bool m_entered;
};

template <typename T>
class CComPtr {
public:
    CComPtr() = default;
    ~CComPtr() { Reset(); }
    CComPtr(const CComPtr&) = delete;
    CComPtr& operator=(const CComPtr&) = delete;
    T* operator->() const noexcept { return m_ptr; }
    T* Get() const noexcept { return m_ptr; }
    T** Out() noexcept {
        Reset();
        return &m_ptr;
    }
    void** OutVoid() noexcept { return reinterpret_cast<void**>(Out()); }
    void Reset() noexcept {
        if (m_ptr != nullptr) m_ptr->Release();
        m_ptr = nullptr;
    }

private:
    T* m_ptr = nullptr;
};

class CGlobal {
public:
    explicit CGlobal(HGLOBAL handle) noexcept : m_handle(handle) {}
    ~CGlobal() {
        if (m_handle != nullptr) GlobalFree(m_handle);
    }
    CGlobal(const CGlobal&) = delete;
    CGlobal& operator=(const CGlobal&) = delete;
    HGLOBAL Get() const noexcept { return m_handle; }
    HGLOBAL Release() noexcept {
        HGLOBAL handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

private:
    HGLOBAL m_handle;
};

// The bytes in a new movable global block; none for a compound file that our own bounded reader
// refuses, since the system's storage may follow a looping chain without end.
HGLOBAL GlobalCopy(std::span<const uint8_t> bytes) {
    if (!CCompoundFile::Read(bytes)) return nullptr;
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (handle == nullptr) return nullptr;
    void* data = GlobalLock(handle);
    if (data == nullptr) {
        GlobalFree(handle);
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(handle);
    return handle;
}

struct OpenStorage {
    CComPtr<ILockBytes> lockBytes;
    CComPtr<IStorage> storage;
};

// The lock bytes do not free the block; the caller's CGlobal does, after they are released.
bool Open(HGLOBAL block, DWORD mode, OpenStorage& open) {
    if (FAILED(CreateILockBytesOnHGlobal(block, FALSE, open.lockBytes.Out()))) return false;
    return SUCCEEDED(StgOpenStorageOnILockBytes(open.lockBytes.Get(), nullptr, mode, nullptr, 0, open.storage.Out()));
}

// The content of an object as a presentation in one clipboard format, held in one medium.
FORMATETC ContentFormat(CLIPFORMAT clipboardFormat, DWORD medium) {
    FORMATETC format{};
    format.cfFormat = clipboardFormat;
    format.ptd = nullptr;
    format.dwAspect = DVASPECT_CONTENT;
    format.lindex = -1;
    format.tymed = medium;
    return format;
}

FORMATETC MetafileContent() { return ContentFormat(CF_METAFILEPICT, TYMED_MFPICT); }

// A metafile picture medium owning the metafile made from the bits.
HGLOBAL MetafilePicture(const OlePreview& preview) {
    HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(preview.metafile.size()), preview.metafile.data());
    if (metafile == nullptr) return nullptr;
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, sizeof(METAFILEPICT));
    auto* picture = handle == nullptr ? nullptr : static_cast<METAFILEPICT*>(GlobalLock(handle));
    if (picture == nullptr) {
        if (handle != nullptr) GlobalFree(handle);
        DeleteMetaFile(metafile);
        return nullptr;
    }
    picture->mm = MM_ANISOTROPIC;
    picture->xExt = preview.width;
    picture->yExt = preview.height;
    picture->hMF = metafile;
    GlobalUnlock(handle);
    return handle;
}

bool SaveCache(IStorage* storage, const OlePreview& preview) {
    CComPtr<IUnknown> cache;
    if (FAILED(CreateDataCache(nullptr, CLSID_NULL, IID_IUnknown, cache.OutVoid()))) return false;
    CComPtr<IOleCache> oleCache;
    if (FAILED(cache->QueryInterface(IID_IOleCache, oleCache.OutVoid()))) return false;
    FORMATETC format = MetafileContent();
    DWORD connection = 0;
    if (FAILED(oleCache->Cache(&format, CACHE_ADVISE, &connection))) return false;
    STGMEDIUM medium{};
    medium.tymed = format.tymed;
    medium.hMetaFilePict = MetafilePicture(preview);
    if (medium.hMetaFilePict == nullptr) return false;
    if (FAILED(oleCache->SetData(&format, &medium, TRUE))) {
        ReleaseStgMedium(&medium);
        return false;
    }
    CComPtr<IPersistStorage> persist;
    if (FAILED(cache->QueryInterface(IID_IPersistStorage, persist.OutVoid()))) return false;
    if (FAILED(persist->InitNew(storage)) || FAILED(persist->Save(storage, FALSE))) return false;
    persist->SaveCompleted(nullptr);
    return SUCCEEDED(storage->Commit(STGC_DEFAULT));
}

// The storage as the system left it, written again by our own writer: the system's storage
// leaves the unused ends of the sectors it grows into as the heap held them, which would carry
// bytes of the host's process into the document and make two conversions differ.
std::optional<std::vector<uint8_t>> StoredBytes(ILockBytes* lockBytes) {
    STATSTG stat{};
    if (FAILED(lockBytes->Stat(&stat, STATFLAG_NONAME))) return std::nullopt;
    if (stat.cbSize.HighPart != 0 || stat.cbSize.LowPart == 0) return std::nullopt;
    HGLOBAL block = nullptr;
    if (FAILED(GetHGlobalFromILockBytes(lockBytes, &block))) return std::nullopt;
    const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
    if (data == nullptr) return std::nullopt;
    std::optional<CCompoundFile> file;
    if (GlobalSize(block) >= stat.cbSize.LowPart) file = CCompoundFile::Read(std::span(data, stat.cbSize.LowPart));
    GlobalUnlock(block);
    if (!file) return std::nullopt;
    return file->Write();
}

std::optional<OlePreview> PreviewOfMedium(const STGMEDIUM& medium) {
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    if (picture == nullptr) return std::nullopt;
    OlePreview preview;
    preview.width = picture->xExt;
    preview.height = picture->yExt;
    const UINT size = GetMetaFileBitsEx(picture->hMF, 0, nullptr);
    if (size != 0) {
        preview.metafile.resize(size);
        if (GetMetaFileBitsEx(picture->hMF, size, preview.metafile.data()) != size) preview.metafile.clear();
    }
    GlobalUnlock(medium.hMetaFilePict);
    if (preview.metafile.empty()) return std::nullopt;
    return preview;
}

// The whole global block; what it holds is checked by the caller against its size.
std::optional<std::vector<uint8_t>> BytesOfMedium(const STGMEDIUM& medium) {
    const SIZE_T size = GlobalSize(medium.hGlobal);
    const auto* data = static_cast<const uint8_t*>(GlobalLock(medium.hGlobal));
    if (data == nullptr) return std::nullopt;
    std::vector<uint8_t> bytes(data, data + size);
    GlobalUnlock(medium.hGlobal);
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

// The data cache of a storage, loaded from it.
bool LoadCache(IStorage* storage, CComPtr<IDataObject>& data) {
    CComPtr<IPersistStorage> persist;
    if (FAILED(CreateDataCache(nullptr, CLSID_NULL, IID_IPersistStorage, persist.OutVoid()))) return false;
    if (FAILED(persist->Load(storage))) return false;
    return SUCCEEDED(persist->QueryInterface(IID_IDataObject, data.OutVoid()));
}

std::u16string WideName(const wchar_t* text) {
    std::u16string name;
    for (; *text != L'\0'; ++text) name.push_back(static_cast<char16_t>(*text));
    return name;
}

// The CompObj stream read whole; its size is bounded by the storage's own bytes.
std::optional<std::u16string> ClassNameInCompObj(IStorage* storage) {
    const std::wstring name(COMP_OBJ_STREAM.begin(), COMP_OBJ_STREAM.end());
    CComPtr<IStream> stream;
    if (FAILED(storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out()))) {
        return std::nullopt;
    }
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.HighPart != 0) return std::nullopt;
    std::vector<uint8_t> bytes(stat.cbSize.LowPart);
    ULONG read = 0;
    if (!bytes.empty() && (FAILED(stream->Read(bytes.data(), stat.cbSize.LowPart, &read)) || read != bytes.size())) {
        return std::nullopt;
    }
    return ClassNameOfCompObj(bytes);
}

}  // namespace

std::optional<std::vector<uint8_t>> CacheOlePreview(std::span<const uint8_t> storage, const OlePreview& preview) {
    if (preview.metafile.empty() || preview.metafile.size() > UINT32_MAX) return std::nullopt;
    const CComScope com;
    CGlobal block(GlobalCopy(storage));
    if (block.Get() == nullptr) return std::nullopt;
    OpenStorage open;
    if (!Open(block.Get(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, open)) return std::nullopt;
    if (!SaveCache(open.storage.Get(), preview)) return std::nullopt;
    open.storage.Reset();
    return StoredBytes(open.lockBytes.Get());
}

namespace {

// One format of an object's cached presentation, converted while its medium is held.
template <class Result, class Convert>
std::optional<Result> ReadCachedMedium(std::span<const uint8_t> storage, FORMATETC format, Convert convert) {
    const CComScope com;
    CGlobal block(GlobalCopy(storage));
    if (block.Get() == nullptr) return std::nullopt;
    OpenStorage open;
    if (!Open(block.Get(), STGM_READ | STGM_SHARE_EXCLUSIVE, open)) return std::nullopt;
    CComPtr<IDataObject> data;
    if (!LoadCache(open.storage.Get(), data)) return std::nullopt;
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return std::nullopt;
    std::optional<Result> result = medium.tymed == format.tymed ? convert(medium) : std::nullopt;
    ReleaseStgMedium(&medium);
    return result;
}

}  // namespace

std::optional<OlePreview> LoadOlePreview(std::span<const uint8_t> storage) {
    return ReadCachedMedium<OlePreview>(storage, MetafileContent(), PreviewOfMedium);
}

std::optional<std::vector<uint8_t>> LoadOleBitmap(std::span<const uint8_t> storage) {
    return ReadCachedMedium<std::vector<uint8_t>>(storage, ContentFormat(CF_DIB, TYMED_HGLOBAL), BytesOfMedium);
}

std::optional<std::u16string> OleClassName(std::span<const uint8_t> storage) {
    const CComScope com;
    CGlobal block(GlobalCopy(storage));
    if (block.Get() == nullptr) return std::nullopt;
    OpenStorage open;
    if (!Open(block.Get(), STGM_READ | STGM_SHARE_EXCLUSIVE, open)) return std::nullopt;
    CLSID classId{};
    LPOLESTR progId = nullptr;
    if (SUCCEEDED(ReadClassStg(open.storage.Get(), &classId)) && SUCCEEDED(ProgIDFromCLSID(classId, &progId))) {
        std::u16string name = WideName(progId);
        CoTaskMemFree(progId);
        if (!name.empty()) return name;
    }
    return ClassNameInCompObj(open.storage.Get());
}

std::optional<std::vector<uint8_t>> ConvertEmfToWmf(std::span<const uint8_t> emf, MetafileBox& box) {
    constexpr int32_t HUNDREDTHS_PER_INCH_X10 = 25400;
    constexpr int32_t MILLIMETRES_PER_INCH_X10 = 254;
    box = MetafileBox{};
    HENHMETAFILE enhanced = SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data());
    if (enhanced == nullptr) return std::nullopt;
    ENHMETAHEADER header{};
    std::optional<std::vector<uint8_t>> result;
    if (GetEnhMetaFileHeader(enhanced, sizeof(header), &header) != 0) {
        box.left = header.rclBounds.left;
        box.top = header.rclBounds.top;
        box.right = header.rclBounds.right + 1;
        box.bottom = header.rclBounds.bottom + 1;
        box.resolutionX = MulDiv(MILLIMETRES_PER_INCH_X10, header.szlDevice.cx, header.szlMillimeters.cx);
        box.resolutionY = MulDiv(MILLIMETRES_PER_INCH_X10, header.szlDevice.cy, header.szlMillimeters.cy);
        const LONG frameWidth = header.rclFrame.right - header.rclFrame.left;
        const LONG frameHeight = header.rclFrame.bottom - header.rclFrame.top;
        if (frameWidth > 0) box.resolutionX = MulDiv(HUNDREDTHS_PER_INCH_X10, box.right - box.left, frameWidth);
        if (frameHeight > 0) box.resolutionY = MulDiv(HUNDREDTHS_PER_INCH_X10, box.bottom - box.top, frameHeight);
        HDC screen = GetDC(nullptr);
        const UINT size = GetWinMetaFileBits(enhanced, 0, nullptr, MM_ANISOTROPIC, screen);
        if (size != 0) {
            std::vector<uint8_t> bits(size);
            if (GetWinMetaFileBits(enhanced, size, bits.data(), MM_ANISOTROPIC, screen) == size)
                result = std::move(bits);
        }
        if (screen != nullptr) ReleaseDC(nullptr, screen);
    }
    DeleteEnhMetaFile(enhanced);
    if (!result) box = MetafileBox{};
    return result;
}

}  // namespace flt::platform
