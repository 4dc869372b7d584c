#!/usr/bin/env bash
# Shared by the scripts: installs missing Debian packages, then configures and builds in build/.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${TULIE_BUILD_DIR:-$ROOT/build}

# Installs every package of the given list files that is not installed yet.
install_packages() {
  local wanted=() missing=() pkg
  for list in "$@"; do
    mapfile -t -O "${#wanted[@]}" wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$list")
  done
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  ((${#missing[@]})) || return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure [CMAKE-ARGS...]: configures $BUILD with Ninja.
configure() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja "$@"
}

# build [TARGET...]: builds the targets given, or everything.
build() {
  local targets=()
  (($#)) && targets=(--target "$@")
  cmake --build "$BUILD" -j "$(nproc)" "${targets[@]}"
}

# Everything, tests and benchmarks included, warnings as errors: what scripts/test and CI build.
configure_and_build() {
  local extra=(-DBUILD_TESTING=ON -DTULIE_STRICT=ON)
  [ "${TULIE_SANITIZE:-0}" = 1 ] && extra+=(-DTULIE_SANITIZE=ON)
  configure "${extra[@]}"
  build
}

setup() {
  install_packages "$ROOT/scripts/packages.txt" "$ROOT/scripts/packages-test.txt"
  configure_and_build
}
