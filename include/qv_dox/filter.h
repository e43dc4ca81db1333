/*
 * qv_dox: a DOCX filter for a word-processing host.
 *
 * This is the library's only public header. It is plain C and may be included from C and C++.
 *
 * The library converts a DOCX package into a host document block ("import") and a host document
 * block into a DOCX package ("export"). It keeps no state between calls apart from a process-wide
 * counter that numbers relationships, starts no threads and writes no log. Calls on several
 * threads at once are safe.
 *
 * Memory blocks cross the boundary as global memory handles (QV_HGLOBAL). On Windows these are
 * the system's movable global memory handles. On other systems the library provides the
 * QV_Global* functions below, and a host must use them for every block it passes in or receives.
 *
 * Ownership:
 *   - A block the host passes in (the package of QV_Import, the document of QV_Export) stays the
 *     host's; the library locks and reads it and never frees it.
 *   - A block the library hands out (the result of QV_Import, the title and property blocks that
 *     QV_Import stores into the settings record, the package of QV_Export in memory mode) belongs
 *     to the host from then on. It is unlocked; the host frees it with GlobalFree or QV_GlobalFree.
 *   - After a failure no block is handed out, and nothing that the call allocated is left behind.
 */
#ifndef QV_DOX_FILTER_H
#define QV_DOX_FILTER_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define QV_CALL __stdcall
#if defined(QV_DOX_BUILDING)
#define QV_API
#else
#define QV_API __declspec(dllimport)
#endif
#else
#define QV_CALL
#define QV_API __attribute__((visibility("default")))
#endif

/* A global memory handle (HGLOBAL on Windows). */
typedef void* QV_HGLOBAL;

/* An open file handle: a HANDLE on Windows, a file descriptor elsewhere. QV_NO_FILE is "none". */
typedef intptr_t QV_FILE;
#define QV_NO_FILE ((QV_FILE)-1)

/* A window handle of the host's control window (HWND on Windows; unused elsewhere). */
typedef void* QV_HWND;

/* The only host-format version that the library produces and reads. */
#define QV_HOST_FORMAT_VERSION 1800

/* Result codes of QV_Import and QV_Export. */
#define QV_OK 0
#define QV_ERR_BAD_PARAMETER 1     /* no or unusable input: not a package, a bad host header */
#define QV_ERR_BAD_HOST_DATA 2     /* malformed XML on import, inconsistent host data on export */
#define QV_ERR_OUT_OF_MEMORY 3     /* an allocation failed */
#define QV_ERR_READ 4              /* no input, a failed or short read, a part that cannot be read */
#define QV_ERR_WRITE 5             /* no writable output, a failed or short write */
#define QV_ERR_GENERIC 9           /* anything else, a hardware fault inside the call included */
#define QV_ERR_INTERFACE_VERSION 10 /* the host-format version is not supported */

/* Option bits (FH_HOST_SETTINGS.options). */
#define QV_OPT_TITLE_BLOCK 0x80u          /* import: hand out the title block; export: read it */
#define QV_OPT_HOST_HYPERLINKS 0x400u     /* hyperlinks become host hyperlinks */
#define QV_OPT_SKIP_OLE_OBJECTS 0x10000u  /* embedded OLE objects are not read */
#define QV_OPT_HOST_FIELDS 0x80000u       /* fields listed in field_instructions stay host fields */
#define QV_OPT_RESERVED_100000 0x100000u  /* cleared by the import */
#define QV_OPT_PROPERTY_BLOCK 0x2000000u  /* import: hand out the property block; export: read it */
#define QV_OPT_BOOKMARK_RANGES 0x4000000u /* bookmark ranges are kept */

/*
 * The host settings record, shared by import and export. Packed to 2 bytes. In the 32-bit build
 * every field stands at the offset that hosts of the binary format expect; in a 64-bit build
 * pointers and handles are native width and the offsets move accordingly. Zero-fill it before
 * setting the fields you use.
 */
#pragma pack(push, 2)
typedef struct FH_HOST_SETTINGS {
    uint16_t version;              /*   0 in: replaces the version that QV_Import's cell asks for (0 = keep) */
    uint16_t reserved_2;
    const uint16_t* location;      /*   4 in (import): the document's location, UTF-16, NUL-terminated */
    const uint16_t* base_location; /*   8 in: a second location; on export the hyperlink base */
    uint32_t page_width;           /*  12 import: written back; export: read, 0 = the document's (twips) */
    uint32_t page_height;          /*  16 likewise */
    int16_t margin_left;           /*  20 import: written back; export: read, negative = the document's */
    int16_t margin_top;            /*  22 */
    int16_t margin_right;          /*  24 */
    int16_t margin_bottom;         /*  26 */
    QV_HGLOBAL title;              /*  28 title block, UTF-16 with terminator (QV_OPT_TITLE_BLOCK) */
    uint32_t page_color;           /*  32 0x00BBGGRR, or 0x80000000 for none */
    uint32_t reserved_36;          /*  36 written 0 by the import */
    uint8_t reserved_40[142];
    uint32_t options;              /* 182 QV_OPT_* bits */
    uint8_t reserved_186[8];
    const uint16_t* third_location; /* 194 in (import): a third location string */
    uint8_t reserved_198[8];
    uint32_t memory_length;        /* 206 in (import): length of a package passed as a bare pointer */
    uint8_t reserved_210[14];
    QV_HWND window;                /* 224 in (import): the host control window */
    uint8_t reserved_228[26];
    const uint16_t* field_instructions; /* 254 in (import): field keywords, UTF-16 strings back to back,
                                           ended by an empty string (QV_OPT_HOST_FIELDS) */
    uint8_t reserved_258[16];
    QV_HGLOBAL properties;         /* 274 six NUL-terminated UTF-16 strings: created, modified, creator,
                                      subject, application, keywords (QV_OPT_PROPERTY_BLOCK) */
} FH_HOST_SETTINGS;
#pragma pack(pop)

