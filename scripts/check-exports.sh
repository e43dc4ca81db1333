#!/bin/sh
# Checks what the built library shows a host.
#   check-exports.sh build/win32/bin/qv_dox.dll     a 32-bit DLL that exports QV_Import,
#       QV_Export and GetFilterInfo at ordinals 5, 6 and 7, by undecorated names and nothing
#       else, and imports system DLLs only
#   check-exports.sh build/release/bin/libqv_dox.so  the three entry points and the QV_Global*
#       functions, nothing else
set -eu
lib=${1:?usage: check-exports.sh LIBRARY}
[ -f "$lib" ] || { echo "check-exports: $lib: no such file" >&2; exit 2; }

fail() {
  echo "check-exports: $lib: $*" >&2
  exit 1
}

# Windows DLLs a host can count on: the system's own.
system_dlls="kernel32.dll user32.dll gdi32.dll advapi32.dll ole32.dll oleaut32.dll msvcrt.dll
  shell32.dll shlwapi.dll version.dll"

check_dll() {
  objdump=$(command -v i686-w64-mingw32-objdump || command -v objdump)
  dump=$("$objdump" -p "$lib") || fail "not readable as a PE file"
  echo "$dump" | grep -Eq '^Magic[[:space:]]+010b' || fail "not a 32-bit (PE32) image"
  # Each export as "ordinal name", from the table that pairs names with ordinals.
  exports=$(echo "$dump" | awk '
    /^Export Address Table -- Ordinal Base/ { base = $NF }
    /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
    table && NF == 0 { table = 0 }
    table { gsub(/[][]/, " "); print base + $1, $2 }' | sort -n | tr '\n' ' ')
  [ "$exports" = "5 QV_Import 6 QV_Export 7 GetFilterInfo " ] ||
    fail "exports '$exports', expected QV_Import at 5, QV_Export at 6, GetFilterInfo at 7"
  for dll in $(echo "$dump" | awk '/DLL Name:/ { print tolower($3) }'); do
    case " $(echo $system_dlls) " in
      *" $dll "*) ;;
      *) fail "imports $dll, which is not a system DLL" ;;
    esac
  done
}

check_so() {
  exports=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TDRBVWi]$/ { print $3 }' | sort | tr '\n' ' ')
  expected="GetFilterInfo QV_Export QV_GlobalAlloc QV_GlobalFree QV_GlobalLock QV_GlobalSize \
QV_GlobalUnlock QV_Import "
  [ "$exports" = "$expected" ] || fail "exports '$exports', expected '$expected'"
}

case "$lib" in
  *.dll) check_dll ;;
  *) check_so ;;
esac
echo "check-exports: $lib: ok"
