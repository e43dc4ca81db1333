#!/bin/sh
# Installs what a build needs on Debian 12, when any of it is missing. Safe to run again: each
# step checks first, so a ready machine costs a second.
#   install-deps.sh linux     compilers, CMake, Ninja, ccache, zlib, expat, ICU, fontconfig,
#                             FreeType, libpng, GoogleTest
#   install-deps.sh lint      clang-format and clang-tidy, version 16
#   install-deps.sh bench     Google Benchmark
#   install-deps.sh fuzz      clang 16 with its libFuzzer and sanitizer runtimes
#   install-deps.sh office    the word processor that checks the corpus's exports open, with
#                             the metric-compatible fonts it lays them out in
#   install-deps.sh windows   the MinGW-w64 cross compiler, Wine and QEMU, and the cross-built
#                             expat (UTF-16), libpng and GoogleTest in build/deps/win32
set -eu
kind=${1:-linux}
root=$(cd "$(dirname "$0")/.." && pwd)

linux_packages="build-essential cmake ninja-build ccache pkg-config zlib1g-dev libexpat1-dev
  libicu-dev libfontconfig-dev libfreetype-dev libpng-dev libgtest-dev googletest python3 python3-lxml time"
lint_packages="clang-format-16 clang-tidy-16"
fuzz_packages="clang-16 libclang-rt-16-dev"
bench_packages="libbenchmark-dev"
office_packages="libreoffice-writer fonts-liberation"
# dpkg-dev unpacks source packages; wine32 is the 32-bit loader the DLL runs in.
windows_packages="cmake ninja-build ccache dpkg-dev g++-mingw-w64-i686-posix libz-mingw-w64-dev
  googletest wine wine64 wine32:i386 qemu-user"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo

missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

install() {
  need=$(missing "$@")
  [ -z "$need" ] && return 0
  echo "installing: $need"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need >/dev/null
}

# wine32 lives in the i386 architecture, which a fresh machine does not list.
add_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  echo "adding the i386 architecture"
  $SUDO dpkg --add-architecture i386
}

# --- cross-built libraries -----------------------------------------------------------------
deps="$root/build/deps"
prefix="$deps/win32"
toolchain="$root/cmake/mingw-i686.cmake"
# The versions this script builds; a change here rebuilds the prefix.
stamp_text="expat utf16 nodtd static; libpng static; googletest static; toolchain $(md5sum "$toolchain" | cut -c1-12)"

# A private apt configuration that lists the source twins of the machine's own package sources,
# so that `apt-get source` works without touching the system's lists.
private_apt() {
  apt="$deps/apt"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/sources.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] && sed -n 's/^deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
  done
  set -- -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root
  # Some suites (the security suite among them) may publish no source indexes; what matters is
  # that the packages below are found.
  apt-get "$@" -qq update 2>"$apt/update.log" || echo "note: some source indexes were not found"
  echo "$@"
}

fetch_source() { # package/suite directory-glob
  src="$deps/src"
  mkdir -p "$src"
  # shellcheck disable=SC2086
  ls -d "$src"/$2 >/dev/null 2>&1 && return 0
  echo "fetching the source of $1"
  (cd "$src" && apt-get $apt_options -qq source "$1" >/dev/null)
}

cross_build() { # source-dir build-name cmake-options...
  dir=$1 name=$2
  shift 2
  echo "cross-building $name"
  cmake -S "$dir" -B "$deps/build/$name" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 &&
    cmake --build "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build-$name.log" 2>&1 ||
    { echo "building $name failed; see $deps/build-$name.log" >&2; exit 1; }
}

windows_libraries() {
  [ "$(cat "$prefix/.stamp" 2>/dev/null)" = "$stamp_text" ] && return 0
  rm -rf "$prefix" "$deps/build"
  apt_options=$(private_apt)
  fetch_source expat/bookworm 'expat-*/'
  fetch_source libpng1.6/bookworm 'libpng1.6-*/'
  # The expat package keeps the library in a subdirectory.
  cross_build "$(ls -d "$deps"/src/expat-*/expat | head -n 1)" expat \
    -DEXPAT_CHAR_TYPE=ushort -DEXPAT_DTD=OFF -DEXPAT_NS=ON -DEXPAT_SHARED_LIBS=OFF \
    -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
  cross_build "$(ls -d "$deps"/src/libpng1.6-*/ | head -n 1)" libpng \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DZLIB_USE_STATIC_LIBS=ON
  cross_build /usr/src/googletest googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  echo "$stamp_text" >"$prefix/.stamp"
}

case "$kind" in
  linux) install $linux_packages ;;
  lint) install $lint_packages ;;
  fuzz) install $linux_packages $fuzz_packages ;;
  bench) install $linux_packages $bench_packages ;;
  office) install $office_packages ;;
  windows)
    add_i386
    install $windows_packages
    windows_libraries
    ;;
  *) echo "unknown kind: $kind (linux, lint, fuzz, bench, office or windows)" >&2; exit 64 ;;
esac
