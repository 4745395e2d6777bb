#!/usr/bin/env bash
# Configures and builds the engine, the desktop program and the tests in build/.
# Arguments are handed to CMake's configure step (the test command adds
# -DMERO_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j "$(nproc)"
