#!/usr/bin/env bash
# Runs one end-to-end test module against a built zembrac, inside a private D-Bus session
# so the accessibility bus is the test's own.
#   run-e2e.sh PATH/TO/zembrac test_module
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export ZEMBRAC_EXECUTABLE="$1"
export PYTHONPATH="$here"
export PYTHONDONTWRITEBYTECODE=1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
# The system's python3 carries pyatspi.
exec dbus-run-session -- /usr/bin/python3 -W ignore::DeprecationWarning -m unittest -v "$2" 2> >(grep -v '^dbus-daemon' >&2)
