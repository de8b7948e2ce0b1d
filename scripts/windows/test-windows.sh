#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: the Qt Test suites and the end-to-end test of
# the installer, on a private X display with openbox. Expects scripts/build-windows.sh to
# have built build-windows/. Extra arguments go to CTest.
set -euo pipefail
cd "$(dirname "$0")/../.."
[[ -x build-windows/wine-run.sh ]] || {
    echo "build-windows/ is not built: run scripts/build-windows.sh first" >&2
    exit 1
}

source scripts/windows/wine-display.sh
start_wine_display
started=$SECONDS
build-windows/wine-run.sh wineboot --init >/dev/null 2>&1 || true
echo "==> Wine prefix ready ($((SECONDS - started)) s); running the Windows tests on $DISPLAY"
ctest --test-dir build-windows --output-on-failure --timeout 900 "$@"
