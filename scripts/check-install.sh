#!/bin/sh
# Installs a build into a scratch prefix and builds two hosts against the installed package
# alone, as a host's own build would (find_package(qv_dox), then qv_dox::qv_dox): the example
# qvdox, and the C program that the README shows, which then takes the sample there and back.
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

# The README's host: its one C block, as it stands, with warnings as errors.
readme_host="$scratch/readme-host"
mkdir -p "$readme_host"
sed -n '/^```c$/,/^```$/{/^```/d;p}' "$root/README.md" >"$readme_host/host.c"
[ -s "$readme_host/host.c" ] || { echo "check-install: README.md shows no C host" >&2; exit 1; }
cat >"$readme_host/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(readme_host LANGUAGES C)
find_package(qv_dox REQUIRED)
add_executable(host host.c)
target_compile_options(host PRIVATE -Wall -Wextra -Werror)
target_link_libraries(host PRIVATE qv_dox::qv_dox)
CMAKE
cmake -S "$readme_host" -B "$readme_host/build" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" >/dev/null
cmake --build "$readme_host/build" >/dev/null
"$readme_host/build/host" "$root/examples/sample.docx" "$readme_host/sample.docx"
[ "$(head -c 2 "$readme_host/sample.docx")" = PK ] || { echo "check-install: the README host wrote no package" >&2; exit 1; }
echo "check-install: the README's host builds on the installed package and converts the sample"
