#!/usr/bin/env bash
# Builds the libraries (Release) and makes the Debian packages in build-package/:
# korvantisc (the shared libraries) and korvantisc-dev (headers, CMake package, pkg-config
# files, examples). Install them with: apt install ./build-package/korvantisc*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="$root/build-package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DKORV_TESTS=OFF -DKORV_EXAMPLES=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/*.deb
