#!/bin/sh
# Runs every libFuzzer target of a fuzz build side by side, each for the given time with a fixed
# seed, from seeds made of real documents: the shared corpus when it stands beside the checkout,
# else the example document. A target that finds a crash, a leak, a hang or a blow-up fails the
# run, and the input it found is kept in build/fuzz-run/findings.
#   fuzz.sh FUZZ_BIN QVDOX SECONDS
set -eu
bin=${1:?usage: fuzz.sh FUZZ_BIN QVDOX SECONDS}
qvdox=${2:?usage: fuzz.sh FUZZ_BIN QVDOX SECONDS}
seconds=${3:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/fuzz-run"
seeds="$work/seeds"
mkdir -p "$work/findings" "$work/logs"

documents() {
  if [ -d "$root/../shared/corpus/documents" ]; then
    ls "$root/../shared/corpus/documents"/*.docx
  else
    echo "fuzz: no corpus beside this checkout; seeding from the example document" >&2
    echo "$root/examples/sample.docx"
  fi
}

# Whole packages for the import, the host blocks the import makes of them for the export, their
# XML parts for the part target (one byte naming the part, then the part), and their PNG
# pictures and OLE storages for the readers of those.
make_seeds() {
  rm -rf "$seeds"
  mkdir -p "$seeds/fuzz_package" "$seeds/fuzz_block" "$seeds/fuzz_part" "$seeds/fuzz_png" "$seeds/fuzz_compound"
  n=0
  for doc in $(documents); do
    n=$((n + 1))
    cp "$doc" "$seeds/fuzz_package/$n.docx"
    "$qvdox" import "$doc" "$seeds/fuzz_block/$n.qvh" >/dev/null 2>&1 || rm -f "$seeds/fuzz_block/$n.qvh"
  done
  /usr/bin/python3 "$root/scripts/fuzz-part-seeds.py" "$seeds/fuzz_part" "$seeds/fuzz_package"/*.docx
  /usr/bin/python3 "$root/scripts/fuzz-media-seeds.py" "$seeds/fuzz_png" "$seeds/fuzz_compound" \
    "$seeds/fuzz_package"/*.docx
}

# Words of the vocabulary, so that mutations make names the handlers know.
make_dictionary() {
  dict="$work/vocabulary.dict"
  {
    sed -n 's/^QV_ELEMENT([^,]*, "\([^"]*\)").*/"<w:\1 "/p' "$root/src/core/vocab/elements.inc"
    sed -n 's/^QV_ELEMENT([^,]*, "\([^"]*\)").*/"\1"/p' "$root/src/core/vocab/elements.inc"
    sed -n 's/^QV_ATTRIBUTE([^,]*, "\([^"]*\)").*/" w:\1=\\"1\\""/p' "$root/src/core/vocab/attributes.inc"
    sed -n 's/^QV_NAMESPACE([^,]*, "\([^"]*\)".*/"\1"/p' "$root/src/core/vocab/namespaces.inc"
  } | sort -u >"$dict"
}

make_seeds
make_dictionary
echo "fuzz: $(ls "$seeds/fuzz_package" | wc -l) packages, $(ls "$seeds/fuzz_block" | wc -l) blocks," \
  "$(ls "$seeds/fuzz_part" | wc -l) parts, $(ls "$seeds/fuzz_png" | wc -l) pictures," \
  "$(ls "$seeds/fuzz_compound" | wc -l) storages; $seconds s per target"

pids=""
for target in "$bin"/fuzz_*; do
  name=$(basename "$target")
  mkdir -p "$work/corpus/$name"
  # The vocabulary helps the targets that read XML; binary readers do better without it.
  case $name in
    fuzz_png | fuzz_compound) dict= ;;
    *) dict=-dict="$work/vocabulary.dict" ;;
  esac
  # -rss_limit_mb and -timeout are the blow-up and hang limits; leaks are found at each input.
  "$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 $dict \
    -artifact_prefix="$work/findings/$name-" -print_final_stats=1 \
    "$work/corpus/$name" "$seeds/$name" >"$work/logs/$name.log" 2>&1 &
  pids="$pids $!:$name"
done

failed=0
for entry in $pids; do
  pid=${entry%%:*} name=${entry#*:}
  if wait "$pid"; then
    echo "fuzz: $name: $(grep -m1 'stat::number_of_executed_units' "$work/logs/$name.log" | awk '{print $2}') runs, no finding"
  else
    echo "fuzz: $name FOUND a fault; the log's end:" >&2
    tail -n 40 "$work/logs/$name.log" >&2
    failed=1
  fi
done
exit $failed
