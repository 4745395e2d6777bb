#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless: once as built, then
# under the sanitizers. Every build here fails on a compiler warning in our own
# code.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DMERO_WERROR=ON
# The desktop program's layers: no include from a higher folder (after the
# build's set-up, so Qt Core's headers are there to tell codec/'s includes by).
bash scripts/check_layers.sh
export QT_QPA_PLATFORM=offscreen

# Runs the tests of a build folder. Each test has a home and a temporary folder
# of its own under <build>/test-folders, so the tests run here with an empty
# home (and no user folders named), and fail when anything lands in it, in
# the tests' temporary folder or in the source tree.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# The source tree's state, with the files git ignores outside the build
# folders (an example's outputs are ignored, but no test may write them).
tree_state() {
  git status --porcelain --untracked-files=all --ignored -- ':(exclude)build*' ':(exclude).cache' 2>/dev/null || true
}
run_tests() {
  local sources
  sources=$(tree_state)
  env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_RUNTIME_DIR HOME="$home" \
    ctest --test-dir "$1" --output-on-failure -j "$(nproc)" --timeout 600
  local left
  left=$(find "$home" "$1/test-folders/tmp" -mindepth 1)
  if [[ -n $left ]]; then
    printf 'The tests left files outside their own folders:\n%s\n' "$left"
    exit 1
  fi
  if [[ $(tree_state) != "$sources" ]]; then
    echo "The tests changed the source tree:"
    tree_state
    exit 1
  fi
}
run_tests build

# Any sanitizer report below aborts the program that made it, and so fails the
# run; a leak is reported when the program exits.
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1

# The card-file fuzz target (clang's libFuzzer, with the same sanitizers) over its
# committed corpus: a regression run of a few seconds, not a fuzzing campaign.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERO_BUILD_FRONTEND=OFF \
      -DMERO_BUILD_FUZZ=ON -DBUILD_TESTING=OFF -DMERO_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target mero_fuzz_cards
build-fuzz/bin/mero_fuzz_cards -timeout=5 -rss_limit_mb=2048 engine/fuzz/corpus/*

# The engine, the desktop program and all their tests again, with
# AddressSanitizer (leak detection on), UndefinedBehaviorSanitizer and the
# standard library's bounds checks.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERO_BUILD_FRONTEND=ON -DMERO_WERROR=ON \
      -DMERO_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS >/dev/null
cmake --build build-asan -j "$(nproc)"
run_tests build-asan
