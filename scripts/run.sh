#!/usr/bin/env bash
# Sets everything up, builds Zembrac and runs it. Without a display it starts one of its
# own (a virtual X display), saves a screenshot and keeps running until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEMBRAC_BUILD_TESTS=OFF >/dev/null
cmake --build build

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec build/bin/zembrac
fi

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r display <&3
export DISPLAY=":$display"
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi
trap 'kill "$xvfb_pid" 2>/dev/null' EXIT
for _ in $(seq 300); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
echo "No display found: running on virtual display $DISPLAY."

build/bin/zembrac &
program=$!
trap 'kill "$program" "$xvfb_pid" 2>/dev/null' EXIT INT TERM
for _ in $(seq 100); do
    xdotool search --name '^Zembrac 2.0$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 0.5
screenshot="$PWD/build/zembrac-screenshot.png"
import -window root "$screenshot"
echo "Screenshot of the window: $screenshot (Ctrl+C ends the program)"
wait "$program"
