#!/bin/sh
# Runs the cross-built Windows tests under Wine, in one Wine process: the test program loads the
# DLL beside it, so one start covers the gtest suite and the DLL's entry points.
#   run-windows-tests.sh BIN_DIR [gtest options]
#
# Where the kernel refuses 32-bit programs ("Exec format error"), Wine's 32-bit loader runs under
# qemu-i386 with a prefix made by the 64-bit loader; each start there costs about a minute.
# QV_DOX_WINE_ROUTE=emulated takes that road on any kernel, to try it.
set -eu
bin=$(cd "${1:?usage: run-windows-tests.sh BIN_DIR [gtest options]}" && pwd)
shift
wine32=/usr/lib/wine/wine
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$bin/../wine-prefix"
export WINEDEBUG=-all
# No .NET or browser engine is wanted, nor menu entries for what the prefix holds.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="

runs_32_bit() {
  [ "${QV_DOX_WINE_ROUTE:-}" != emulated ] && "$wine32" --version >/dev/null 2>&1
}

make_prefix_native() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  echo "making a Wine prefix in $WINEPREFIX"
  "$wine32" wineboot --init >/dev/null 2>&1
}

# The 64-bit loader makes the prefix; the 32-bit system DLLs are linked into its syswow64 so
# that the emulated 32-bit loader finds them.
make_prefix_emulated() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "making a Wine prefix in $WINEPREFIX (64-bit loader)"
    "$wine64" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
  fi
  syswow64="$WINEPREFIX/drive_c/windows/syswow64"
  mkdir -p "$syswow64"
  for dll in /usr/lib/i386-linux-gnu/wine/i386-windows/*; do
    ln -sf "$dll" "$syswow64/$(basename "$dll")"
  done
}

status=0
if runs_32_bit; then
  make_prefix_native
  (cd "$bin" && "$wine32" qv_dox_tests.exe "$@") || status=$?
else
  command -v qemu-i386 >/dev/null || { echo "this kernel runs no 32-bit programs and qemu-i386 is missing" >&2; exit 1; }
  echo "this kernel runs no 32-bit programs: running the tests under qemu-i386 (slow to start)"
  make_prefix_emulated
  # A server that stays up spares the emulated loader starting one of its own.
  "$wineserver" -p 2>/dev/null || true  # or the one already up for this prefix
  # The guest's address space is reserved up front; otherwise Wine cannot place its shared user
  # data at the fixed address it needs ("failed to map the shared user data").
  (cd "$bin" && WINELOADERNOEXEC=1 qemu-i386 -R 0xf7000000 "$wine32" qv_dox_tests.exe "$@") || status=$?
fi
# End this prefix's server only (it serves nothing else).
"$wineserver" -k 2>/dev/null || true
exit "$status"
