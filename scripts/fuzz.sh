#!/usr/bin/env bash
# Runs each libFuzzer target of the node-map engine for the given time (seconds, default 600),
# seeded with the engine's test fixtures. Builds in build-fuzz with clang. Findings (crash-*,
# leak-*, timeout-*) land in <build>/fuzz-runs/<target>/ with its log;
# the build directory is build-fuzz unless KORV_FUZZ_BUILD names another.
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_nodemap_loader fuzz_formula)
build=${KORV_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_FUZZ=ON -DKORV_TESTS=OFF -DKORV_EXAMPLES=OFF >/dev/null
ninja -C "$build" "${targets[@]}"

status=0
for t in "${targets[@]}"; do
  work=$build/fuzz-runs/$t
  mkdir -p "$work/corpus"
  case $t in
    fuzz_nodemap_loader) seeds=("$root/tests/genapi/data" "$root/tests/genapi/data/broken") ;;
    fuzz_formula) seeds=("$root/fuzz/seeds/formula") ;;
    *) seeds=() ;;
  esac
  echo "== $t for ${seconds}s"
  if (cd "$work" && "$build/fuzz/$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=16384 \
        -dict="$root/fuzz/genapi.dict" -print_final_stats=1 corpus "${seeds[@]}" >"$work/log.txt" 2>&1); then
    echo "   ok: $(grep -E '^stat::number_of_executed_units' "$work/log.txt" || true)"
  else
    echo "   FINDING, see $work/log.txt"
    status=1
  fi
done
exit $status
