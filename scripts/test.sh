#!/usr/bin/env bash
# Fresh machine to green: installs what is missing, builds, runs every test;
# then the same tests again under AddressSanitizer and UBSan; then every fuzz
# target for 10 s on its committed corpus (scripts/fuzz.sh, into
# BUILD-fuzz). BAKEWISE_SKIP_SANITIZE=1 and BAKEWISE_SKIP_FUZZ=1 skip those
# passes; BAKEWISE_FUZZ_SECONDS changes the 10 s.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
jobs="${BAKEWISE_JOBS:-$(nproc 2>/dev/null || echo 4)}"
build="${BAKEWISE_BUILD_DIR:-$root/build}"

bash "$root/scripts/build.sh"
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300)

if [ "${BAKEWISE_SKIP_SANITIZE:-0}" != 1 ]; then
  san="${build}-sanitize"
  BAKEWISE_BUILD_DIR="$san" BAKEWISE_SANITIZE=1 BAKEWISE_BUILD_TYPE=Debug bash "$root/scripts/build.sh"
  (cd "$san" && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j "$jobs" --timeout 600)
fi

if [ "${BAKEWISE_SKIP_FUZZ:-0}" != 1 ]; then
  BAKEWISE_FUZZ_BUILD_DIR="${build}-fuzz" bash "$root/scripts/fuzz.sh" "${BAKEWISE_FUZZ_SECONDS:-10}"
fi
