#!/usr/bin/env bash
# scripts/package-version.sh reads one version whatever architectures dpkg knows: a table
# of dpkg listings (a stand-in dpkg answers) and the real machine's qt6-base-dev, which
# the Windows build keys its Qt on.
#   check_package_version.sh SOURCE_DIR
set -euo pipefail
# shellcheck source=scripts/package-version.sh
source "$1/scripts/package-version.sh"
failed=0

real_version=$(package_version source:Version qt6-base-dev)
native=$(dpkg --print-architecture)
# shellcheck disable=SC2016 # a dpkg-query format
expected=$(dpkg-query -W -f='${source:Version}' "qt6-base-dev:$native")
if [[ "$real_version" == "$expected" ]]; then
    echo "ok: this machine's qt6-base-dev is $real_version"
else
    echo "FAIL: this machine's qt6-base-dev read as '$real_version', not '$expected'"
    failed=1
fi

stand_in=$(mktemp -d)
trap 'rm -rf "$stand_in"' EXIT
cat >"$stand_in/dpkg" <<'STAND_IN'
#!/bin/sh
echo amd64
STAND_IN
cat >"$stand_in/dpkg-query" <<'STAND_IN'
#!/bin/sh
printf '%b' "$LISTING"
STAND_IN
chmod +x "$stand_in/dpkg" "$stand_in/dpkg-query"

installed="install ok installed"
# package asked for | dpkg's listing | the version read ("" when none is)
cases=(
    "qt|amd64\t$installed\t6.4.2+dfsg-10\narm64\t$installed\t6.4.2+dfsg-10\n|6.4.2+dfsg-10"
    "qt|arm64\t$installed\t1.0\namd64\t$installed\t2.0\n|2.0"
    "qt:arm64|amd64\t$installed\t2.0\narm64\t$installed\t1.0\n|1.0"
    "translations|all\t$installed\t6.4.2-1\n|6.4.2-1"
    "translations:arm64|all\t$installed\t6.4.2-1\n|6.4.2-1"
    "qt|arm64\t$installed\t1.0\n|"
    "qt:arm64|amd64\t$installed\t1.0\n|"
    "qt|amd64\tdeinstall ok config-files\t1.0\narm64\t$installed\t1.0\n|"
)
for case in "${cases[@]}"; do
    IFS='|' read -r package listing want <<<"$case"
    got=$(LISTING=$listing PATH="$stand_in:$PATH" package_version Version "$package" 2>/dev/null) ||
        got=""
    if [[ "$got" == "$want" ]]; then
        echo "ok: $package, $listing -> '$got'"
    else
        echo "FAIL: $package, $listing -> '$got', not '$want'"
        failed=1
    fi
done
exit $failed
