#!/usr/bin/env bash
# Builds everything and starts the desktop program (the engine library beside it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/Mero2000 "$@"
