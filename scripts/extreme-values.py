#!/usr/bin/python3
"""Real documents with numbers pushed to their limits and elements in unusual but valid order,
through a sanitizer build of qvdox: the faults that byte mutation does not reach.

Every integer inside an attribute value of an XML part is a place where arithmetic on outside
values starts. For each element and attribute name that holds one anywhere in the documents, and
for each extreme value, a document that has it gets that value in every such attribute (a few
such changes to one document go together). Each element name that has children gets its last
child repeated (a second a:graphic, a second w:tc), also with every number inside it at one
extreme or scattered over them, on a few documents that have it; each empty element is
repeated and dropped. Then the host blocks that the import makes of some of the documents get
their counts, offsets and closing records' words set to extremes and go through the export. A
report of AddressSanitizer or UndefinedBehaviorSanitizer, a crash or a hang fails the pass; a
refused document or block is fine. Each finding is kept with the name of its mutation.

Without documents it takes the shared corpus beside the checkout, else the example document.

usage: extreme-values.py [--jobs N] [--findings DIR] QVDOX [DOCUMENT...]
"""
import argparse
import concurrent.futures
import io
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

# The limits of 16 and 32 bits, the largest DrawingML coordinate, and more digits than any type.
EXTREMES = ["0", "-1", "1", "32767", "65535", "2147483647", "-2147483648", "4294967295", "27273042316900",
            "99999999999999999999"]
BATCH = 3  # attribute mutations of one document tried together
SUBTREE_EXTREMES = ["-1", "2147483647", "4294967295", "27273042316900"]
SUBTREE_DOCUMENTS = 3
SCATTERED = 4  # mutants per element name with numbers scattered through its subtree
SANITIZER_EXIT = 86
SANITIZER_ENV = {
    "ASAN_OPTIONS": "exitcode=%d:detect_leaks=1:abort_on_error=0" % SANITIZER_EXIT,
    "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1:exitcode=%d" % SANITIZER_EXIT,
}
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")
TIMEOUT = 60

TAG = re.compile(rb"<(/?)([A-Za-z_][\w.:-]*)((?:[^>\"']|\"[^\"]*\"|'[^']*')*?)(/?)>")
ATTRIBUTE = re.compile(rb"([A-Za-z_][\w.:-]*)\s*=\s*(\"[^\"]*\"|'[^']*')")
INTEGER = re.compile(rb"\d+")
URI = re.compile(rb"^[\"']?(?:[a-z]+://|urn:)")  # a name, not a number: left alone


def xml_parts(archive):
    return [name for name in archive.namelist() if name.endswith(".xml") and not name.startswith("[")]


def elements(xml):
    """(name, start, end, parent index, empty) of every element, in document order."""
    found = []
    stack = []
    for tag in TAG.finditer(xml):
        closing, name, _, empty = tag.group(1), tag.group(2), tag.group(3), tag.group(4)
        if closing:
            if stack:
                index = stack.pop()
                found[index][2] = tag.end()
            continue
        parent = stack[-1] if stack else -1
        found.append([name, tag.start(), tag.end(), parent, bool(empty)])
        if not empty:
            stack.append(len(found) - 1)
    return found


def numeric_attributes(xml):
    """(element, attribute) names whose value holds an integer."""
    pairs = set()
    for tag in TAG.finditer(xml):
        if tag.group(1):
            continue
        for attribute in ATTRIBUTE.finditer(tag.group(3)):
            if INTEGER.search(attribute.group(2)) and not attribute.group(1).startswith(b"xmlns") and \
                    not URI.match(attribute.group(2)):
                pairs.add((tag.group(2), attribute.group(1)))
    return pairs


def set_attribute(xml, pair, value):
    element, name = pair

    def in_value(attribute):
        if attribute.group(1) != name or URI.match(attribute.group(2)):
            return attribute.group(0)
        quoted = attribute.group(2)
        return attribute.group(1) + b"=" + quoted[:1] + INTEGER.sub(value, quoted[1:-1]) + quoted[-1:]

    def in_tag(tag):
        if tag.group(1) or tag.group(2) != element:
            return tag.group(0)
        return b"<" + tag.group(2) + ATTRIBUTE.sub(in_value, tag.group(3)) + tag.group(4) + b">"

    return TAG.sub(in_tag, xml)


