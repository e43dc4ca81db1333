#!/usr/bin/python3
"""Has another word processor open exported DOCX packages: each must come out as a PDF.

usage: check-office.py PACKAGE...

Runs LibreOffice headless, a few batches at once, each with a profile of its own in a temporary
folder (one profile cannot serve two running instances). Where soffice is not installed the
check says so and succeeds.
"""
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

MAX_BATCHES = 4
# A batch that hangs fails the check rather than the whole run.
BATCH_SECONDS = 900
PDF_MAGIC = b"%PDF-"


def convert(office, folder, batch):
    profile, output = folder / "profile", folder / "pdf"
    command = [office, f"-env:UserInstallation={profile.as_uri()}", "--headless", "--norestore",
               "--infilter=MS Word 2007 XML", "--convert-to", "pdf", "--outdir", str(output), *map(str, batch)]
    try:
        subprocess.run(command, capture_output=True, timeout=BATCH_SECONDS, check=False)
    except subprocess.TimeoutExpired:
        return [f"{package}: no answer within {BATCH_SECONDS} s" for package in batch]
    faults = []
    for package in batch:
        pdf = output / (package.stem + ".pdf")
        if not pdf.is_file():
            faults.append(f"{package}: refused, no PDF")
        elif not pdf.read_bytes().startswith(PDF_MAGIC):
            faults.append(f"{package}: the PDF written is not one")
    return faults


def main(arguments):
    office = shutil.which("soffice")
    if office is None:
        print("office check: soffice is not installed; skipped")
        return 0
    packages = [pathlib.Path(a).resolve() for a in arguments]
    if len({p.stem for p in packages}) != len(packages):
        print("office check: two packages share a name, and so would their PDFs")
        return 2
    count = max(1, min(MAX_BATCHES, os.cpu_count() or 1, len(packages)))
    batches = [packages[i::count] for i in range(count)]
    with tempfile.TemporaryDirectory() as root:
        folders = [pathlib.Path(root) / str(i) for i in range(count)]
        with concurrent.futures.ThreadPoolExecutor(count) as pool:
            faults = [f for found in pool.map(convert, [office] * count, folders, batches) for f in found]
    for fault in faults:
        print(fault)
    print(f"office check: {len(packages) - len(faults)} of {len(packages)} packages open")
    return 1 if faults or not packages else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]) if sys.argv[1:] else __doc__)
