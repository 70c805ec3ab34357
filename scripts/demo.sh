#!/usr/bin/env bash
# Sets up the machine, builds the library and its examples, and runs the demo on the
# simulated camera.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="$root/build-demo"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORV_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
demo="$build/examples/acquire"
[ -x "$demo" ] || demo="$build/examples/errors"
exec "$demo" "$@"
