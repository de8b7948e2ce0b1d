# shellcheck shell=bash
# Sourced by the scripts that run the Windows build under Wine: a private X display with
# openbox, and Wine as on a Simplified Chinese Windows. Expects build-windows/ to be built.
#   start_wine_display   starts both, exports DISPLAY, LOCPATH and LANG, and ends them,
#                        with every Wine process of the build's prefix, when the script exits
source scripts/virtual-display.sh

start_wine_display() {
    xvfb_pid=""
    openbox_pid=""
    trap stop_wine_display EXIT
    start_virtual_display
    openbox --sm-disable >/dev/null 2>&1 &
    openbox_pid=$!
    # Wine takes its locale from the C library's: a zh_CN locale of the build's own,
    # compiled once (no system locale is changed).
    if [[ ! -d build-windows/locale/zh_CN.UTF-8 ]]; then
        mkdir -p build-windows/locale
        localedef -i zh_CN -f UTF-8 build-windows/locale/zh_CN.UTF-8
    fi
    export LOCPATH="$PWD/build-windows/locale" LANG=zh_CN.UTF-8
}

stop_wine_display() {
    [[ -n "$openbox_pid" ]] && kill "$openbox_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    WINEPREFIX="$PWD/build-windows/wine" /usr/lib/wine/wineserver -k 2>/dev/null || true
}
