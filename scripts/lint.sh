#!/bin/sh
# Checks the layout of every C and C++ source with clang-format, and the library's sources with
# clang-tidy (the checks in .clang-tidy; any finding fails).
#   lint.sh BUILD_DIR    check; BUILD_DIR holds compile_commands.json
#   lint.sh --fix        rewrite the sources in the project's layout instead
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

# Tracked and new files alike, without what git ignores.
sources() {
  git ls-files --cached --others --exclude-standard -- "$@" | grep -E '\.(c|cpp|h|hpp)$' || true
}
formatted="src include tests examples fuzz bench"

if [ "${1:-}" = "--fix" ]; then
  # shellcheck disable=SC2086
  sources $formatted | xargs -r clang-format -i
  exit 0
fi
build=${1:?usage: lint.sh BUILD_DIR | --fix}
[ -f "$build/compile_commands.json" ] || { echo "lint: no $build/compile_commands.json; configure first" >&2; exit 2; }

echo "clang-format: checking the layout"
# shellcheck disable=SC2086
sources $formatted | xargs -r clang-format --dry-run --Werror

# Only what the build compiles has the flags clang-tidy needs; the other platform's files are
# compiled, with warnings as errors, by the Windows build.
echo "clang-tidy: checking src/"
checked=$(sources src | grep '\.cpp$' | grep -v '^src/platform/win32/' | sed "s|^|$root/|")
[ -n "$checked" ] || exit 0
# A broken configuration fails without a failing exit status, so the log is read too.
# shellcheck disable=SC2086
status=0
run-clang-tidy -quiet -p "$build" -j "$jobs" $checked >"$build/clang-tidy.raw" 2>&1 || status=$?
# It colours its report even into a file.
sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.raw" >"$build/clang-tidy.log"
if [ "$status" -ne 0 ] || grep -qE '(warning|error):' "$build/clang-tidy.log"; then
  grep -E '(warning|error):' -A3 "$build/clang-tidy.log" | grep -v '^--$' >&2 || cat "$build/clang-tidy.log" >&2
  echo "clang-tidy: findings above (whole log: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "lint: clean"
