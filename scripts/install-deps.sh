#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Does nothing when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-translations-l10n
  libgl-dev zlib1g-dev libsodium-dev sqlite3
  # long selects stepped on SQLite's own statements (src/store/odczyt_wierszy.cpp)
  libsqlite3-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth imagemagick poppler-utils xdotool
  # scripts/sanitizers.sh and fuzz/: clang, its sanitizer and libFuzzer runtimes, llvm-symbolizer
  clang libclang-rt-14-dev llvm
  # the crash tests kill an operation at a chosen system call
  strace
  # bench/run.sh: CPU time and peak memory of a whole process; the Python anchor of the merge
  python3
  time
  # spreadsheet export (XLSX writer) and the tests' reader of what it writes
  libxlsxwriter-dev python3-openpyxl
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalowanie brakujących pakietów: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
