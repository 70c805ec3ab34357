#!/usr/bin/env bash
# Installs every Debian package the project needs, and any further packages named as
# arguments. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libboost-thread-dev libpugixml-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev libtiff-dev libopenjp2-7-dev
  libgtest-dev libgmock-dev libbenchmark-dev binutils
  libzip-dev  # the ZIP reader behind device and document archives
  libaravis-dev  # the peer GenICam library the node-map tests and benchmark measure against
  aravis-tools iproute2  # the GigE Vision device simulator and the ip tool of the gige suite
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
