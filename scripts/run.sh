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

# A display number drawn from a wide range, not the lowest free one, so that a virtual
# display elsewhere (another container sharing abstract sockets) is not met by chance.
display_in_use() {
    [[ -e "/tmp/.X$1-lock" || -e "/tmp/.X11-unix/X$1" ]] ||
        grep -q "/tmp/.X11-unix/X$1\$" /proc/net/unix
}
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
fi
xvfb_pid=""
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null' EXIT
for _ in $(seq 20); do
    number=$((100 + RANDOM % 19900))
    display_in_use "$number" && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
    xvfb_pid=$!
    export DISPLAY=":$number"
    for _ in $(seq 300); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        xdpyinfo >/dev/null 2>&1 && break 2
        sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
if [[ -z "$xvfb_pid" ]]; then
    echo "Could not start a virtual display (Xvfb)." >&2
    exit 1
fi
echo "No display found: running on virtual display $DISPLAY."

build/bin/zembrac &
program=$!
trap 'kill "$program" "$xvfb_pid" 2>/dev/null' EXIT INT TERM
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Zembrac 2.0$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 0.5
screenshot="$PWD/build/zembrac-screenshot.png"
import -window root "$screenshot"
echo "Screenshot of the window: $screenshot (Ctrl+C ends the program)"
wait "$program"
