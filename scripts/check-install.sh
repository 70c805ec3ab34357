#!/usr/bin/env bash
# What a user of the library gets. A Release build is installed into a temporary prefix; every
# installed example builds on its own, one is built out of tree with pkg-config (also with
# --static) and with find_package, and a C++ program over every installed core header with
# each of them too; all run against the installed libraries. Then the Debian packages are made
# (scripts/package.sh) and checked by lintian (no error, no warning), installed on this machine,
# checked and used the same way, and purged, which must leave none of their files behind.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset PKG_CONFIG_PATH CMAKE_PREFIX_PATH LD_LIBRARY_PATH
fail() { echo "check-install: $*" >&2; exit 1; }
# Runs a command, showing its output only if it fails.
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "failed: $*"; }; }

quiet bash "$root/scripts/setup.sh" lintian
# As many jobs as the package build takes: one per processor unless DEB_BUILD_OPTIONS says.
jobs="$(nproc)"
[[ "${DEB_BUILD_OPTIONS:-}" =~ parallel=([0-9]+) ]] && jobs="${BASH_REMATCH[1]}"
build="$root/build-install"
quiet cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKORV_TESTS=OFF -DKORV_EXAMPLES=OFF -DKORV_BENCH=OFF
quiet cmake --build "$build" -j "$jobs"

# A program over every core header, so each header builds on its own install.
core_program() {
  local include="$1" out="$2"
  (cd "$include" && find korvantis korvgenapi -name '*.h' | sort | sed 's/.*/#include "&"/') >"$out"
  cat >>"$out" <<'CPP'
#include <cstdio>
int main() {
    Korvantis::SystemPtr system = Korvantis::System::GetInstance();
    Korvantis::CameraList cameras = system->GetCameras();
    std::printf("%u cameras\n", cameras.GetSize());
    cameras.Clear();
    system->ReleaseInstance();
    return 0;
}
CPP
}

# Runs a program and checks that each of the two libraries it loads comes from libdir.
run_from() {
  local libdir="$1" exe="$2" deps lib path
  shift 2
  deps="$(ldd "$exe")"
  [[ "$deps" == *libKorvantisC.so.1* || "$deps" == *libkorvantis.so.1* ]] || fail "$exe links neither library"
  for lib in libKorvantisC.so.1 libkorvantis.so.1; do
    path="$(awk -v lib="$lib" '$1 == lib { print $3 }' <<<"$deps")"
    [ -z "$path" ] || [ "$(readlink -f "$path")" = "$(readlink -f "$libdir/$lib")" ] ||
      fail "$exe loads $lib from $path, not from $libdir"
  done
  mkdir -p "$work/run" && (cd "$work/run" && "$exe" "$@" >/dev/null) || fail "$exe failed"
}