#if UINTPTR_MAX == 0xFFFFFFFFu
#if defined(__cplusplus)
#define QV_LAYOUT_ASSERT(cond, what) static_assert(cond, what)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define QV_LAYOUT_ASSERT(cond, what) _Static_assert(cond, what)
#endif
#if defined(QV_LAYOUT_ASSERT)
/* The 32-bit layout is a contract with hosts of the binary format. */
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, location) == 4, "location");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, base_location) == 8, "base_location");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, page_width) == 12, "page_width");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, page_height) == 16, "page_height");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, margin_left) == 20, "margin_left");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, margin_top) == 22, "margin_top");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, margin_right) == 24, "margin_right");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, margin_bottom) == 26, "margin_bottom");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, title) == 28, "title");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, page_color) == 32, "page_color");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, reserved_36) == 36, "reserved_36");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, options) == 182, "options");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, third_location) == 194, "third_location");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, memory_length) == 206, "memory_length");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, window) == 224, "window");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, field_instructions) == 254, "field_instructions");
QV_LAYOUT_ASSERT(offsetof(FH_HOST_SETTINGS, properties) == 274, "properties");
QV_LAYOUT_ASSERT(sizeof(FH_HOST_SETTINGS) == 278, "size");
#undef QV_LAYOUT_ASSERT
#endif
#endif

/*
 * Import: turns a DOCX package into a host document block.
 *   package   a global memory block holding the whole package, or 0
 *   file      an open file positioned at the package (read to its end), or QV_NO_FILE
 *   bytes     the package in memory, or 0; its length is settings->memory_length when that is
 *             set and readable, else the readable memory from the pointer on
 *   io_cell   in: the requested host-format version in the low 16 bits (1800 or more);
 *             out: the result block, or 0 after a failure. Must be writable.
 *   settings  optional; page values, title and property blocks are written back into it
 *   reserved  stored and ignored
 * The first source given is used. Returns a QV_ERR_* code, 0 on success.
 */
QV_API uint16_t QV_CALL QV_Import(QV_HGLOBAL package, QV_FILE file, const void* bytes, uintptr_t* io_cell,
                                  FH_HOST_SETTINGS* settings, uint32_t reserved);

/*
 * Export: turns a host document block (version 1800) into a DOCX package.
 *   document     the host document block (stays the host's)
 *   file         an open, writable file: the package is written at its position and the file
 *                is cut after it; or QV_NO_FILE to receive the package in memory
 *   out_package  memory mode: receives the package block
 *   settings     optional; page values, options, title and property blocks are read from it
 *   out_size     optional: receives the package size in bytes
 * Returns a QV_ERR_* code, 0 on success.
 */
QV_API uint16_t QV_CALL QV_Export(QV_HGLOBAL document, QV_FILE file, QV_HGLOBAL* out_package,
                                  FH_HOST_SETTINGS* settings, uint32_t* out_size);

/*
 * Capabilities. block begins with its own size as a uint32_t; the library writes at most
 * min(size, 56) bytes of this record: size written, 1800, 1800, 1, then the u16 values
 * 4, 0, 127, 33, 300 and zeros. A block that is unreadable, unwritable or smaller than 4 bytes
 * is left alone.
 */
QV_API void QV_CALL GetFilterInfo(void* block);

#if !defined(_WIN32)
/*
 * Global memory for hosts on systems without it. The flags are those of Windows: bit 0x2
 * (QV_GMEM_MOVEABLE) and bit 0x40 (QV_GMEM_ZEROINIT); the library itself only makes movable,
 * zero-filled blocks. A lock returns the block's bytes (null for a null or freed handle); locks
 * nest and QV_GlobalUnlock answers whether the block is still locked. QV_GlobalFree returns 0 on
 * success and the handle itself when it cannot be freed.
 */
#define QV_GMEM_MOVEABLE 0x2u
#define QV_GMEM_ZEROINIT 0x40u
QV_API QV_HGLOBAL QV_GlobalAlloc(uint32_t flags, size_t bytes);
QV_API void* QV_GlobalLock(QV_HGLOBAL block);
QV_API int QV_GlobalUnlock(QV_HGLOBAL block);
QV_API size_t QV_GlobalSize(QV_HGLOBAL block);
QV_API QV_HGLOBAL QV_GlobalFree(QV_HGLOBAL block);
#endif

#ifdef __cplusplus
}
#endif

#endif /* QV_DOX_FILTER_H */
