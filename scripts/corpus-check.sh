#!/bin/sh
# Takes every real document of the shared corpus through import, export and a second round with
# the checker beside them, and the damaged ones through the refusal check. Without the corpus it
# says so and succeeds.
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
echo "corpus check: every document"
/usr/bin/python3 "$shared/tools/check_corpus.py" "$qvdox" "$corpus/documents"
echo "corpus check: damaged packages"
/usr/bin/python3 "$shared/tools/check_corpus.py" --broken "$qvdox" "$corpus/broken"
