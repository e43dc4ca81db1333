#!/bin/sh
# Runs the cross-built Windows tests under Wine, in one Wine process: the test program loads the
# DLL beside it, so one start covers the gtest suite and the DLL's entry points.
#   run-windows-tests.sh BIN_DIR [gtest options]
#
# Where the kernel refuses 32-bit programs ("Exec format error"), Wine's 32-bit loader runs under
# qemu-i386 with a prefix made by the 64-bit loader; each start there costs about a minute.
# QV_DOX_WINE_ROUTE=emulated takes that road on any kernel, to try it. The emulator dies when a
# test starts threads, so there tests with "Thread" in their name are left out. A run that takes
# longer than QV_DOX_WINE_TIMEOUT seconds (default 1200) fails.
set -eu
bin=$(cd "${1:?usage: run-windows-tests.sh BIN_DIR [gtest options]}" && pwd)
shift
wine32=/usr/lib/wine/wine
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$bin/../wine-prefix"
# Quiet but for the loader's own errors, which name a DLL that could not be found or started.
export WINEDEBUG=-all,err+module
# No .NET or browser engine is wanted, nor menu entries for what the prefix holds.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="

runs_32_bit() {
  [ "${QV_DOX_WINE_ROUTE:-}" != emulated ] && "$wine32" --version >/dev/null 2>&1
}

# What wineboot says is kept beside the prefix and shown only when it fails.
boot_log="$bin/../wineboot.log"
boot() {
  "$@" wineboot --init >"$boot_log" 2>&1 && return 0
  status=$?
  echo "wineboot failed with status $status; what it said:" >&2
  cat "$boot_log" >&2
  df -h "$bin" >&2
  exit "$status"
}

make_prefix_native() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  echo "making a Wine prefix in $WINEPREFIX"
  boot "$wine32"
}

# The 64-bit loader makes the prefix; then, under a server that stays up, it starts the services
# and the desktop, which the emulated program cannot start for itself (a desktop started from
# inside it never answers). A native cmd.exe waiting on a pipe keeps the desktop alive until the
# server is ended. The 32-bit system DLLs are linked into syswow64 for the emulated loader.
prepare_emulated() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "making a Wine prefix in $WINEPREFIX (64-bit loader)"
    boot "$wine64"
    "$wineserver" -w
  fi
  "$wineserver" -p 2>/dev/null || true # or the one already up for this prefix
  "$wine64" wineboot >/dev/null 2>&1
  keeper="$WINEPREFIX/desktop-keeper"
  rm -f "$keeper"
  mkfifo "$keeper"
  "$wine64" cmd.exe <"$keeper" >/dev/null 2>&1 &
  exec 9>"$keeper"
  "$wine64" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1
  syswow64="$WINEPREFIX/drive_c/windows/syswow64"
  mkdir -p "$syswow64"
  for dll in /usr/lib/i386-linux-gnu/wine/i386-windows/*; do
    ln -sf "$dll" "$syswow64/$(basename "$dll")"
  done
}

limit=${QV_DOX_WINE_TIMEOUT:-1200}
status=0
if runs_32_bit; then
  make_prefix_native
  (cd "$bin" && timeout "$limit" "$wine32" qv_dox_tests.exe "$@") || status=$?
else
  command -v qemu-i386 >/dev/null || { echo "this kernel runs no 32-bit programs and qemu-i386 is missing" >&2; exit 1; }
  echo "this kernel runs no 32-bit programs: running the tests under qemu-i386 (slow to start)"
  prepare_emulated
  # The guest's address space is reserved up front; otherwise Wine cannot place its shared user
  # data at the fixed address it needs ("failed to map the shared user data").
  (cd "$bin" && WINELOADERNOEXEC=1 timeout "$limit" qemu-i386 -R 0xf7000000 "$wine32" qv_dox_tests.exe \
    --gtest_filter=-*Thread* "$@") || status=$?
fi
case $status in
  124) echo "the Windows tests took longer than $limit s" >&2 ;;
  53) echo "the test program did not start: a DLL it needs was not found (status c0000135)" >&2
    df -h "$bin" >&2 ;;
esac
# End this prefix's server and its programs only (they serve nothing else).
"$wineserver" -k 2>/dev/null || true
exit "$status"
