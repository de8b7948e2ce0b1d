#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the program's sources, with the
# compile commands of the build; any finding fails.
#   check_tidy.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -quiet -p "$build_dir" -j "$(nproc)" "$source_dir/src/" >"$log" 2>&1 ||
    grep -qE "(warning|error):" "$log"; then
    grep -E "(warning|error):" "$log" || tail -n 40 "$log"
    exit 1
fi
echo "clang-tidy: $(grep -c '"file"' "$build_dir/compile_commands.json") translation units in the build, those under src/ checked"
