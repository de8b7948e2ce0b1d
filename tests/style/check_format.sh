#!/usr/bin/env bash
# Fails when a C++ file of the project is not formatted as .clang-format says.
#   check_format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "formatting: $(git ls-files '*.cpp' '*.h' | wc -l) files checked"
