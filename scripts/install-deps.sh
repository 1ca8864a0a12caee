#!/usr/bin/env bash
# Installs the Debian packages the game and its tests build against, but only those that
# are missing, so a second run costs a few dpkg look-ups and nothing else.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgl-dev libimgui-dev
  libbullet-dev librecast-dev
  libssl-dev nlohmann-json3-dev libglm-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core
  xdg-utils
  python3
)
# `--fuzz` adds the compiler and runtime of the fuzz preset (`make fuzz`): clang with its
# libFuzzer and sanitizer libraries, and the symbolizer for readable reports.
for arg in "$@"; do
  case $arg in
    --fuzz) packages+=(clang libclang-rt-14-dev llvm-14) ;;
    *) echo "usage: install-deps.sh [--fuzz]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: these packages are missing and there is no root access to install them: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
