#!/usr/bin/python3
"""Has another word processor open exported DOCX packages: each must come out as a PDF.

usage: check-office.py PACKAGE...

Runs LibreOffice headless on small batches, a few at once, each instance with a profile of its
own in a temporary folder (one profile cannot serve two running instances). An instance that
stops early takes the rest of its batch with it, so every package left without a PDF is tried
once more alone before it counts as refused. Where soffice is not installed the check says so
and succeeds.
"""
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

MAX_INSTANCES = 4
BATCH_SIZE = 8
# A batch that hangs fails its packages rather than the whole run.
BATCH_SECONDS = 600
PDF_MAGIC = b"%PDF-"


def convert(office, folder, batch):
    """Converts one batch in a fresh profile; returns the packages whose PDF is missing or bad,
    each with the reason."""
    profile, output = folder / "profile", folder / "pdf"
    command = [office, f"-env:UserInstallation={profile.as_uri()}", "--headless", "--norestore",
               "--infilter=MS Word 2007 XML", "--convert-to", "pdf", "--outdir", str(output), *map(str, batch)]
    try:
        subprocess.run(command, capture_output=True, timeout=BATCH_SECONDS, check=False)
    except subprocess.TimeoutExpired:
        return [(package, f"no answer within {BATCH_SECONDS} s") for package in batch]
    faults = []
    for package in batch:
        pdf = output / (package.stem + ".pdf")
        if not pdf.is_file():
            faults.append((package, "refused, no PDF"))
        elif not pdf.read_bytes().startswith(PDF_MAGIC):
            faults.append((package, "the PDF written is not one"))
    return faults


def run_batches(office, root, batches):
    """Runs the batches a few at a time, each in a folder of its own under root."""
    folders = [root / str(i) for i in range(len(batches))]
    workers = max(1, min(MAX_INSTANCES, os.cpu_count() or 1, len(batches)))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        return [f for found in pool.map(convert, [office] * len(batches), folders, batches) for f in found]


def main(arguments):
    office = shutil.which("soffice")
    if office is None:
        print("office check: soffice is not installed; skipped")
        return 0
    packages = [pathlib.Path(a).resolve() for a in arguments]
    if len({p.stem for p in packages}) != len(packages):
        print("office check: two packages share a name, and so would their PDFs")
        return 2
    batches = [packages[i:i + BATCH_SIZE] for i in range(0, len(packages), BATCH_SIZE)]
    with tempfile.TemporaryDirectory() as root:
        first = run_batches(office, pathlib.Path(root) / "batches", batches)
        retried = [package for package, _ in first]
        if retried:
            print(f"office check: {len(retried)} without a PDF in their batch; each tried once more alone")
        faults = run_batches(office, pathlib.Path(root) / "alone", [[p] for p in retried])
    for package, reason in faults:
        print(f"{package}: {reason}")
    print(f"office check: {len(packages) - len(faults)} of {len(packages)} packages open")
    return 1 if faults or not packages else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]) if sys.argv[1:] else __doc__)
