#!/bin/sh
# Takes every real document of the shared corpus through import, export and a second round with
# the checker beside them, with the default options and with the other option sets a host uses,
# and the damaged ones through the refusal check. Then exports the corpus once more and validates
# every XML part of both rounds against the standard's schemas; with --office another word
# processor must open each first export too, where one is installed. Without the corpus it says
# so and succeeds.
#   corpus-check.sh [--office] QVDOX        (QVDOX may be a command line, such as 'wine qvdox.exe')
set -eu
office=false
if [ "${1-}" = --office ]; then
  office=true
  shift
fi
qvdox=${1:?usage: corpus-check.sh [--office] QVDOX}
root=$(cd "$(dirname "$0")/.." && pwd)
shared="$root/../shared"
corpus="$shared/corpus"
if [ ! -f "$corpus/INDEX.tsv" ]; then
  echo "corpus check: no corpus beside this checkout; skipped"
  exit 0
fi
jobs=${JOBS:-$(nproc 2>/dev/null || echo 4)}

# Runs a named step and says how long it took; a step that fails lets the others run, then fails
# the check.
failed=""
step() {
  name=$1
  shift
  echo "corpus check: $name"
  start=$(date +%s)
  if "$@"; then verdict=passed; else verdict=FAILED failed="$failed${failed:+; }$name"; fi
  echo "corpus check: $name: $verdict in $(($(date +%s) - start)) s"
}

check() {
  /usr/bin/python3 "$shared/tools/check_corpus.py" "$@"
}

# Writes NAME.first.docx and NAME.second.docx into the folder for each document; stops at the
# first that fails, which the checks before have named already.
export_corpus() {
  # shellcheck disable=SC2016 # the inner script expands its own arguments
  find "$corpus/documents" -name '*.docx' -print0 | xargs -0 -n 1 -P "$jobs" sh -c '
    name=$(basename "$3" .docx)
    $1 convert "$3" "$2/$name.first.docx" && $1 convert "$2/$name.first.docx" "$2/$name.second.docx" ||
      { echo "corpus check: $name does not convert" >&2; exit 255; }' export "$qvdox" "$exports"
}

step "every document, default options" check "$qvdox" "$corpus/documents"
# No option bits at all, and embedded objects left unread.
for options in 0 10000; do
  step "every document, options $options" check "'$root/scripts/qvdox-options.sh' $options $qvdox" "$corpus/documents"
done
step "damaged packages" check --broken "$qvdox" "$corpus/broken"

exports=$(mktemp -d)
trap 'rm -rf "$exports"' EXIT
step "exporting for the schemas" export_corpus
# The schema check must first find the faults it is shown, or its verdict on the corpus means nothing.
step "the schema check itself" /usr/bin/python3 "$root/scripts/check-schemas.py" --schemas "$shared/schemas" --self-test
step "exported parts against the schemas" /usr/bin/python3 "$root/scripts/check-schemas.py" \
  --schemas "$shared/schemas" "$exports"/*.docx
if $office; then
  step "another word processor opens the exports" /usr/bin/python3 "$root/scripts/check-office.py" \
    "$exports"/*.first.docx
fi
if [ -n "$failed" ]; then
  echo "corpus check: failed: $failed"
  exit 1
fi
