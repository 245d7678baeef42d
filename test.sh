#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest; then builds everything
# again with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/ and runs the tests
# there too, fuzz targets included (scripts/sanitizers.sh). Both runs must pass.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 --timeout 900)
bash scripts/sanitizers.sh
