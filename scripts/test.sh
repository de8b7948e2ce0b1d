#!/usr/bin/env bash
# Sets everything up, builds Zembrac with warnings as errors under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test; then builds for Windows (the first time
# with Qt for Windows, 25 to 45 min), runs the Windows tests under Wine, and checks that
# two more builds of the commit give the same packages.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DZEMBRAC_WERROR=ON -DZEMBRAC_STRICT=ON -DZEMBRAC_SANITIZE=ON -DZEMBRAC_BUILD_TESTS=ON \
    >/dev/null
cmake --build build-test

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir build-test --output-on-failure --timeout 600 "$@"

# The fuzz targets and the Windows build, with the whole suite only (not when CTest was
# given a selection). The fuzz targets are built with clang, each run for a short fixed
# number of runs.
(($# == 0)) || exit 0
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEMBRAC_WERROR=ON -DZEMBRAC_SANITIZE=ON -DZEMBRAC_BUILD_FUZZERS=ON \
    -DZEMBRAC_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_numbers fuzz_inputchecks fuzz_skinsheet
ctest --test-dir build-fuzz --output-on-failure --timeout 900

bash scripts/build-windows.sh
bash scripts/windows/test-windows.sh
# Two builds of this commit, in two other folders, give the same packages.
bash tests/package/check_reproducible.sh . "${TMPDIR:-/tmp}/zembrac-reproducible"
