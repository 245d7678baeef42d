#!/usr/bin/env bash
# Builds the whole project with clang, AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer into build-san/ and runs the tests there, fuzz targets included.
#   scripts/sanitizers.sh                 build, then every test
#   scripts/sanitizers.sh -R 'test_zlb'   build, then only the tests ctest selects (ctest options)
# The first build takes about 18 CPU minutes (about 10 minutes on two free cores), the tests
# about 6 minutes; later builds are incremental. Any finding stops the test that made it, with
# the report in the test's output.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
BUILD_DIR="${VELMIRA_SAN_BUILD_DIR:-build-san}"

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  gen=()
  if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  # -O1 and line tables only: the reports still name file and line, the build stays short.
  cmake -S . -B "$BUILD_DIR" "${gen[@]}" \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DVELMIRA_SANITIZE=ON -DVELMIRA_FUZZ=ON -DVELMIRA_BENCH=OFF
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"

SUPP="$ROOT/scripts/sanitizers"
# halt_on_error: the first finding fails the test. detect_leaks: LeakSanitizer at every exit,
# with the known leaks of the system libraries suppressed in lsan.supp.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer >/dev/null 2>&1; then
  export ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer)"
fi

cd "$BUILD_DIR"
args=("$@")
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 1800 "${args[@]}"
