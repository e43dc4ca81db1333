// What the filter asks of the system about embedded OLE objects and metafiles: to cache a
// preview picture in an object's storage, to read that preview and the object's class name
// back, and to turn an enhanced metafile into a Windows metafile.
//
// An object's storage is the bytes of an OLE compound file. On Windows these are the system's
// structured storage and data cache; elsewhere our own bounded compound-file reader and writer
// with the same presentation stream, so that either opens what the other stored. No object's
// class is ever activated and no linked file is ever opened: only the storage's own streams are
// read or written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace flt::platform {

// The extent of a picture and its resolution in units per inch times 10.
struct MetafileBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t resolutionX = 0;
    int32_t resolutionY = 0;
};

// The content preview an object's storage caches, as the records of a Windows metafile (no
// placeable header) and its extent in hundredths of a millimetre.
struct OlePreview {
    std::vector<uint8_t> metafile;
    int32_t width = 0;
    int32_t height = 0;
};

// The storage's bytes with `preview` cached as its content preview, replacing any cached
// before; none when the storage cannot be opened or saved.
std::optional<std::vector<uint8_t>> CacheOlePreview(std::span<const uint8_t> storage, const OlePreview& preview);

// The cached content preview of a storage; none when the storage cannot be opened or caches no
// metafile for its content.
std::optional<OlePreview> LoadOlePreview(std::span<const uint8_t> storage);

// The device-independent bitmap a storage caches for its content, packed as the clipboard holds
// one (info header, colour table, pixels) and not yet checked; none when the storage cannot be
// opened or caches no such bitmap. Objects whose cache holds no metafile are drawn from it.
std::optional<std::vector<uint8_t>> LoadOleBitmap(std::span<const uint8_t> storage);

// The programmatic name of the object's class; none when the storage cannot be opened or does
// not say.
std::optional<std::u16string> OleClassName(std::span<const uint8_t> storage);

// A Windows metafile drawing the same as an enhanced one, with the box of the enhanced one;
// none when the conversion fails (always, where the system has no metafile conversion).
std::optional<std::vector<uint8_t>> ConvertEmfToWmf(std::span<const uint8_t> emf, MetafileBox& box);

}  // namespace flt::platform
