#!/usr/bin/env python3
"""Draws docs/sample-round-trip.png: the first page of examples/sample.docx beside the first page
of the same document after a round trip through qvdox, both as LibreOffice lays them out.

usage: sample-picture.py QVDOX        (needs soffice and pdftoppm)
"""
import pathlib
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
RESOLUTION = 60  # dots per inch of the rendered pages
GAP = 24         # pixels of grey between the two pages
GREY = b"\xc8\xc8\xc8"


def read_ppm(path):
    """Width, height and RGB rows of a binary PPM as pdftoppm writes it (maxval 255)."""
    data = path.read_bytes()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    magic, width, height, _ = fields
    assert magic == b"P6", "not a binary PPM"
    width, height = int(width), int(height)
    pixels = data[at + 1:]
    return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return len(body).to_bytes(4, "big") + kind + body + zlib.crc32(kind + body).to_bytes(4, "big")
    header = width.to_bytes(4, "big") + height.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
    raw = b"".join(b"\x00" + row for row in rows)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                     + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def first_page(docx, folder):
    subprocess.run(["soffice", f"-env:UserInstallation=file://{folder}/profile", "--headless",
                    "--convert-to", "pdf", "--outdir", str(folder), str(docx)],
                   check=True, capture_output=True, timeout=300)
    stem = folder / docx.stem
    subprocess.run(["pdftoppm", "-r", str(RESOLUTION), "-f", "1", "-l", "1", "-singlefile",
                    str(stem) + ".pdf", str(stem)], check=True)
    return read_ppm(stem.with_suffix(".ppm"))


def main(qvdox):
    with tempfile.TemporaryDirectory() as name:
        folder = pathlib.Path(name)
        before, after = folder / "before.docx", folder / "after.docx"
        before.write_bytes((ROOT / "examples/sample.docx").read_bytes())
        subprocess.run([qvdox, "convert", str(before), str(after)], check=True)
        (w1, h1, left), (w2, h2, right) = first_page(before, folder), first_page(after, folder)
    height = max(h1, h2)
    left += [GREY * w1] * (height - h1)
    right += [GREY * w2] * (height - h2)
    rows = [a + GREY * GAP + b for a, b in zip(left, right)]
    write_png(ROOT / "docs/sample-round-trip.png", w1 + GAP + w2, height, rows)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(ROOT / "build/release/bin/qvdox"))
