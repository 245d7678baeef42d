#!/usr/bin/env bash
# Configures and builds into build/ (Ninja when present).
#   scripts/build.sh [TARGET...]   without targets everything (tests, benchmarks) is built
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${VELMIRA_BUILD_DIR:-build}"
gen=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$BUILD_DIR/Makefile" ]; then gen=(-G Ninja); fi
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
if [ "$#" -gt 0 ]; then targets=(--target "$@"); fi
cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
