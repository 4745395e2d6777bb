#!/usr/bin/env bash
# Configures and builds the engine, the desktop program and the tests in build/.
# Arguments are handed to CMake's configure step (the test command adds
# -DMERO_WERROR=ON). The desktop program and the tests are switched on
# explicitly, so a folder once configured without them (an option stays in
# build/'s cache) is switched back and run.sh finds build/bin/Mero2000.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERO_BUILD_FRONTEND=ON -DBUILD_TESTING=ON "$@" >/dev/null
cmake --build build -j "$(nproc)"
