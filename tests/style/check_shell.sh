#!/usr/bin/env bash
# Fails when shellcheck finds a fault in a shell script of the project, the templates the
# build fills in (*.sh.in) included.
#   check_shell.sh SOURCE_DIR
set -euo pipefail
cd "$1"
git ls-files -z '*.sh' '*.sh.in' | xargs -0 shellcheck --external-sources
echo "shell: $(git ls-files '*.sh' '*.sh.in' | wc -l) files checked"
