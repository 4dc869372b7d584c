#!/usr/bin/env bash
# Shared by scripts/run and scripts/test: installs missing Debian packages, then configures and builds in build/.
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

configure_and_build() {
  local extra=()
  [ "${TULIE_SANITIZE:-0}" = 1 ] && extra+=(-DTULIE_SANITIZE=ON)
  cmake -S "$ROOT" -B "$BUILD" -G Ninja "${extra[@]}"
  cmake --build "$BUILD" -j "$(nproc)"
}

setup() {
  install_packages "$ROOT/scripts/packages.txt"
  configure_and_build
}
