#!/usr/bin/env bash
# Short libFuzzer run of every fuzz target (fuzz_*): a clang build in
# build-fuzz/ with -DGAME_FUZZ=ON, then each target for FUZZ_SECONDS (default
# 8) from its seed corpus fuzz/<folder>/corpus/<name> (target fuzz_<folder>_<name>),
# FUZZ_PARALLEL (default 6) targets at a time. FUZZ_ONLY (a regular expression)
# picks targets. Fails on any crash, leak, sanitizer report or broken invariant;
# the input that did it is left in build-fuzz/artifacts/. FUZZ_CMAKE_ARGS adds
# configure options. With --build-only it builds the targets and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
SECS="${FUZZ_SECONDS:-8}"
PARALLEL="${FUZZ_PARALLEL:-6}"
BUILD=build-fuzz
JOBS="${JOBS:-$(nproc)}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz-smoke: clang++ not found (tools/deps.sh installs it)" >&2
  exit 1
fi

# Asserts stay on (no NDEBUG) while the code is still optimised enough to fuzz
# fast; line tables (-g1) are all a crash's stack trace needs.
cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DGAME_FUZZ=ON -DGAME_BENCH=OFF -DGAME_WERROR=OFF ${FUZZ_CMAKE_ARGS:-} >/dev/null

mapfile -t TARGETS < <(ninja -C "$BUILD" -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): phony$/\1/p' | sort -u |
  grep -E "${FUZZ_ONLY:-.}")
if ((${#TARGETS[@]} == 0)); then
  echo "fuzz-smoke: no fuzz targets found" >&2
  exit 1
fi
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]}"
if [ "${1:-}" = "--build-only" ]; then exit 0; fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$BUILD/artifacts"
# One target: its seeds, then the run; its exit status tells.
run_one() {
  local t="$1" rest folder name corpus
  rest="${t#fuzz_}"
  folder="${rest%%_*}"
  name="${rest#*_}"
  corpus="$BUILD/corpus/$t"
  mkdir -p "$corpus"
  if [ -d "fuzz/$folder/corpus/$name" ]; then
    cp -n "fuzz/$folder/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  fi
  "$BUILD/bin/$t" -max_total_time="$SECS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$BUILD/artifacts/$t-" "$corpus" >"$BUILD/$t.log" 2>&1
}

declare -A PIDS=()
failed=()
finish() {
  local t="$1"
  if wait "${PIDS[$t]}"; then
    echo "-- $t: ${SECS}s, $(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/$t.log") runs"
  else
    tail -n 60 "$BUILD/$t.log" >&2
    echo "fuzz-smoke: $t failed; the input is in $BUILD/artifacts/" >&2
    failed+=("$t")
  fi
  unset "PIDS[$t]"
}
for t in "${TARGETS[@]}"; do
  while ((${#PIDS[@]} >= PARALLEL)); do
    wait -n || true
    for r in "${!PIDS[@]}"; do
      kill -0 "${PIDS[$r]}" 2>/dev/null || finish "$r"
    done
  done
  run_one "$t" &
  PIDS[$t]=$!
done
for r in "${!PIDS[@]}"; do finish "$r"; done
if ((${#failed[@]} > 0)); then
  echo "fuzz-smoke: ${#failed[@]} of ${#TARGETS[@]} targets failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz-smoke: ${#TARGETS[@]} targets, ${SECS}s each, no crash"
