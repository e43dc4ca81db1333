#!/bin/sh
# Takes the real documents of the shared corpus through import, export and a second round with
# the checker beside them, for the features the filter carries so far, and the damaged ones
# through the refusal check. Without the corpus it says so and succeeds.
#   corpus-check.sh QVDOX
set -eu
qvdox=${1:?usage: corpus-check.sh QVDOX}
root=$(cd "$(dirname "$0")/.." && pwd)
shared="$root/../shared"
corpus="$shared/corpus"
if [ ! -f "$corpus/INDEX.tsv" ]; then
  echo "corpus check: no corpus beside this checkout; skipped"
  exit 0
fi
# The features whose documents must come through whole; "-" tags a document with none.
carried="- strict headers-footers multi-section rtl cjk footnotes endnotes comments math tracked-changes numbering
  fields hyperlinks bookmarks form-fields sdt"
list=$(mktemp)
trap 'rm -f "$list"' EXIT
awk -F '\t' -v carried="$carried" '
  BEGIN { n = split(carried, c, " "); for (i = 1; i <= n; i++) ok[c[i]] = 1 }
  NR > 1 && $1 ~ /^documents\// {
    m = split($5, tags, ","); keep = 1
    for (i = 1; i <= m; i++) if (!(tags[i] in ok)) keep = 0
    if (keep) print $1
  }' "$corpus/INDEX.tsv" | sed "s|^|$corpus/|" >"$list"
echo "corpus check: $(wc -l <"$list") documents with the features carried"
# shellcheck disable=SC2046
/usr/bin/python3 "$shared/tools/check_corpus.py" "$qvdox" $(cat "$list")
echo "corpus check: damaged packages"
/usr/bin/python3 "$shared/tools/check_corpus.py" --broken "$qvdox" "$corpus/broken"
