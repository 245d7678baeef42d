#!/usr/bin/env bash
# Long fuzzing on demand: builds the fuzz targets in build-fuzz/ with clang (configured on
# first use) and runs one target, or each in turn, for SECONDS (default 600) from a working
# copy of its seed corpus (build-fuzz/fuzz/roboczy/<target>/, kept between runs; the
# committed corpus in fuzz/korpus/ is not changed). Inputs that fail land in
# build-fuzz/fuzz/artefakty/<target>/.
#   fuzz/run.sh [TARGET] [SECONDS]
# Environment: VELMIRA_FUZZ_DIR (build folder, default build-fuzz), VELMIRA_FUZZ_JOBS
# (parallel fuzzing processes of one target, default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
DIR="${VELMIRA_FUZZ_DIR:-build-fuzz}"
CELE=(fuzz_zlb fuzz_plik_danych fuzz_wykaz_xml fuzz_import_tekstu fuzz_lista_czasopism fuzz_plik_wersji fuzz_ustawienia)

cel="${1:-}"
czas="${2:-600}"
if [[ -n "$cel" && "$cel" =~ ^[0-9]+$ && -z "${2:-}" ]]; then czas="$cel"; cel=""; fi
if [[ -n "$cel" ]]; then
  ok=0
  for c in "${CELE[@]}"; do [[ "$c" == "$cel" ]] && ok=1; done
  if [[ $ok -eq 0 ]]; then
    echo "Nieznany cel: $cel (dostępne: ${CELE[*]})" >&2
    exit 2
  fi
  wybrane=("$cel")
else
  wybrane=("${CELE[@]}")
fi

if [[ ! -f "$DIR/CMakeCache.txt" ]]; then
  gen=()
  command -v ninja >/dev/null 2>&1 && gen=(-G Ninja)
  cmake -S . -B "$DIR" "${gen[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMIRA_FUZZ=ON
fi
cmake --build "$DIR" -j "$(nproc)" --target "${wybrane[@]}"

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
# AddressSanitizer trimmed for throughput (two to five times more inputs a second): no stack
# trace kept for every allocation, no filling of new blocks, a small quarantine of freed ones.
# It still stops at the first bad access; to see where a failing input's blocks were allocated
# and freed, run it again with the full options:
#   ASAN_OPTIONS= build-fuzz/fuzz/<target> build-fuzz/fuzz/artefakty/<target>/<input>
export ASAN_OPTIONS="${ASAN_OPTIONS-malloc_context_size=0:max_malloc_fill_size=0:quarantine_size_mb=8}"
export QT_QPA_PLATFORM=offscreen
# Scratch files on a memory file system when there is one (syncs are free there).
if [[ -z "${TMPDIR:-}" && -d /dev/shm ]]; then export TMPDIR=/dev/shm; fi
for c in "${wybrane[@]}"; do
  roboczy="$DIR/fuzz/roboczy/$c"
  artefakty="$DIR/fuzz/artefakty/$c"
  mkdir -p "$roboczy" "$artefakty"
  cp -n fuzz/korpus/"$c"/* "$roboczy"/ 2>/dev/null || true
  echo "== $c: ${czas} s"
  jobs=()
  if [[ "${VELMIRA_FUZZ_JOBS:-1}" -gt 1 ]]; then
    jobs=(-jobs="$VELMIRA_FUZZ_JOBS" -workers="$VELMIRA_FUZZ_JOBS")
  fi
  "$DIR/fuzz/$c" -max_total_time="$czas" -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artefakty/" "${jobs[@]}" "$roboczy"
done
