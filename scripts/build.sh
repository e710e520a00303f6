#!/usr/bin/env bash
# Configures and builds everything into ./build (or $BAKEWISE_BUILD_DIR).
# BAKEWISE_SANITIZE=1 builds with AddressSanitizer and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BAKEWISE_BUILD_DIR:-$root/build}"
jobs="${BAKEWISE_JOBS:-$(nproc 2>/dev/null || echo 4)}"
sanitize=OFF bench=ON
# The sanitizer build is for the tests only: no benchmarks.
if [ "${BAKEWISE_SANITIZE:-0}" = 1 ]; then sanitize=ON bench=OFF; fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BAKEWISE_BUILD_TYPE:-Release}" \
  -DBAKEWISE_SANITIZE="$sanitize" -DBAKEWISE_BENCH="$bench" >/dev/null
cmake --build "$build" -j "$jobs"
