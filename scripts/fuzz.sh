#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while.
#   scripts/fuzz.sh [seconds per target, default 60] [target...]   (targets: parse read merge roundtrip)
# The corpus grows in build-fuzz/corpus/<target>, so later runs start where earlier ones stopped.
# A failing input is kept in build-fuzz/artifacts/, printed, and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(parse read merge roundtrip)

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVETBENCH_FUZZ=ON \
  "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j 2

status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  artifacts=build-fuzz/artifacts/$t
  mkdir -p "$corpus" "$artifacts"
  seeds=(build-fuzz/fuzz-seeds)
  [ -d "tests/fuzz/regressions/$t" ] && seeds+=("tests/fuzz/regressions/$t")
  echo "== fuzz_$t for ${seconds}s"
  # Inputs up to 2 KiB keep the rate up (the engine's faults show in a few lines); the sample file
  # is longer and seeds with its start. The read target keeps one model from input to input, which
  # per-input leak checks would take for a leak and run again: ASan still checks for leaks at exit.
  if ! build-fuzz/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=2048 -timeout=10 -detect_leaks=0 \
      -dict=tests/fuzz/cfg.dict -artifact_prefix="$artifacts/" -print_final_stats=1 \
      "$corpus" "${seeds[@]}" >"build-fuzz/fuzz_$t.log" 2>&1; then
    status=1
    grep -E "ERROR|property failed|SUMMARY|^    #[0-9]+ .* in " "build-fuzz/fuzz_$t.log" | head -40 || true
    for f in "$artifacts"/*; do
      [ -f "$f" ] || continue
      echo "-- failing input $f ($(wc -c <"$f") bytes):"
      od -A d -c "$f" | head -60 || true
    done
  fi
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec)" "build-fuzz/fuzz_$t.log" || true
done
exit $status
