#!/usr/bin/env bash
# Sets up the machine, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test suite; the suites that exercise threads run under ThreadSanitizer too.
# Last it checks the installed library and the Debian packages (scripts/check-install.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
jobs="$(nproc)"

# ThreadSanitizer: a separate build of the threaded suites.
tsan="$root/build-tsan"
tsan_suites=()
for s in capi_base core_system capi_system capi_nodes capi_events capi_images image gige gige_stream stress; do [ -d "$root/tests/$s" ] && tsan_suites+=("$s"); done
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_TSAN=ON -DKORV_EXAMPLES=OFF >/dev/null
cmake --build "$tsan" -j "$jobs" --target "${tsan_suites[@]/#/korv_test_}"
regex="^($(IFS='|'; echo "${tsan_suites[*]}"))\$"
(cd "$tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -R "$regex" --timeout 900)

# AddressSanitizer and UndefinedBehaviorSanitizer: everything, benchmarks and examples included.
build="$root/build-test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORV_SANITIZE=ON -DKORV_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900)

# Installing and packaging: a Release build of the libraries, installed into a prefix and as
# Debian packages, each used by an example built out of tree.
bash "$root/scripts/check-install.sh"
