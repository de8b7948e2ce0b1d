#!/usr/bin/env bash
# Every test function stands alone: for each Qt Test suite named, runs each of its
# functions in a process of its own, then all of them in reverse order in one process, so
# no function leans on what another left behind or set up before it.
#   check_alone.sh [--runner PROGRAM] SUITE...
# PROGRAM, when given, runs each suite (Windows suites under Wine: the build's wine-test.sh).
set -euo pipefail
runner=()
if [[ "${1:-}" == --runner ]]; then
    runner=("$2")
    shift 2
fi
export ZEMBRAC_ALONE_RUNNER="${runner[*]}"
jobs=$(nproc)
failures=0
run_one() { # SUITE FUNCTION: prints the function's name and log when it fails
    local log
    if ! log=$(${ZEMBRAC_ALONE_RUNNER:+"$ZEMBRAC_ALONE_RUNNER"} "$1" "$2" 2>&1); then
        printf 'FAIL: %s %s run alone\n%s\n' "$(basename "$1")" "$2" "$(tail -n 20 <<<"$log")"
        return 1
    fi
}
export -f run_one
for suite in "$@"; do
    mapfile -t functions < <("${runner[@]}" "$suite" -functions | tr -d '\r' | sed 's/()$//')
    # (The quoted command is bash's own, given the suite and function as $0 and $1.)
    # shellcheck disable=SC2016
    if ! printf '%s\n' "${functions[@]}" |
        xargs -P "$jobs" -I{} bash -c 'run_one "$0" "$1"' "$suite" {}; then
        failures=$((failures + 1))
    fi
    reversed=()
    for ((i = ${#functions[@]} - 1; i >= 0; i--)); do
        reversed+=("${functions[i]}")
    done
    if ! log=$("${runner[@]}" "$suite" "${reversed[@]}" 2>&1); then
        printf 'FAIL: %s in reverse order\n%s\n' "$(basename "$suite")" "$(tail -n 20 <<<"$log")"
        failures=$((failures + 1))
    fi
    echo "$(basename "$suite"): ${#functions[@]} functions alone and in reverse order"
done
((failures == 0))
