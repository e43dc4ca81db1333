#!/bin/sh
# Checks the layout of the library's sources with clang-format, and the same sources with
# clang-tidy (the checks in .clang-tidy; any finding fails).
#   lint.sh BUILD_DIR    check; BUILD_DIR holds compile_commands.json
#   lint.sh --fix        rewrite the sources in the project's layout instead
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
# One version for everyone, since layouts and checks change between versions; 16 is the first
# that reads the C++20 ranges of the system's standard library.
clang_format=clang-format-16
run_clang_tidy=run-clang-tidy-16

# Tracked and new files alike, without what git ignores.
sources() {
  git ls-files --cached --others --exclude-standard -- "$@" | grep -E '\.(c|cpp|h|hpp)$' || true
}
formatted="src"

if [ "${1:-}" = "--fix" ]; then
  # shellcheck disable=SC2086
  sources $formatted | xargs -r "$clang_format" -i
  exit 0
fi
build=${1:?usage: lint.sh BUILD_DIR | --fix}
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json; configure first" >&2; exit 2; }

echo "clang-format: checking the layout"
# shellcheck disable=SC2086
sources $formatted | xargs -r "$clang_format" --dry-run --Werror

# Runs clang-tidy over the given sources with the flags of one build; any finding fails.
# A broken configuration fails without a failing exit status, so the report is read too.
tidy() { # build-dir report-name sources [run-clang-tidy options...]
  dir=$1 report=$2 files=$3
  shift 3
  status=0
  # shellcheck disable=SC2086
  "$run_clang_tidy" -quiet -p "$dir" -j "$jobs" "$@" $files >"$dir/$report.raw" 2>&1 || status=$?
  # It colours its report even into a file.
  sed 's/\x1b\[[0-9;]*m//g' "$dir/$report.raw" >"$dir/$report.log"
  if [ "$status" -ne 0 ] || grep -qE '(warning|error):' "$dir/$report.log"; then
    grep -E '(warning|error):' -A3 "$dir/$report.log" | grep -v '^--$' >&2 || cat "$dir/$report.log" >&2
    echo "clang-tidy: findings above (whole report: $dir/$report.log)" >&2
    exit 1
  fi
}

all=$(sources src | grep '\.cpp$' | sed "s|^|$root/|")
echo "clang-tidy: checking src/ as $build builds it"
tidy "$build" clang-tidy "$(echo "$all" | grep -v '/src/platform/win32/')"

# The Windows sources, with the cross-build's flags; clang is told the target and given the
# cross compiler's C++ headers (not its own intrinsics, which clang cannot read).
win32=build/win32
windows=$(echo "$all" | grep '/src/platform/win32/' || true)
if [ -z "$windows" ]; then
  :
elif [ ! -f "$win32/compile_commands.json" ]; then
  echo "clang-tidy: src/platform/win32 skipped: no $win32/compile_commands.json (make windows makes it)"
else
  echo "clang-tidy: checking src/platform/win32 as $win32 builds it"
  # clang does not know all of GCC's options, and says so.
  set -- --target=i686-w64-mingw32 -nostdinc++ -Wno-unused-command-line-argument
  for dir in $(i686-w64-mingw32-g++-posix -E -x c++ -v - </dev/null 2>&1 |
    sed -n '/^#include <...> search starts here:/,/^End of search list/p' | sed '1d;$d' |
    grep -vE '/include(-fixed)?$'); do
    set -- "$@" "-isystem$dir"
  done
  set -- "$@" -isystem/usr/i686-w64-mingw32/include
  options=""
  for arg in "$@"; do options="$options -extra-arg-before=$arg"; done
  # shellcheck disable=SC2086
  tidy "$win32" clang-tidy "$windows" $options
fi
echo "lint: clean"
