#!/bin/sh
# Holds what the DLL made of the corpus under Wine (in one process, by the Windows tests) against
# the checkers and against the Linux build: the same codes, blocks that pass the block checker
# with the same text, packages that pass the package checker with the same main part (but for
# relationship numbers, which rise across a process, and language names). Font data, OLE storages
# and previews, and the names of languages (the system's own locale tables: a bare "ar" is ar-SA
# there and ar-EG through ICU) come from the system and may differ.
#   check-windows-corpus.sh RESULTS_DIR LINUX_QVDOX
set -eu
results=${1:?usage: check-windows-corpus.sh RESULTS_DIR LINUX_QVDOX}
qvdox=${2:?usage: check-windows-corpus.sh RESULTS_DIR LINUX_QVDOX}
root=$(cd "$(dirname "$0")/.." && pwd)
tools="$root/../shared/tools"
corpus="$root/../shared/corpus/documents"
if [ ! -f "$results/codes.tsv" ]; then
  echo "windows corpus: no results (no corpus beside this checkout); skipped"
  exit 0
fi
linux=$(mktemp -d)
trap 'rm -rf "$linux"' EXIT
failed=0 passed=0
fail() {
  echo "windows corpus: $1: $2" >&2
  failed=$((failed + 1))
}
# The main part with relationship numbers and language marks taken out.
main_part() {
  /usr/bin/python3 - "$1" <<'PYTHON'
import re, sys, zipfile
from lxml import etree
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
parser = etree.XMLParser(remove_blank_text=True)
root = etree.fromstring(zipfile.ZipFile(sys.argv[1]).read("word/document.xml"), parser)
for lang in root.iter(W + "lang"):
    lang.getparent().remove(lang)
for properties in list(root.iter(W + "rPr")):
    if len(properties) == 0:
        properties.getparent().remove(properties)
sys.stdout.write(re.sub("rId[0-9]+", "rId", etree.tostring(root, encoding="unicode")))
PYTHON
}
while IFS="$(printf '\t')" read -r name imported exported; do
  doc="$corpus/$name.docx"
  linux_imported=0 linux_exported=0
  "$qvdox" import "$doc" "$linux/$name.qvd" >/dev/null 2>&1 || linux_imported=$?
  if [ "$linux_imported" -eq 0 ]; then
    "$qvdox" export "$linux/$name.qvd" "$linux/$name.docx" >/dev/null 2>&1 || linux_exported=$?
  fi
  if [ "$imported" != "$linux_imported" ] || [ "$exported" != "$linux_exported" ]; then
    fail "$name" "codes $imported/$exported under Wine, $linux_imported/$linux_exported on Linux"
    continue
  fi
  if [ "$imported" -eq 0 ]; then
    /usr/bin/python3 "$tools/check_block.py" "$results/$name.qvd" >/dev/null 2>&1 ||
      { fail "$name" "the block fails the block checker"; continue; }
    [ "$(/usr/bin/python3 "$tools/check_block.py" --text "$results/$name.qvd")" = \
      "$(/usr/bin/python3 "$tools/check_block.py" --text "$linux/$name.qvd")" ] ||
      { fail "$name" "the block's text differs from the Linux build's"; continue; }
  fi
  if [ "$imported" -eq 0 ] && [ "$exported" -eq 0 ]; then
    /usr/bin/python3 "$tools/check_package.py" "$results/$name.docx" >/dev/null 2>&1 ||
      { fail "$name" "the package fails the package checker"; continue; }
    [ "$(main_part "$results/$name.docx")" = "$(main_part "$linux/$name.docx")" ] ||
      { fail "$name" "the exported main part differs from the Linux build's"; continue; }
  fi
  passed=$((passed + 1))
done <"$results/codes.tsv"
echo "windows corpus: $passed documents as on Linux, $failed differ"
[ "$failed" -eq 0 ]
