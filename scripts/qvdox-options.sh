#!/bin/sh
# Runs the converter with fixed option bits, so that a checker which calls QVDOX COMMAND IN OUT
# takes the corpus through another option set. QVDOX may be more than one word ('wine qvdox.exe').
#   qvdox-options.sh HEX QVDOX... COMMAND IN OUT
set -eu
[ $# -ge 5 ] || { echo "usage: qvdox-options.sh HEX QVDOX... COMMAND IN OUT" >&2; exit 64; }
options=$1
shift
# Moves the converter's own words behind the last three, which then lead.
words=$(($# - 3))
while [ "$words" -gt 0 ]; do
  set -- "$@" "$1"
  shift
  words=$((words - 1))
done
command=$1 input=$2 output=$3
shift 3
exec "$@" "$command" --options "$options" "$input" "$output"
