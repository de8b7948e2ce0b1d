#!/usr/bin/env bash
# Two builds of one commit give the same bytes: the packages already built in the source
# tree are compared with those of a fresh clone of its commit, in a folder of another name
# and depth, built afresh minutes later as a user would build it: the Debian package by
# the README's recipe, the Windows installer, zip and Qt source archive by
# scripts/build-windows.sh (through the cached Qt) and the arm64 Debian package by
# scripts/build-arm64.sh, both without the tests. Every package and checksum list is
# compared byte for byte; a difference names it and fails.
#   check_reproducible.sh SOURCE_DIR DEB_DIR WORK_DIR
# DEB_DIR holds the source tree's Debian package; its Windows packages are in
# SOURCE_DIR/build-windows, its arm64 package in SOURCE_DIR/build-arm64. A tree with
# changes not committed is not the commit: the check is then skipped, and says so.
set -euo pipefail
source_dir=$(cd "$1" && pwd)
deb_dir=$(cd "$2" && pwd)
work=$3

if [[ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ]]; then
    echo "skipped the reproducibility check: $source_dir has changes not committed"
    exit 0
fi
# Signed packages (scripts/windows/sign.sh) are signed at the commit's time, so they are
# compared as they are; a timestamp server's answer carries the time it was asked.
if [[ -n "${ZEMBRAC_SIGN_TIMESTAMP:-}" ]]; then
    echo "skipped the reproducibility check: packages timestamped by a server differ by its time"
    exit 0
fi
rm -rf "$work"
mkdir -p "$work"
clone="$work/a folder/further down"
git clone -q --no-hardlinks "$source_dir" "$clone"
(
    cd "$clone"
    cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX=/usr -DZEMBRAC_BUILD_TESTS=OFF >/dev/null
    cmake --build build-package >/dev/null
    (cd build-package && cpack -G DEB >/dev/null)
    ZEMBRAC_BUILD_TESTS=OFF bash scripts/build-windows.sh >/dev/null
    ZEMBRAC_BUILD_TESTS=OFF bash scripts/build-arm64.sh >/dev/null
)
echo "built $(git -C "$clone" rev-parse --short HEAD) again in $clone"

different=0
compare() { # OURS THEIRS NAME
    if cmp -s "$1" "$2"; then
        echo "same bytes: $3 ($(sha256sum <"$1" | cut -c1-16))"
    else
        echo "DIFFERENT: $3" >&2
        different=$((different + 1))
    fi
}
for ours in "$deb_dir"/zembrac_*.deb; do
    compare "$ours" "$clone/build-package/$(basename "$ours")" "$(basename "$ours")"
done
cd "$source_dir"
for ours in build-windows/zembrac-*-win64-setup.exe build-windows/zembrac-*-win64.zip \
            build-windows/zembrac-*-win64-qt-source.tar.xz build-windows/SHA256SUMS \
            build-arm64/zembrac_*_arm64.deb build-arm64/SHA256SUMS; do
    compare "$ours" "$clone/$ours" "$ours"
done
((different == 0))
rm -rf "$work"
