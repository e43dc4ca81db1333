#!/bin/sh
# Installs the packages a build needs on Debian 12, when any is missing.
#   install-deps.sh linux     compilers, CMake, Ninja, ccache, zlib, expat, ICU, fontconfig,
#                             FreeType, GoogleTest
set -eu
kind=${1:-linux}

linux_packages="build-essential cmake ninja-build ccache pkg-config zlib1g-dev libexpat1-dev
  libicu-dev libfontconfig-dev libfreetype-dev libgtest-dev googletest python3 python3-lxml time"

missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

install() {
  need=$(missing "$@")
  [ -z "$need" ] && return 0
  echo "installing: $need"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need >/dev/null
}

case "$kind" in
  linux) install $linux_packages ;;
  *) echo "unknown kind: $kind" >&2; exit 64 ;;
esac
