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

source scripts/virtual-display.sh
xvfb_pid=""
openbox_pid=""
cleanup() {
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    WINEPREFIX="$PWD/build-windows/wine" /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
start_virtual_display
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!

# Wine as on a Simplified Chinese Windows, which takes its locale from the C library's: a
# zh_CN locale of the build's own, compiled once (no system locale is changed).
if [[ ! -d build-windows/locale/zh_CN.UTF-8 ]]; then
    mkdir -p build-windows/locale
    localedef -i zh_CN -f UTF-8 build-windows/locale/zh_CN.UTF-8
fi
export LOCPATH="$PWD/build-windows/locale" LANG=zh_CN.UTF-8
started=$SECONDS
build-windows/wine-run.sh wineboot --init >/dev/null 2>&1 || true
echo "==> Wine prefix ready ($((SECONDS - started)) s); running the Windows tests on $DISPLAY"
ctest --test-dir build-windows --output-on-failure --timeout 900 "$@"
