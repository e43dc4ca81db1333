#!/bin/sh
# Installs a build into a scratch prefix and builds the example host against the installed
# package alone, as a host's own build would: find_package(qv_dox), then qv_dox::qv_dox.
#   check-install.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
scratch="$build/install-check"
rm -rf "$scratch"

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for installed in include/qv_dox/filter.h lib/cmake/qv_dox/qv_doxConfig.cmake; do
  [ -f "$scratch/prefix/$installed" ] || { echo "check-install: $installed was not installed" >&2; exit 1; }
done
cmake -S "$root/examples" -B "$scratch/qvdox" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$scratch/qvdox" >/dev/null
"$scratch/qvdox/bin/qvdox" info
echo "check-install: qvdox builds and runs on the installed package"
