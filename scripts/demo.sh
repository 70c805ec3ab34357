#!/usr/bin/env bash
# Sets up the machine, builds the library and its examples, and runs the demo on the
# simulated cameras and the peer simulator's GigE Vision camera.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="$root/build-demo"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORV_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
demo="$build/examples/acquire"
[ -x "$demo" ] || demo="$build/examples/errors"
# Beside the simulated cameras, the peer GigE Vision simulator (aravis-tools) serves one camera
# on loopback while the demo runs; it is stopped by its process ID when the demo ends.
if command -v arv-fake-gv-camera-0.8 >/dev/null 2>&1; then
  arv-fake-gv-camera-0.8 -i 127.0.0.1 -s DEMO0001 >/dev/null 2>&1 &
  fake=$!
  trap 'kill "$fake" 2>/dev/null; wait "$fake" 2>/dev/null || true' EXIT
  sleep 0.5
fi
"$demo" "$@"
