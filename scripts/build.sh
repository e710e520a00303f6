#!/usr/bin/env bash
# Configures and builds everything into ./build (or $BAKEWISE_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BAKEWISE_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 4)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BAKEWISE_BUILD_TYPE:-Release}" >/dev/null
cmake --build "$build" -j "$jobs"
