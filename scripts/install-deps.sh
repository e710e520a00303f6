#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
# clang and its runtime libraries build the fuzz targets (libFuzzer); llvm
# brings llvm-symbolizer for their reports.
set -euo pipefail
pkgs=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libdeflate-dev libjpeg62-turbo-dev zlib1g-dev libfreetype-dev fonts-dejavu-core
  libtinyxml2-dev nlohmann-json3-dev libchipmunk-dev
  libsdl2-dev libsdl2-mixer-dev libpixman-1-dev
  clang libclang-rt-dev llvm
)
if [ "${BAKEWISE_WITH_XVFB:-0}" = 1 ]; then pkgs+=(xvfb); fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
