#!/usr/bin/env bash
# Installs what the benchmarks compare against (OpenCV for bench_image, the GigE Vision peer
# library for bench_gige_control) besides the project's own packages. Only the benchmarks use
# them; the libraries never depend on them.
set -euo pipefail
exec bash "$(dirname "${BASH_SOURCE[0]}")/setup.sh" libopencv-dev libaravis-dev