# Checks the pkg-config files and builds every installed example in docdir/examples on its own.
# Arguments: docdir; the caller sets PKG_CONFIG_PATH if needed.
check_pkgconfig_and_examples() {
  local docdir="$1" own word example
  # The C library's users get its own include folder only (none where that is the system's).
  own="-I$(pkg-config --variable=includedir korvantisc)"
  for word in $(pkg-config --cflags korvantisc); do
    [ "$word" = "$own" ] || fail "pkg-config --cflags korvantisc gives $word beside the library's $own"
  done
  set -- "$docdir"/examples/*.c
  [ -f "$1" ] || fail "no examples in $docdir/examples"
  for example; do
    # shellcheck disable=SC2046
    cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$example" -o "$work/example" \
      $(pkg-config --cflags --libs korvantisc) || fail "$example does not build"
  done
}

# Builds the C example (also with pkg-config --static) and the core program with pkg-config and
# with find_package (the consumer project in tests/install) into $work/build-NAME and runs them.
# Arguments: libdir, example source, include directory, NAME, and the LD_LIBRARY_PATH the
# pkg-config builds run with; the caller sets PKG_CONFIG_PATH and CMAKE_PREFIX_PATH if needed.
build_and_run() {
  local libdir="$1" example="$2" include="$3" out="$work/build-$4" ldpath="$5"
  mkdir -p "$out"
  core_program "$include" "$out/core.cpp"
  # shellcheck disable=SC2046
  cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$example" -o "$out/pc-app" $(pkg-config --cflags --libs korvantisc)
  # shellcheck disable=SC2046
  cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$example" -o "$out/pc-static-app" \
    $(pkg-config --static --cflags --libs korvantisc)
  # shellcheck disable=SC2046
  c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror "$out/core.cpp" -o "$out/pc-core" $(pkg-config --cflags --libs korvantis)
  LD_LIBRARY_PATH="$ldpath" run_from "$libdir" "$out/pc-app"
  LD_LIBRARY_PATH="$ldpath" run_from "$libdir" "$out/pc-static-app"
  LD_LIBRARY_PATH="$ldpath" run_from "$libdir" "$out/pc-core"
  quiet cmake -S "$root/tests/install" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKORV_APP_SOURCE="$example" -DKORV_CORE_SOURCE="$out/core.cpp"
  quiet cmake --build "$out/cmake"
  run_from "$libdir" "$out/cmake/app"
  run_from "$libdir" "$out/cmake/core_app"
}

# Into a temporary prefix.
prefix="$work/prefix"
quiet cmake --install "$build" --prefix "$prefix"
if grep -rlF "$root" "$prefix"; then fail "installed files name the source or build tree"; fi
libdir="$(dirname "$(find "$prefix" -name libKorvantisC.so.1)")"
[ "$(readelf -d "$libdir/libKorvantisC.so.1" | grep -c 'RUNPATH.*\[\$ORIGIN\]')" = 1 ] || fail "libKorvantisC has no RUNPATH \$ORIGIN"
PKG_CONFIG_PATH="$libdir/pkgconfig" check_pkgconfig_and_examples "$prefix/share/doc/korvantisc"
PKG_CONFIG_PATH="$libdir/pkgconfig" CMAKE_PREFIX_PATH="$prefix" \
  build_and_run "$libdir" "$prefix/share/doc/korvantisc/examples/acquire.c" "$prefix/include" prefix "$libdir"

# The Debian packages, which lintian must pass without an error or a warning.
quiet bash "$root/scripts/package.sh"
debs=("$root"/build-package/*.deb)
lintian --fail-on error,warning "$root"/build-package/*.changes >"$work/lintian" 2>&1 ||
  { cat "$work/lintian"; fail "lintian finds fault with the packages"; }
packages=()
for deb in "${debs[@]}"; do packages+=("$(dpkg-deb -f "$deb" Package)"); done

# Installed on this machine, one run at a time; purged again after.
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
apt_get() { $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=600 "$@"; }
exec 9>/tmp/korvantisc-check-install.lock
flock 9
trap 'apt_get purge "${packages[@]}" >/dev/null 2>&1; rm -rf "$work"' EXIT
quiet apt_get install --reinstall --no-install-recommends "${debs[@]}"
libdir="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)"
dpkg-query -L "${packages[@]}" | while IFS= read -r path; do
  if [ -f "$path" ] && [ ! -L "$path" ] && grep -qF "$root" "$path"; then echo "$path"; fi
done >"$work/named"
[ ! -s "$work/named" ] || { cat "$work/named"; fail "packaged files name the source or build tree"; }
for lib in libKorvantisC.so.1 libkorvantis.so.1; do
  if readelf -d "$libdir/$lib" | grep -E 'R(UN)?PATH'; then fail "the packaged $lib has a library search path"; fi
done
check_pkgconfig_and_examples /usr/share/doc/libkorvantisc-dev
build_and_run "$libdir" /usr/share/doc/libkorvantisc-dev/examples/acquire.c /usr/include deb ""

# Purging leaves none of the packages' files.
dpkg-query -L "${packages[@]}" | grep -vx "/\." | sort -u >"$work/files"
quiet apt_get purge "${packages[@]}"
trap 'rm -rf "$work"' EXIT
while IFS= read -r path; do
  [ ! -e "$path" ] || { [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; } ||
    fail "$path is left after purging the packages"
done <"$work/files"
echo "check-install: installed tree and Debian packages work"
