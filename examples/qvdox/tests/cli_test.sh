#!/bin/sh
# The example host's command line: exit statuses, one-line messages that name the file, and no
# output left behind by a failure.
#   cli_test.sh QVDOX SAMPLE.docx
set -u
qvdox=${1:?usage: cli_test.sh QVDOX SAMPLE.docx}
sample=${2:?usage: cli_test.sh QVDOX SAMPLE.docx}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checks=0

check() { # description, condition...
  what=$1
  shift
  checks=$((checks + 1))
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

# Runs qvdox; leaves the status in $status and the output in $work/out, $work/err.
run() {
  "$qvdox" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

one_line() { [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^qvdox: $1" "$work/err"; }

# Bad usage: status 64 and one line, whatever is wrong.
while IFS='|' read -r args; do
  # shellcheck disable=SC2086
  run $args
  check "'qvdox $args' is bad usage" [ "$status" -eq 64 ]
  check "'qvdox $args' says so in one line" one_line ""
done <<'CASES'

frob
import
import only-one.docx
import a.docx b.qvd c.docx
import --options a.docx b.qvd
import --options 12345678 9 a.docx b.qvd
import --options xyz a.docx b.qvd
export --colour a.qvd b.docx
info extra
info --options 80
CASES

run --help
check "--help succeeds" [ "$status" -eq 0 ]
for word in import export convert info --options "exit status"; do
  check "--help explains $word" grep -q -- "$word" "$work/out"
done

run info
check "info succeeds" [ "$status" -eq 0 ]
check "info shows the host-format version" grep -q "1800" "$work/out"

# An input that cannot be opened: status 4, the file named, no output made.
for command in import export convert; do
  run "$command" "$work/absent.docx" "$work/result"
  check "$command of a missing file gives 4" [ "$status" -eq 4 ]
  check "$command names the missing file" one_line "$work/absent.docx: "
  check "$command leaves no output" [ ! -e "$work/result" ]
done

# A filter failure keeps an existing output as it was and leaves nothing beside it.
printf 'not a package' >"$work/text.docx"
printf 'older result' >"$work/kept"
for command in import convert; do
  run "$command" "$work/text.docx" "$work/kept"
  check "$command of a text file fails" [ "$status" -ne 0 ]
  check "$command names the input and its result code" one_line "$work/text.docx: .*(result code $status)"
  check "$command keeps the existing output" [ "$(cat "$work/kept")" = "older result" ]
  check "$command leaves no temporary file" [ "$(ls -A "$work" | wc -l)" -eq 4 ]
done

# The sample goes there and back; packages begin with a ZIP local header.
is_package() { [ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' ')" = "504b0304" ]; }
run import "$sample" "$work/sample.qvd"
check "import of the sample succeeds" [ "$status" -eq 0 ]
check "import writes a host block" [ -s "$work/sample.qvd" ]
run export "$work/sample.qvd" "$work/exported.docx"
check "export of that block succeeds" [ "$status" -eq 0 ]
check "export writes a package" is_package "$work/exported.docx"
run convert "$sample" "$work/converted.docx"
check "convert of the sample succeeds" [ "$status" -eq 0 ]
check "convert writes a package" is_package "$work/converted.docx"

# An output that cannot be written: status 5, the output named, nothing left.
for command in import convert; do
  run "$command" "$sample" "$work/missing/result"
  check "$command into a missing folder gives 5" [ "$status" -eq 5 ]
  check "$command names the output it could not write" one_line "$work/missing/result: "
  check "$command makes no folder" [ ! -e "$work/missing" ]
done

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
