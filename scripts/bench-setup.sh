#!/usr/bin/env bash
# Installs what the benchmarks compare against (OpenCV, for bench_image) besides the project's
# own packages. Only the benchmarks use it; the libraries never depend on it.
set -euo pipefail
exec bash "$(dirname "${BASH_SOURCE[0]}")/setup.sh" libopencv-dev
