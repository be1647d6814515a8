#!/usr/bin/env bash
# Builds and runs every test: once in a release build, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
# A rebuild of unchanged sources comes from the compiler cache, in both builds.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIVETBENCH_SANITIZE=ON -DRIVETBENCH_BENCH=OFF \
  "${launcher[@]}"
cmake --build build-sanitize -j "$jobs"
# intercept_tls_get_addr=0: up to GCC 13 the sanitizer runtime can take a heap block of dynamic
# thread-local storage for a pre-2.25 glibc header by chance of its address, and its leak check then
# crashes at exit after the test passed. Leaks are still checked.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
