#!/usr/bin/env bash
# Runs libFuzzer targets for the given time each (seconds, default 600): the node-map loader
# seeded with the engine's test fixtures and real cameras' descriptions, any other target with fuzz/seeds/<name without
# fuzz_> where that exists (formula, chunk, gvsp, gvsp_socket, unzip). With no target named it runs every fuzz/fuzz_*.cpp. Builds in build-fuzz with clang,
# with -j jobs (default 4; the machine may be shared). Findings (crash-*, leak-*, timeout-*)
# land in <build>/fuzz-runs/<target>/ with its log; the build directory is build-fuzz unless
# KORV_FUZZ_BUILD names another.
#   scripts/fuzz.sh [-j jobs] [seconds] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=4
if [[ ${1:-} == -j ]]; then
  jobs=${2:?"-j needs a job count"}
  shift 2
elif [[ ${1:-} == -j* ]]; then
  jobs=${1#-j}
  shift
fi
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: job count '$jobs' is not a positive number" >&2; exit 2; }
seconds=${1:-600}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
build=${KORV_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_FUZZ=ON -DKORV_TESTS=OFF -DKORV_EXAMPLES=OFF >/dev/null
ninja -C "$build" -j "$jobs" "${targets[@]}"

status=0
for t in "${targets[@]}"; do
  work=$build/fuzz-runs/$t
  mkdir -p "$work/corpus"
  case $t in
    fuzz_nodemap_loader) seeds=("$root/tests/genapi/data" "$root/tests/genapi/data/broken" "$root/fuzz/seeds/nodemap_loader") ;;
    *) seeds=(); [[ -d $root/fuzz/seeds/${t#fuzz_} ]] && seeds=("$root/fuzz/seeds/${t#fuzz_}") ;;
  esac
  # The XML dictionary helps the node-map targets only.
  dict=()
  [[ $t == fuzz_nodemap_loader || $t == fuzz_formula ]] && dict=(-dict="$root/fuzz/genapi.dict")
  echo "== $t for ${seconds}s"
  if (cd "$work" && "$build/fuzz/$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=32768 \
        "${dict[@]}" -print_final_stats=1 corpus "${seeds[@]}" >"$work/log.txt" 2>&1); then
    echo "   ok: $(grep -E '^stat::number_of_executed_units' "$work/log.txt" || true)"
  else
    echo "   FINDING, see $work/log.txt"
    status=1
  fi
done
exit $status
