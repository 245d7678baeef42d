#!/usr/bin/env bash
# Installs what is missing, builds what the program needs (not the tests), and starts it
# on its default data.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
bash scripts/build.sh velmira velmira-cli
exec ./build/bin/velmira "$@"
