#!/usr/bin/env bash
# Builds the cases of tests/build in the build folder $1: each wrong one must fail with its
# own error, the right one must build.
set -uo pipefail
build=$1
failed=0

expect_refusal() { # target, text the compiler must give
    local output
    if output=$(cmake --build "$build" --target "$1" 2>&1); then
        echo "FAIL: $1 built, but should not"
        failed=1
    elif ! grep -q -- "$2" <<<"$output"; then
        echo "FAIL: $1 failed, but not with \"$2\":"
        echo "$output" | tail -20
        failed=1
    else
        echo "ok: $1 is refused ($2)"
    fi
}

expect_refusal build_wrong_way_include "window/mainwindow.h: No such file or directory"
expect_refusal build_core_widget_include "QPushButton: No such file or directory"
expect_refusal build_misspelt_role "StartButon"
if output=$(cmake --build "$build" --target build_right_way 2>&1); then
    echo "ok: build_right_way builds"
else
    echo "FAIL: build_right_way does not build:"
    echo "$output" | tail -20
    failed=1
fi
exit $failed
