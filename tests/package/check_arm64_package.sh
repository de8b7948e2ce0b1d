#!/usr/bin/env bash
# The arm64 Debian package is the amd64 one for another machine: named arm64, its program
# folder in the arm64 multiarch folder, its binaries built for AArch64, lintian-clean, no
# maintainer scripts, and otherwise the same files, modes, links and dependencies; its
# manual pages render cleanly. Its program, unpacked as the package lays it out, runs
# under qemu on a virtual display.
# (apt installs no arm64 package of ours on an amd64 machine: qt6-translations-l10n, of
# architecture "all", is not marked to satisfy another architecture's dependencies.)
#   check_arm64_package.sh ARM64_DEB AMD64_DEB GEOMETRY_JSON
# GEOMETRY_JSON: the window's geometry, as the arm64 build wrote it.
set -euo pipefail
arm64=$1
amd64=$2
geometry=$3
for package in "$arm64" "$amd64"; do
    [[ -f "$package" ]] || { echo "no package at $package" >&2; exit 2; }
done
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

architecture=$(dpkg-deb -f "$arm64" Architecture)
[[ "$architecture" == arm64 ]] || fail "the package names the architecture '$architecture'"

# Each entry as its mode, name and link target, the multiarch folder written as <multiarch>.
entries() { # DEB ARCHITECTURE
    local multiarch
    multiarch=$(dpkg-architecture -a "$2" -qDEB_HOST_MULTIARCH)
    dpkg-deb -c "$1" | awk '{ $2 = $3 = $4 = $5 = ""; print }' | sed "s|$multiarch|<multiarch>|g"
}
if ! difference=$(diff <(entries "$amd64" amd64) <(entries "$arm64" arm64)); then
    fail "the packages hold other files (< amd64, > arm64):"
    echo "$difference"
fi
entries "$arm64" arm64 | grep -q ' ./usr/lib/<multiarch>/zembrac/zembrac$' ||
    fail "the program is not in /usr/lib/aarch64-linux-gnu/zembrac/"

# Dependencies by name: the versions are each architecture's own.
depends() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed -E 's/\(.*\)//; s/ //g' | sort; }
if ! difference=$(diff <(depends "$amd64") <(depends "$arm64")); then
    fail "the packages depend on other packages (< amd64, > arm64):"
    echo "$difference"
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -e "$arm64" "$unpacked/control"
scripts=$(find "$unpacked/control" -type f ! -name control ! -name md5sums -printf '%f ')
[[ -z "$scripts" ]] || fail "maintainer scripts: $scripts"
dpkg-deb -x "$arm64" "$unpacked/files"
while IFS= read -r -d '' file; do
    [[ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" == '177ELF' ]] || continue
    machine=$(readelf -h "$file" | sed -nE 's/^ *Machine: *//p')
    [[ "$machine" == AArch64 ]] || fail "${file#"$unpacked/files"} is built for $machine"
done < <(find "$unpacked/files" -type f -print0)

# The packaged program in its own folder, run under the emulator.
program="$unpacked/files/usr/lib/aarch64-linux-gnu/zembrac/zembrac"
ZEMBRAC_EMULATOR=qemu-aarch64-static ZEMBRAC_GEOMETRY=$geometry \
    /usr/bin/python3 "$(dirname "$0")/check_installed.py" "$program" ||
    fail "the packaged program does not run"

# Its manual pages render without a warning in each language, naming its own files.
mapfile -t pages < <(find "$unpacked/files/usr/share/man" -name '*.gz' | sort)
/usr/bin/python3 "$(dirname "$0")/check_manpages.py" --root "$unpacked/files" "${pages[@]}" ||
    fail "the manual pages do not render cleanly"

# Lintian's errors and warnings fail, as for the amd64 package.
lintian --fail-on error,warning "$arm64" || fail "lintian finds faults"

((failed == 0)) && echo "the arm64 package matches the amd64 one: $(basename "$arm64")"
exit $failed
