#!/usr/bin/env bash
# Fails when a Python file of the project is not formatted as black formats it (settings
# in pyproject.toml) or when flake8 finds a fault in it (settings in .flake8).
#   check_python.sh SOURCE_DIR
set -euo pipefail
cd "$1"
git ls-files -z '*.py' | xargs -0 black --check --quiet
git ls-files -z '*.py' | xargs -0 flake8
echo "python: $(git ls-files '*.py' | wc -l) files checked"
