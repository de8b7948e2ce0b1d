#!/usr/bin/env bash
# Sets everything up, builds Zembrac and runs it. Without a display it starts one of its
# own (a virtual X display), saves a screenshot and keeps running until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEMBRAC_BUILD_TESTS=OFF >/dev/null
cmake --build build

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec build/bin/zembrac
fi

source scripts/virtual-display.sh
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi
xvfb_pid=""
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null' EXIT
start_virtual_display
echo "No display found: running on virtual display $DISPLAY."

build/bin/zembrac &
program=$!
trap 'kill "$program" "$xvfb_pid" 2>/dev/null' EXIT INT TERM
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Zembrac 2.0$' 2>/dev/null | head -n 1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
done
sleep 0.5
screenshot="$PWD/build/zembrac-screenshot.png"
# The window alone, with the frame a window manager may have drawn around it.
import -frame -window "${window:-root}" "$screenshot"
echo "Screenshot of the window: $screenshot (Ctrl+C ends the program)"
wait "$program"
