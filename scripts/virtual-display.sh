# shellcheck shell=bash
# Sourced by the scripts that need an X display of their own.
#   start_virtual_display   starts Xvfb (1280 x 1024) on a free display, exports DISPLAY and
#                           sets xvfb_pid; exits with a message when none starts.
# The display number is drawn from a wide range, not the lowest free one, so that a virtual
# display elsewhere (another container sharing abstract sockets) is not met by chance.

display_in_use() {
    [[ -e "/tmp/.X$1-lock" || -e "/tmp/.X11-unix/X$1" ]] ||
        grep -q "/tmp/.X11-unix/X$1\$" /proc/net/unix
}

start_virtual_display() {
    xvfb_pid=""
    local number
    for _ in $(seq 20); do
        number=$((100 + RANDOM % 19900))
        display_in_use "$number" && continue
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
        xvfb_pid=$!
        export DISPLAY=":$number"
        for _ in $(seq 300); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            xdpyinfo >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    echo "Could not start a virtual display (Xvfb)." >&2
    exit 1
}
