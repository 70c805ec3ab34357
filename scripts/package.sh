#!/usr/bin/env bash
# Makes the Debian packages with debhelper (debian/) in build-package/: libkorvantisc1 (the C
# library), libkorvantis1 (the C++ camera core), libkorvantisc-dev (headers, CMake package,
# pkg-config files, examples) and their -dbgsym packages. The source tree is copied into
# build-package/korvantisc-VERSION first, so the build leaves nothing in the tree or beside it.
# Build dependencies missing on the machine are installed (apt-get build-dep). Parallel jobs:
# the number of processors, unless DEB_BUILD_OPTIONS says parallel=N.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" dpkg-dev
out="$root/build-package"

version="$(sed -n 's/^project(KorvantisC VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
changelog="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
[ "$changelog" = "$version" ] ||
  { echo "package: debian/changelog is at $changelog, the project at $version" >&2; exit 1; }

# The tree as git sees it (uncommitted changes included, ignored files not), else all but builds.
src="$out/korvantisc-$version"
rm -rf "$out"
mkdir -p "$src"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar -c --null -T -) | tar -x -C "$src"
else
  tar -c -C "$root" --exclude='./build*' --exclude=./.git . | tar -x -C "$src"
fi

if ! (cd "$src" && dpkg-checkbuilddeps >/dev/null 2>&1); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq "$src" >/dev/null
fi

[[ "${DEB_BUILD_OPTIONS:-}" == *parallel=* ]] ||
  export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(nproc)"
(cd "$src" && dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 ||
  { tail -n 50 "$out/build.log" >&2; echo "package: failed; the whole log is $out/build.log" >&2; exit 1; }
ls "$out"/*.deb
