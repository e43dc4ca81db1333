#!/usr/bin/python3
"""Seeds for the PNG and compound-file targets: the PNG pictures and OLE storages that the given
packages carry, up to a size that keeps each run quick, and a few small PNGs made here that
cover the colour types and depths the reader converts differently.

usage: fuzz-media-seeds.py PNG_DIR STORAGE_DIR PACKAGE...
"""
import hashlib
import os
import struct
import sys
import zipfile
import zlib

MAX_SEED = 64 * 1024
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
STORAGE_SIGNATURE = b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1"
# The seven passes of an interlaced image: first column and row, then their steps.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, depth, colour, interlace=0, palette=None):
    """A PNG whose pixels are a simple ramp; rows are written with no filter."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    rows = b""
    for x0, y0, dx, dy in passes:
        pass_width = max(0, (width - x0 + dx - 1) // dx)
        pass_height = max(0, (height - y0 + dy - 1) // dy)
        if pass_width == 0:
            continue
        row_bytes = (pass_width * channels * depth + 7) // 8
        rows += b"".join(b"\0" + bytes((i * 7 + j) & 0xFF for j in range(row_bytes)) for i in range(pass_height))
    parts = [PNG_SIGNATURE, chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))]
    if palette is not None:
        parts.append(chunk(b"PLTE", palette))
    parts.append(chunk(b"pHYs", struct.pack(">IIB", 5669, 5669, 1)))
    parts.append(chunk(b"IDAT", zlib.compress(rows)))
    parts.append(chunk(b"IEND", b""))
    return b"".join(parts)


def made_pngs():
    grey_palette = bytes(v for i in range(16) for v in (i * 17, i * 17, i * 17))
    return [
        png(5, 3, 1, 0),
        png(5, 3, 2, 0),
        png(4, 4, 4, 3, palette=grey_palette),
        png(3, 2, 8, 2),
        png(3, 2, 16, 6),
        png(2, 2, 8, 4),
        png(6, 6, 8, 2, interlace=1),
    ]


def keep(directory, data):
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(directory, name), "wb") as seed:
        seed.write(data)


def main():
    png_dir, storage_dir, packages = sys.argv[1], sys.argv[2], sys.argv[3:]
    for data in made_pngs():
        keep(png_dir, data)
    for package in packages:
        try:
            archive = zipfile.ZipFile(package)
            members = [info for info in archive.infolist() if info.file_size <= MAX_SEED]
        except (zipfile.BadZipFile, OSError):
            continue
        for info in members:
            if not info.filename.startswith(("word/media/", "word/embeddings/")):
                continue
            try:
                data = archive.read(info)
            except (zipfile.BadZipFile, OSError, zlib.error):
                continue
            if data.startswith(PNG_SIGNATURE):
                keep(png_dir, data)
            elif data.startswith(STORAGE_SIGNATURE):
                keep(storage_dir, data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