def repeat_last_child(xml, name):
    spans = elements(xml)
    last = {}
    for index, (_, start, end, parent, _) in enumerate(spans):
        if parent >= 0 and spans[parent][0] == name and spans[parent][2] > spans[parent][1]:
            last[parent] = (start, end)
    out, at = [], 0
    for start, end in sorted(last.values()):
        if start < at:
            continue
        out += [xml[at:end], xml[start:end]]
        at = end
    return b"".join(out) + xml[at:]


def subtree_spans(xml, name):
    """The outermost spans of the elements called `name`."""
    spans, reach = [], -1
    for element, start, end, _, _ in elements(xml):
        if element == name and start >= reach:
            spans.append((start, end))
            reach = end
    return spans


def in_subtrees(xml, name, change):
    out, at = [], 0
    for start, end in subtree_spans(xml, name):
        out += [xml[at:start], change(xml[start:end])]
        at = end
    return b"".join(out) + xml[at:]


def numbers_set(subtree, pick):
    """Every integer in an attribute value of the subtree replaced by what `pick` gives."""
    def in_value(attribute):
        quoted = attribute.group(2)
        if attribute.group(1).startswith(b"xmlns") or URI.match(quoted):
            return attribute.group(0)
        inner = INTEGER.sub(lambda number: pick(), quoted[1:-1])
        return attribute.group(1) + b"=" + quoted[:1] + inner + quoted[-1:]

    def in_tag(tag):
        if tag.group(1):
            return tag.group(0)
        return b"<" + tag.group(2) + ATTRIBUTE.sub(in_value, tag.group(3)) + tag.group(4) + b">"

    return TAG.sub(in_tag, subtree)


def change_subtree(xml, name, value, seed):
    """The last child of each `name` repeated and every number inside set to `value`; or, without a
    value, each number set to an extreme of its own, chosen by `seed`."""
    if value is not None:
        return in_subtrees(repeat_last_child(xml, name), name, lambda tree: numbers_set(tree, lambda: value))
    chooser = random.Random(seed)
    return in_subtrees(xml, name, lambda tree: numbers_set(tree, lambda: chooser.choice(EXTREMES).encode()))


def change_empty(xml, name, repeat):
    def change(tag):
        if tag.group(1) or not tag.group(4) or tag.group(2) != name:
            return tag.group(0)
        return tag.group(0) * 2 if repeat else b""

    return TAG.sub(change, xml)


