#!/usr/bin/env bash
# Sets everything up, builds Zembrac and its comparison programs (release), and prints
# the benchmark table; run CPU beside the duty floor is measured with the accessibility
# bridge on (a private D-Bus session), then the whole start beside a bare window
# (bench/startup.py). Takes about thirteen minutes. bench/run-wine.sh
# measures run CPU under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZEMBRAC_BUILD_TESTS=OFF -DZEMBRAC_BUILD_BENCH=ON >/dev/null
cmake --build build-bench
/usr/bin/python3 bench/bench.py "$PWD/build-bench/bin"
# The whole start beside a bare two-face window, and where a start's time goes.
/usr/bin/python3 bench/startup.py --parts "$PWD/build-bench/bin"
# The skin's reader over long sheets.
QT_QPA_PLATFORM=offscreen build-bench/bin/zembrac_skinsheet_bench
# What a long paste holds the window for.
QT_QPA_PLATFORM=offscreen build-bench/bin/zembrac_paste_bench
# What judging the skin by what it draws adds to start-up.
QT_QPA_PLATFORM=offscreen build-bench/bin/zembrac_skincheck_bench
