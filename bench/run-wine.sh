#!/usr/bin/env bash
# Run CPU under Wine: builds Zembrac for Windows with the benchmark programs (as
# scripts/build-windows.sh does, Qt for Windows included the first time), then runs the
# Windows program from its portable zip beside the Windows build of the duty floor, in
# alternating rounds (bench/runcpu.py --wine), then its whole start beside the bare
# two-face window (bench/startup.py --wine). Takes about twelve minutes once built.
set -euo pipefail
cd "$(dirname "$0")/.."

ZEMBRAC_BUILD_BENCH=ON bash scripts/build-windows.sh
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
python3 -m zipfile -e build-windows/zembrac-*-win64.zip "$folder"
program=$(dirname "$(find "$folder" -name zembrac.exe)")
cp build-windows/bin/zembrac_dutyfloor.exe build-windows/bin/zembrac_bare.exe "$program/"

source scripts/windows/wine-display.sh
start_wine_display
ZEMBRAC_WINE=$(sed -n 's/^ZEMBRAC_WINE:FILEPATH=//p' build-windows/CMakeCache.txt) \
ZEMBRAC_PACKAGES="$PWD/build-windows" ZEMBRAC_GEOMETRY="$PWD/build-windows/geometry.json" \
PYTHONPATH="$PWD/tests/e2e" PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 bench/runcpu.py --wine "$@" "$program"
# The whole start beside the bare two-face window, under Wine.
ZEMBRAC_WINE=$(sed -n 's/^ZEMBRAC_WINE:FILEPATH=//p' build-windows/CMakeCache.txt) \
ZEMBRAC_PACKAGES="$PWD/build-windows" ZEMBRAC_GEOMETRY="$PWD/build-windows/geometry.json" \
PYTHONPATH="$PWD/tests/e2e" PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 bench/startup.py --wine "$program"
