#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, skipping those already present.
# Sourced by tools/run-game and tools/run-tests.
set -euo pipefail

RUNESIEGE_PACKAGES=(
  g++ cmake ninja-build pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev libsndfile1-dev
  librsvg2-dev libcairo2-dev libfontconfig-dev libstb-dev fonts-noto-cjk
  xvfb xauth
  clang clang-format libc++-dev libc++abi-dev openjdk-17-jdk-headless
)

runesiege_install_deps() {
  local missing=()
  for pkg in "${RUNESIEGE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
