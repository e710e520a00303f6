#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer and
# UBSan) into ./build-fuzz and runs each for SECONDS (default 60), starting
# from its committed corpus fuzz/corpus/NAME/ (which every run replays) with
# its dictionary fuzz/dict/NAME.dict. Prints, per target, the executions, the
# coverage and the crashes; exits 1 when any target crashed, hung, leaked or
# ran out of memory.
#
#   bash scripts/fuzz.sh [SECONDS]
#
# BAKEWISE_FUZZ_BUILD_DIR: the build folder (default ./build-fuzz).
# BAKEWISE_FUZZ_PARALLEL: targets run at once (default 4, at most the cores).
# BAKEWISE_FUZZ_TARGETS: the targets to run, separated by spaces (default all).
# BAKEWISE_JOBS: build jobs (default the cores).
# New inputs a run finds go to BUILD/corpus/NAME/, crashing ones to
# BUILD/crashes/, each target's whole output to BUILD/logs/NAME.log. Put a
# crashing input into fuzz/corpus/NAME/ under a name that says what it broke
# once it is fixed, so that every later run replays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac
build="${BAKEWISE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
cores="$(nproc 2>/dev/null || echo 4)"
jobs="${BAKEWISE_JOBS:-$cores}"
parallel="${BAKEWISE_FUZZ_PARALLEL:-4}"
[ "$parallel" -gt "$cores" ] && parallel="$cores"

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing; bash scripts/install-deps.sh installs it" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$jobs"

targets="${BAKEWISE_FUZZ_TARGETS:-$(find "$build" -maxdepth 1 -type f -perm -u+x -name 'fuzz_*' -printf '%f\n' | sed 's|^fuzz_||' | sort)}"
mkdir -p "$build/logs" "$build/crashes"

run_target() {
  local name="$1" dict=() status=0
  mkdir -p "$build/corpus/$name"
  [ -f "$root/fuzz/dict/$name.dict" ] && dict=(-dict="$root/fuzz/dict/$name.dict")
  # A leak is reported at once; an input taking over 10 s is a hang; a
  # single allocation over 512 MiB (four times the largest picture a header
  # may declare) is a runaway.
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1" \
  UBSAN_OPTIONS="print_stacktrace=1" \
    "$build/fuzz_$name" "$build/corpus/$name" "$root/fuzz/corpus/$name" "${dict[@]}" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -malloc_limit_mb=512 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/crashes/$name-" \
      >"$build/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$name.status"
}

echo "fuzzing each target for $seconds s, $parallel at a time"
running=0
for name in $targets; do
  rm -f "$build/logs/$name.status"
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0 passed_count=0 failed_count=0
printf '%-20s %12s %9s %8s %8s %7s  %s\n' target executions "exec/s" coverage features corpus crashes
for name in $targets; do
  log="$build/logs/$name.log"
  [ -f "$log" ] || : >"$log"
  status="$(cat "$build/logs/$name.status" 2>/dev/null || echo 1)"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  # The last status line: "#N ... cov: C ft: F corp: U/S ...".
  line="$(grep -E '^#[0-9]+' "$log" | grep ' cov: ' | tail -1 || true)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$line")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$line")"
  corp="$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$line")"
  crashes=0
  if [ "$status" != 0 ]; then
    crashes=1
    failed=1
    failed_count=$((failed_count + 1))
  else
    passed_count=$((passed_count + 1))
  fi
  printf '%-20s %12s %9s %8s %8s %7s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" \
    "${corp:-?}" "$crashes"
  if [ "$status" != 0 ]; then
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|fuzz target expectation failed|.*Test unit written to|==[0-9]+== ERROR: libFuzzer)' \
      "$log" | head -5 | sed 's/^/    /'
    echo "    whole output: $log"
  fi
done
echo "fuzz: $passed_count passed, $failed_count failed"
exit "$failed"