def package_mutations(documents):
    """(label, document, part, changes) for every mutation, each on a document that has the name."""
    attributes, parents, empties, numbered = {}, {}, {}, {}
    for document in documents:
        try:
            with zipfile.ZipFile(document) as archive:
                for part in xml_parts(archive):
                    xml = archive.read(part)
                    for pair in numeric_attributes(xml):
                        attributes.setdefault(pair, []).append((document, part))
                        numbered.setdefault(pair[0], set()).add((document, part))
                    spans = elements(xml)
                    for name, _, _, parent, empty in spans:
                        if empty:
                            empties.setdefault(name, []).append((document, part))
                        if parent >= 0:
                            parents.setdefault(spans[parent][0], set()).add((document, part))
        except (zipfile.BadZipFile, OSError, KeyError):
            continue
    # Numbers in the subtree of an element: its own, and those of any element it holds.
    holding = {}
    for name, places in parents.items():
        holding[name] = sorted(places)
    batches = {}
    for pair, places in sorted(attributes.items()):
        for turn, value in enumerate(EXTREMES):
            batches.setdefault(places[turn % len(places)], []).append((pair, value))
    mutations = []
    for (document, part), changes in sorted(batches.items()):
        for at in range(0, len(changes), BATCH):
            batch = changes[at:at + BATCH]
            label = ", ".join("%s %s=%s" % (p[0].decode(), p[1].decode(), v) for p, v in batch)
            mutations.append((label, document, part, [("attribute", p, v.encode()) for p, v in batch]))
    # An element's numbers and its order change together, on a few documents that have it: a
    # shape that no longer fits with a second graphic after it, a table of extreme widths.
    for name, places in sorted(holding.items()):
        for document, part in places[:2]:
            mutations.append(("%s: last child twice" % name.decode(), document, part, [("last", name)]))
        for document, part in places[::max(1, len(places) // SUBTREE_DOCUMENTS)][:SUBTREE_DOCUMENTS]:
            for value in SUBTREE_EXTREMES:
                label = "%s: last child twice, every number %s" % (name.decode(), value)
                mutations.append((label, document, part, [("subtree", name, value.encode(), 0)]))
        for seed in range(SCATTERED):
            document, part = places[seed % len(places)]
            label = "%s: numbers scattered over the extremes, seed %d" % (name.decode(), seed)
            mutations.append((label, document, part, [("subtree", name, None, seed)]))
    names = sorted(empties.items())
    for at in range(0, len(names), BATCH):
        for repeat in (True, False):
            batch = names[at:at + BATCH]
            for document, part in sorted({places[0] for _, places in batch}):
                chosen = [name for name, places in batch if places[0] == (document, part)]
                label = ", ".join("<%s/> %s" % (name.decode(), "twice" if repeat else "dropped") for name in chosen)
                mutations.append((label, document, part, [("empty", name, repeat) for name in chosen]))
    return mutations


def apply(xml, change):
    if change[0] == "attribute":
        return set_attribute(xml, change[1], change[2])
    if change[0] == "last":
        return repeat_last_child(xml, change[1])
    if change[0] == "subtree":
        return change_subtree(xml, change[1], change[2], change[3])
    return change_empty(xml, change[1], change[2])


def mutate_package(document, part, changes):
    with zipfile.ZipFile(document) as archive:
        entries = [(info, archive.read(info)) for info in archive.infolist()]
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for info, data in entries:
            if info.filename == part:
                for change in changes:
                    data = apply(data, change)
            archive.writestr(info.filename, data)
    return out.getvalue()


# --- Host blocks: a 14-byte header (u16 version, u16 text blocks, u32 offset of the first, u16
# object records, u32 offset of the first), text blocks that open with their lengths, and the
# document data and section records at the end, where the page measures stand.

HEADER_FIELDS = [(2, "H"), (4, "I"), (8, "H"), (10, "I")]
BLOCK_EXTREMES = [0, 1, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF]
WORD_EXTREMES = [0, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF]
LEADING_WORDS = 16  # 16-bit words at the start of the first text block
TAIL_BYTES = 256  # the end of the block, changed 32 bits at a time
TAIL_EXTREMES = [0x80000000, 0xFFFFFFFF]


def changed(block, offset, kind, value):
    mutated = bytearray(block)
    struct.pack_into("<" + kind, mutated, offset, value)
    return bytes(mutated)


def block_mutations(block):
    """(label, bytes) of each count and offset of the header, the leading words of the first text
    block and the words of the block's end, each set to the extremes that fit the field."""
    mutations = []
    if len(block) < 14:
        return mutations
    for offset, kind in HEADER_FIELDS:
        for value in BLOCK_EXTREMES:
            if kind == "I" or value <= 0xFFFF:
                mutations.append(("header +%d = %d" % (offset, value), changed(block, offset, kind, value)))
    first = struct.unpack_from("<I", block, 4)[0]
    for word in range(LEADING_WORDS):
        offset = first + 2 * word
        if offset + 4 > len(block):
            break
        for value in WORD_EXTREMES:
            kind = "I" if value > 0xFFFF else "H"
            mutations.append(("text block +%d = %d" % (2 * word, value), changed(block, offset, kind, value)))
    for offset in range(max(14, len(block) - TAIL_BYTES) & ~3, len(block) - 3, 4):
        for value in TAIL_EXTREMES:
            label = "%d bytes before the end = %d" % (len(block) - offset, value)
            mutations.append((label, changed(block, offset, "I", value)))
    return mutations


def run(qvdox, arguments):
    env = dict(os.environ, **SANITIZER_ENV)
    try:
        done = subprocess.run(qvdox + arguments, env=env, capture_output=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return "no result within %d s" % TIMEOUT
    report = done.stderr.decode("utf-8", "replace")
    if done.returncode == SANITIZER_EXIT or any(mark in report for mark in REPORTS) or done.returncode < 0:
        lines = [line for line in report.splitlines() if line.strip()]
        return "\n".join(lines[:12])
    return None


def check_package(qvdox, work, findings, index, mutation):
    label, document, part, change = mutation
    try:
        data = mutate_package(document, part, change)
    except (zipfile.BadZipFile, OSError):
        return None
    path = os.path.join(work, "%d.docx" % index)
    with open(path, "wb") as out:
        out.write(data)
    report = run(qvdox, ["convert", path, path + ".out.docx"])
    if report is None:
        os.remove(path)
        for leftover in (path + ".out.docx",):
            if os.path.exists(leftover):
                os.remove(leftover)
        return None
    kept = os.path.join(findings, "%d.docx" % index)
    os.replace(path, kept)
    return "%s in %s (%s), kept as %s\n%s" % (label, os.path.basename(document), part, kept, report)


def check_block(qvdox, work, findings, index, label, data):
    path = os.path.join(work, "%d.qvh" % index)
    with open(path, "wb") as out:
        out.write(data)
    report = run(qvdox, ["export", path, path + ".docx"])
    if report is None:
        os.remove(path)
        if os.path.exists(path + ".docx"):
            os.remove(path + ".docx")
        return None
    kept = os.path.join(findings, "%d.qvh" % index)
    os.replace(path, kept)
    return "%s, kept as %s\n%s" % (label, kept, report)


def blocks_of(qvdox, work, documents):
    blocks = []
    for number, document in enumerate(documents):
        path = os.path.join(work, "seed%d.qvh" % number)
        done = subprocess.run(qvdox + ["import", document, path], capture_output=True, timeout=TIMEOUT)
        if done.returncode == 0 and os.path.exists(path):
            with open(path, "rb") as block:
                blocks.append((os.path.basename(document), block.read()))
            os.remove(path)
    return blocks


def default_documents():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    corpus = os.path.join(root, "..", "shared", "corpus", "documents")
    if os.path.isdir(corpus):
        return [os.path.join(corpus, name) for name in os.listdir(corpus) if name.endswith(".docx")]
    print("extreme values: no corpus beside this checkout; the example document alone")
    return [os.path.join(root, "examples", "sample.docx")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--findings", default=None)
    parser.add_argument("qvdox")
    parser.add_argument("documents", nargs="*")
    options = parser.parse_args()
    qvdox = options.qvdox.split()
    documents = sorted(options.documents or default_documents())
    work = tempfile.mkdtemp(prefix="extreme-values-")
    findings = options.findings or os.path.join(work, "findings")
    os.makedirs(findings, exist_ok=True)

    mutations = package_mutations(documents)
    reports = []
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        jobs = [pool.submit(check_package, qvdox, work, findings, i, m) for i, m in enumerate(mutations)]
        reports += [job.result() for job in jobs]
        blocks = blocks_of(qvdox, work, documents[::20])  # each block has many fields
        tried = [(source, label, data) for source, block in blocks for label, data in block_mutations(block)]
        jobs = [pool.submit(check_block, qvdox, work, findings, len(mutations) + i, "%s: %s" % (source, label),
                            data) for i, (source, label, data) in enumerate(tried)]
        reports += [job.result() for job in jobs]
    found = [report for report in reports if report]
    for report in found:
        print("extreme values: FOUND " + report + "\n")
    print("extreme values: %d package mutations of %d documents, %d block mutations; %d findings"
          % (len(mutations), len(documents), len(tried), len(found)))
    if not found:
        for name in os.listdir(work):
            path = os.path.join(work, name)
            if os.path.isfile(path):
                os.remove(path)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
