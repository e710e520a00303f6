#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: in a window when there
# is a display, else headless on the committed playthrough script, printing
# where its screenshots and trace went. Extra arguments go to the program.
# BAKEWISE_HEADLESS=1 plays the script headless even with a display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build="${BAKEWISE_BUILD_DIR:-$root/build}"
program="$build/desktop/bakewise/bakewise"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${BAKEWISE_HEADLESS:-0}" != 1 ]; then
  exec "$program" "$@"
fi

out="$root/out"
# A fresh writable folder each time, so the run plays the same way again.
rm -rf "$out/shots" "$out/writable" "$out/album" "$out/trace.jsonl"
mkdir -p "$out/shots" "$out/writable"
"$program" --headless --input "$root/desktop/scripts/playthrough.txt" \
  --shots "$out/shots" --trace "$out/trace.jsonl" --writable "$out/writable" \
  --album "$out/album" "$@"
echo "screenshots: $out/shots"
echo "trace:       $out/trace.jsonl"
