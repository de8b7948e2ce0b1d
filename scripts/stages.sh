# shellcheck shell=bash
# What the build and test scripts share: one line per stage with its time, the start of a
# cross-build, and a CMake build whose output is kept in its folder and shown only when it
# fails.

stage_start=$SECONDS
stage_done() { # WHAT
    echo "==> $1 ($((SECONDS - stage_start)) s)"
    stage_start=$SECONDS
}

# Installs what the cross-build for TARGET (install-deps.sh's windows or arm64) needs, and
# takes every packed file's time from the last commit unless SOURCE_DATE_EPOCH names one,
# so two builds of one commit give the same bytes.
start_cross_build() { # TARGET NAME
    scripts/install-deps.sh "$1"
    stage_done "Packages for the $2 build are installed"
    SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
    export SOURCE_DATE_EPOCH
}

# Configures BUILD_DIR with the options given and builds it; the output goes to
# BUILD_DIR/configure.log and BUILD_DIR/build.log, and on failure to standard error.
configure_and_build() { # BUILD_DIR CMAKE_OPTION...
    local dir=$1
    shift
    mkdir -p "$dir"
    cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >"$dir/configure.log" 2>&1 || {
        cat "$dir/configure.log" >&2
        return 1
    }
    cmake --build "$dir" >"$dir/build.log" 2>&1 || {
        grep -B5 -A20 -m3 'FAILED\|error' "$dir/build.log" >&2 || tail -40 "$dir/build.log" >&2
        return 1
    }
}
