#!/usr/bin/env bash
# Two builds of one commit give the same bytes: the commit is cloned twice, into folders of
# different names and depths, and built there minutes apart, each as a user would build it:
# the Debian package by the README's recipe, and the Windows installer, zip and Qt source
# archive by scripts/build-windows.sh (through the cached Qt, without the tests). Every
# package is compared byte for byte; a difference names the package and fails.
#   check_reproducible.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"

build() {
    local clone=$1
    git clone -q --no-hardlinks "$source_dir" "$clone"
    (
        cd "$clone"
        cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX=/usr -DZEMBRAC_BUILD_TESTS=OFF >/dev/null
        cmake --build build-package >/dev/null
        (cd build-package && cpack -G DEB >/dev/null)
        ZEMBRAC_BUILD_TESTS=OFF bash scripts/build-windows.sh >/dev/null
    )
    echo "built $(git -C "$clone" rev-parse --short HEAD) in $clone"
}

first="$work/one"
second="$work/two/a folder further down"
build "$first"
build "$second"

different=0
for package in build-package/zembrac_*.deb build-windows/zembrac-*-win64-setup.exe \
               build-windows/zembrac-*-win64.zip build-windows/zembrac-*-win64-qt-source.tar.xz \
               build-windows/SHA256SUMS; do
    one=$(cd "$first" && ls $package)
    if cmp -s "$first/$one" "$second/$one"; then
        echo "same bytes: $one ($(sha256sum <"$first/$one" | cut -c1-16))"
    else
        echo "DIFFERENT: $one" >&2
        different=$((different + 1))
    fi
done
((different == 0))
rm -rf "$work"
