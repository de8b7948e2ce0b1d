#!/usr/bin/env bash
# Sets everything up, builds Zembrac and its comparison programs (release), and prints
# the benchmark table. Takes about four minutes.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZEMBRAC_BUILD_TESTS=OFF -DZEMBRAC_BUILD_BENCH=ON >/dev/null
cmake --build build-bench
/usr/bin/python3 bench/bench.py "$PWD/build-bench/bin"
# The skin's reader over long sheets.
build-bench/bin/zembrac_skinsheet_bench
