#!/usr/bin/python3
"""Seeds for the part target: each XML part that target can wrap, from the given packages, behind
the byte that names its slot (the target's slot table, in the same order).

usage: fuzz-part-seeds.py OUT_DIR PACKAGE...
"""
import os
import sys
import zipfile

# Slot order of fuzz/fuzz_part.cpp; a part's slot is its index here.
SLOTS = ["word/document.xml", "word/styles.xml", "word/numbering.xml", "word/settings.xml",
         "word/fontTable.xml", "word/theme/theme1.xml", "word/header1.xml", "word/footer1.xml",
         "word/comments.xml"]


def main():
    out, packages = sys.argv[1], sys.argv[2:]
    count = 0
    for package in packages:
        try:
            archive = zipfile.ZipFile(package)
            names = set(archive.namelist())
        except (zipfile.BadZipFile, OSError):
            continue
        for slot, name in enumerate(SLOTS):
            if name not in names:
                continue
            count += 1
            with open(os.path.join(out, "%d-%d.xml" % (count, slot)), "wb") as seed:
                seed.write(bytes([slot]) + archive.read(name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
